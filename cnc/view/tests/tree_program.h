#pragma once
// A small program for the tree's tests, on the editor fixture's 600 x 400 x 18 panel:
//
//   Door (group, offset 10;0;0)   Hinge (drill 8 x 12 at 20;20;LPZ), Inner (empty group)
//   Handle (group)                Screw (drill, a series of 3: its two generated copies are its children)
//   Groove (path)                 l1, l2, l3 (lines along y = 50, milled)
//   Saw (line, saw tool)
//   Loose (drill)
//
// Tools: 6 a 4 mm saw "S4", 7 an 8 mm mill "M8", any other an 8 mm drill "D8".
#include "cnc/editor/tests/operations_fixture.h"

class TreeProgram : public OperationsTest {
protected:
    TreeProgram() {
        set_tool_table_lookup(tool_of);
        door = group(program(), "Door");
        door->set_offset_exp({"10", "0", "0"});
        hinge = drill(door, {"20", "20", "LPZ"}, "Hinge");
        hinge->set_diameter_expression("8");
        hinge->set_depth_expression("12");
        hinge->set_tool(tool_of(1));
        inner = group(door, "Inner");
        handle = group(program(), "Handle");
        screw = drill(handle, {"100", "50", "LPZ"}, "Screw");
        screw->set_serie(serie_of("3"));
        groove = path(program(), "Groove");
        groove->set_tool(tool_of(7));
        l1 = line(groove, {"0", "50"}, {"100", "50"}, "l1");
        l2 = line(groove, {"100", "50"}, {"200", "50"}, "l2");
        l3 = line(groove, {"200", "50"}, {"300", "50"}, "l3");
        saw = line(program(), {"0", "100"}, {"600", "100"}, "Saw");
        saw->set_tool(tool_of(6));
        saw->set_thicknesExp("4");
        saw->set_depth_expression("5");
        loose = drill(program(), {"300", "300", "LPZ"}, "Loose");
        editor->refresh();
    }

    static TTool tool_of(int32_t index) {
        TTool tool;
        tool.tool_indx = index;
        tool.tool_type = index == 6 ? ttCut : index == 7 ? ttMilling : ttDrill;
        tool.tool_dimension = index == 6 ? "4" : "8";
        tool.tool_idt = index == 6 ? "S4" : index == 7 ? "M8" : "D8";
        return tool;
    }
    // The generated copies of the screw.
    ComPtr<IEntityCNC> screw_copy(int n) { return screw->get_item(n); }

    ComPtr<IGroupCNC> door, inner, handle;
    ComPtr<IDrillCNC> hinge, screw, loose;
    ComPtr<ISetupGroupCNC> groove;
    ComPtr<ILineCNC> l1, l2, l3, saw;
};
