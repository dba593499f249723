// The 3-D view of a program of 2,000 works with every drawing switch on: building its whole
// scene from the program in a view that has drawn none of it, and one repaint after an edit of
// one element (the layers rebuilt and one frame drawn, 800 x 600 through the headless context),
// also while two elements are edited in turn, each as a ratio to reading the same program's XML
// in the same run, beside one bare round trip to the software rasterizer's threads, which every
// repaint waits for; and picking under the pointer as a ratio to drawing one whole frame (a
// frame with nothing changed only shows the kept frame again, so it is no measure for picking).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_program.h"
#include "bench/ratio_reporter.h"
#include "cnc/config/config.h"
#include "cnc/editor/editor.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/work_tool.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/view/view_cameras.h"
#include "cnc/view/viewer_scene.h"
#include "platform/scene/headless_context.h"
#include "platform/scene/offscreen_target.h"

namespace {

constexpr int kWorks = 2000;
constexpr scene::Viewport kView{800, 600};

void switch_everything_on() {
    const ComPtr<IConfigCNC> config = GetConfig();
    config->set_paint_contour(true);
    config->set_paint_directions(true);
    config->set_paint_axes(true);
    config->set_paint_help_lines(true);
    config->set_paint_dimensions(true);
    config->set_dimensioning_font_size(100);
}

struct Fixture {
    Fixture() {
        set_tool_table_lookup(bench_tool);
        switch_everything_on();
        editor->set_cnc(make_bench_program(kWorks));
        equip_works(*editor->cnc());
        update_plate_size(editor->cnc()->get_plate());
        text = cnc_to_xml_text(editor->cnc());
        edited = query<IDrillCNC>(editor->cnc()->get_item(50)->get_item(0));
        other = query<IDrillCNC>(editor->cnc()->get_item(10)->get_item(0));
        view.refresh_opengl_view(editor);
        view.refresh_opengl_view_dimensions(editor);
        setup_cameras(view, *editor->cnc());
        setup_axes_camera(view, *editor->cnc());
        view.show_view(vFront, editor->cnc());
        // The driver compiles its pipelines at the first frames.
        for (int i = 0; i < 3; ++i) draw();
    }

    void draw(scene::Viewport size = kView) {
        view.draw(*renderer, size);
        glFinish();
    }

    ComPtr<IEditorCNC> editor = new_editor();
    std::string text;
    ComPtr<IDrillCNC> edited;
    ComPtr<IDrillCNC> other;  // in another of the works layer's groups
    TViewerScene view;
    scene::HeadlessContext context;
    std::unique_ptr<scene::Renderer> renderer = std::make_unique<scene::Renderer>();
    scene::OffscreenTarget target{kView.width, kView.height};
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Reading a program makes its board (none, without a host part) the shared board size, and its
// first tool reference makes the (empty) tool table the model's tool lookup: the view's program
// gets its board and its tools back, or the benchmarks after this one would measure its works
// against a board of no size and without tools (the cuts in error and not drawn, the view fitted
// to no board).
void read_program_xml(benchmark::State& state) {
    read_program_xml_of(state, fixture().text);
    update_plate_size(fixture().editor->cnc()->get_plate());
    set_tool_table_lookup(bench_tool);
}

void edit_and_repaint(Fixture& f, int i, scene::Viewport size, IDrillCNC* work = nullptr) {
    (work ? work : f.edited.get())->set_diameter_expression(i % 2 ? "6" : "7");
    f.view.refresh_opengl_view(f.editor);
    f.view.refresh_opengl_view_dimensions(f.editor);
    f.draw(size);
}

// The layers built from the program as a view gets them when the program is opened: each turn
// in a new view, made and let go outside the timing (its fonts and gizmo are no part of it).
void build_scene(benchmark::State& state) {
    Fixture& f = fixture();
    std::unique_ptr<TViewerScene> view;
    for (auto _ : state) {
        state.PauseTiming();
        view.reset();
        view = std::make_unique<TViewerScene>();
        state.ResumeTiming();
        view->refresh_opengl_view(f.editor);
        view->refresh_opengl_view_dimensions(f.editor);
    }
    if (!view || view->works.children().empty()) state.SkipWithError("no works built");
}

// Measured from a view drawn after an edit, as it stands while the user works: what an earlier
// benchmark left changed is drawn before.
void repaint_after_edit(benchmark::State& state) {
    Fixture& f = fixture();
    int i = 0;
    edit_and_repaint(f, ++i, kView);
    edit_and_repaint(f, ++i, kView);
    for (auto _ : state) edit_and_repaint(f, ++i, kView);
}

// The user edits one work twice, then another twice, and so on: each edit in turn repaints
// after an edit of another batch than the one before.
void repaint_switching_works(benchmark::State& state) {
    Fixture& f = fixture();
    int i = 0;
    const auto edit = [&] { edit_and_repaint(f, i, kView, (i / 2) % 2 ? f.other.get() : f.edited.get()), ++i; };
    for (int k = 0; k < 4; ++k) edit();
    for (auto _ : state) edit();
}

void draw_frame(benchmark::State& state) {
    Fixture& f = fixture();
    f.draw();
    for (auto _ : state) f.draw();
}

// A frame while the user turns the view: each one in another view, drawn whole.
void draw_turning(benchmark::State& state) {
    Fixture& f = fixture();
    const scene::Camera kept = f.view.camera;
    int i = 0;
    for (auto _ : state) {
        f.view.camera.position.x += ++i % 2 ? 1e-3 : -1e-3;
        f.draw();
    }
    f.view.camera = kept;
    f.draw();
}

// What no repaint after an edit can go below while the driver rasterizes on threads of its
// own: a few pixels cleared and waited for, one round trip to those threads with next to no
// work for them. The frames after it start from the kept frame, not from these pixels.
void rasterizer_round_trip(benchmark::State& state) {
    fixture();
    glEnable(GL_SCISSOR_TEST);
    glScissor(kView.width / 2, kView.height / 2, 9, 9);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
    glDisable(GL_SCISSOR_TEST);
}

void pick_under_pointer(benchmark::State& state) {
    Fixture& f = fixture();
    const float3 at = f.edited->get_origin_point();
    const scene::ScreenPoint s = f.view.camera.world_to_screen(kView, {at.x / 1000, at.y / 1000, at.z / 1000});
    int hits = 0;
    for (auto _ : state) hits += f.view.pick(kView, s.x, s.y) ? 1 : 0;
    state.counters["hit"] = hits > 0;
}

BENCHMARK(read_program_xml)->Unit(benchmark::kMillisecond);
BENCHMARK(build_scene)->Unit(benchmark::kMillisecond);
BENCHMARK(repaint_after_edit)->Unit(benchmark::kMillisecond);
BENCHMARK(repaint_switching_works)->Unit(benchmark::kMillisecond);
BENCHMARK(draw_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(draw_turning)->Unit(benchmark::kMillisecond);
BENCHMARK(rasterizer_round_trip)->Unit(benchmark::kMillisecond);
BENCHMARK(pick_under_pointer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);  // the view's fonts come from Qt
    return run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        const char* const xml = "read_program_xml";
        const std::string text =
            "\n" + rt::int_to_str(kWorks) + " works, every drawing switch on:\n" +
            "  build_scene / read_program_xml         " + r.ratio_with_target("build_scene", xml, 1) + "\n" +
            "  repaint_after_edit / read_program_xml  " + r.ratio_with_target("repaint_after_edit", xml, 0.25) + "\n" +
            "    editing two works in turn             " + r.ratio_text("repaint_switching_works", xml) + "\n" +
            "    one rasterizer round trip alone       " + r.ratio_text("rasterizer_round_trip", xml) + "\n" +
            "  pick_under_pointer / draw_turning      " +
            r.ratio_with_target("pick_under_pointer", "draw_turning", 0.1) + "\n";
        std::fputs(text.c_str(), stdout);
    });
}
