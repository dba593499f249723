/*
 * Holds the process's UI service in a function-local static, at first a headless one with safe
 * defaults. install_ui swaps in another service and hands back the one it replaced.
 */
#include "platform/runtime/ui_service.h"

#include "platform/runtime/headless_ui.h"

namespace rt {
namespace {

std::shared_ptr<UiService> default_ui() { return std::make_shared<HeadlessUi>(HeadlessUi::Unscripted::safe_defaults); }

std::shared_ptr<UiService>& current_ui() {
    static std::shared_ptr<UiService> service = default_ui();
    return service;
}

}  // namespace

UiService& ui() { return *current_ui(); }

std::shared_ptr<UiService> install_ui(std::shared_ptr<UiService> service) {
    if (!service) service = default_ui();
    return std::exchange(current_ui(), std::move(service));
}

}  // namespace rt
