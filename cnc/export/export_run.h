#pragma once
// "Export selected": every CNC panel among the entities (groups descended into) becomes one
// machine file named from the settings' templates, and a reverse-side file when the settings
// ask for one and the program has works on the reverse face; or one picture for "bmp"/"jpg".
// Each file gets an export-information line and a message-list line; the run ends with
// "Export selected - COMPLETED".
#include <string>

#include "base/tapi/hooks.h"
#include "base/tapi/type_library.h"

// key: the lower-case exporter key, also the extension of every file. A failure while
// exporting one part (its folder, its file name, the exporter) is shown in the message window
// and the run goes on; failures before that (reading the part's program) end the run.
// progress may be nil.
void exports_all(IEntityList* entities, const std::string& key, IProject* project, IProgressInfo* progress);
