/*
 * Plain aggregate with one member per IConfigCNC getter, of the same name and type, so reading,
 * writing and copying move all settings as one value; it holds no behaviour and checks no ranges.
 */
#pragma once
// The values of the 53 settings as one record: what the settings object holds and what
// "setup_cnc.ini" is read into and written from. A new record is all false, 0 and empty.
#include <cstdint>
#include <string>

#include "cnc/model/model_enums.h"

struct ConfigValues {
    bool paint_contour = false;
    bool paint_directions = false;
    bool paint_axes = false;
    bool paint_help_lines = false;
    bool paint_dimensions = false;
    bool paint_veneers = false;
    // The one member whose new value is a named enumerator, vFront, rather than false, 0 or empty.
    TViewFrom view_from = vFront;
    // Held as one code point; 0 in a new record stands for no character at all.
    char32_t decimal_separator = 0;
    std::string export_all_to_ext;
    std::string outline_Tool_Id;
    int32_t outline_Tool_Indx = 0;
    bool filename_as_barcode = false;
    std::string filename_assemblyTAGS;
    bool auto_regenerate = false;
    int32_t input_plate_precision = 0;
    bool show_all_works_in_TRVK = false;
    bool show_veneers_in_TRVK = false;
    bool show_numbering_in_TRVK = false;
    // These export folders are not among the five that IConfigCNC returns expanded.
    std::string export_main_directory;
    std::string complement_export_directory;
    std::string export_report_main_directory;
    std::string complement_export_report_directory;
    std::string table_export_informations_scheme;
    std::string export_report_scheme;
    std::string dir_templates;
    std::string dir_tools;
    std::string dir_parameters;
    std::string dir_export_report;
    std::string dir_ExportSchemes;
    std::string file_tools;
    std::string file_parameters;
    std::string file_export_report;
    std::string file_dxf_scheme;
    std::string file_tcn_scheme;
    std::string file_xcs_scheme;
    std::string file_hop_scheme;
    std::string file_mpr_scheme;
    std::string file_bpp_scheme;
    std::string file_tlf_scheme;
    std::string file_fmc_scheme;
    std::string file_f4g_scheme;
    // Lives beside the settings, so assigning one whole record to another carries this flag along
    // with them.
    bool was_edited = false;
    bool dimensioning_mode_X = false;
    bool dimensioning_mode_Y = false;
    int32_t dimensioning_font_size = 0;
    int32_t export_picture_high = 0;
    bool add_number_to_file_end = false;
    int32_t gap_tolerance_to_surface = 0;
    int32_t gap_veneers_trvk = 0;
    int32_t gap_veneers_editor = 0;
    bool aktualizuj_dziedziczenia = false;
    bool reverse_export_as_separate = false;
    bool generate_report_automatically = false;
};
