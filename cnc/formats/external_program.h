#pragma once
// Runs an external program and waits for it to end, without a shell: the program is found as
// the platform's process start finds it (a name without a path through PATH), gets the
// caller's environment and current folder, reads nothing from standard input and inherits no
// other open files. A program still running when the time is up is ended with its whole
// process group.
#include <chrono>
#include <string>
#include <vector>

struct TProgramRun {
    enum TOutcome { ended, not_started, timed_out };
    TOutcome outcome = not_started;
    int exit_code = -1;  // of a program that ended by itself; -1 when a signal ended it
    std::string error;   // why it did not start
};

// arguments[0] is the program.
TProgramRun run_program(const std::vector<std::string>& arguments, std::chrono::milliseconds time_limit);
