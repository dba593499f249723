// Snapshots that copy unchanged elements from the last one must equal a full write after every
// kind of change: the text, the variables it leaves and the error flags it raises.
#include "cnc/storage/written_elements.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cnc/config/parameters.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/expression_point.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/refresh_pass.h"
#include "cnc/model/work_tool.h"
#include "cnc/storage/cnc_xml_writer.h"

namespace {

std::map<int32_t, std::string>& tool_sizes() {
    static std::map<int32_t, std::string> sizes;
    return sizes;
}

TTool table_tool_of(int32_t index) {
    TTool tool;
    tool.tool_indx = index;
    tool.tool_type = ttDrill;
    tool.tool_name = "T" + std::to_string(index);
    tool.tool_dimension = tool_sizes()[index];
    return tool;
}

template <class T>
ComPtr<T> add(const ComPtr<IEntityCNC>& parent, const ComPtr<T>& child) {
    parent->add(child);
    return child;
}

class WrittenElementsTest : public ::testing::Test {
protected:
    WrittenElementsTest() {
        tool_sizes() = {{1, "8"}, {2, "5"}, {3, "12"}};
        set_tool_table_lookup(table_tool_of);
        p->get_plate()->set_dimensions(float3(600, 400, 18));
        update_plate_size(p->get_plate());
        CalculCNC().VariableList().assign("W", "30");

        auto top = add(p, p->new_drill());
        top->set_tool(table_tool_of(1));
        top->set_point_expression(point3d_exp("LPX/2", "LPY/2", "LPZ"));
        top->set_diameter_expression("_TOOL_DIMENSION_");

        group = add(p, p->new_group());
        group->set_offset_exp(point3d_exp("W", "10", "0"));
        drill = add(group, p->new_drill());
        drill->set_tool(table_tool_of(2));
        drill->set_point_expression(point3d_exp("W+5", "20", "0"));
        drill->set_diameter_expression("6");
        auto sized = add(group, p->new_drill());
        sized->set_tool(table_tool_of(3));
        sized->set_offset_exp(point3d_exp("_TOOL_DIMENSION_", "0", "0"));  // the size the work before set
        sized->set_diameter_expression("_TOOL_DIMENSION_");
        add(group, p->new_helper())->set_point_expression(point3d_exp("5", "LPY-5", "0"));
        auto broken = add(group, p->new_line());
        broken->set_pointEndExp(point2d_exp("1/", "0"));  // no value: raises the error flag
        auto inner = add(group, p->new_group());
        inner->set_offset_exp(point3d_exp("0", "W", "0"));
        arc = add(inner, p->new_arc());
        arc->set_pointCenterExp(point2d_exp("20", "0"));
        arc->set_angleExp("90");
        add(inner, p->new_bezier())->set_P2Exp(point2d_exp("W", "W"));
        TSerie serie;
        serie.active = true;
        serie.quantityExp = "3";
        serie.distanceExp = "32";
        inner->set_serie(serie);

        path = add(p, p->new_setup_group());
        path->set_tool(table_tool_of(1));
        path_start = add(path, p->new_line());
        path_start->set_pointEndExp(point2d_exp("100", "W"));
        add(path, p->new_arc())->set_pointCenterExp(point2d_exp("100", "0"));
        add(path, p->new_line())->set_pointEndExp(point2d_exp("0", "0"));

        auto outline = add(p, p->new_outline_group());
        outline->set_oneOutline(true);
        add(outline, p->new_line())->set_pointEndExp(point2d_exp("600", "0"));
        refresh_programs(p);
    }
    ~WrittenElementsTest() override {
        p = nullptr;
        set_tool_table_lookup(nullptr);
        release_calcul_cnc();
        plate_size = float3();
    }

    std::string snapshot(WrittenElements* reuse) {
        CalculCNC().SetVariables(start);
        XmlTextWriter out;
        write_cnc_xml(out, p, p, true, false, reuse);
        return out.finish();
    }

    std::vector<bool> error_flags(bool clear) {
        std::vector<bool> flags;
        std::function<void(const ComPtr<IEntityCNC>&)> visit = [&](const ComPtr<IEntityCNC>& e) {
            flags.push_back(e->get_has_error());
            if (clear) e->clear_has_error();
            for (int i = 0; i < e->get_count(); ++i) visit(e->get_item(i));
        };
        visit(p);
        return flags;
    }

    // Writes with the kept elements and in full from the same variables; true when equal.
    void expect_as_full_write() {
        start = CalculCNC().Variables();
        error_flags(true);
        expect_kept_as_full();
    }

    // The same, with the error flags below the program left as the last write raised them (the
    // program's is cleared): groups then can be kept whole.
    void expect_whole_as_full_write() {
        start = CalculCNC().Variables();
        p->clear_has_error();
        expect_kept_as_full();
    }

    void expect_kept_as_full() {
        const std::string kept = snapshot(&written);
        const std::string variables = CalculCNC().Variables();
        const std::vector<bool> flags = error_flags(true);
        const std::string full = snapshot(nullptr);
        EXPECT_EQ(kept, full);
        EXPECT_EQ(variables, CalculCNC().Variables());
        EXPECT_EQ(flags, error_flags(false));
    }

    ComPtr<IProgramCNC> p = new_program("", "ProgramNr0001", "Kept");
    ComPtr<IGroupCNC> group;
    ComPtr<IDrillCNC> drill;
    ComPtr<IArcCNC> arc;
    ComPtr<ISetupGroupCNC> path;
    ComPtr<ILineCNC> path_start;
    WrittenElements written;
    std::string start;
};

TEST_F(WrittenElementsTest, EveryChangeGivesTheFullWrite) {
    expect_as_full_write();
    EXPECT_EQ(written.copied(), 0);
    expect_as_full_write();
    const int all = written.copied();
    // The top drill, the group, its five works and the inner group's two; no path or outline member.
    EXPECT_EQ(all, 9);

    struct Step {
        const char* what;
        std::function<void()> change;
        int copied;  // -1: not checked
    };
    const std::vector<Step> steps = {
        {"one value of one work", [&] { drill->set_diameter_expression("7"); }, all - 1},
        {"a variable another element reads", [&] { CalculCNC().VariableList().assign("W", "31"); }, 0},
        {"nothing", [] {}, all},
        {"a group's offset", [&] { group->set_offset_exp(point3d_exp("W", "11", "0")); }, 1},
        {"a tool size in the table", [&] { tool_sizes()[2] = "6"; }, -1},
        {"the tool of the work before one that reads the size", [&] { drill->set_tool(table_tool_of(1)); }, -1},
        {"a path member, passed on to the next", [&] { path_start->set_pointEndExp(point2d_exp("90", "W")); }, -1},
        {"an arc's angle", [&] { arc->set_angleExp("45"); }, all - 1},
        {"a work moved to another group", [&] { group->remove(drill); path->get_parent()->add(drill); }, -1},
        {"a work that assigns a variable", [&] { drill->set_point_expression(point3d_exp("W:=W+1", "0", "0")); }, -1},
        {"again, the variable moved by the write", [] {}, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        refresh_programs(p);
        expect_as_full_write();
        if (step.copied >= 0) {
            EXPECT_EQ(written.copied(), step.copied);
        }
    }
}

// The kept texts go into the snapshot by reference: new entries made later in the same write
// (which move the kept ones) must leave them whole.
TEST_F(WrittenElementsTest, KeptTextsOutlastNewEntriesOfTheSameWrite) {
    expect_as_full_write();
    expect_as_full_write();
    const int all = written.copied();
    for (int i = 0; i < 40; ++i) add(p, p->new_drill())->set_point_expression(point3d_exp(std::to_string(i), "W", "0"));
    refresh_programs(p);
    expect_as_full_write();
    EXPECT_EQ(written.copied(), all);
}

// Top-level groups that nothing touched are copied in one piece; what the copy leaves (the text,
// the tool size the next group reads, the program's error flag) is still the full write's.
TEST_F(WrittenElementsTest, UnchangedGroupsCopiedWhole) {
    while (p->get_count() > 0) p->remove(p->get_item(0));  // nothing else raises the program's flag
    const auto group_of = [&](std::vector<ComPtr<IEntityCNC>> works) {
        auto g = add(p, p->new_group());
        for (const auto& work : works) g->add(work);
        return g;
    };
    const auto drill_with = [&](int32_t tool) {
        auto d = p->new_drill();
        d->set_tool(table_tool_of(tool));
        d->set_diameter_expression("_TOOL_DIMENSION_");
        return d;
    };
    auto first_last = drill_with(1);
    auto first_value = drill_with(2);
    group_of({first_value, first_last});
    auto reads_size = p->new_helper();
    reads_size->set_point_expression(point3d_exp("_TOOL_DIMENSION_", "0", "0"));  // the size the group before left
    group_of({reads_size, drill_with(3)});
    auto broken = p->new_line();
    broken->set_pointEndExp(point2d_exp("1/", "0"));  // raises the program's error flag too
    group_of({broken, p->new_helper()});
    refresh_programs(p);
    start = CalculCNC().Variables();
    snapshot(&written);
    // All three whole; the last raises the program's flag again. A full write clears and raises
    // the flags below it, so from then on the last group is written element by element.
    expect_whole_as_full_write();
    EXPECT_EQ(written.copied_whole(), 3);

    struct Step {
        const char* what;
        std::function<void()> change;
        int whole;
    };
    const std::vector<Step> steps = {
        {"nothing", [] {}, 2},
        {"one value in a group", [&] { first_value->set_diameter_expression("9"); }, 1},
        {"the tool size a group leaves for the next", [&] { tool_sizes()[1] = "10"; }, 0},
        {"nothing again", [] {}, 2},
        {"the tool of the work before the group that reads its size",
         [&] { first_last->set_tool(table_tool_of(2)); }, 0},
        {"a work moved to another group",
         [&] {
             reads_size->get_parent()->remove(reads_size);
             first_value->get_parent()->add(reads_size);
         },
         0},
        {"a variable", [&] { CalculCNC().VariableList().assign("W", "32"); }, 0},
        {"nothing at last", [] {}, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        refresh_programs(p);
        expect_whole_as_full_write();
        EXPECT_EQ(written.copied_whole(), step.whole);
    }
}

}  // namespace
