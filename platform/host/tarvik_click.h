#pragma once
// How the commands of tarvik drive a plug-in: a click on its toolbar button with every
// top-level entity of the project selected, as a user would select all and click.
#include <ostream>
#include <string>

#include "platform/host/host.h"

namespace host {

// The handler's status; the selection is put back afterwards.
HRESULT click_with_everything_selected(Host& h, CToolBarButton& button);

// "0x8000FFFF"
std::string status_text(HRESULT status);

// Tells on err each error a plug-in raises in a hook or life-cycle call as the host catches it;
// a command that met one fails.
void tell_plugin_errors(Host& h, std::ostream& err);

}  // namespace host
