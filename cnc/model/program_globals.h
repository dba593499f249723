#pragma once
// The process-wide values through which the plug-in passes the current program, part and
// project between modules that do not call each other. All are plain: one user action runs at
// a time on the host's user-interface thread. A value read before it is set is empty or zero.
#include <memory>

#include "base/tapi/barcode_service.h"
#include "base/tapi/type_library.h"
#include "base/veneer_interfaces.h"
#include "base/vector_types.h"
#include "cnc/model/program_interfaces.h"
#include "platform/runtime/date_time.h"
#include "platform/runtime/string_list.h"

// Length, width and thickness of the current plate as the machine sees it (millimetres).
extern float3 plate_size;
// The host part whose program is being handled is mirrored in the host.
extern bool part_mirrored;
// The host part being read.
extern ComPtr<IPartEntity> current_part;
// The host project of the toolbar action in progress.
extern ComPtr<IProject> current_host_project;
// The program read last.
extern ComPtr<IProgramCNC> current_program;
// The sibling barcode plug-in's service, when present.
extern ComPtr<IBarcodeService> barcode_service;
// bandedit's veneer service, when that plug-in is loaded.
extern ComPtr<INPlugin_bandedit> veneer_service;
// The lines of the export report; made at plug-in initialisation.
extern std::unique_ptr<rt::StringList> report_lines;
// When the current export started.
extern TDateTime export_time;

// The names the export and host-integration code use for the same values.
inline ComPtr<IPartEntity>& active_part = current_part;
inline ComPtr<IProgramCNC>& active_program = current_program;
inline ComPtr<IProject>& active_project = current_host_project;
inline TDateTime& export_time_stamp = export_time;

// End of a toolbar action: the action's project, part and program are let go.
void release_action_globals();
// Module unload: every held interface is released (without being called), then the report lines.
void release_program_globals();
