#pragma once
// The program of the benchmarks: `works` works (drillings, helper points, lines, arcs and Bezier
// curves in groups of 20, every value a formula over the plate) on a 600 x 400 x 18 plate.
#include <benchmark/benchmark.h>

#include <string>

#include "cnc/config/parameters.h"
#include "cnc/model/program.h"
#include "cnc/model/work_tool.h"
#include "cnc/storage/cnc_xml_io.h"
#include "platform/runtime/number_text.h"

inline ComPtr<IProgramCNC> make_bench_program(int works) {
    const auto num = [](int n) { return rt::int_to_str(n); };
    auto program = new_program("", "ProgramNr0001", "Bench");
    program->get_plate()->set_dimensions(float3(600, 400, 18));
    update_plate_size(program->get_plate());
    ComPtr<IGroupCNC> group;
    for (int i = 0; i < works; ++i) {
        if (i % 20 == 0) {
            group = program->new_group();
            group->set_name("Group " + num(i / 20));
            group->set_offset_exp(point3d_exp(num(i % 7), "LPY/2-" + num(i % 5), "0"));
            program->add(group);
        }
        const std::string x = "LPX/2-" + num(i % 100);
        const std::string y = num(i % 37) + "+LPY/8";
        ComPtr<IEntityCNC> work;
        switch (i % 10) {
            case 0: case 1: case 2: case 3: case 4: {
                auto drill = program->new_drill();
                drill->set_point_expression(point3d_exp(x, y, "LPZ"));
                drill->set_diameter_expression(num(5 + i % 4));
                work = drill;
                break;
            }
            case 5: {
                auto helper = program->new_helper();
                helper->set_point_expression(point3d_exp(x, y, "0"));
                work = helper;
                break;
            }
            case 6: case 7: {
                auto line = program->new_line();
                line->set_pointStartExp(point2d_exp(x, y));
                line->set_pointEndExp(point2d_exp(x + "+50", y));
                work = line;
                break;
            }
            case 8: {
                auto arc = program->new_arc();
                arc->set_pointStartExp(point2d_exp(x, y));
                arc->set_pointCenterExp(point2d_exp(x + "+20", y));
                arc->set_angleExp("90");
                work = arc;
                break;
            }
            default: {
                auto bezier = program->new_bezier();
                bezier->set_pointStartExp(point2d_exp(x, y));
                work = bezier;
            }
        }
        work->set_name("Work " + num(i));
        group->add(work);
    }
    return program;
}

// The tool table of the benchmarks: tool 2 a drill, every other a mill, all 8 mm.
inline TTool bench_tool(int32_t index) {
    TTool tool;
    tool.tool_indx = index;
    tool.tool_type = index == 2 ? ttDrill : ttMilling;
    tool.tool_dimension = "8";
    return tool;
}

// Every work gets a tool and a depth, so that all of them are drawn.
inline void equip_works(IEntityCNC& parent) {
    for (int i = 0, n = parent.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> e = parent.get_item(i);
        if (const auto leaf = query<ILeafCNC>(e)) {
            leaf->set_tool(bench_tool(supports<IDrillCNC>(e) ? 2 : 7));
            leaf->set_depth_expression("5");
        }
        equip_works(*e);
    }
}

// Reading the program's XML into a new program: the baseline the program's other figures are
// measured against.
inline void read_program_xml_of(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto program = new_program("", "", "");
        cnc_from_xml_text(program, text);
        benchmark::DoNotOptimize(program.get());
    }
}
