// "Export selected" clicked on a generated project: the example cabinet's six programmed panels
// copied up to 600 and 6,000 panels (each copy's names numbered, as a user's cabinets are). The
// time per panel, and the click's time as a ratio to writing the very files it wrote (same
// bytes, same number of files, the same writer) into a fresh folder, measured in the same run;
// equal per-panel times for both counts mean the export grows linearly with the panels.
//
//   export_scale_bench [--panels=600,6000] [benchmark flags]
//   export_scale_bench --save-project=PANELS:FILE   writes the generated project and exits, for
//                                                    timing the command line export from outside
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/host/host.h"
#include "platform/host/plugin_folder.h"
#include "platform/host/toolbar.h"
#include "platform/runtime/file_replace.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/number_text.h"

namespace fs = std::filesystem;

namespace {

const char* const kKeys[] = {"tcn", "mpr", "dxf"};

int cnc_panels_in(const host::CProject& project) {
    int n = 0;
    project.walk([&](host::CEntity& e) { n += e.property("CNC.VER_0003").empty() ? 0 : 1; });
    return n;
}

// The example cabinet copied until it has at least `panels` programmed panels.
void generate_project(int panels, const fs::path& file) {
    host::Host g({.call_log = false});
    g.open_project(EXAMPLES_DIR "/cabinet/cabinet.json");
    std::vector<host::CEntity*> originals;
    for (const auto& e : g.project().entities()) originals.push_back(e.get());
    const int per_copy = cnc_panels_in(g.project());
    for (int copy = 1; copy * per_copy < panels; ++copy)
        for (host::CEntity* original : originals) {
            const ComPtr<host::CEntity> clone = g.project().clone_entity(original);
            const std::string suffix = " " + rt::int_to_str(copy);
            std::vector<host::CEntity*> todo{clone.get()};
            while (!todo.empty()) {
                host::CEntity* e = todo.back();
                todo.pop_back();
                e->edit_state().name += suffix;
                for (const auto& child : e->children()) todo.push_back(child.get());
            }
        }
    g.save_project(file.string());
}

// A host folder with the example settings, a generated project open and the plug-ins loaded
// from the build, as the command line export has them.
struct ScaleHost {
    explicit ScaleHost(int panels) : home(make_home()), out(home / "out") {
        const fs::path project_file = home / "project.json";
        generate_project(panels, project_file);
        set_setting("export_main_directory", out.string() + "/");
        set_setting("export_report_main_directory", out.string() + "/");
        h.open_project(project_file.string());
        h.load_plugins(host::plugin_files(PLUGINS_DIR));
        button = h.toolbar().find_by_hint("Export selected");
        for (const auto& e : h.project().entities()) furniture.push_back(e.get());
        count = cnc_panels_in(h.project());
    }
    ~ScaleHost() {
        h.unload_plugins();
        fs::remove_all(home);
    }
    ScaleHost(const ScaleHost&) = delete;
    ScaleHost& operator=(const ScaleHost&) = delete;

    // Before the host is made: it takes its folder when it starts.
    static fs::path make_home() {
        const fs::path home = fs::temp_directory_path() / ("export_scale_bench_" + rt::int_to_str(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        fs::copy(fs::path(EXAMPLES_DIR) / "settings", home, fs::copy_options::recursive);
        ::setenv("TARVIK_HOME", home.c_str(), 1);
        return home;
    }

    void set_setting(const char* key, const std::string& value) {
        rt::IniFile(home / "Plugins" / "CNC" / "setup_cnc.ini").write_string("Config", key, value);
    }

    fs::path home;
    fs::path out;
    host::Host h{{.call_log = false}};
    host::CToolBarButton* button = nullptr;
    // What the project held before the works blocks the first click draws: the same selection
    // for every click.
    std::vector<host::CEntity*> furniture;
    int count = 0;
};

// One host at a time: the benchmarks of one count run together.
std::unique_ptr<ScaleHost>& current_host() {
    static std::unique_ptr<ScaleHost> host;
    return host;
}

ScaleHost& scale_host(int panels) {
    auto& s = current_host();
    if (!s || s->count < panels || s->count >= panels + 6) {
        s.reset();
        s = std::make_unique<ScaleHost>(panels);
    }
    return *s;
}

void fresh_folder(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

// What the last click of each format and count wrote: file name and bytes.
using Written = std::vector<std::pair<std::string, std::string>>;
std::map<std::string, Written>& written() {
    static std::map<std::string, Written> files;
    return files;
}

std::string run_name(const std::string& key, int panels) { return key + "/" + rt::int_to_str(panels); }

void BM_ExportClick(benchmark::State& state, std::string key, int panels) {
    ScaleHost& s = scale_host(panels);
    s.set_setting("export_all_to_ext", key);
    if (!s.button) {
        state.SkipWithError("no \"Export selected\" button");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        fresh_folder(s.out);
        state.ResumeTiming();
        s.h.select(s.furniture);
        if (s.h.click(*s.button) != S_OK) state.SkipWithError("the click failed");
    }
    Written files;
    int64_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(s.out)) {
        if (!entry.is_regular_file()) continue;
        files.emplace_back(fs::relative(entry.path(), s.out).string(), rt::read_file_bytes(entry.path()));
        bytes += static_cast<int64_t>(files.back().second.size());
    }
    state.counters["panels"] = s.count;
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    written()[run_name(key, panels)] = std::move(files);
}

void BM_WriteSameFiles(benchmark::State& state, std::string key, int panels) {
    const Written& files = written()[run_name(key, panels)];
    const fs::path folder = scale_host(panels).home / "copy";
    for (auto _ : state) {
        state.PauseTiming();
        fresh_folder(folder);
        state.ResumeTiming();
        for (const auto& [name, bytes] : files) {
            const fs::path file = folder / name;
            fs::create_directories(file.parent_path());
            rt::write_file_bytes(file, bytes);
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
}

std::vector<int> panel_counts(int& argc, char** argv) {
    std::vector<int> counts{600, 6000};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--panels=", 9) != 0) continue;
        counts.clear();
        for (const char* p = argv[i] + 9; *p;) {
            char* end = nullptr;
            counts.push_back(static_cast<int>(std::strtol(p, &end, 10)));
            p = *end == ',' ? end + 1 : end;
            if (end == p && *p) break;
        }
        std::memmove(argv + i, argv + i + 1, sizeof(char*) * static_cast<size_t>(argc - i));
        --argc;
        break;
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--save-project=", 15) == 0) {
        const std::string arg = argv[1] + 15;
        const size_t colon = arg.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "usage: --save-project=PANELS:FILE\n");
            return 2;
        }
        generate_project(std::atoi(arg.substr(0, colon).c_str()), arg.substr(colon + 1));
        return 0;
    }
    const std::vector<int> counts = panel_counts(argc, argv);
    // Every format at the smallest count, TCN at every count; each export beside its files' writing.
    std::vector<std::pair<std::string, int>> runs;
    for (const char* key : kKeys) runs.emplace_back(key, counts.front());
    for (size_t i = 1; i < counts.size(); ++i) runs.emplace_back("tcn", counts[i]);
    for (const auto& [key, panels] : runs) {
        const std::string name = run_name(key, panels);
        // Fixed iterations: the fresh folder each one needs is made outside the timing, which a
        // minimum time would not count and so repeat without end.
        benchmark::RegisterBenchmark(("BM_ExportClick/" + name).c_str(), BM_ExportClick, key, panels)
            ->Iterations(1)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_WriteSameFiles/" + name).c_str(), BM_WriteSameFiles, key, panels)
            ->Iterations(3)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
    }
    const int status = run_benchmarks_with_summary(argc, argv, [&](const RatioReporter& r) {
        std::printf("\n\"Export selected\" of a generated project, per panel and as a ratio to writing its files:\n");
        double first_per_panel = 0;
        for (const auto& [key, panels] : runs) {
            // The names carry the fixed iterations and repetitions; both times are in milliseconds.
            const std::string click_name = "BM_ExportClick/" + run_name(key, panels) + "/iterations:1/repeats:5";
            const std::string write_name = "BM_WriteSameFiles/" + run_name(key, panels) + "/iterations:3/repeats:5";
            const double click = r.seconds(click_name);
            if (click <= 0) continue;
            const double per_panel = click / panels;
            if (key == "tcn" && first_per_panel == 0) first_per_panel = per_panel;
            std::printf("  %s %5d panels: %.3f ms per panel, %.1f x writing the same bytes to the same files",
                        key.c_str(), panels, per_panel, r.ratio(click_name, write_name));
            if (key == "tcn" && first_per_panel > 0)
                std::printf(", per panel %.3f x the %d-panel run", per_panel / first_per_panel, counts.front());
            std::printf("\n");
        }
    });
    current_host().reset();
    return status;
}
