/*
 * Tests check_program_for_export, which, once the programs are refreshed, throws
 * EProgramNotMachinable with a text naming the failing work and formula, the plate size out of
 * range, or a coordinate beyond 100000 mm. The fixture starts each test from a 600 x 400 x 18
 * plate and an empty program "Door". check() turns the throw into its message, drill() hangs a
 * named drill under the program or a given parent, and serie() builds an active series. Works that
 * are switched off, not exported, or in a series of no pieces are left out of the check.
 */
#include "cnc/export/program_check.h"

#include <gmock/gmock.h>

#include <limits>

#include "cnc/model/refresh_pass.h"
#include "export_fixture.h"

namespace export_test {
namespace {

using ::testing::HasSubstr;

class ProgramCheckTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        // The plate test later sets plate_size directly, and check() sees that value, so the size
        // set here is only the default every other test starts from.
        program->get_plate()->set_dimensions(float3(600, 400, 18));
        update_plate_size(program->get_plate());
    }

    // The text the check raises; empty when the program passes.
    std::string check() {
        // The formulas are refreshed before checking, so the check judges the values of the
        // expressions as they stand now.
        refresh_programs(program);
        // Only EProgramNotMachinable is turned into text; any other exception escapes and fails
        // the test, and a passing check returns the empty string.
        try {
            check_program_for_export(*program);
        } catch (const EProgramNotMachinable& e) {
            return e.what();
        }
        return {};
    }

    ComPtr<IDrillCNC> drill(const std::string& name, const ComPtr<IEntityCNC>& parent = nullptr) {
        ComPtr<IDrillCNC> d = program->new_drill();
        d->set_name(name);
        (parent ? parent : ComPtr<IEntityCNC>(program))->add(d);
        return d;
    }

    static TSerie serie(const std::string& quantity, const std::string& distance) {
        // Length and angle stay "0", so quantity and distance alone decide where the pieces fall.
        return {.active = true, .quantityExp = quantity, .lengthExp = "0", .distanceExp = distance, .angleExp = "0"};
    }

    ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Door");
};

TEST_F(ProgramCheckTest, AWorkWhoseFormulaFailsNamesThePartTheWorkAndTheFormula) {
    drill("Dowel");
    // The bare program passes first, so each failure below comes from its own spoiled work alone.
    EXPECT_EQ(check(), "");

    const struct {
        std::function<void()> spoil;
        const char* says;
    } cases[] = {
        {[&] { drill("Bad depth")->set_depth_expression("13/\"abc\""); },
         R"(the work "Bad depth" cannot be machined: depth "13/"abc"" gives no number)"},
        {[&] { drill("Unknown")->set_diameter_expression("NOSUCH+1"); },
         R"(the work "Unknown" cannot be machined: diameter "NOSUCH+1" gives no number)"},
        {[&] {
             ComPtr<ILineCNC> line = program->new_line();
             line->set_name("No tool");
             // Tool index -1 is in no tool table, so the check reports the tool rather than a
             // formula.
             line->set_tool(TTool{-1});
             program->add(line);
         },
         R"(the work "No tool" cannot be machined: tool: not found in the tool table)"},
        {[&] { drill("Switch")->set_active_exp("LPX/\"x\""); },
         R"(the work "Switch" cannot be machined: activity "LPX/"x"" gives no number)"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh program, so an earlier spoiled work cannot decide the text of a
        // later case.
        program = new_program("", "ProgramNr0001", "Door");
        c.spoil();
        const std::string text = check();
        // A substring match, since the thrown text may carry more than the work's own sentence.
        EXPECT_THAT(text, HasSubstr(c.says));
    }
}

TEST_F(ProgramCheckTest, WorksThatAreNotMachinedMayBeInError) {
    ComPtr<IDrillCNC> off = drill("Switched off");
    // Activity "0" switches the work off, so its broken depth "(" is never evaluated into an
    // error.
    off->set_active_exp("0");
    off->set_depth_expression("(");
    ComPtr<IEntityCNC> hidden = program->new_group();
    program->add(hidden);
    hidden->set_exportToCnc(false);
    drill("Not exported", hidden)->set_depth_expression("(");
    ComPtr<IEntityCNC> none = program->new_group();
    program->add(none);
    none->set_serie(serie("0", "0"));
    // A series of quantity "0" makes no pieces, so the drill under it is never machined.
    drill("Of no pieces", none)->set_depth_expression("(");
    EXPECT_EQ(check(), "");

    // A group in error would take every work below it out of the file without a word.
    ComPtr<IEntityCNC> broken = program->new_group();
    broken->set_name("Fittings");
    program->add(broken);
    drill("Hinge", broken);
    // The group's own y offset fails, and the message names the group rather than the drill under
    // it.
    broken->set_offset_exp({"0", "(", "0"});
    EXPECT_THAT(check(), HasSubstr("the work \"Fittings\" cannot be machined: offset y \"(\" gives no number"));
}

TEST_F(ProgramCheckTest, APlateAMachineCannotTakeFailsThePart) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, NaN, infinite and beyond-range sizes must each fail; the streamed size shows
    // which one passed.
    for (const float3& size : {float3(0, 400, 18), float3(600, -5, 18), float3(600, 400, nan),
                               float3(inf, 400, 18), float3(1e300, 400, 18)}) {
        plate_size = size;
        EXPECT_THAT(check(), ::testing::StartsWith("the plate ")) << size.x << " " << size.y << " " << size.z;
    }
    plate_size = float3(0, 400, 18);
    // The limit reads inclusively: a size is accepted from just above 0 up to and including 100000
    // mm.
    EXPECT_EQ(check(), "the plate 0 x 400 x 18 cannot be machined: each size must be a number above 0 "
                       "and at most 100000 mm");
}

// A coordinate beyond the largest plate is a typing or unit error: the file would carry it as
// "1E308" and the machine would run there. Works nobody machines may hold anything.
TEST_F(ProgramCheckTest, AWorkBeyondTheLargestPlateFailsThePart) {
    // Depth 5 and a 90 mm run from (10, 10) to (100, 10) stay inside the plate, so only the
    // coordinate each case spoils can fail.
    const auto mill = [&](const ComPtr<ISegmentCNC>& segment, const std::string& name) {
        segment->set_name(name);
        segment->set_tool(tools().GetToolFromIndex(7));
        segment->set_depth_expression("5");
        segment->set_pointStartExp({"10", "10"});
        segment->set_pointEndExp({"100", "10"});
        program->add(segment);
        return segment;
    };
    const struct {
        std::function<void()> make;
        const char* says;  // empty: the program passes
    } cases[] = {
        {[&] { drill("Far")->set_point_expression({"1e308", "50", "LPZ"}); },
         R"(the work "Far" cannot be machined: its position x is 1E308 mm, beyond the 100000 mm of the largest plate)"},
        {[&] {
             ComPtr<IEntityCNC> group = program->new_group();
             program->add(group);
             // The offset is added to the drill's position: y 0 plus -200000 gives the -200000 in
             // the message.
             group->set_offset_exp({"0", "-200000", "0"});
             drill("Offset", group)->set_point_expression({"10", "0", "LPZ"});
         },
         R"(the work "Offset" cannot be machined: its position y is -200000 mm)"},
        // Measured from the right corner the point lies 100 m off the plate, as the file says.
        {[&] {
             ComPtr<IDrillCNC> d = drill("Right");
             d->set_point_expression({"-99500", "50", "LPZ"});
             // From the right-bottom corner of the 600 mm plate, x = 600 - (-99500) = 100100,
             // which passes the 100000 mm limit.
             d->set_cornerIN(aRB);
         },
         R"(its position x is 100100 mm)"},
        {[&] { drill("Deep")->set_depth_expression("1e6"); },
         R"(the work "Deep" cannot be machined: its depth is 1000000 mm)"},
        {[&] { drill("Wide")->set_diameter_expression("-1e9"); }, R"(its diameter is -1000000000 mm)"},
        {[&] { mill(program->new_line(), "Groove")->set_pointEndExp({"100", "2e5"}); },
         R"(the work "Groove" cannot be machined: its end y is 200000 mm)"},
        {[&] {
             ComPtr<IArcCNC> arc = program->new_arc();
             mill(arc, "Round");
             arc->set_pointCenterExp({"1e300", "10"});
         },
         R"(the work "Round" cannot be machined: its centre x is 1E300 mm)"},
        {[&] {
             ComPtr<IBezierCNC> curve = program->new_bezier();
             mill(curve, "Wave");
             curve->set_P2Exp({"50", "-3e5"});
         },
         R"(the work "Wave" cannot be machined: its control point 2 y is -300000 mm)"},
        // The last piece of a series is written as far as the series reaches.
        {[&] {
             ComPtr<IDrillCNC> row = drill("Row");
             row->set_point_expression({"50", "50", "LPZ"});
             // Three pieces 60000 apart put the last at x = 50 + 2 * 60000 = 120050, and the work
             // is named as piece 3 of 3.
             row->set_serie(serie("3", "60000"));
         },
         R"(the work "Row #3/3" cannot be machined: its position x is 120050 mm)"},
        {[&] { drill("Near")->set_point_expression({"-500", "99999", "LPZ"}); }, ""},
        {[&] {
             ComPtr<IDrillCNC> off = drill("Switched off");
             off->set_point_expression({"1e308", "50", "LPZ"});
             // A work switched off may hold an impossible position without failing the part.
             off->set_active_exp("0");
         },
         ""},
    };
    for (const auto& c : cases) {
        program = new_program("", "ProgramNr0001", "Door");
        c.make();
        const std::string text = check();
        // An empty expectation means the whole program must pass, not just lack the text.
        if (*c.says)
            EXPECT_THAT(text, HasSubstr(c.says));
        else
            EXPECT_EQ(text, "");
    }
}

}  // namespace
}  // namespace export_test
