// "Export selected" clicked on a generated project: the example cabinet's six programmed panels
// copied up to 600 and 6,000 panels (each copy's names numbered, as a user's cabinets are). The
// time per panel, and the click's time as a ratio to writing the very files it wrote (same
// bytes, same number of files, the same writer) into a fresh folder right after it; equal
// per-panel times for all counts mean the export grows linearly with the panels. The click alone:
// scripts/bench-commands times the whole command, start-up and project load included. Every
// timed run writes into a folder of its own, and all are deleted only when the program ends:
// making files right after thousands were deleted is slower on some file systems (ext4 looks
// over the inodes just freed), which would weigh on whichever side followed a deletion.
//
//   export_scale_bench [--panels=600,6000] [--repetitions=5]
//   export_scale_bench --save-project=PANELS:FILE   writes the generated project and exits, for
//                                                    timing the command line export from outside
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

// Where the hosts' folders and every run's output go; deleted when the program ends.
fs::path work_folder() {
    return fs::temp_directory_path() / ("export_scale_bench_" + rt::int_to_str(::getpid()));
}

// A host folder with the example settings, a generated project open and the plug-ins loaded
// from the build, as the command line export has them.
struct ScaleHost {
    explicit ScaleHost(int panels) : home(make_home()) {
        const fs::path project_file = home / "project.json";
        generate_project(panels, project_file);
        h.open_project(project_file.string());
        h.load_plugins(host::plugin_files(PLUGINS_DIR));
        button = h.toolbar().find_by_hint("Export selected");
        for (const auto& e : h.project().entities()) furniture.push_back(e.get());
        count = cnc_panels_in(h.project());
    }
    ~ScaleHost() { h.unload_plugins(); }
    ScaleHost(const ScaleHost&) = delete;
    ScaleHost& operator=(const ScaleHost&) = delete;

    // Before the host is made: it takes its folder when it starts.
    static fs::path make_home() {
        static int made = 0;
        const fs::path home = work_folder() / ("host_" + rt::int_to_str(++made));
        fs::create_directories(home);
        fs::copy(fs::path(EXAMPLES_DIR) / "settings", home, fs::copy_options::recursive);
        ::setenv("TARVIK_HOME", home.c_str(), 1);
        return home;
    }

    void set_setting(const char* key, const std::string& value) {
        rt::IniFile(home / "Plugins" / "CNC" / "setup_cnc.ini").write_string("Config", key, value);
    }

    // The folder the next click exports into.
    void export_into(const fs::path& folder) {
        set_setting("export_main_directory", folder.string() + "/");
        set_setting("export_report_main_directory", folder.string() + "/");
    }

    fs::path home;
    int runs = 0;  // output folders made so far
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

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// What a click wrote: file name and bytes.
using Written = std::vector<std::pair<std::string, std::string>>;

Written files_below(const fs::path& folder) {
    Written files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), folder).string(), rt::read_file_bytes(entry.path()));
    return files;
}

void write_files(const fs::path& folder, const Written& files) {
    for (const auto& [name, bytes] : files) {
        const fs::path file = folder / name;
        fs::create_directories(file.parent_path());
        rt::write_file_bytes(file, bytes);
    }
}

struct Figures {
    double click = 0;    // median seconds of one click
    double ratio = 0;    // median of the paired ratios click / writing
    double low = 0, high = 0;
    size_t files = 0;
};

// Each click is followed at once by writing the very files it wrote into a fresh folder, so load
// on the machine weighs on both sides of a pair alike; the first click of a count warms up.
Figures click_against_writing(ScaleHost& s, const std::string& key, int repetitions) {
    s.set_setting("export_all_to_ext", key);
    std::vector<double> clicks, ratios;
    Written files;
    for (int i = 0; i <= repetitions; ++i) {
        const std::string run = rt::int_to_str(++s.runs);
        const fs::path out = s.home / ("out" + run), copy = s.home / ("copy" + run);
        fs::create_directories(out);
        fs::create_directories(copy);
        s.export_into(out);
        auto start = std::chrono::steady_clock::now();
        s.h.select(s.furniture);
        if (s.h.click(*s.button) != S_OK) throw std::runtime_error("the click failed");
        const double click = seconds_since(start);
        files = files_below(out);
        if (files.empty()) throw std::runtime_error("the click wrote no files into " + out.string());
        start = std::chrono::steady_clock::now();
        write_files(copy, files);
        const double write = seconds_since(start);
        if (i == 0) continue;
        clicks.push_back(click);
        ratios.push_back(click / write);
    }
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    return {median(clicks), median(ratios), *low, *high, files.size()};
}

long peak_memory_kib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// --name=VALUE taken out of the command line, or nullptr.
const char* take_option(int& argc, char** argv, const char* name) {
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, n) != 0 || argv[i][n] != '=') continue;
        const char* value = argv[i] + n + 1;
        std::memmove(argv + i, argv + i + 1, sizeof(char*) * static_cast<size_t>(argc - i));
        --argc;
        return value;
    }
    return nullptr;
}

std::vector<int> panel_counts(const char* text) {
    std::vector<int> counts;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p) break;
        counts.push_back(static_cast<int>(n));
        p = *end == ',' ? end + 1 : end;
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
    const char* counts_text = take_option(argc, argv, "--panels");
    const char* repetitions_text = take_option(argc, argv, "--repetitions");
    const std::vector<int> counts = panel_counts(counts_text ? counts_text : "600,6000");
    const int repetitions = repetitions_text ? std::max(1, std::atoi(repetitions_text)) : 5;
    if (argc > 1 || counts.empty()) {
        std::fprintf(stderr, "usage: export_scale_bench [--panels=600,6000] [--repetitions=5]\n"
                             "       export_scale_bench --save-project=PANELS:FILE\n");
        return 2;
    }
    std::printf("\"Export selected\" of a generated project in process (no start-up, no project load), each\n"
                "click paired with writing its files; median of %d pairs, spread min-max:\n", repetitions);
    double first_per_panel = 0;
    try {
        for (size_t c = 0; c < counts.size(); ++c) {
            ScaleHost& s = scale_host(counts[c]);
            if (!s.button) throw std::runtime_error("no \"Export selected\" button");
            // Every format at the smallest count, TCN at the others.
            std::vector<std::string> keys{"tcn"};
            if (c == 0) keys.assign(std::begin(kKeys), std::end(kKeys));
            for (const std::string& key : keys) {
                const Figures f = click_against_writing(s, key, repetitions);
                const double per_panel = f.click / s.count * 1000;
                std::printf("  %s %5d panels, %5zu files: %.3f ms per panel, %.1f x writing them (%.1f-%.1f)", key.c_str(),
                            s.count, f.files, per_panel, f.ratio, f.low, f.high);
                if (key == "tcn" && first_per_panel == 0) first_per_panel = per_panel;
                if (key == "tcn" && c > 0)
                    std::printf(", per panel %.2f x the %d-panel run", per_panel / first_per_panel, counts.front());
                std::printf("\n");
                std::fflush(stdout);
            }
            std::printf("  peak memory after %d panels: %ld MiB\n", s.count, peak_memory_kib() / 1024);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "export_scale_bench: %s\n", e.what());
        current_host().reset();
        fs::remove_all(work_folder());
        return 1;
    }
    current_host().reset();
    fs::remove_all(work_folder());
    return 0;
}
