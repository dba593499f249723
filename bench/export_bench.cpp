// "Export selected" of a 500-panel project to TCN, each panel with a program of 50 works (30
// drillings on the faces and edges, 10 saw and mill cuts, 5 arcs, 5 Bézier curves): the time
// per panel as a ratio to reading one panel's program XML from the part and writing it back,
// measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/tapi/host_status.h"
#include "bench/plugin_bench_host.h"
#include "bench/ratio_reporter.h"
#include "cnc/config/infos.h"
#include "cnc/editor/editor.h"
#include "cnc/export/export_run.h"
#include "cnc/export/preprocessor.h"
#include "cnc/plugin/host_access.h"
#include "cnc/storage/part_storage.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/number_text.h"

namespace {

std::string num(int v) { return rt::int_to_str(v); }
std::string point(const char* tag, const std::string& x, const std::string& y) {
    return "<" + std::string(tag) + "><x expression=\"" + x + "\"/><y expression=\"" + y + "\"/></" + tag + ">";
}

// The stored program text of every panel: 50 works, as a user draws them.
std::string program_xml() {
    // Every cut has its width: a work without one cannot be machined and fails its panel.
    const std::string width = "<thickness expression=\"_TOOL_DIMENSION_\"/>";
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cnc><fileVersion>6</fileVersion><export>true</export>"
        "<plate><width>600</width><height>400</height><thickness>18</thickness></plate>";
    for (int i = 0; i < 30; ++i) {
        const int side = i % 6;
        const bool face = side == 0 || side == 5;
        const std::string x = side == 1 ? "0" : side == 3 ? "600" : num(20 + 18 * i);
        const std::string y = side == 2 ? "0" : side == 4 ? "400" : num(32 + 10 * (i % 7));
        xml += "<drill name=\"Drill " + num(i) + "\"><side>" + num(side) +
               "</side><tool><indx>2</indx><kind>1</kind></tool><depth expression=\"" + (face ? "12" : "30") +
               "\"/><center><x expression=\"" + x + "\"/><y expression=\"" + y + "\"/><z expression=\"" +
               (face ? (side == 0 ? "LPZ" : "0") : "LPZ/2") + "\"/></center><diameter expression=\"8\"/></drill>";
    }
    for (int i = 0; i < 10; ++i)
        xml += "<line name=\"Cut " + num(i) + "\"><side>0</side><tool><indx>" + (i % 2 ? "6" : "7") + "</indx><kind>" +
               (i % 2 ? "2" : "3") + "</kind></tool><depth expression=\"5\"/>" + width +
               point("start", "10", num(30 + 30 * i)) + point("end", "LPX-10", num(30 + 30 * i)) + "</line>";
    for (int i = 0; i < 5; ++i)
        xml += "<arc name=\"Arc " + num(i) +
               "\"><side>0</side><tool><indx>7</indx><kind>3</kind></tool><depth expression=\"6\"/>" + width +
               point("start", num(100 + 80 * i), "100") + point("center", num(130 + 80 * i), "100") +
               "<angle expression=\"" + num(90 + 45 * i) + "\"/></arc>";
    for (int i = 0; i < 5; ++i)
        xml += "<bezier name=\"Curve " + num(i) +
               "\"><side>0</side><tool><indx>7</indx><kind>3</kind></tool><depth expression=\"4\"/>" + width +
               point("start", num(50 + 100 * i), "250") + point("p2", num(80 + 100 * i), "350") +
               point("p3", num(120 + 100 * i), "350") + point("end", num(150 + 100 * i), "250") + "</bezier>";
    return xml + "</cnc>";
}

// Made on first use; let go before the exit, while the module state the export made still lives.
std::unique_ptr<PluginBenchHost>& bench_host() {
    static std::unique_ptr<PluginBenchHost> host;
    return host;
}

// The example settings exporting to TCN into a folder of the host's own, without the report.
PluginBenchHost& bench() {
    auto& b = bench_host();
    if (b) return *b;
    b = std::make_unique<PluginBenchHost>(
        "export_bench",
        [](const std::filesystem::path& settings) {
            rt::IniFile ini(settings / "setup_cnc.ini");
            ini.write_string("Config", "export_main_directory", (settings / "out").string() + "/");
            ini.write_string("Config", "generate_report_automatically", "0");
        },
        [xml = program_xml()](host::CEntity& part) { part.set_property("CNC.VER_0003", xml); });
    return *b;
}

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
