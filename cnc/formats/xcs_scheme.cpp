/*
 * Fills the XCS scheme record from its settings file. Most entries are templates read by key; a
 * few are plain values with defaults, and the two reset strategies are fixed texts. TSchemeRead
 * brackets the pass: when it reports the record reused, nothing is read, and done() runs only
 * after the last key is set.
 */
#include "cnc/formats/xcs_scheme.h"

#include "cnc/config/config.h"

TExportXcsScheme xcs_scheme_record;

namespace {

std::string quoted(const std::string& value) { return "\"" + value + "\""; }

}  // namespace

void LoadXcsScheme(TExportXcsScheme& s) {
    TSchemeRead read(&s, GetConfig()->get_file_xcs_scheme());
    // A reused record keeps every value it already holds, including esUsePositionFromCorner.
    if (read.reused()) return;
    const TSchemeReader file = read.open();
    s.esUsePositionFromCorner = file.flag("UsePositionFromCorner", false);
    file.read_common(s);
    s.esOvercutLength = file.value("OvercutLength", "0");
    s.esOverMaterial = file.value("OverMaterial", "0");
    // The default is quoted too, so a missing key stores "empty" between double quotes, not the
    // bare word.
    s.esXConverterPath = quoted(file.value("XConverterPath", "empty"));
    s.esConverterParameters = file.value("ConverterParameters", "empty");
    s.esConverterTools = quoted(file.value("ConverterTools", "empty"));
    s.esMachiningParameters = file.template_value("MachiningParameters");
    s.esWorkpieceBox = file.template_value("WorkpieceBox");
    s.esWorkPieceProbing = file.template_value("WorkPieceProbing");
    s.esSelectWorkplane = file.template_value("SelectWorkplane");
    s.esSetReferencePosition = file.template_value("SetReferencePosition");
    s.esDrill = file.template_value("Drill");
    s.esDrillThrough = file.template_value("DrillThrough");
    s.esResetApproachStrategy = "ResetApproachStrategy();\r\n";
    s.esResetRetractStrategy = "ResetRetractStrategy();\r\n";
    // CR LF is appended here, whether the text comes from the file or from the default, so these
    // strategies end their line like the templates do.
    s.esSetApproachStrategy = file.value("SetApproachStrategy", "SetApproachStrategy(true,true,0.5);") + "\r\n";
    s.esSetRetractStrategy = file.value("SetRetractStrategy", "SetRetractStrategy(true,true,0.5,0);") + "\r\n";
    s.esCreateSegment = file.template_value("CreateSegment");
    s.esCreateSlot = file.template_value("CreateSlot");
    s.esCreatePolyline = file.template_value("CreatePolyline");
    s.esAddArc2PointCenterToPolyline = file.template_value("AddArc2PointCenterToPolyline");
    s.esAddSegmentToPolyline = file.template_value("AddSegmentToPolyline");
    s.esCreateRoughFinish = file.template_value("CreateRoughFinish");
    read.done();
}
