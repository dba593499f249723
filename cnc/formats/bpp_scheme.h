#pragma once
// The scheme of the "bpp" writer: the number pattern, the two header lines, the lines of the
// "[VARIABLES]" section, one template per macro, the three texts of a tool-radius correction
// and the switch of the description line. One process-wide record, read afresh from the scheme
// file at the start of every main build; the reverse program uses what the last build read.
//
// Every template ends in CR LF, so one template gives one line. The correction texts are put
// inside a macro line and get no line break.
#include <string>

#include "cnc/export/scheme_file.h"

struct TExportBppScheme : TExportSchemeCommon {
    // esDecimalSeparator is read but not used: BPP numbers always use ".".
    std::string esHeadTYPE;
    std::string esHeadVER;
    // The program's name follows the "|" of the "[DESCRIPTION]" line.
    bool ecDesvription_on = false;
    std::string esvarLPX;  // plate length
    std::string esvarLPY;  // plate width
    std::string esvarLPZ;  // plate thickness
    // The other lines of "[VARIABLES]", written as they stand.
    std::string esvarORLST;
    std::string esvarSIMMETRY;
    std::string esvarTLCHK;
    std::string esvarTOOLING;
    std::string esvarCUSTSTR;
    std::string esvarFCN;
    std::string esvarXCUT;
    std::string esvarYCUT;
    std::string esvarJIGTH;
    std::string esvarCKOP;
    std::string esvarUNIQUE;
    std::string esvarMATERIAL;
    std::string esvarPUTLST;
    std::string esvarOPPWKRS;
    std::string esvarUNICLAMP;
    std::string esvarCHKCOLL;
    std::string esvarWTPIANI;
    std::string esvarCOLLTOOL;
    std::string esvarCALCEDTH;
    std::string esvarENABLELABEL;
    std::string esvarLOCKWASTE;
    std::string esvarLOADEDGEOPT;
    std::string esvarITLTYPE;
    std::string esvarRUNPAV;
    std::string esvarFLIPEND;
    std::string esvarENABLEMACHLINKS;
    std::string esvarENABLEPURSUITS;
    std::string esvarENABLEFASTVERTBORINGS;
    std::string esvarFASTVERTBORINGSVALUE;
    std::string esDrillBG;  // 12 values: a drilling from the top (or in the reverse program)
    std::string esDrillBH;  // 11 values: a drilling into an edge
    std::string esDrillBV;  // 11 values: a drilling from below in the main program
    std::string esCRC_center;  // correction texts, without line break
    std::string esCRC_left;
    std::string esCRC_right;
    std::string esSawX;         // 11 values
    std::string esSawY;         // 11 values
    std::string esSawG;         // 13 values: an angled saw cut
    std::string esROUT;         // 8 values: head of a routing path
    std::string esSTART_POINT;  // 3 values
    std::string esLINE_EP;      // 6 values: straight element
    std::string esARC_EPCE;     // 9 values: arc element
    std::string esENDPATH;      // 1 value: the stamp
};

extern TExportBppScheme bpp_scheme_record;

// Fills the record from the file named by the settings (section "BPP", key "bpp_scheme").
void LoadBppScheme(TExportBppScheme& scheme);
