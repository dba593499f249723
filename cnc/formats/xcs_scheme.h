#pragma once
// The scheme shared by the "xcs" writer and the "pgmx" exporter: the statement templates of the
// XCS script, two values inserted as read, whether positions are measured from each work's
// reference corner, and the external converter that turns a script into a PGMX program.
// Statement templates end in CR LF; they are not passed through the preprocessor.
#include <string>

#include "cnc/export/scheme_file.h"

struct TExportXcsScheme : TExportSchemeCommon {
    bool esUsePositionFromCorner = false;
    // esDecimalSeparator is read but not used: numbers always use ".".
    std::string esOvercutLength;  // inserted as read
    std::string esOverMaterial;   // inserted as read
    // The converter program and its tools value, each stored between double quotes, and the
    // free text written right after the program.
    std::string esXConverterPath;
    std::string esConverterParameters;
    std::string esConverterTools;

    std::string esMachiningParameters;           // as is
    std::string esWorkpieceBox;                  // part name, LPX, LPY, LPZ
    std::string esWorkPieceProbing;              // as is
    std::string esSelectWorkplane;               // face name
    std::string esSetReferencePosition;          // corner digit
    std::string esDrill;                         // 7 values
    std::string esDrillThrough;                  // 7 values
    std::string esResetApproachStrategy;         // fixed
    std::string esResetRetractStrategy;          // fixed
    std::string esSetApproachStrategy;           // as is
    std::string esCreateSegment;                 // 5 values
    std::string esSetRetractStrategy;            // as is
    std::string esCreateSlot;                    // 9 values
    std::string esCreatePolyline;                // 3 values
    std::string esAddArc2PointCenterToPolyline;  // 6 values
    std::string esAddSegmentToPolyline;          // 3 values
    std::string esCreateRoughFinish;             // 7 values
};

// The XCS writer's record; the PGMX exporter keeps one of its own.
extern TExportXcsScheme xcs_scheme_record;

// Fills the record from the file named by the settings (section "XCS", key "xcs_scheme").
void LoadXcsScheme(TExportXcsScheme& scheme);
