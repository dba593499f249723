#pragma once
// The scheme of the "mpr" writer: the number pattern, four switches and the line templates of
// the header, the measuring macro and the drilling, groove and contour milling macros. One
// process-wide record, read afresh from the scheme file at the start of every main build.
//
// Every template ends in CR LF, so one template gives one line; a template written with a
// value has one "%s". The keys are listed once below, in the order of the record; each key K
// has the field esK.
#include <string>

#include "cnc/export/scheme_file.h"

// Header: the "[H" block, the "[001" block of panel variables, the "[K" coordinate system and
// the workpiece macro.
#define MPR_HEAD_KEYS(X)                                                                                           \
    X(HeadVERSION) X(HeadWW) X(HeadHP) X(HeadIN) X(HeadGX) X(HeadBFS) X(HeadGY) X(HeadGXY) X(HeadUP) X(HeadFM)     \
    X(HeadFW) X(HeadZS) X(HeadHS) X(HeadOP) X(HeadMAT) X(HeadDN) X(HeadINCH) X(HeadVIEW) X(HeadANZ) X(HeadBES)     \
    X(HeadENT) X(Head_BSX) X(Head_BSY) X(Head_BSZ) X(Head_FNX) X(Head_FNY) X(Head_RNX) X(Head_RNY) X(Head_RNZ)     \
    X(Head_RX) X(Head_RY) X(001l) X(001KM_l) X(001w) X(001KM_w) X(001t) X(001KM_t) X(Kor_00) X(KorNR) X(KorXP)   \
    X(KorXF) X(KorYP) X(KorYF) X(KorZP) X(KorZF) X(KorD1) X(KorKI) X(KorD2) X(KorMI) X(_100LA) X(_100BR)          \
    X(_100DI) X(_100FNX) X(_100FNY) X(_100AX) X(_100AY)

// The vertical, horizontal and universal drilling macros.
#define MPR_DRILL_KEYS(X)                                                                                          \
    X(DrillXA) X(DrillYA) X(DrillBM) X(DrillTI) X(DrillDU) X(DrillAN) X(DrillMI) X(DrillS_) X(DrillAB) X(DrillWI) \
    X(DrillZT) X(DrillRM) X(DrillVW) X(DrillHP) X(DrillSP) X(DrillYVE) X(DrillWW) X(DrillASG) X(DrillKAT)         \
    X(DrillMNM) X(DrillORI) X(DrillMX) X(DrillMY) X(DrillMZ) X(DrillMXF) X(DrillMYF) X(DrillMZF) X(DrillSYA)      \
    X(DrillSYV) X(DrillKO) X(DrillZA) X(DrillBM2) X(DrillANA) X(DrillF_)

// The groove macro.
#define MPR_CUT_KEYS(X)                                                                                            \
    X(CutXA) X(CutYA) X(CutWI) X(CutXE) X(CutYE) X(CutNB) X(CutRK) X(CutEM) X(CutAD) X(CutTI) X(CutTV) X(CutMV)    \
    X(CutXY) X(CutMN) X(CutBL) X(CutOP) X(CutAN) X(CutT_) X(CutF_) X(CutMT) X(CutHU) X(CutZU) X(CutHP) X(CutSP)    \
    X(CutYVE) X(CutWW) X(CutASG) X(CutKAT) X(CutMNM) X(CutORI) X(CutMX) X(CutMY) X(CutMZ) X(CutMXF) X(CutMYF)     \
    X(CutMZF) X(CutSYA) X(CutSYV) X(CutKO)

// The contour milling macro; MillKO is written in the contours' start points instead.
#define MPR_MILL_KEYS(X)                                                                                           \
    X(MillEA) X(MillMDA) X(MillSTUFEN) X(MillBL) X(MillWZS) X(MillOSZI) X(MillOSZVS) X(MillZSTART) X(MillANZZST)  \
    X(MillRK) X(MillEE) X(MillMDE) X(MillEM) X(MillRI) X(MillTNO) X(MillSM) X(MillS_) X(MillF_) X(MillAB)         \
    X(MillAF) X(MillAW) X(MillBW) X(MillVLS) X(MillVLE) X(MillZA) X(MillSC) X(MillHP) X(MillSP) X(MillYVE)        \
    X(MillWW) X(MillASG) X(MillKG) X(MillRP) X(MillRSEL) X(MillRWID) X(MillKAT) X(MillMNM) X(MillORI) X(MillMX)   \
    X(MillMY) X(MillMZ) X(MillMXF) X(MillMYF) X(MillMZF) X(MillSYA) X(MillSYV) X(MillKO)

// The measuring macro, written as it stands, with the default line of each key.
#define MPR_MESSEN_KEYS(X)                                                                                         \
    X(Messen, "<129 \\Messen\\") X(MessenXA, "XA=\"l+20\"") X(MessenYA, "YA=\"100\"") X(MessenZA, "ZA=\"0\"")      \
    X(MessenAB, "AB=\"10\"") X(MessenT_, "T_=\"STANDARD\"") X(MessenMD, "MD=\"X\"") X(MessenMP, "MP=\"l\"")         \
    X(MessenPO, "PO=\"0\"") X(MessenMMN, "MMN=\"---\"") X(MessenMMK, "MMK=\"\"") X(MessenMLR, "MLR=\"STANDARD\"")  \
    X(MessenMLM, "MLM=\"0\"") X(MessenOZ, "OZ=\"0\"") X(MessenHP, "HP=\"0\"") X(MessenSP, "SP=\"0\"")              \
    X(MessenYVE, "YVE=\"0\"") X(MessenWW, "WW=\"35,36,37,38,39\"") X(MessenASG, "ASG=\"2\"")                       \
    X(MessenKAT, "KAT=\"Messen\"") X(MessenMNM, "MNM=\"Mierzyc\"") X(MessenORI, "ORI=\"1\"")                       \
    X(MessenSYA, "SYA=\"0\"") X(MessenSYV, "SYV=\"0\"") X(MessenKO, "KO=\"00\"")

#define MPR_TEMPLATE_FIELD(key) std::string es##key;
#define MPR_MESSEN_FIELD(key, default_line) std::string es##key;

struct TExportMprScheme : TExportSchemeCommon {
    // esDecimalSeparator is read but not used: MPR numbers always use ".".
    bool esHide_Generated_in = false;
    bool esHide_Project_name = false;
    bool esHide_Generate_time = false;
    // Coordinates from the plate's origin corner and every corner code "00", instead of the
    // work's own corner and offset.
    bool esOff_corner_base = false;
    MPR_HEAD_KEYS(MPR_TEMPLATE_FIELD)
    MPR_DRILL_KEYS(MPR_TEMPLATE_FIELD)
    MPR_CUT_KEYS(MPR_TEMPLATE_FIELD)
    MPR_MILL_KEYS(MPR_TEMPLATE_FIELD)
    MPR_MESSEN_KEYS(MPR_MESSEN_FIELD)
};

#undef MPR_TEMPLATE_FIELD
#undef MPR_MESSEN_FIELD

extern TExportMprScheme mpr_scheme_record;

// Fills the record from the file named by the settings (section "MPR", key "mpr_scheme").
void LoadMprScheme(TExportMprScheme& scheme);
