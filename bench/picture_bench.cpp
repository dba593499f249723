// "Export selected" of panels as pictures: the time per panel of a "bmp" export (the example
// settings' picture height, 2000 pixels) as a ratio to its "tcn" export, measured in the same
// run on the panels of the export benchmark, and how it grows with the number of panels.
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
BENCHMARK(tcn)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(bmp)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

std::string times(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f x", value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);  // the hidden window of a picture needs the toolkit
    const int status = run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        const double tcn_panel = r.seconds("tcn/8") / 8;
        if (tcn_panel <= 0 || r.seconds("bmp/1") <= 0) return;
        const std::string text = "\npicture export (bmp) of one panel / its tcn export   " +
                                 times(r.seconds("bmp/1") / tcn_panel) + "\n" +
                                 "growth: 4 panels / 4 x 1 panel    " + times(r.seconds("bmp/4") / 4 / r.seconds("bmp/1")) +
                                 "\n        16 panels / 4 x 4 panels  " +
                                 times(r.seconds("bmp/16") / 4 / r.seconds("bmp/4")) + "  (linear: 1 x)\n";
        std::fputs(text.c_str(), stdout);
    });
    bench_host().reset();
    return status;
}
