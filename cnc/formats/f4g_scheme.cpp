/*
 * Fills the F4G scheme record from the scheme file that the settings name. TSchemeRead is made
 * first and may report the record as reusable, in which case nothing is read. Otherwise the file
 * is opened, the fields shared with other schemes are read, each F4G key is read in turn, and
 * read.done() is called last.
 */
#include "cnc/formats/f4g_scheme.h"

#include "cnc/config/config.h"

// The one record that every F4G build reads and that LoadF4gScheme refills.
TExportF4gScheme f4g_scheme_record;

void LoadF4gScheme(TExportF4gScheme& scheme) {
    TSchemeRead read(&scheme, GetConfig()->get_file_f4g_scheme());
    // A reused record is left as it stands, and done() is not called for it.
    if (read.reused()) return;
    const TSchemeReader file = read.open();
    file.read_common(scheme);
    scheme.esVersion = file.template_value("version");
    scheme.esHeader_l = file.template_value("header_l");
    scheme.esHeader_h = file.template_value("header_h");
    scheme.esHeader_t = file.template_value("header_t");
    scheme.esHeader_isinch = file.template_value("header_isinch");
    scheme.esHeader_area = file.template_value("header_area");
    scheme.esHeader_offsetx = file.template_value("header_offsetx");
    scheme.esHeader_offsety = file.template_value("header_offsety");
    scheme.esHeader_offsetz = file.template_value("header_offsetz");
    scheme.esHeader_rawxm = file.template_value("header_rawxm");
    scheme.esHeader_rawym = file.template_value("header_rawym");
    scheme.esHeader_rawzm = file.template_value("header_rawzm");
    scheme.esHeader_rawxp = file.template_value("header_rawxp");
    scheme.esHeader_rawyp = file.template_value("header_rawyp");
    scheme.esHeader_rawzp = file.template_value("header_rawzp");
    scheme.esHeader_outfit = file.template_value("header_outfit");
    scheme.esHeader_microlinearfilter = file.template_value("header_microlinearfilter");
    scheme.esHeader_comment = file.template_value("header_comment");
    scheme.esHeader_sequenceorder = file.template_value("header_sequenceorder");
    // The four short values that tags insert are read with value() and fall back to the text
    // "empty" when their key is missing.
    scheme.esThrough_false = file.value("Through_false", "empty");
    scheme.esThrough_true = file.value("Through_true", "empty");
    scheme.esDrill_0 = file.template_value("Drill_0");
    scheme.esDrill_1 = file.template_value("Drill_1");
    scheme.esDrill_2 = file.template_value("Drill_2");
    scheme.esDrill_3 = file.template_value("Drill_3");
    scheme.esDrill_4 = file.template_value("Drill_4");
    scheme.esDrill_5 = file.template_value("Drill_5");
    scheme.esDrill_R = file.template_value("Drill_R");
    scheme.esSawX = file.template_value("SawX");
    scheme.esSawY = file.template_value("SawY");
    scheme.esSawXY = file.template_value("SawXY");
    scheme.esMillUniSetup = file.template_value("MillUniSetup");
    scheme.esMillLinePointEnd = file.template_value("MillLinePointEnd");
    scheme.esMillBezierNextPointEnd = file.template_value("MillBezierNextPointEnd");
    scheme.esClock = file.value("Clock", "empty");
    scheme.esAntiClock = file.value("AntiClock", "empty");
    scheme.esMillArcPointEnd = file.template_value("MillArcPointEnd");
    scheme.esSquareNesting = file.template_value("SquareNesting");
    // A missing LabelCounter gives 0, which still writes one label.
    scheme.esLabelCounter = file.integer("LabelCounter", 0);
    for (std::size_t i = 0; i < scheme.esLabel.size(); ++i)
        scheme.esLabel[i] = file.value("Label" + std::to_string(i + 1), "") + "\r\n";
    read.done();
}
