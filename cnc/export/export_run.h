#pragma once
// "Export selected": every CNC panel among the entities (groups descended into) becomes one
// machine file named from the settings' templates, and a reverse-side file when the settings
// ask for one and the program has works on the reverse face; or one picture for "bmp"/"jpg".
// Each file gets an export-information line and a message-list line; the run ends with
// "Export selected - COMPLETED".
//
// A panel that cannot be exported (its stored program, its folder or file name, the exporter,
// a full disk) gets an error line naming it and the cause, and the run goes on with the next
// panel. Names are made fit for the machine and the file system (machine_name); a name that
// another panel of the run has written already is not overwritten: the same program counts one
// piece more, another program goes to a numbered name. Every change of a name is told.
#include <string>

#include "base/tapi/host_console.h"
#include "base/tapi/hooks.h"
#include "base/tapi/type_library.h"
#include "cnc/export/report_lines.h"

// key: the lower-case exporter key, also the extension of every file. progress and console may
// be nil; the console hears after each panel how many of the run's panels are done. Each
// program read gives its part's report line to report when that is given. The counts of the
// run; files_written holds the machine files, not the report.
TExportSummary exports_all(IEntityList* entities, const std::string& key, IProject* project, IProgressInfo* progress,
                           IHostConsole* console = nullptr, TReportLinesAhead* report = nullptr);
