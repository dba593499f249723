/*
 * Keeps one flag; when it is set, streams are flushed and the process ends through _Exit, skipping
 * static destructors and atexit handlers.
 */
#include "platform/host/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace host {

namespace {
bool asked = false;
}  // namespace

void end_process_after_command() { asked = true; }

void end_process_if_asked(int status) {
    if (!asked) return;
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace host
