#include "cnc/expression/calc_error_log.h"

#include <memory>

namespace {
std::unique_ptr<rt::StringList> g_log;
}

rt::StringList* CalcErrorLog() { return g_log.get(); }

void create_calc_error_log() {
    if (!g_log) g_log = std::make_unique<rt::StringList>(rt::StringList::Order::sorted);
}

void release_calc_error_log() { g_log.reset(); }

void append_to_calc_error_log(const std::string& text) {
    if (g_log) g_log->add(text);
}
