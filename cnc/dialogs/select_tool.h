#pragma once
// Where the element dialogs' "..." buttons pick a tool: the tool table dialog (TToolsForm),
// filtered to a type (ttUndefined: all) and a text. Tests put a stand-in chooser in its place.
#include <functional>
#include <string>

#include "cnc/model/tool_record.h"

// True with the chosen tool when the user confirmed; false leaves `tool` empty.
bool select_tool(TToolType type, const std::string& filter, TTool& tool);

using ToolChooser = std::function<bool(TToolType type, const std::string& filter, TTool& tool)>;
// Returns the chooser that was installed; an empty function puts the tool table dialog back.
ToolChooser install_tool_chooser(ToolChooser chooser);
