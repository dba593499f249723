/*
 * Works out what a reading of the works depends on outside the calculator. focus_place is found
 * once per reading and passed to elements_stamp for each run of top-level elements.
 * add_element_tools gathers the tool indices of a subtree, and add_tool_indices drops repeats.
 * program_sources then looks each gathered index up in the tool table. It also snapshots the
 * program-wide values, which ProgramSources::operator== compares field by field.
 */
#include "cnc/view/work_sources.h"

#include <algorithm>

#include "cnc/model/leaf.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/work_tool.h"

// Walks up the parents from the focused entity and stops at the first whose parent is the program,
// which is the top-level element. If the focused object is not a model element, it comes back with
// a null top. If the walk reaches null without meeting the program, the top is also null, as when
// the program itself is focused.
FocusPlace focus_place(IProgramCNC& program, IEditorCNC& editor) {
    IEntityCNC* const focused = editor.focused_as_is();
    if (!focused) return {};
    const CEntity* const e = entity_object_of(focused);
    if (!e) return {focused, nullptr};
    const CEntity* const root = entity_object_of(&program);
    for (const CEntity* a = e; a; a = a->parent())
        if (a->parent() == root) return {e, a};
    return {e, nullptr};
}

bool elements_stamp(IProgramCNC& program, int first, int end, const FocusPlace& focus, ElementsStamp& out) {
    out.tops.clear();
    // With no top, the focus lies above every element, so each run records it. Otherwise a run
    // records it only when the run holds that top.
    out.focus = focus.top ? nullptr : focus.focused;
    for (int i = first; i < end; ++i) {
        const CEntity* const e = entity_object_of(program.get_item(i));
        // Returns false at the first item that is not a model element, leaving out.tops with only
        // the items before it.
        if (!e) return false;
        out.tops.emplace_back(e, e->subtree_revision());
        if (e == focus.top) out.focus = focus.focused;
    }
    return true;
}

bool add_element_tools(IEntityCNC& top, std::vector<std::int32_t>& tools) {
    const CEntity* const e = entity_object_of(&top);
    if (!e) return false;
    // A stored tool_indx of -1 means the leaf holds no tool and adds nothing.
    if (const auto* leaf = dynamic_cast<const TLeaf*>(e); leaf && leaf->stored_tool().tool_indx != -1)
        add_tool_indices({leaf->stored_tool().tool_indx}, tools);
    bool known = true;
    // The recursive call comes before "&& known" so every child is still visited after a failure.
    // With the operands swapped, the first false would skip the remaining children.
    for (int i = 0, n = top.get_count(); i < n; ++i) known = add_element_tools(*top.get_item(i), tools) && known;
    return known;
}

bool ProgramSources::operator==(const ProgramSources& o) const {
    return plate == o.plate && mirrored == o.mirrored && offset == o.offset && active == o.active &&
           exported == o.exported && has_error == o.has_error && tools == o.tools;
}

ProgramSources program_sources(IProgramCNC& program, const std::vector<std::int32_t>& tools) {
    ProgramSources s;
    s.plate = plate_size;
    s.mirrored = part_mirrored;
    s.offset = program.get_offset_exp();
    s.active = program.get_active_exp();
    s.exported = program.get_exportToCnc();
    s.has_error = program.get_has_error();
    s.tools.reserve(tools.size());
    // Pairs each index with the table's current entry, in the order given, so two equal lists of
    // indices give comparable tool lists.
    for (const std::int32_t index : tools) s.tools.emplace_back(index, table_tool(index));
    return s;
}

void add_tool_indices(const std::vector<std::int32_t>& indices, std::vector<std::int32_t>& to) {
    // The linear search keeps first-seen order and drops repeats. For example, adding {3, 5, 3} to
    // {5} gives {5, 3}.
    for (const std::int32_t index : indices)
        if (std::find(to.begin(), to.end(), index) == to.end()) to.push_back(index);
}
