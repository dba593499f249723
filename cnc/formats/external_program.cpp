/*
 * Runs an external program under a time limit and reports whether it ended, its exit code, or why
 * it could not start. run_program builds a null-terminated argv over the given strings and spawns
 * through the PATH search, using TSpawnSettings: a process group of its own, an empty signal mask,
 * default SIGPIPE, standard input from /dev/null, and higher descriptors closed where glibc
 * provides that. It then polls with ends_within. On timeout the whole group gets SIGTERM; after a
 * grace period it gets SIGKILL and a blocking wait, so the child is always reaped.
 */
#include "cnc/formats/external_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Caps the doubling pause between polls.
constexpr milliseconds longest_pause{50};
// How long the group has after SIGTERM before SIGKILL follows.
constexpr milliseconds termination_grace{2000};

class TSpawnSettings {
public:
    TSpawnSettings() {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
        // A process group of its own, so a converter that starts helpers is ended whole.
        posix_spawnattr_setpgroup(&attributes, 0);
        // An empty mask, so the child does not start with signals blocked that the calling thread
        // had blocked.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        // Ignored signal dispositions survive exec, so SIGPIPE is reset to its default in the
        // child.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // Only descriptors 0 to 2 reach the child; older libraries skip this step.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    }
    ~TSpawnSettings() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    TSpawnSettings(const TSpawnSettings&) = delete;
    TSpawnSettings& operator=(const TSpawnSettings&) = delete;

    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
};

// Whether the child has ended; a wait that fails counts as ended, as nothing is left to wait on.
bool has_ended(pid_t pid, int& exit_code) {
    int status = 0;
    const pid_t result = waitpid(pid, &status, WNOHANG);
    if (result == pid && WIFEXITED(status)) exit_code = WEXITSTATUS(status);
    return result == pid || (result < 0 && errno != EINTR);
}

bool ends_within(pid_t pid, milliseconds limit, int& exit_code) {
    const auto deadline = steady_clock::now() + limit;
    milliseconds pause{1};
    // The pause runs 1, 2, 4, 8, 16, 32 and then stays at 50 ms. No sleep runs more than 1 ms past
    // the deadline, so the deadline check follows right after.
    while (!has_ended(pid, exit_code)) {
        const auto now = steady_clock::now();
        if (now >= deadline) return false;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - now) + milliseconds{1};
        std::this_thread::sleep_for(std::min(pause, left));
        pause = std::min(pause * 2, longest_pause);
    }
    return true;
}

}  // namespace

TProgramRun run_program(const std::vector<std::string>& arguments, milliseconds time_limit) {
    TProgramRun run;
    if (arguments.empty() || arguments[0].empty()) {
        run.error = "no program named";
        return run;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    TSpawnSettings settings;
    pid_t pid = 0;
    // posix_spawnp returns its error number directly rather than setting errno.
    const int error = posix_spawnp(&pid, argv[0], &settings.actions, &settings.attributes, argv.data(), environ);
    if (error != 0) {
        run.error = std::generic_category().message(error);
        return run;
    }
    if (ends_within(pid, time_limit, run.exit_code)) {
        run.outcome = TProgramRun::ended;
        return run;
    }
    // A negative pid signals the whole group. Its id equals pid, because setpgroup(0) made the
    // child its own group leader.
    kill(-pid, SIGTERM);
    int ignored = -1;
    // Any exit code from the grace period is thrown away; the outcome is timed_out even if the
    // child ended after SIGTERM.
    if (!ends_within(pid, termination_grace, ignored)) {
        kill(-pid, SIGKILL);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    run.outcome = TProgramRun::timed_out;
    return run;
}
