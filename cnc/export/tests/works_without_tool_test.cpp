/*
 * Tests works_without_tool, which, after a refresh, lists the works with an empty tool whose tool
 * the given export format would name. The fixture's add() names a work, gives it the empty tool
 * and hangs it under the program or a parent; told() refreshes and returns the listed names in
 * order. What is listed depends on the key: "hop" lists drillings and milling, "tcn" only the
 * milling, and "dxf" and "xml" nothing.
 */
#include "cnc/export/works_without_tool.h"

#include <gmock/gmock.h>

#include "cnc/model/refresh_pass.h"
#include "export_fixture.h"

namespace export_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WorksWithoutToolTest : public ExportTest {
protected:
    template <class Work>
    ComPtr<Work> add(ComPtr<Work> work, const std::string& name, const ComPtr<IEntityCNC>& parent = nullptr) {
        work->set_name(name);
        // Each work starts without a tool; a test sets one where it must not be listed.
        work->set_tool(empty_tool());
        (parent ? parent : ComPtr<IEntityCNC>(program))->add(work);
        return work;
    }

    std::vector<std::string> told(const std::string& key) {
        // Refreshes first, so activity and series expressions are evaluated before the works are
        // listed.
        refresh_programs(program);
        std::vector<std::string> names;
        for (const ComPtr<IEntityCNC>& work : works_without_tool(*program, key)) names.push_back(work->get_name());
        return names;
    }

    ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Door");
};

// Drillings are told where the format names a drilling's tool; tcn and tlf drill by diameter.
// A path group is told once for its members, a series once for its pieces.
TEST_F(WorksWithoutToolTest, TheWorksWhoseToolTheFormatWouldNameAreTold) {
    add(program->new_drill(), "Loose");
    add(program->new_drill(), "Row")
        ->set_serie({.active = true, .quantityExp = "3", .lengthExp = "0", .distanceExp = "32", .angleExp = "0"});
    // Switched off, so it is not listed under any key.
    add(program->new_drill(), "Switched off")->set_active_exp("0");
    add(program->new_arc(), "Round")->set_thicknesExp("4");
    const ComPtr<ISetupGroupCNC> path = add(program->new_setup_group(), "Path");
    // Its line member is not listed on its own; the path group stands for it.
    add(program->new_line(), "Member", path);
    const ComPtr<IDrillCNC> tooled = add(program->new_drill(), "Tooled");
    // Given a real tool, so it is never listed.
    tooled->set_tool(tools().GetToolFromIndex(2));

    // The three-piece "Row" appears once, and "Path" stands for its member.
    EXPECT_THAT(told("hop"), ElementsAre("Loose", "Row", "Round", "Path"));
    EXPECT_THAT(told("tcn"), ElementsAre("Round", "Path"));
    // Neither dxf nor xml lists any of these works, milling included.
    EXPECT_THAT(told("dxf"), IsEmpty());
    EXPECT_THAT(told("xml"), IsEmpty());
}

}  // namespace
}  // namespace export_test
