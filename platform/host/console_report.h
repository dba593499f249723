#pragma once
// What the command line shows of a plug-in's run: each line the plug-in writes, at once; a
// progress line on a long run, at most twice a second; and the counts of an export, which the
// command sums up and turns into its exit status.
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "base/tapi/host_console.h"

namespace host {

class ConsoleReport {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds progress_interval{500};

    explicit ConsoleReport(std::ostream& err, Clock clock = std::chrono::steady_clock::now)
        : _err(err), _clock(std::move(clock)) {}

    // Lines are shown with `from` (a folder the user never named, like a copy of the
    // settings) replaced by `to`.
    void set_path_alias(std::string from, std::string to) {
        _alias_from = std::move(from);
        _alias_to = std::move(to);
    }

    void write_line(const std::string& line);
    // Nothing for a run shorter than the interval; then a count per interval.
    void progress(int32_t done, int32_t total);
    void export_finished(const TExportSummary& summary) { _summary = summary; }

    // The last export's counts; nothing when no export ran to its end.
    const std::optional<TExportSummary>& summary() const { return _summary; }

private:
    std::ostream& _err;
    Clock _clock;
    std::string _alias_from, _alias_to;
    std::optional<std::chrono::steady_clock::time_point> _last_shown;
    std::optional<TExportSummary> _summary;
};

// "6 panels exported, 1 failed, 2 skipped, 0 works left out, 9 files written"
std::string summary_text(const TExportSummary& summary);

}  // namespace host
