#pragma once
// The scheme of the "dxf" writer: layer-name templates and the value texts that fill their
// tags, the gap between the unfolded faces, the drawing switches, up to three free texts and
// the colour of every kind of entity. One process-wide record, read afresh at every build.
//
// Unlike the other schemes, its texts get no line break and a missing text key reads as the
// key's own name; the keys lie in several sections.
#include <cstdint>
#include <string>

#include "cnc/export/scheme_file.h"

struct TExportDxfScheme : TExportSchemeCommon {
    // esDecimalSeparator: its first character separates the decimals of numbers in layer names.
    double esDistance = 0;  // gap between neighbouring faces
    bool esCutAsMonoline = false;
    bool esCutAsMilling = false;  // fill the cut-type tag and report slanted cuts
    bool esDoNotExportDrillBottom = false;
    bool esExportOnOneSquare = false;  // the top face only, every drilling seen from above
    std::string esSide0, esSide1, esSide2, esSide3, esSide4, esSide5;
    bool esSide5_Y_OnTop = false;  // mirror the bottom face top to bottom

    std::string esDrillWorkType;
    std::string esDrillSide0, esDrillSide1, esDrillSide2, esDrillSide3, esDrillSide4, esDrillSide5;
    std::string esDrillSpeedImmersion0, esDrillSpeedImmersionSF, esDrillSpeedImmersionFF, esDrillSpeedImmersionSFS,
        esDrillSpeedImmersionFFF;
    std::string esDrillThroughYES, esDrillThroughNO;
    std::string esDrillLayer;

    std::string esCutWorkType;
    std::string esCutSide0, esCutSide1, esCutSide2, esCutSide3, esCutSide4, esCutSide5;
    std::string esCutCorrectionLeft, esCutCorrectionCentral, esCutCorrectionRight;
    std::string esCutInsertModeDepth, esCutInsertModeLength, esCutInsertModeSave;
    std::string esCutThroughYES, esCutThroughNO;
    std::string esCutTypeH, esCutTypeV, esCutTypeHV;
    std::string esCutLayer;

    std::string esMillingWorkType;
    std::string esMillingSide0, esMillingSide1, esMillingSide2, esMillingSide3, esMillingSide4, esMillingSide5;
    std::string esMillingCorrectionLeft, esMillingCorrectionCentral, esMillingCorrectionRight;
    std::string esMillingInsertModeDepth, esMillingInsertModeLength, esMillingInsertModeSave;
    std::string esMillingThroughYES, esMillingThroughNO;
    std::string esMillingLayer;

    std::string esShapesCutLayer;
    std::string esShapesMillingLayer;

    int32_t esTekst_counter = 0;
    std::string esTekst_layer_name1, esTekst_layer_name2, esTekst_layer_name3;
    std::string esTekst1, esTekst2, esTekst3;

    int32_t esPlateColor = 0;
    int32_t esCutColor = 0;
    int32_t esMillingColor = 0;  // millings, arcs, Bezier curves, one-outline groups
    int32_t esDrillColor = 0;    // drillings on the top face
    int32_t esDrill_HColor = 0;  // drillings into the edges
    int32_t esDrill_UColor = 0;  // drillings on the reverse face
    int32_t esTekstColor = 0;
    int32_t esDimensionColor = 0;
};

extern TExportDxfScheme dxf_scheme_record;

// Fills the record from the file named by the settings (section "DXF", key "dxf_scheme").
void LoadDxfScheme(TExportDxfScheme& scheme);
