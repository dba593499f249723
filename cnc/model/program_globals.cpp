/*
 * Defines the shared values and their two release points: the action release lets go of the
 * project, part and program only, while module unload also releases both services and deletes the
 * report lines.
 */
#include "cnc/model/program_globals.h"

float3 plate_size;
bool part_mirrored = false;
ComPtr<IPartEntity> current_part;
ComPtr<IProject> current_host_project;
ComPtr<IProgramCNC> current_program;
ComPtr<IBarcodeService> barcode_service;
ComPtr<INPlugin_bandedit> veneer_service;
std::unique_ptr<rt::StringList> report_lines;
TDateTime export_time = 0;

void release_action_globals() {
    current_host_project = nullptr;
    current_part = nullptr;
    current_program = nullptr;
}

void release_program_globals() {
    current_part = nullptr;
    current_host_project = nullptr;
    current_program = nullptr;
    barcode_service = nullptr;
    veneer_service = nullptr;
    report_lines.reset();
}
