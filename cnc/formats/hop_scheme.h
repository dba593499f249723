#pragma once
// The scheme of the "hop" writer: the number pattern and every text of a HOP program that is
// not a number, code or name: the header lines, the "VARS" and "START" lines and one template
// per record. One process-wide record, read afresh from the scheme file at the start of every
// main build; the reverse program uses what the last build read.
//
// Every template ends in CR LF, so one template gives one line. The header lines are written
// as they stand, except the two that take the part's name.
#include <string>

#include "cnc/export/scheme_file.h"

struct TExportHopScheme : TExportSchemeCommon {
    // esDecimalSeparator is read but not used: HOP numbers always use ".".
    std::string esHeadMAKROTYP;
    std::string esHeadINSTVERSION;
    std::string esHeadEXEVERSION;
    std::string esHeadBILD;
    std::string esHeadINFO;  // 1 value: the part's name
    std::string esHeadWZGV;
    std::string esHeadWZGVCONFIG;
    std::string esHeadMASCHINE;
    std::string esHeadNCNAME;  // 1 value: the part's name
    std::string esHeadKOMMENTAR;
    std::string esHeadDX;  // written as it stands: the dimensions go to the VARS lines
    std::string esHeadDY;
    std::string esHeadDZ;
    std::string esHeadDIALOGDLL;
    std::string esHeadDIALOGPROC;
    std::string esHeadDIALOGKIND;
    std::string esHeadAUTOSCRIPTSTART;
    std::string esHeadBUTTONBILD;
    std::string esHeadDIMENSION_UNIT;
    std::string esVarsDX;  // plate length
    std::string esVarsDY;  // plate width
    std::string esVarsDZ;  // plate thickness
    std::string esStartFINISHED_PART;  // 1 value: the part's name
    std::string esStartCALL_HH_Park;
    std::string esTOOLD;      // 1 value: the tool before each drilling
    std::string esDrilling;   // 6 values: a drilling from the top (or in the reverse program)
    std::string esHorD;       // 8 values: a drilling into an edge
    std::string esTOOLS;      // 1 value: the saw before each cut
    std::string esSAWING_X;   // 10 values
    std::string esSAWING_Y;   // 10 values
    std::string esSAWING_XY;  // 11 values
    std::string esTOOLM;      // 1 value: the mill of each milling start
    std::string esSP;         // 6 values: start point of a milling path
    std::string esG01;        // 4 values: straight move
    std::string esG02m;       // 7 values: arc move with a negative working angle
    std::string esG03m;       // 7 values: any other arc move
    std::string esEP;         // end of a milling path
};

extern TExportHopScheme hop_scheme_record;

// Fills the record from the file named by the settings (section "HOP", key "hop_scheme").
void LoadHopScheme(TExportHopScheme& scheme);
