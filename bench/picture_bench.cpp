// "Export selected" of panels as pictures: the time per panel of a "bmp" export (the example
// settings' picture height, 2000 pixels) in one run of 6 panels, as a ratio to the "tcn" export
// of the same 6 panels measured in the same program, and how a run grows with its panels.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/tapi/host_status.h"
#include "bench/export_bench_host.h"
#include "bench/ratio_reporter.h"
#include "cnc/config/infos.h"
#include "cnc/export/export_run.h"
#include "cnc/export/preprocessor.h"
#include "cnc/plugin/host_access.h"
#include "cnc/plugin/windows/qt_plugin_windows.h"

namespace {

using export_bench::bench;
using export_bench::bench_host;

// Exports the first `panels` panels with the key.
void export_panels(benchmark::State& state, const char* key) {
    PluginBenchHost& b = bench();
    const auto panels = static_cast<std::size_t>(state.range(0));
    b.h.select(std::vector<host::CEntity*>(b.panels.begin(), b.panels.begin() + static_cast<std::ptrdiff_t>(panels)));
    const ComPtr<IProject> project = host_project(&b.h.application());
    const ComPtr<IEntityList> selection = ole_get(ole_get(project, &IProject::GetSelection), &ISelection::GetEntities);
    for (auto _ : state) {
        message_list->Clear();
        PreprocessorInstance().init_macross_proj(project.get());
        exports_all(selection.get(), key, project.get(), nullptr);
    }
    state.counters["panels"] = static_cast<double>(panels);
}

void tcn(benchmark::State& state) { export_panels(state, "tcn"); }
void bmp(benchmark::State& state) { export_panels(state, "bmp"); }
BENCHMARK(tcn)->Arg(6)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(bmp)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);  // the hidden window of a picture needs the toolkit
    install_plugin_windows(&qt_plugin_windows());
    const int status = run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        const std::string text = "\nbmp / tcn export, per panel, in one run of 6 panels   " +
                                 r.ratio_with_target("bmp/6", "tcn/6", 10, 1) + "\n" +
                                 "growth: 6 panels / one panel         " + r.ratio_text("bmp/6", "bmp/1", 1) +
                                 " x  (linear: 6 x)\n";
        std::fputs(text.c_str(), stdout);
    });
    bench_host().reset();
    return status;
}
