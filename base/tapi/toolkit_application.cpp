#include "base/tapi/toolkit_application.h"

void TToolkitApplication::check_synchronize() {
    std::vector<std::function<void()>> calls;
    calls.swap(pending_calls);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
        } catch (...) {
            // The calls not yet run wait for the next time, ahead of those queued meanwhile.
            pending_calls.insert(pending_calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 calls.end());
            throw;
        }
    }
}

TToolkitApplication& toolkit_application() {
    static TToolkitApplication application;
    return application;
}
