#include "cnc/export/part_picture_export.h"

#include <utility>

namespace {

PartPictureExport& installed() {
    static PartPictureExport step;
    return step;
}

std::function<void()>& run_start() {
    static std::function<void()> start;
    return start;
}

std::function<void()>& run_end() {
    static std::function<void()> end;
    return end;
}

int open_runs = 0;

}  // namespace

PartPictureExport install_part_picture_export(PartPictureExport step) {
    return std::exchange(installed(), std::move(step));
}

void export_part_picture(IExporter& exporter, const std::string& file_name, const ComPtr<IPartEntity>& part,
                         const ComPtr<INProject>& project, const ComPtr<IProgramCNC>& run_program) {
    if (!installed()) throw Exception("Picture export needs the 3-D view, which is not loaded");
    installed()(exporter, file_name, part, project, run_program);
}

PictureRunScope::PictureRunScope(bool draws_pictures) {
    if (open_runs++ > 0 || !draws_pictures || !run_start()) return;
    try {
        run_start()();
    } catch (...) {
        // Only a head start: the first picture makes what it needs itself and reports what fails.
    }
}

PictureRunScope::~PictureRunScope() {
    if (--open_runs > 0 || !run_end()) return;
    try {
        run_end()();
    } catch (...) {
        // What a run kept is let go of as far as possible; the run's own result stands.
    }
}

bool picture_run_open() { return open_runs > 0; }

std::function<void()> install_picture_run_start(std::function<void()> start) {
    return std::exchange(run_start(), std::move(start));
}

std::function<void()> install_picture_run_end(std::function<void()> end) {
    return std::exchange(run_end(), std::move(end));
}
