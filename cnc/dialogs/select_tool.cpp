/*
 * Routes tool picks to an installed chooser, or to the tool table dialog when none is set.
 */
#include "cnc/dialogs/select_tool.h"

#include <utility>

#include "cnc/dialogs/tools_form.h"

namespace {

ToolChooser& installed() {
    // Created on first use and empty until something is installed.
    static ToolChooser chooser;
    return chooser;
}

}  // namespace

ToolChooser install_tool_chooser(ToolChooser chooser) { return std::exchange(installed(), std::move(chooser)); }

bool select_tool(TToolType type, const std::string& filter, TTool& tool) {
    tool = empty_tool();
    return installed() ? installed()(type, filter, tool) : TToolsForm::select_tool(type, filter, tool);
}
