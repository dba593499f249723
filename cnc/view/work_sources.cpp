#include "cnc/view/work_sources.h"

#include <algorithm>

#include "cnc/model/leaf.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/work_tool.h"

bool add_element_sources(IEntityCNC& top, IEditorCNC& editor, std::vector<ElementSource>& out,
                         std::vector<std::int32_t>* tools) {
    CEntity* const e = entity_object_of(&top);
    if (!e) return false;
    out.push_back({e, e->revision(), e->get_has_error(), editor.is_under_focused(ComPtr<IEntityCNC>(&top))});
    if (tools)
        if (const auto* leaf = dynamic_cast<const TLeaf*>(e); leaf && leaf->stored_tool().tool_indx != -1)
            add_tool_indices({leaf->stored_tool().tool_indx}, *tools);
    bool known = true;
    for (int i = 0, n = top.get_count(); i < n; ++i)
        known = add_element_sources(*top.get_item(i), editor, out, tools) && known;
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
    for (const std::int32_t index : tools) s.tools.emplace_back(index, table_tool(index));
    return s;
}

void add_tool_indices(const std::vector<std::int32_t>& indices, std::vector<std::int32_t>& to) {
    for (const std::int32_t index : indices)
        if (std::find(to.begin(), to.end(), index) == to.end()) to.push_back(index);
}
