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
        program->get_plate()->set_dimensions(float3(600, 400, 18));
        update_plate_size(program->get_plate());
    }

    // The text the check raises; empty when the program passes.
    std::string check() {
        refresh_programs(program);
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

    ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Door");
};

TEST_F(ProgramCheckTest, AWorkWhoseFormulaFailsNamesThePartTheWorkAndTheFormula) {
    drill("Dowel");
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
             line->set_tool(TTool{-1});
             program->add(line);
         },
         R"(the work "No tool" cannot be machined: tool: not found in the tool table)"},
        {[&] { drill("Switch")->set_active_exp("LPX/\"x\""); },
         R"(the work "Switch" cannot be machined: activity "LPX/"x"" gives no number)"},
    };
    for (const auto& c : cases) {
        program = new_program("", "ProgramNr0001", "Door");
        c.spoil();
        const std::string text = check();
        EXPECT_THAT(text, HasSubstr(c.says));
    }
}

TEST_F(ProgramCheckTest, WorksThatAreNotMachinedMayBeInError) {
    ComPtr<IDrillCNC> off = drill("Switched off");
    off->set_active_exp("0");
    off->set_depth_expression("(");
    ComPtr<IEntityCNC> hidden = program->new_group();
    program->add(hidden);
    hidden->set_exportToCnc(false);
    drill("Not exported", hidden)->set_depth_expression("(");
    ComPtr<IEntityCNC> none = program->new_group();
    program->add(none);
    TSerie serie;
    serie.active = true;
    serie.quantityExp = "0";
    serie.lengthExp = serie.distanceExp = serie.angleExp = "0";
    none->set_serie(serie);
    drill("Of no pieces", none)->set_depth_expression("(");
    EXPECT_EQ(check(), "");

    // A group in error would take every work below it out of the file without a word.
    ComPtr<IEntityCNC> broken = program->new_group();
    broken->set_name("Fittings");
    program->add(broken);
    drill("Hinge", broken);
    broken->set_offset_exp({"0", "(", "0"});
    EXPECT_THAT(check(), HasSubstr("the work \"Fittings\" cannot be machined: offset y \"(\" gives no number"));
}

TEST_F(ProgramCheckTest, APlateAMachineCannotTakeFailsThePart) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const float3& size : {float3(0, 400, 18), float3(600, -5, 18), float3(600, 400, nan),
                               float3(inf, 400, 18), float3(1e300, 400, 18)}) {
        plate_size = size;
        EXPECT_THAT(check(), ::testing::StartsWith("the plate ")) << size.x << " " << size.y << " " << size.z;
    }
    plate_size = float3(0, 400, 18);
    EXPECT_EQ(check(), "the plate 0 x 400 x 18 cannot be machined: each size must be a number above 0 "
                       "and at most 100000 mm");
}

}  // namespace
}  // namespace export_test
