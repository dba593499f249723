// Evaluating a program's works: every origin point of 2,000 drillings nested three group levels
// deep, and every end of a path of 300 arcs and lines, each per work as a ratio to one
// CalcToFloat of a plain formula on the same calculator.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/cnc_interfaces.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/work_tool.h"
#include "ratio_reporter.h"

namespace {

// Index 1 is the only tool: it comes back as the drill "D8" with dimension text "8", and any other
// index gets the tool as clear() leaves it.
TTool drill_tool(int32_t index) {
    TTool tool;
    tool.clear();
    if (index != 1) return tool;
    tool.tool_indx = 1;
    tool.tool_idt = "D8";
    tool.tool_type = ttDrill;
    tool.tool_dimension = "8";
    return tool;
}

// Each benchmark calls this first, so the plate size, the tool lookup and the variables LPX, LPY,
// Middle_Y and Row are in place before any formula below is evaluated. The baseline formula and
// the work expressions read these same names.
void set_plate() {
    plate_size = make_float3(600, 400, 18);
    CalculCNC().SetVariables("LPX=600\r\nLPY=400\r\nLPZ=18\r\nMiddle_Y=200\r\nRow=32\r\n");
    set_tool_table_lookup(&drill_tool);
}

// 10 groups of 10 groups of 20 drillings, offsets on every level.
ComPtr<IProgramCNC> nested_program() {
    // 10 x 10 x 20 gives the 2,000 drillings that main divides by. For example, a=1, b=2, c=3
    // gives an outer offset of ("50", "10", "0"), an inner offset of ("5", "2*Row", "0") and a
    // point of ("LPX/2-3", "Middle_Y+3", "0").
    auto program = new_program("bench", "", "bench");
    for (int a = 0; a < 10; ++a) {
        ComPtr<IGroupCNC> outer = program->new_group();
        outer->set_offset_exp(point3d_exp(std::to_string(a * 50), "10", "0"));
        program->add(outer);
        for (int b = 0; b < 10; ++b) {
            ComPtr<IGroupCNC> inner = program->new_group();
            // The y offset is an expression over Row rather than a constant, so each inner group
            // costs an evaluation too.
            inner->set_offset_exp(point3d_exp("5", std::to_string(b) + "*Row", "0"));
            outer->add(inner);
            for (int c = 0; c < 20; ++c) {
                ComPtr<IDrillCNC> drill = program->new_drill();
                drill->set_tool(drill_tool(1));
                drill->set_point_expression(point3d_exp("LPX/2-" + std::to_string(c), "Middle_Y+" + std::to_string(c), "0"));
                inner->add(drill);
            }
        }
    }
    return program;
}

// Alternating arcs and lines, each starting where the one before ends.
ComPtr<IProgramCNC> path_program(int members) {
    auto program = new_program("bench", "", "bench");
    // The whole path sits in one setup group added first, which is the program's item 0 that
    // BM_PathEnds reads.
    ComPtr<ISetupGroupCNC> path = program->new_setup_group();
    program->add(path);
    for (int i = 0; i < members; ++i) {
        // Even indexes make arcs and odd indexes make lines, so a path of 75 has 38 arcs and 37
        // lines.
        if (i % 2 == 0) {
            ComPtr<IArcCNC> arc = program->new_arc();
            arc->set_pointStartExp(point2d_exp("10", "10"));
            arc->set_pointCenterExp(point2d_exp(std::to_string(10 + i), "LPY/2"));
            arc->set_angleExp("30");
            path->add(arc);
        } else {
            ComPtr<ILineCNC> line = program->new_line();
            line->set_pointStartExp(point2d_exp("0", "0"));
            // For example, i=9 gives an end of ("29", "LPY/2+2"); the i % 7 term keeps the y texts
            // varied.
            line->set_pointEndExp(point2d_exp(std::to_string(20 + i), "LPY/2+" + std::to_string(i % 7)));
            path->add(line);
        }
    }
    return program;
}

// Depth first: any child that is not a drilling is descended into, whatever its kind, so groups at
// any depth are reached. A child with no items adds nothing.
void visit_drills(const ComPtr<IEntityCNC>& element, double& sum, int& works) {
    for (int i = 0; i < element->get_count(); ++i) {
        ComPtr<IEntityCNC> child = element->get_item(i);
        if (auto drill = query<IDrillCNC>(child)) {
            float3 p = drill->get_total_point();
            sum += p.x + p.y + p.z;
            ++works;
        } else {
            visit_drills(child, sum, works);
        }
    }
}

// This is the baseline that main divides every per-work time by.
void BM_PlainCalcToFloat(benchmark::State& state) {
    set_plate();
    for (auto _ : state) benchmark::DoNotOptimize(CalculCNC().CalcToFloat("LPX/2-Middle_Y+10"));
}
BENCHMARK(BM_PlainCalcToFloat);

void BM_NestedWorkOrigins(benchmark::State& state) {
    set_plate();
    auto program = nested_program();
    int works = 0;
    for (auto _ : state) {
        double sum = 0;
        // It is reset on each pass so the counter reports the drillings of one walk (2,000), not a
        // running total.
        works = 0;
        visit_drills(program, sum, works);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["works"] = works;
    // Items are drillings, so the reported rate is drillings per second.
    state.SetItemsProcessed(state.iterations() * works);
}
BENCHMARK(BM_NestedWorkOrigins)->Unit(benchmark::kMillisecond);

void BM_PathEnds(benchmark::State& state) {
    set_plate();
    auto program = path_program(static_cast<int>(state.range(0)));
    ComPtr<IEntityCNC> path = program->get_item(0);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < path->get_count(); ++i) {
            auto segment = query<ISegmentCNC>(path->get_item(i));
            float2 s = segment->get_total_pointStart(), e = segment->get_total_pointEnd();
            sum += s.x + s.y + e.x + e.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    // Items are path members, one per get_item in the inner loop.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PathEnds)->Arg(75)->Arg(300)->Arg(1200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        const double calc = r.seconds("BM_PlainCalcToFloat");
        // Without a baseline time no ratio can be formed, so nothing is printed.
        if (calc <= 0) return;
        std::printf("\nper work, as a ratio to one CalcToFloat(\"LPX/2-Middle_Y+10\"):\n");
        // Nested: 2,000 works per iteration, times in milliseconds; the baseline is in nanoseconds.
        const double nested = r.seconds("BM_NestedWorkOrigins") * 1e6 / 2000;
        if (nested > 0) std::printf("  origin of a drilling three groups deep: %.1fx\n", nested / calc);
        for (int n : {75, 300, 1200}) {
            // Path times are in microseconds: times 1e3 gives nanoseconds, divided by members. For
            // example, 60 at n=300 gives 200 ns per member, which is 2.0x against a 100 ns
            // baseline.
            const double path = r.seconds("BM_PathEnds/" + std::to_string(n)) * 1e3 / n;
            if (path > 0) std::printf("  start and end of a path member (path of %d): %.1fx\n", n, path / calc);
        }
    });
}
