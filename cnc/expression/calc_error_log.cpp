#include "cnc/expression/calc_error_log.h"

#include <cstdint>
#include <memory>

namespace {
std::unique_ptr<rt::StringList> g_log;
// Where the last text stands: the same failure comes again and again (a work without a tool on
// every write), and a text the log holds needs no sorted search to be left out.
std::size_t g_last = SIZE_MAX;
std::uint64_t g_revision = 0;
}

rt::StringList* CalcErrorLog() { return g_log.get(); }

void create_calc_error_log() {
    if (g_log) return;
    g_log = std::make_unique<rt::StringList>(rt::StringList::Order::sorted);
    ++g_revision;
}

void release_calc_error_log() {
    g_log.reset();
    ++g_revision;
}

void append_to_calc_error_log(const std::string& text) {
    if (!g_log) return;
    if (g_last < g_log->count() && (*g_log)[g_last] == text) return;
    const std::size_t count = g_log->count();
    g_last = g_log->add(text);
    if (g_log->count() != count) ++g_revision;
}

std::uint64_t calc_error_log_revision() { return g_revision; }
