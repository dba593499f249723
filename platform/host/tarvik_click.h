#pragma once
// How the commands of tarvik drive a plug-in: a click on its toolbar button with every
// top-level entity of the project selected, as a user would select all and click.
#include <string>

#include "platform/host/host.h"

namespace host {

// The handler's status; the selection is put back afterwards.
HRESULT click_with_everything_selected(Host& h, CToolBarButton& button);

// "0x8000FFFF"
std::string status_text(HRESULT status);

}  // namespace host
