// One edit round in the editing window on a program of 2,000 works: one value of the focused
// drilling changed through the editor (the refresh pass, the undo snapshot, and the tree, the
// console, the view and the commands refilled from the editor's notification), as a ratio to
// reading the same program's XML in the same run (medians of repeated runs).
#include <benchmark/benchmark.h>

#include <QApplication>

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
#include "cnc/view/main_form.h"

namespace {

constexpr int kWorks = 2000;

TTool bench_tool(int32_t index) {
    TTool tool;
    tool.tool_indx = index;
    tool.tool_type = ttDrill;
    tool.tool_dimension = "8";
    return tool;
}

struct Fixture {
    Fixture() {
        set_tool_table_lookup(bench_tool);
        editor->set_cnc(make_bench_program(kWorks));
        update_plate_size(editor->cnc()->get_plate());
        text = cnc_to_xml_text(editor->cnc());
        edited = query<IDrillCNC>(editor->cnc()->get_item(50)->get_item(0));
        edited->set_tool(bench_tool(2));
        form = std::make_unique<TMainForm>();
        form->set_editor(editor);
        form->setup_cameras();
        editor->set_focused(edited);
        editor->undo_buffer()->snapshot(true);
    }

    ComPtr<CEditor> editor = make_object<CEditor>();
    std::string text;
    ComPtr<IDrillCNC> edited;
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
void read_program_xml(benchmark::State& state) {
    read_program_xml_of(state, fixture().text);
    update_plate_size(fixture().editor->cnc()->get_plate());
    set_tool_table_lookup(bench_tool);
}

void edit_round(benchmark::State& state) {
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        const std::string diameter = ++i % 2 ? "6" : "7";
        f.editor->change_program([&] {
            f.edited->set_diameter_expression(diameter);
            return true;
        });
    }
}

// Repeated and compared by their medians: the machine is shared.
BENCHMARK(read_program_xml)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(edit_round)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int result = run_benchmarks_with_summary(argc, argv, [](const RatioReporter& r) {
        const std::string text = "\n" + rt::int_to_str(kWorks) + " works:\n" +
                                 "  edit_round / read_program_xml  " + r.ratio_text("edit_round", "read_program_xml") +
                                 "  (target <= 0.5)\n";
        std::fputs(text.c_str(), stdout);
    });
    fixture_instance().reset();
    return result;
}
