#include "cnc/expression/calc_error_log.h"

#include <cstdint>
#include <memory>

namespace {
std::unique_ptr<rt::StringList> g_log;
// Where the last text stands: the same failure comes again and again (a work without a tool on
// every write), and a text the log holds needs no sorted search to be left out.
std::size_t g_last = SIZE_MAX;
}

rt::StringList* CalcErrorLog() { return g_log.get(); }

void create_calc_error_log() {
    if (!g_log) g_log = std::make_unique<rt::StringList>(rt::StringList::Order::sorted);
}

void release_calc_error_log() { g_log.reset(); }

void append_to_calc_error_log(const std::string& text) {
    if (!g_log) return;
    if (g_last < g_log->count() && (*g_log)[g_last] == text) return;
    g_last = g_log->add(text);
}
