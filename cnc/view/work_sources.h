#pragma once
// What reading the works of the program depends on besides the calculator: per element below a
// top-level element, its revision, error flag and focus, and the tools it refers to; for the
// whole program, the board, the mirroring, the program's own offset, activity and flags, and the
// table's tools. A reading that left these and the calculator's stamp as it found them gives the
// same values again while they stay so, so the painter keeps what it read.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/vector_types.h"
#include "cnc/editor/editor_interfaces.h"
#include "cnc/model/expression_point.h"
#include "cnc/model/tool_record.h"

struct ElementSource {
    const void* element;
    std::uint64_t revision;
    bool has_error;
    bool focused;
    bool operator==(const ElementSource&) const = default;
};

// Appends the sources of the element and everything below it, and the tool indices they refer
// to when asked (a tool index is a stored value: while the revisions hold, so do the indices);
// false when one of them is not a model element (its changes cannot be told).
bool add_element_sources(IEntityCNC& top, IEditorCNC& editor, std::vector<ElementSource>& out,
                         std::vector<std::int32_t>* tools = nullptr);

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
