#pragma once
// The report written after "Export selected": one line per CNC-enabled part of the whole
// project, the report scheme with its bracket tags expanded for that part's program.
#include <map>
#include <string>

#include "base/tapi/type_library.h"
#include "platform/runtime/string_list.h"

// The lines of the parts whose programs the export run has read, made while each is read, so
// that the report need not read them again.
class TReportLinesAhead {
public:
    explicit TReportLinesAhead(std::string scheme) : _scheme(std::move(scheme)) {}

    // The part's program has just been read into active_program: its line, when the report has
    // one for it. A line that cannot be made is left to the report, which tells why.
    void take(IPartEntity& part);
    // The line made for the part; nil when there is none.
    const std::string* line_of(IEntity& part) const;
    const std::string& scheme() const { return _scheme; }

private:
    std::string _scheme;
    std::map<IInterface*, std::pair<ComPtr<IInterface>, std::string>> _lines;  // by identity
};

// Empties the lines and adds one per CNC-enabled part, groups descended into, in host order.
// Each part's program is read into active_program (a part without one reads as an empty
// program), unless the lines ahead hold its line for this scheme; a part whose program cannot
// be read gets no line but an error line in the message list. active_part is put back
// afterwards, also when a line fails.
void build_report_lines(const std::string& scheme, IProject* project, rt::StringList& lines,
                        const TReportLinesAhead* ahead = nullptr);

// The report file: export_report_main_directory followed by the expanded
// complement_export_report_directory, doubled backslashes collapsed; UTF-8 with a byte-order
// mark, every line ended by CR LF. rt::EFileError, naming the path and the reason, when its
// folder cannot be made or the file cannot be written (an earlier report then stays as it was).
void write_report_file(const rt::StringList& lines);
