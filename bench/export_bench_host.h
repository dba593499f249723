#pragma once
// The project of the export benchmarks: 500 panels, each with a program of 50 works (30
// drillings on the faces and edges, 10 saw and mill cuts, 5 arcs, 5 Bézier curves), with the
// example settings exporting into a folder of the host's own, without the report.
#include <filesystem>
#include <memory>
#include <string>

#include "bench/plugin_bench_host.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/number_text.h"

namespace export_bench {

inline std::string num(int v) { return rt::int_to_str(v); }
inline std::string point(const char* tag, const std::string& x, const std::string& y) {
    return "<" + std::string(tag) + "><x expression=\"" + x + "\"/><y expression=\"" + y + "\"/></" + tag + ">";
}

// The stored program text of every panel: 50 works, as a user draws them.
inline std::string program_xml() {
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
inline std::unique_ptr<PluginBenchHost>& bench_host() {
    static std::unique_ptr<PluginBenchHost> host;
    return host;
}

inline PluginBenchHost& bench() {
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

}  // namespace export_bench
