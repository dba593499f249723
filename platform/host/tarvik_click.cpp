/*
 * Lets the commands drive a plug-in as a user would: the click swaps in an all-top-level selection
 * and restores the earlier one afterwards, and errors raised by plug-ins are echoed to err.
 */
#include "platform/host/tarvik_click.h"

namespace host {

HRESULT click_with_everything_selected(Host& h, CToolBarButton& button) {
    const auto saved = h.project().selection().entities();
    std::vector<CEntity*> all;
    for (const auto& e : h.project().entities()) all.push_back(e.get());
    h.select(all);
    const HRESULT status = h.click(button);
    std::vector<CEntity*> previous;
    for (const auto& e : saved) previous.push_back(e.get());
    h.select(previous);
    return status;
}

void tell_plugin_errors(Host& h, std::ostream& err) {
    h.on_error = [&err](const std::string& error) { err << "tarvik: " << error << "\n"; };
}

std::string status_text(HRESULT status) {
    const char* digits = "0123456789ABCDEF";
    std::string text = "0x";
    // Eight uppercase hex digits, high nibble first.
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[(static_cast<uint32_t>(status) >> shift) & 0xF];
    return text;
}

}  // namespace host
