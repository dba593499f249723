#pragma once
// The scheme of the "tcn" writer: the number pattern and the templates of the head, the plate
// size line and the seven kinds of record. One process-wide record, read afresh from the scheme
// file at the start of every main build; the reverse program uses what the last build read.
//
// Every template ends in CR LF, so one template gives one line. Parameters written as
// "name=%s " disappear from the main program when their value is empty.
#include <string>

#include "cnc/export/scheme_file.h"

struct TExportTcnScheme : TExportSchemeCommon {
    // esDecimalSeparator is read but not used: TCN numbers always use ".".
    std::string esHead;              // used as is, before "$=" and the part name
    std::string esDims;              // LPX, LPY, LPZ
    std::string esDrill;             // 8 values
    std::string esSawX;              // 13 values: a saw cut along X
    std::string esSawY;              // 13 values: a saw cut along Y
    std::string esSawXY;             // 14 values: an oblique saw cut
    std::string esMillUniSetup;      // 10 values: the start of a milled path
    std::string esMillLinePointEnd;  // 6 or 7 values: the end of a straight element
    std::string esMillArcPointEnd;   // 9 values: the end of an arc
};

extern TExportTcnScheme tcn_scheme_record;

// Fills the record from the file named by the settings (section "TCN", key "tcn_scheme").
void LoadTcnScheme(TExportTcnScheme& scheme);
