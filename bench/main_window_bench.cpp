// One edit round in the editing window on a program of 2,000 works, as the user waits for it:
// one value of the focused drilling changed through the editor (the refresh pass, the undo
// snapshot, and the tree, the console, the view and the commands refilled from the editor's
// notification), then the shown window painted again, the 3-D view's frame drawn and finished.
// As a ratio to reading the same program's XML in the same run (medians of repeated runs),
// with the share of the round spent painting.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_program.h"
#include "bench/ratio_reporter.h"
#include "cnc/config/config.h"
#include "cnc/editor/editor.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/work_tool.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/view/main_form.h"
#include "cnc/view/viewer_frame.h"

namespace {

constexpr int kWorks = 2000;

// Counts the paint events that reach the 3-D view: a round that drew no frame is no round.
class PaintCounter : public QObject {
public:
    int frames = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++frames;
        return false;
    }
};

struct Fixture {
    Fixture() {
        set_tool_table_lookup(bench_tool);
        editor->set_cnc(make_bench_program(kWorks));
        equip_works(*editor->cnc());
        update_plate_size(editor->cnc()->get_plate());
        text = cnc_to_xml_text(editor->cnc());
        edited = query<IDrillCNC>(editor->cnc()->get_item(50)->get_item(0));
        form = std::make_unique<TMainForm>();
        form->set_editor(editor);
        form->setup_cameras();
        editor->set_focused(edited);
        editor->undo_buffer()->snapshot(true);
        viewer()->installEventFilter(&paints);
        form->showMaximized();
        // The first frames build the driver's pipelines.
        for (int i = 0; i < 3; ++i) {
            viewer()->update();
            paint();
        }
    }

    QWidget* viewer() const { return form->frame_viewer->viewer(); }

    // What the window's next update would paint, painted now: the posted events and zero timers
    // (the tree's delayed layout) first, then the window's dirty parts, the view's frame waited
    // for. False when the view drew no frame.
    bool paint() {
        const int before = paints.frames;
        QCoreApplication::processEvents();
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(form.get(), &update);
        // The picture widget of a platform without OpenGL reads its frame back; a GL widget may
        // leave its frame queued in the driver.
        if (auto* gl = qobject_cast<QOpenGLWidget*>(viewer())) {
            gl->makeCurrent();
            gl->context()->functions()->glFinish();
            gl->doneCurrent();
        }
        return paints.frames > before;
    }

    ComPtr<CEditor> editor = make_object<CEditor>();
    std::string text;
    ComPtr<IDrillCNC> edited;
    int rounds = 0;
    PaintCounter paints;
    std::unique_ptr<TMainForm> form;
};

// Made at first use; let go before the application object, which the window needs.
std::unique_ptr<Fixture>& fixture_instance() {
    static std::unique_ptr<Fixture> f;
    return f;
}

Fixture& fixture() {
    if (!fixture_instance()) fixture_instance() = std::make_unique<Fixture>();
    return *fixture_instance();
}

// Reading a program makes its board (none, without a host part) the shared board size, and its
// first tool reference makes the (empty) tool table the model's tool lookup: the window's program
// gets both back, or the edit rounds after this would run on works in error and without tools.
void give_back_board_and_tools() {
    update_plate_size(fixture().editor->cnc()->get_plate());
    set_tool_table_lookup(bench_tool);
}

void read_program_xml(benchmark::State& state) {
    read_program_xml_of(state, fixture().text);
    give_back_board_and_tools();
}

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

struct RoundTimes {
    double total = 0, painting = 0;
    bool drawn = false;
};

RoundTimes edit_round_once(Fixture& f) {
    const auto start = Clock::now();
    // Counted across runs: each run's first round must change the value too.
    const std::string diameter = ++f.rounds % 2 ? "6" : "7";
    f.editor->change_program([&] {
        f.edited->set_diameter_expression(diameter);
        return true;
    });
    const auto edited = Clock::now();
    const bool drawn = f.paint();
    const auto painted = Clock::now();
    return {seconds_between(start, painted), seconds_between(edited, painted), drawn};
}

void report_view_size(benchmark::State& state, Fixture& f) {
    const QSize size = f.viewer()->size();
    state.counters["view_width"] = size.width();
    state.counters["view_height"] = size.height();
}

void edit_round(benchmark::State& state) {
    Fixture& f = fixture();
    double painting = 0, total = 0;
    for (auto _ : state) {
        const RoundTimes round = edit_round_once(f);
        if (!round.drawn) {
            state.SkipWithError("the view drew no frame");
            break;
        }
        painting += round.painting;
        total += round.total;
    }
    state.counters["painting"] = total > 0 ? painting / total : 0;
    report_view_size(state, f);
}

// Repeated and compared by their medians: the machine is shared. Not in alternating turns: a read
// sets the shared board size and tool lookup, which the window's program then gets back, and a
// round right after that costs more than one while the user edits.
BENCHMARK(read_program_xml)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(edit_round)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The offscreen platform with a full HD screen, where the maximised window lays out as on a
// desk (the platform's own screen is 800 x 600). The file is read when the application starts.
std::filesystem::path use_offscreen_screen() {
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("main_window_bench_" + rt::int_to_str(::getpid()) + ".json");
    std::ofstream(config) << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                 "logicalDpi": 96}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    return config;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path screen_config;
    if (!std::getenv("QT_QPA_PLATFORM")) screen_config = use_offscreen_screen();
    QApplication app(argc, argv);
    if (!screen_config.empty()) std::filesystem::remove(screen_config);
    const int result = run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        const auto num = [](double v) { return rt::int_to_str(static_cast<int>(v)); };
        std::string text = "\n" + rt::int_to_str(kWorks) + " works, window shown, view " +
                           num(r.counter("edit_round", "view_width")) + " x " +
                           num(r.counter("edit_round", "view_height")) + ":\n" +
                           "  edit_round / read_program_xml  " +
                           r.ratio_with_target("edit_round", "read_program_xml", 0.5) + "\n";
        if (r.seconds("edit_round") > 0)
            text += "    of which painting            " +
                    rt::format_float("0", r.counter("edit_round", "painting") * 100) + "%\n";
        std::fputs(text.c_str(), stdout);
    });
    fixture_instance().reset();
    return result;
}
