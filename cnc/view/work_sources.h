#pragma once
// What reading the works of the program depends on besides the calculator: per run of top-level
// elements, each one's subtree revision (every stored value, child list and error flag below it)
// and where the focus lies among them, and the tools they refer to; for the whole program, the
// board, the mirroring, the program's own offset, activity and flags, and the table's tools. A
// reading that left these and the calculator's stamp as it found them gives the same values
// again while they stay so, so the painter keeps what it read.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/vector_types.h"
#include "cnc/editor/editor_interfaces.h"
#include "cnc/model/expression_point.h"
#include "cnc/model/tool_record.h"

// Where the focus lies in the program, found once per reading.
struct FocusPlace {
    const void* focused = nullptr;  // nil: nothing is focused
    // The top-level element it lies within; nil when it lies within none (the program itself):
    // then it decides for every element.
    const void* top = nullptr;
};
FocusPlace focus_place(IProgramCNC& program, IEditorCNC& editor);

// What a reading of the top-level elements [first, end) depends on within them. The focus counts
// only where it lies within them or above them all: elsewhere it makes none of them focused.
struct ElementsStamp {
    std::vector<std::pair<const void*, std::uint64_t>> tops;  // element, subtree revision
    const void* focus = nullptr;
    bool operator==(const ElementsStamp&) const = default;
};

// False when one of the elements is not a model element (its changes cannot be told).
bool elements_stamp(IProgramCNC& program, int first, int end, const FocusPlace& focus, ElementsStamp& out);

// Appends the tool indices that the element and everything below it refer to (a tool index is a
// stored value: while the subtree revision holds, so do the indices); false when one of them is
// not a model element.
bool add_element_tools(IEntityCNC& top, std::vector<std::int32_t>& tools);

struct ProgramSources {
    float3 plate;
    bool mirrored = false;
    TPoint3DExp offset;
    std::string active;
    bool exported = false;
    bool has_error = false;
    // The tools the works refer to, as the table holds them now.
    std::vector<std::pair<std::int32_t, std::optional<TTool>>> tools;
    bool operator==(const ProgramSources&) const;
};

// The program's sources with the table's tools of the given indices (in that order).
ProgramSources program_sources(IProgramCNC& program, const std::vector<std::int32_t>& tools);
// Adds the indices that `to` does not hold yet.
void add_tool_indices(const std::vector<std::int32_t>& indices, std::vector<std::int32_t>& to);
