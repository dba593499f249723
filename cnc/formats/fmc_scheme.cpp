/*
 * Holds the shared FMC scheme record and fills it from the scheme file named in the settings.
 * LoadFmcScheme returns early when the read reports reuse. Otherwise it reads the common keys, the
 * numbered added lines and one template per record part, then calls done(). The FMC formatters
 * read fmc_scheme_record directly, so it must be loaded before any record is built, which
 * CFMC::BuildProgramText does first.
 */
#include "cnc/formats/fmc_scheme.h"

#include "cnc/config/config.h"

// This is the record every FMC formatter reads, and a load replaces its fields in place.
TExportFmcScheme fmc_scheme_record;

void LoadFmcScheme(TExportFmcScheme& scheme) {
    TSchemeRead read(&scheme, GetConfig()->get_file_fmc_scheme());
    // On reuse the record keeps the values of the earlier load, and done() is not called.
    if (read.reused()) return;
    const TSchemeReader file = read.open();
    file.read_common(scheme, "'");
    // The count defaults to 0, which leaves the added lines empty; a negative count does the same,
    // since the loop then never runs.
    scheme.esAdded_lines_counter = file.integer("Added_lines_counter", 0);
    // The list is cleared before appending because the same record is filled again on each load,
    // so old lines would otherwise remain.
    scheme.esAdded_lines.clear();
    for (int32_t i = 1; i <= scheme.esAdded_lines_counter; ++i)
        scheme.esAdded_lines += file.value("line" + std::to_string(i), "") + "\r\n";
    // The plate header parts are read in the same order write_header joins them.
    scheme.esPlate_section = file.template_value("Plate_section");
    scheme.esPlate_lpx = file.template_value("Plate_lpx");
    scheme.esPlate_lpy = file.template_value("Plate_lpy");
    scheme.esPlate_lpz = file.template_value("Plate_lpz");
    scheme.esPlate_material = file.template_value("Plate_material");
    scheme.esPlate_kom1 = file.template_value("Plate_kom1");
    scheme.esPlate_kom2 = file.template_value("Plate_kom2");
    // For the drilling parts, write_drill picks section_v or section_h by face and adds the bottom
    // line only for a reverse drilling kept in the main program.
    scheme.esDrill_section_v = file.template_value("Drill_section_v");
    scheme.esDrill_section_h = file.template_value("Drill_section_h");
    scheme.esDrill_lpx = file.template_value("Drill_lpx");
    scheme.esDrill_lpy = file.template_value("Drill_lpy");
    scheme.esDrill_lpz = file.template_value("Drill_lpz");
    scheme.esDrill_bottom = file.template_value("Drill_bottom");
    scheme.esDrill_ref_corner = file.template_value("Drill_ref_corner");
    scheme.esDrill_save_distance = file.template_value("Drill_save_distance");
    scheme.esDrill_depth = file.template_value("Drill_depth");
    scheme.esDrill_diameter = file.template_value("Drill_diameter");
    scheme.esDrill_IDT = file.template_value("Drill_IDT");
    scheme.esDrill_WKLK = file.template_value("Drill_WKLK");
    scheme.esDrill_WKLXY = file.template_value("Drill_WKLXY");
    // For the saw cut parts, the point section is used in depth insert mode and the
    // calculate_point section otherwise.
    scheme.esCut_section_point = file.template_value("Cut_section_point");
    scheme.esCut_section_calculate_point = file.template_value("Cut_section_calculate_point");
    scheme.esCut_thicknes = file.template_value("Cut_thicknes");
    scheme.esCut_SPX = file.template_value("Cut_SPX");
    scheme.esCut_SPY = file.template_value("Cut_SPY");
    scheme.esCut_EPX = file.template_value("Cut_EPX");
    scheme.esCut_EPY = file.template_value("Cut_EPY");
    scheme.esCut_depth_start = file.template_value("Cut_depth_start");
    scheme.esCut_depth_end = file.template_value("Cut_depth_end");
    scheme.esCut_KOR = file.template_value("Cut_KOR");
    scheme.esCut_IDT = file.template_value("Cut_IDT");
    scheme.esCut_speed = file.template_value("Cut_speed");
    scheme.esCut_insert_speed = file.template_value("Cut_insert_speed");
    scheme.esCut_kom = file.template_value("Cut_kom");
    // The setup head parts come first, then the setup end parts written after each milled path.
    scheme.esSetup_section_point = file.template_value("Setup_section_point");
    scheme.esSetup_IDT = file.template_value("Setup_IDT");
    scheme.esSetup_ref_corner = file.template_value("Setup_ref_corner");
    scheme.essetup_kom = file.template_value("setup_kom");
    scheme.essetup_KOR = file.template_value("setup_KOR");
    scheme.esSetup_X = file.template_value("Setup_X");
    scheme.esSetup_y = file.template_value("Setup_y");
    scheme.esSetup_z = file.template_value("Setup_z");
    scheme.esSetup_ZTYP = file.template_value("Setup_ZTYP");
    scheme.esSetup_WKZF = file.template_value("Setup_WKZF");
    scheme.esSetup_insert_type = file.template_value("Setup_insert_type");
    scheme.essetup_end_section = file.template_value("setup_end_section");
    scheme.essetup_end_TYPAB = file.template_value("setup_end_TYPAB");
    scheme.essetup_end_TYPAN = file.template_value("setup_end_TYPAN");
    scheme.essetup_end_ZTYPAB = file.template_value("setup_end_ZTYPAB");
    scheme.essetup_end_Z = file.template_value("setup_end_Z");
    // The straight move parts are used for lines and for each point of a flattened Bezier curve.
    scheme.esLine_section = file.template_value("Line_section");
    scheme.esLine_ref_corner = file.template_value("Line_ref_corner");
    scheme.esLine_corner_round = file.template_value("Line_corner_round");
    scheme.esLine_epx = file.template_value("Line_epx");
    scheme.esLine_epy = file.template_value("Line_epy");
    scheme.esLine_epz = file.template_value("Line_epz");
    // For the arc parts, a positive working angle selects the anti-clock section and any other
    // angle the clock section.
    scheme.esArc_section_clock = file.template_value("Arc_section_clock");
    scheme.esArc_section_anti_clock = file.template_value("Arc_section_anti_clock");
    scheme.esArc_ref_corner = file.template_value("Arc_ref_corner");
    scheme.esArc_corner_round = file.template_value("Arc_corner_round");
    scheme.esArc_middle_point_x = file.template_value("Arc_middle_point_x");
    scheme.esArc_middle_point_y = file.template_value("Arc_middle_point_y");
    scheme.esArc_radian = file.template_value("Arc_radian");
    scheme.esArc_end_point_x = file.template_value("Arc_end_point_x");
    scheme.esArc_end_point_y = file.template_value("Arc_end_point_y");
    scheme.esArc_end_point_z = file.template_value("Arc_end_point_z");
    // This is reached only after a full read, because the reuse path returns before it.
    read.done();
}
