/*
 * Depth-first walks over a program's element lists, descending into any element that has children.
 * rebind_dimensions uses find_entity_by_id through the two tie helpers to keep or delete each
 * dimension. In refresh_programs, renumber_generated runs before it, so ties that name generated
 * copies find them by their new ids. has_glued_end_work stands apart from the other walks.
 */
#include "cnc/model/program_tree.h"

#include "cnc/model/path_interfaces.h"
#include "cnc/model/work_interfaces.h"
#include "platform/runtime/float_text.h"

namespace {

// A match ends the search of its own list only: an equal id met later in an outer list wins.
void search_id(IEntityCNC& list, const std::string& id, ComPtr<IEntityCNC>& result) {
    for (int i = 0, n = list.get_count(); i < n; ++i) {
        ComPtr<IEntityCNC> element = list.get_item(i);
        if (element->get_id() == id) {
            result = element;
            return;
        }
        if (element->get_count() > 0) search_id(*element, id, result);
    }
}

// Binds the tie again to the element holding its id; false when there is none.
bool rebind_tie(IDimensionTieCNC& tie, const ComPtr<IProgramCNC>& program) {
    // A tie not bound to an element, such as a fixed point, counts as kept and is left untouched.
    if (!supports<IEntityCNC>(tie.get_entity())) return true;
    // The contact is read before rebinding so the tie keeps the same contact on its new element.
    TDimensionContact contact = tie.get_contact();
    ComPtr<IEntityCNC> element = find_entity_by_id(program, tie.get_entity_id());
    if (!element) return false;
    tie.tie_to_entity(element, contact);
    return true;
}

bool names_missing_element(IDimensionTieCNC& tie, const ComPtr<IProgramCNC>& program) {
    std::string id = tie.get_entity_id();
    // An empty id names nothing, so it is not reported as missing; only a non-empty id that no
    // element holds is.
    return !id.empty() && !find_entity_by_id(program, id);
}

}  // namespace

ComPtr<IEntityCNC> find_entity_by_id(const ComPtr<IProgramCNC>& program, const std::string& id) {
    // The plate lies outside the element lists, so this reserved id is answered before any search.
    if (id == "plate") return query<IEntityCNC>(program->get_plate());
    ComPtr<IEntityCNC> result;
    search_id(*program, id, result);
    return result;
}

void renumber_generated(const ComPtr<IEntityCNC>& list) {
    // The counter is local to each call, so each list numbers its generated elements from 1. Under
    // a parent "P", generated elements at indices 0 and 2 become "P_1" and "P_2", and their own
    // children restart at 1.
    int n = 0;
    for (int i = 0, count = list->get_count(); i < count; ++i) {
        ComPtr<IEntityCNC> element = list->get_item(i);
        if (element->get_total_resultant()) {
            ++n;
            element->set_id(element->get_parent()->get_id() + "_" + rt::int_to_str(n));
        }
        if (element->get_count() > 0) renumber_generated(element);
    }
}

void rebind_dimensions(const ComPtr<IDimensionsCNC>& dimensions, const ComPtr<IProgramCNC>& program) {
    // Walking from the last index down lets remove drop the current dimension without shifting any
    // index still to be visited.
    for (int i = dimensions->get_count() - 1; i >= 0; --i) {
        ComPtr<IDimensionCNC> dimension = dimensions->get_item(i);
        ComPtr<IDimensionTieCNC> start = dimension->get_start(), end = dimension->get_koniec();
        // && stops at the first failure, so both ties are checked for missing elements before
        // either is rebound. A dimension that is about to be deleted never has one of its ties
        // moved first.
        bool kept = !names_missing_element(*start, program) && !names_missing_element(*end, program) &&
                    rebind_tie(*start, program) && rebind_tie(*end, program);
        if (!kept) dimensions->remove(dimension);
    }
}

bool has_glued_end_work(const ComPtr<IEntityCNC>& list) {
    // Every branch is walked (activity is evaluated everywhere) even after a hit.
    bool found = false;
    for (int i = 0, n = list->get_count(); i < n; ++i) {
        ComPtr<IEntityCNC> element = list->get_item(i);
        // Inactive elements, outline groups and unexported elements are skipped together with
        // everything below them.
        if (!element->get_active() || supports<IOutlineGroupCNC>(element) || !element->get_total_exportToCnc())
            continue;
        if (auto work = query<ILeafCNC>(element); work && (work->get_glueEndX() || work->get_glueEndY())) found = true;
        // Only plain groups and setup groups are descended into; other elements with children are
        // not searched.
        if ((supports<IGroupCNC>(element) || supports<ISetupGroupCNC>(element)) && has_glued_end_work(element))
            found = true;
    }
    return found;
}
