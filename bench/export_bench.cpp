// "Export selected" of a 500-panel project to TCN, each panel with a program of 50 works (30
// drillings on the faces and edges, 10 saw and mill cuts, 5 arcs, 5 Bézier curves): the time
// per panel as a ratio to reading one panel's program XML from the part and writing it back,
// measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "base/tapi/host_status.h"
#include "bench/export_bench_host.h"
#include "bench/ratio_reporter.h"
#include "cnc/config/infos.h"
#include "cnc/editor/editor.h"
#include "cnc/export/export_run.h"
#include "cnc/export/preprocessor.h"
#include "cnc/plugin/host_access.h"
#include "cnc/storage/part_storage.h"

namespace {

using export_bench::bench;
using export_bench::bench_host;

void BM_ReadWritePanelXml(benchmark::State& state) {
    PluginBenchHost& b = bench();
    const ComPtr<IEditorCNC> editor = new_editor();
    const ComPtr<INProject> project = current_project(&b.h.application());
    const ComPtr<IPartEntity> part(b.panels[0]);
    for (auto _ : state) {
        read_cnc_from_part(editor->cnc(), part, project);
        write_cnc_to_part(editor->cnc(), part);
    }
}
BENCHMARK(BM_ReadWritePanelXml)->MinTime(2)->Unit(benchmark::kMicrosecond);

void BM_ExportProjectToTcn(benchmark::State& state) {
    PluginBenchHost& b = bench();
    b.h.select(b.panels);
    const ComPtr<IProject> project = host_project(&b.h.application());
    const ComPtr<IEntityList> selection =
        ole_get(ole_get(project, &IProject::GetSelection), &ISelection::GetEntities);
    for (auto _ : state) {
        message_list->Clear();
        PreprocessorInstance().init_macross_proj(project.get());
        exports_all(selection.get(), "tcn", project.get(), nullptr);
    }
    state.counters["panels"] = kBenchPanels;
}
BENCHMARK(BM_ExportProjectToTcn)->MinTime(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int status = run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        // Benchmarks with a minimum time carry it in their names; the units differ (ms, us).
        const double baseline = r.seconds("BM_ReadWritePanelXml/min_time:2.000");
        const double per_panel = r.seconds("BM_ExportProjectToTcn/min_time:5.000") * 1000 / kBenchPanels;
        if (baseline <= 0 || per_panel <= 0) return;
        std::printf("\nexport to TCN, time per panel: %.2f x reading and writing the panel's program XML\n",
                    per_panel / baseline);
    });
    bench_host().reset();
    return status;
}
