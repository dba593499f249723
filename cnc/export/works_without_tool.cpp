#include "cnc/export/works_without_tool.h"

#include <algorithm>

#include "cnc/model/machining_selection.h"
#include "cnc/model/path_interfaces.h"
#include "cnc/model/work_interfaces.h"

namespace {

// The formats whose drilling records name the drilling's tool.
constexpr std::string_view drilling_tool_keys[] = {"bpp", "f4g", "fmc", "hop", "mpr", "pgmx", "xcs"};
// The formats whose path records name the path's tool.
constexpr std::string_view path_tool_keys[] = {"bpp", "f4g", "fmc", "hop", "mpr", "pgmx", "tcn", "tlf", "xcs"};

bool listed(const auto& keys, std::string_view key) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// A path that carries a tool of its own: a free segment or a path group, not a member of one.
bool path_with_own_tool(IEntityCNC& e) {
    if (!supports<ISegmentCNC>(&e) || supports<IOutlineGroupCNC>(&e) || lies_in_outline_group(e)) return false;
    return !supports<ISetupGroupCNC>(e.get_parent());
}

class ToolCheck {
public:
    explicit ToolCheck(std::string_view key)
        : _drillings(listed(drilling_tool_keys, key)), _paths(listed(path_tool_keys, key)) {}

    bool needed() const { return _drillings || _paths; }

    void walk(IEntityCNC& e) {
        if (is_left_out(e)) return;
        // A series' pieces have the tool of the work that carries it, which is told.
        const bool named =
            !e.get_resultant() && (supports<IDrillCNC>(&e) ? _drillings : _paths && path_with_own_tool(e));
        if (const auto work = query<ILeafCNC>(&e); named && work && work->get_tool().tool_indx == -1)
            _found.emplace_back(&e);
        for (int i = 0, n = e.get_count(); i < n; ++i)
            if (const ComPtr<IEntityCNC> child = e.get_item(i)) walk(*child);
    }

    std::vector<ComPtr<IEntityCNC>> found() && { return std::move(_found); }

private:
    bool _drillings, _paths;
    std::vector<ComPtr<IEntityCNC>> _found;
};

}  // namespace

std::vector<ComPtr<IEntityCNC>> works_without_tool(IProgramCNC& program, std::string_view key) {
    ToolCheck check(key);
    if (!check.needed()) return {};
    for (int i = 0, n = program.get_count(); i < n; ++i)
        if (const ComPtr<IEntityCNC> child = program.get_item(i)) check.walk(*child);
    return std::move(check).found();
}
