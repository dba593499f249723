#pragma once
// Works against a plate of 600 x 400 x 18 and a small tool table: index 1 is a drill of 8,
// index 2 a cutter of 16, index 3 a saw of 4. The mirror state and plate size are restored.
#include <ostream>
#include <vector>

#include "cnc/model/program_globals.h"
#include "cnc/model/work_tool.h"
#include "model_fixture.h"

inline void PrintTo(const TPoint2DExp& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const TPoint3DExp& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ", " << p.z << ")"; }

namespace model_test {

inline TTool table_row(int index, const char* idt, TToolType type, const char* dimension) {
    TTool tool = empty_tool(type);
    tool.tool_indx = index;
    tool.tool_idt = idt;
    tool.tool_dimension = dimension;
    tool.tool_name = std::string("tool ") + idt;
    return tool;
}

class WorkTest : public ModelTest {
protected:
    WorkTest() {
        table() = {table_row(1, "D8", ttDrill, "8"), table_row(2, "F16", ttMilling, "16"),
                   table_row(3, "S4", ttCut, "4")};
        set_tool_table_lookup(&lookup);
        plate_size = make_float3(600, 400, 18);
        part_mirrored = false;
    }
    ~WorkTest() override {
        set_tool_table_lookup(nullptr);
        plate_size = float3{};
        part_mirrored = false;
    }

    static std::vector<TTool>& table() {
        static std::vector<TTool> tools;
        return tools;
    }
    static TTool lookup(int32_t index) {
        for (const TTool& tool : table())
            if (tool.tool_indx == index) return tool;
        return empty_tool();
    }
    static TTool tool(int index) { return lookup(index); }
};

}  // namespace model_test
