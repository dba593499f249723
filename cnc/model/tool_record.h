#pragma once
// A row of the tool table, also the tool a work refers to.
#include <cstdint>
#include <string>

#include "cnc/model/model_enums.h"

struct TTool {
    // A plain record starts all zero (index 0, ttUndefined); clear() makes it the empty tool,
    // whose index -1 means "no tool".
    int32_t tool_indx = 0;
    std::string tool_idt;  // identifier on the machine
    TToolType tool_type = ttUndefined;
    std::string tool_dimension;  // diameter or thickness as text; the value of "_TOOL_DIMENSION_"
    std::string tool_name;
    std::string tool_comment;
    std::string tool_param01;
    std::string tool_param02;
    std::string tool_param03;

    void clear() {
        *this = TTool{};
        tool_indx = -1;
    }
};

// Index and type exactly, the seven texts without regard to ASCII letter case.
bool operator==(const TTool& a, const TTool& b);

// The empty tool of the given type (index -1).
TTool empty_tool(TToolType type = ttUndefined);

// A pair of the scheme tables of one machine format.
struct TDiameterImmersionSpeed {
    int32_t disDiameter = 0;
    double disSpeed = 0;
};
