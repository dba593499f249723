#pragma once
// A path as the path dialogs' tests and screenshots show it: a recess milled with the 10 mm mill
// at the left of its travel, a line, a half circle and a Bézier curve back.
#include "cnc/config/tools.h"
#include "cnc/editor/path_continuation.h"
#include "cnc/model/program_interfaces.h"

namespace dialogs_test {

inline ComPtr<ISetupGroupCNC> add_example_path(const ComPtr<IProgramCNC>& program) {
    const ComPtr<ISetupGroupCNC> path = program->new_setup_group();
    path->set_name("Recess");
    path->set_offset_exp({"100", "200", "0"});
    path->set_tool(tools().GetToolFromIndex(8));  // "302": Mill 10
    path->set_workingCorrection(corrLeft);
    path->move_to(program);
    const ComPtr<ILineCNC> line = continue_path_with_line(path);
    line->set_name("Recess front");
    line->set_pointEndExp({"200", "0"});
    line->set_depth_expression("6");
    const ComPtr<IArcCNC> arc = continue_path_with_arc(path);
    arc->set_name("Recess end");
    arc->set_pointCenterExp({"200", "40"});
    arc->set_angleExp("-180");
    const ComPtr<IBezierCNC> curve = continue_path_with_bezier(path);
    curve->set_name("Recess back");
    curve->set_pointEndExp({"0", "80"});
    curve->set_P2Exp({"150", "130"});
    curve->set_P3Exp({"50", "30"});
    return path;
}

}  // namespace dialogs_test
