// Drawing the works of a project into the stand-in host: 500 panels, each with a program of 50
// works (30 drillings on all faces, 10 straight cuts, 5 arcs, 5 Bézier curves). The time per
// panel of removing and regenerating the works of 50, 100, 250 and 500 panels, as a ratio to
// reading one panel's program alone in the same run; equal ratios for every count mean the
// cost grows linearly with the panels.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/plugin_bench_host.h"
#include "bench/ratio_reporter.h"
#include "cnc/config/config.h"
#include "cnc/config/tools.h"
#include "cnc/editor/editor.h"
#include "cnc/model/program.h"
#include "cnc/plugin/host_access.h"
#include "cnc/plugin/plugin.h"
#include "cnc/plugin/works_regeneration.h"
#include "cnc/storage/part_storage.h"
#include "platform/host/host.h"
#include "platform/runtime/number_text.h"

namespace {

const int kCounts[] = {50, 100, 250, 500};

std::string num(double v) { return rt::float_to_str(v); }

ComPtr<IProgramCNC> make_program() {
    auto program = new_program("", "ProgramNr0001", "Bench");
    const TSide sides[] = {Side0, Side5, Side1, Side2, Side3, Side4};
    for (int i = 0; i < 30; ++i) {
        auto drill = program->new_drill();
        const TSide side = sides[i % 6];
        drill->set_side(side);
        drill->set_tool(tools().GetToolFromIndex(2));
        const bool face = side == Side0 || side == Side5;
        drill->set_point_expression(point3d_exp(num(20 + 18 * i), num(32 + 10 * (i % 7)), face ? "LPZ" : "LPZ/2"));
        drill->set_diameter_expression("8");
        drill->set_depth_expression(face ? "12" : "30");
        program->add(drill);
    }
    for (int i = 0; i < 10; ++i) {
        auto line = program->new_line();
        line->set_tool(tools().GetToolFromIndex(i % 2 ? 6 : 7));
        line->set_pointStartExp(point2d_exp("10", num(30 + 30 * i)));
        line->set_pointEndExp(point2d_exp("LPX-10", num(30 + 30 * i)));
        line->set_depth_expression("5");
        program->add(line);
    }
    for (int i = 0; i < 5; ++i) {
        auto arc = program->new_arc();
        arc->set_tool(tools().GetToolFromIndex(7));
        arc->set_pointStartExp(point2d_exp(num(100 + 80 * i), "100"));
        arc->set_pointCenterExp(point2d_exp(num(130 + 80 * i), "100"));
        arc->set_angleExp(num(90 + 45 * i));
        arc->set_depth_expression("6");
        program->add(arc);
    }
    for (int i = 0; i < 5; ++i) {
        auto curve = program->new_bezier();
        curve->set_tool(tools().GetToolFromIndex(7));
        curve->set_pointStartExp(point2d_exp(num(50 + 100 * i), "250"));
        curve->set_P2Exp(point2d_exp(num(80 + 100 * i), "350"));
        curve->set_P3Exp(point2d_exp(num(120 + 100 * i), "350"));
        curve->set_pointEndExp(point2d_exp(num(150 + 100 * i), "250"));
        curve->set_depth_expression("4");
        program->add(curve);
    }
    return program;
}

// A walk over the first n panels.
ComPtr<INEntityIterator> first(const PluginBenchHost& b, int n) {
    auto list = make_object<CInterfaceList<INEntity>>();
    for (int i = 0; i < n; ++i) list->add(ComPtr<INEntity>(b.panels[static_cast<size_t>(i)]));
    return list->getEnumerator();
}

// The panels all store the same program, made once the settings are loaded.
PluginBenchHost& bench() {
    static ComPtr<IProgramCNC> program;
    static PluginBenchHost b("regenerate_bench", nullptr, [](host::CEntity& part) {
        if (!program) program = make_program();
        write_cnc_to_part(program, ComPtr<IPartEntity>(&part));
    });
    return b;
}

void BM_ReadPanelProgram(benchmark::State& state) {
    PluginBenchHost& b = bench();
    const ComPtr<IEditorCNC> editor = new_editor();
    const ComPtr<INProject> project = current_project(&b.h.application());
    for (auto _ : state) read_cnc_from_part(editor->cnc(), ComPtr<IPartEntity>(b.panels[0]), project);
}
BENCHMARK(BM_ReadPanelProgram)->MinTime(2)->Unit(benchmark::kMicrosecond);

void BM_RegenerateWorks(benchmark::State& state) {
    PluginBenchHost& b = bench();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RemoveWorksBlocks(first(b, n).get());
        regenerate_works(&b.h.application(), first(b, n).get(), false);
        state.PauseTiming();
        b.h.log().clear();
        state.ResumeTiming();
    }
    state.counters["panels"] = n;
}
BENCHMARK(BM_RegenerateWorks)->Arg(50)->Arg(100)->Arg(250)->Arg(500)->MinTime(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        // Benchmarks with a minimum time carry it in their names.
        const double read = r.seconds("BM_ReadPanelProgram/min_time:2.000");
        if (read <= 0) return;
        std::printf("\nregenerating the works, time per panel as a ratio to reading one panel's program:\n");
        double first_per_panel = 0;
        for (int n : kCounts) {
            // The two benchmarks report in different units (milliseconds, microseconds).
            const double per_panel = r.seconds("BM_RegenerateWorks/" + rt::int_to_str(n) + "/min_time:3.000") * 1000 / n;
            if (per_panel <= 0) continue;
            if (first_per_panel == 0) first_per_panel = per_panel;
            std::printf("  %4d panels: %6.2f x reading   (per panel %.2f x the 50-panel run)\n", n, per_panel / read,
                        per_panel / first_per_panel);
        }
    });
}
