#include "cnc/model/refresh_pass.h"

#include <vector>

#include "base/update_lock.h"
#include "cnc/model/program_tree.h"

namespace {

void remove_generated_below(IEntityCNC& element) {
    for (int i = element.get_count() - 1; i >= 0; --i) {
        ComPtr<IEntityCNC> child = element.get_item(i);
        if (child->get_total_resultant())
            element.remove(child);
        else
            remove_generated_below(*child);
    }
}

void make_serie_copies(IEntityCNC& element) {
    TSerie serie = element.get_serie();
    if (!serie.active) return;
    // get_serie has flagged a series beyond the bound; none of its copies is made.
    if (serie.quantity > max_serie_copies + 1) return;
    // All copies are made from the element as it stands before any of them is added.
    std::vector<ComPtr<IEntityCNC>> copies;
    for (int ix = 1; ix < serie.quantity; ++ix) copies.push_back(element.create_serie_copy(ix));
    for (auto& copy : copies) element.add(copy);
}

void make_subtree_series(IEntityCNC& element) {
    for (int i = 0, n = element.get_count(); i < n; ++i) make_subtree_series(*element.get_item(i));
    make_serie_copies(element);
}

// Runs step on each top-level element from the last to the first, each inside an update of its
// program, all inside one update of the program.
template <class Step>
void for_each_top_level(const ComPtr<IProgramCNC>& program, Step step) {
    UpdateScope update(program.get());
    for (int i = program->get_count() - 1; i >= 0; --i) {
        ComPtr<IEntityCNC> top = program->get_item(i);
        UpdateScope element_update(top->get_owner().get());
        step(*top);
    }
}

}  // namespace

void remove_generated_entities(const ComPtr<IProgramCNC>& program) {
    for_each_top_level(program, [](IEntityCNC& top) { remove_generated_below(top); });
}

void regenerate_series(const ComPtr<IProgramCNC>& program) {
    for_each_top_level(program, [](IEntityCNC& top) { make_subtree_series(top); });
}

void refresh_programs(const ComPtr<IProgramCNC>& program) {
    UpdateScope update(program.get());
    for_each_top_level(program, [](IEntityCNC& top) {
        remove_generated_below(top);
        UpdateScope series_update(top.get_owner().get());
        make_subtree_series(top);
    });
    renumber_generated(program);
    rebind_dimensions(program->get_dimensions(), program);
}

void remove_inherited_last(const ComPtr<IProgramCNC>& program) {
    UpdateScope update(program.get());
    for (int i = program->get_count() - 1; i >= 0; --i) {
        ComPtr<IEntityCNC> top = program->get_item(i);
        if (top->get_is_inherited()) {
            program->remove(top);
            return;
        }
    }
}
