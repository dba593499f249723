#pragma once
// The scheme of the "tlf" writer: the target line of the header, the number pattern, the spindle
// speeds of milling and sawing blocks, the ORDER of each kind of block, and the immersion speed
// of a drilling by its diameter in whole millimetres (0 to 50). One process-wide record, read
// afresh at the start of every main build.
//
// The target, the speeds and the orders end in CR LF as read: the line that holds one of them is
// followed by an empty line. They are written as the file holds them, numbers or not.
#include <cstdint>
#include <string>
#include <vector>

#include "cnc/export/scheme_file.h"
#include "cnc/model/tool_record.h"

struct TExportTlfScheme : TExportSchemeCommon {
    // esDecimalSeparator is read but not used: TLF numbers always use ".".
    std::vector<TDiameterImmersionSpeed> esDiaImmerSpeeds;  // rows 0 to 50, by diameter
    std::string esHeadTarget;
    std::string esCut_rotate;
    std::string esMill_rotate;
    std::string esDrill_order;
    std::string esMill_order;
    std::string esCut_order;
};

extern TExportTlfScheme tlf_scheme_record;

// Fills the record from the file named by the settings (section "TLF", key "tlf_scheme"). A
// speed that is empty or not a number takes the default speed 1, as a missing one does.
void LoadTlfScheme(TExportTlfScheme& scheme);

// Inserts the row at the index, clamped to the table; the position it got.
int InsertDiameterImmersionSpeed(std::vector<TDiameterImmersionSpeed>& table, int index,
                                 const TDiameterImmersionSpeed& row);

// The immersion speed of a drilling: the row of the largest diameter not above it (row k for
// k <= d < k + 1), the last row for larger diameters and for NaN. A diameter below the first row
// takes the first row; an empty table (a scheme never read) the default speed 1.
double speed_for_diameter(const std::vector<TDiameterImmersionSpeed>& table, double diameter);
