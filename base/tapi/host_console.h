#pragma once
// A host run from a command line has no window to show a plug-in's messages in: it offers its
// console instead. A plug-in writes each line for the user as it happens, tells how far a long
// run has come, and hands over the counts of an export when it ends, so that the host can sum
// up and say in its exit status whether anything failed. A host with windows does not answer.
#include <cstdint>
#include <string>

#include "base/interface.h"

struct TExportSummary {
    int32_t exported = 0;        // panels whose program was written
    int32_t failed = 0;          // panels that could not be exported
    int32_t skipped = 0;         // parts of the selection that carry no program to export
    int32_t works_left_out = 0;  // works left out with a warning: a format could not hold them, or
                                 // their program is not marked for export
    int32_t files_written = 0;   // machine files, reverse-side files and the report
    bool report_failed = false;  // the settings asked for the report and it could not be written
    int32_t works_without_tool = 0;  // works written with no tool chosen, each told with a warning
};

struct IHostConsole : virtual IInterface {
    static constexpr GUID iid = make_guid("{586D75BB-5891-41D1-9D65-9AA9F94F1429}");
    using Parent = IInterface;
    // One line for the user (no line break of its own).
    virtual void WriteLine(const std::string& line) = 0;
    // done of total items of a long run; called often, the host decides what to show.
    virtual void Progress(int32_t done, int32_t total) = 0;
    virtual void ExportFinished(const TExportSummary& summary) = 0;
};
