/*
 * Fills the process-wide dxf scheme record from the file the settings name. TSchemeRead says
 * through reused() whether to read at all; when it does not, the function returns and the record
 * is left as it is. Otherwise the common keys come first, then the switches and face names, then
 * the value texts and layer templates of drillings, cuts, millings and shapes, then the free texts
 * and colours. TDxfSchemeReader wraps the file reader so that a missing text key reads as the
 * key's own name, and so that the six side keys of a section are read in one call.
 */
#include "cnc/formats/dxf_scheme.h"

#include <array>

#include "cnc/config/config.h"

TExportDxfScheme dxf_scheme_record;

namespace {

// The same six keys are used in every section; index i gives key "Side<i>", matching the order of
// the field array passed to sides.
constexpr std::array<std::string_view, 6> side_keys = {"Side0", "Side1", "Side2", "Side3", "Side4", "Side5"};

class TDxfSchemeReader {
public:
    explicit TDxfSchemeReader(TSchemeReader file) : _file(std::move(file)) {}

    // A text key's default is the key's own name.
    void text(std::string& field, std::string_view section, std::string_view key) const {
        field = _file.value(key, key, section);
    }
    // fields must hold six valid pointers in side order; field i receives key side_keys[i] of the
    // given section.
    void sides(std::string_view section, std::array<std::string*, 6> fields) const {
        for (std::size_t i = 0; i < side_keys.size(); ++i) text(*fields[i], section, side_keys[i]);
    }
    const TSchemeReader& file() const { return _file; }

private:
    TSchemeReader _file;
};

}  // namespace

void LoadDxfScheme(TExportDxfScheme& s) {
    TSchemeRead read(&s, GetConfig()->get_file_dxf_scheme());
    if (read.reused()) return;
    const TDxfSchemeReader in(read.open());
    const TSchemeReader& file = in.file();
    file.read_common(s);
    s.esDistance = file.real("Distance", 50);
    s.esCutAsMonoline = file.flag("CutAsMonoline", false);
    s.esCutAsMilling = file.flag("CutAsMilling", false);
    s.esDoNotExportDrillBottom = file.flag("DoNotExportDrillBottom", false);
    // Read from section "Sides" with a default of true, while the record's own default is false.
    // The other flags here are read without a section argument.
    s.esExportOnOneSquare = file.flag("ExportOnOneSquare", true, "Sides");
    in.sides("Sides", {&s.esSide0, &s.esSide1, &s.esSide2, &s.esSide3, &s.esSide4, &s.esSide5});
    s.esSide5_Y_OnTop = file.flag("Side5_Y_OnTop", false);

    in.text(s.esDrillWorkType, "Drill", "WorkType");
    in.sides("Drill",
             {&s.esDrillSide0, &s.esDrillSide1, &s.esDrillSide2, &s.esDrillSide3, &s.esDrillSide4, &s.esDrillSide5});
    in.text(s.esDrillSpeedImmersion0, "Drill", "SpeedImmersion0");
    in.text(s.esDrillSpeedImmersionSF, "Drill", "SpeedImmersionSF");
    in.text(s.esDrillSpeedImmersionFF, "Drill", "SpeedImmersionFF");
    in.text(s.esDrillSpeedImmersionSFS, "Drill", "SpeedImmersionSFS");
    in.text(s.esDrillSpeedImmersionFFF, "Drill", "SpeedImmersionFFF");
    in.text(s.esDrillThroughYES, "Drill", "ThroughYES");
    in.text(s.esDrillThroughNO, "Drill", "ThroughNO");
    // A missing Layer key gives the template "Layer", which holds no tag, so every drilling would
    // get that one name.
    in.text(s.esDrillLayer, "Drill", "Layer");

    in.text(s.esCutWorkType, "Cut", "WorkType");
    in.sides("Cut", {&s.esCutSide0, &s.esCutSide1, &s.esCutSide2, &s.esCutSide3, &s.esCutSide4, &s.esCutSide5});
    in.text(s.esCutCorrectionLeft, "Cut", "CorrectionLeft");
    in.text(s.esCutCorrectionCentral, "Cut", "CorrectionCentral");
    in.text(s.esCutCorrectionRight, "Cut", "CorrectionRight");
    in.text(s.esCutInsertModeDepth, "Cut", "InsertModeDepth");
    in.text(s.esCutInsertModeLength, "Cut", "InsertModeLength");
    in.text(s.esCutInsertModeSave, "Cut", "InsertModeSave");
    in.text(s.esCutThroughYES, "Cut", "ThroughYES");
    in.text(s.esCutThroughNO, "Cut", "ThroughNO");
    in.text(s.esCutTypeH, "Cut", "CutTypeH");
    in.text(s.esCutTypeV, "Cut", "CutTypeV");
    in.text(s.esCutTypeHV, "Cut", "CutTypeHV");
    in.text(s.esCutLayer, "Cut", "Layer");

    in.text(s.esMillingWorkType, "Milling", "WorkType");
    in.sides("Milling", {&s.esMillingSide0, &s.esMillingSide1, &s.esMillingSide2, &s.esMillingSide3, &s.esMillingSide4,
                         &s.esMillingSide5});
    in.text(s.esMillingCorrectionLeft, "Milling", "CorrectionLeft");
    in.text(s.esMillingCorrectionCentral, "Milling", "CorrectionCentral");
    in.text(s.esMillingCorrectionRight, "Milling", "CorrectionRight");
    in.text(s.esMillingInsertModeDepth, "Milling", "InsertModeDepth");
    in.text(s.esMillingInsertModeLength, "Milling", "InsertModeLength");
    in.text(s.esMillingInsertModeSave, "Milling", "InsertModeSave");
    in.text(s.esMillingThroughYES, "Milling", "ThroughYES");
    in.text(s.esMillingThroughNO, "Milling", "ThroughNO");
    in.text(s.esMillingLayer, "Milling", "Layer");

    // Templates for segments inside outline groups; outline groups with one outline also take the
    // milling shapes template.
    in.text(s.esShapesCutLayer, "Shapes", "ShapesCutLayer");
    in.text(s.esShapesMillingLayer, "Shapes", "ShapesMillingLayer");

    // With the default of 0, write_texts draws no free text, whatever the three texts hold.
    s.esTekst_counter = file.integer("counter", 0, "Tekst");
    in.text(s.esTekst_layer_name1, "Tekst", "layer_name1");
    in.text(s.esTekst_layer_name2, "Tekst", "layer_name2");
    in.text(s.esTekst_layer_name3, "Tekst", "layer_name3");
    in.text(s.esTekst1, "Tekst", "tekst1");
    in.text(s.esTekst2, "Tekst", "tekst2");
    in.text(s.esTekst3, "Tekst", "tekst3");

    // Each colour has its own default when the key is missing: 7 for the works and the plate, 256
    // for texts, 96 for dimensions.
    s.esPlateColor = file.integer("Plate", 7, "LayersColors");
    s.esCutColor = file.integer("Cut", 7, "LayersColors");
    s.esMillingColor = file.integer("Milling", 7, "LayersColors");
    s.esDrillColor = file.integer("Drill", 7, "LayersColors");
    s.esDrill_HColor = file.integer("Drill_H", 7, "LayersColors");
    s.esDrill_UColor = file.integer("Drill_U", 7, "LayersColors");
    s.esTekstColor = file.integer("Tekst", 256, "LayersColors");
    s.esDimensionColor = file.integer("Dimension", 96, "LayersColors");
    // Reached only after every field has been set; the early return above never calls it.
    read.done();
}
