#include "platform/host/console_report.h"

#include "platform/runtime/float_text.h"

namespace host {

void ConsoleReport::write_line(const std::string& line) {
    // Message lines end in TABs where a window shows empty columns.
    const std::size_t end = line.find_last_not_of("\t ");
    std::string shown = line.substr(0, end == std::string::npos ? 0 : end + 1);
    if (!_alias_from.empty())
        for (std::size_t at = shown.find(_alias_from); at != std::string::npos;
             at = shown.find(_alias_from, at + _alias_to.size()))
            shown.replace(at, _alias_from.size(), _alias_to);
    // One piece per line: standard error writes each piece at once.
    shown += '\n';
    _err << shown << std::flush;
}

void ConsoleReport::progress(int32_t done, int32_t total) {
    const auto now = _clock();
    if (!_last_shown) {
        _last_shown = now;  // the run starts: a short one shows no count at all
        return;
    }
    if (now - *_last_shown < progress_interval) return;
    _last_shown = now;
    _err << "tarvik: " + rt::int_to_str(done) + " of " + rt::int_to_str(total) + " panels\n" << std::flush;
}

std::string summary_text(const TExportSummary& s) {
    auto count = [](int32_t n, const char* one, const char* many) {
        return rt::int_to_str(n) + " " + (n == 1 ? one : many);
    };
    return count(s.exported, "panel", "panels") + " exported, " + rt::int_to_str(s.failed) + " failed, " +
           rt::int_to_str(s.skipped) + " skipped, " + count(s.works_left_out, "work", "works") + " left out, " +
           (s.works_without_tool > 0 ? count(s.works_without_tool, "work", "works") + " without a tool, " : "") +
           count(s.files_written, "file", "files") + " written";
}

}  // namespace host
