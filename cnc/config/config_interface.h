/*
 * Declares the settings interface and its listener. IConfigCNC has one getter and one setter per
 * field of ConfigValues, under the same name and type, plus the calls that load, save and announce
 * the values. A setter that records a change goes through notify_config_changed, which hands the
 * settings object itself to each connected IConfigCNC_events listener. The state these calls share
 * is was_edited: most setters raise it, and save_config tests it before writing anything.
 */
#pragma once
// The plug-in's settings, reached only through IConfigCNC (GetConfig in config.h). Every module
// reads a setting when it needs it; listeners that react to changes implement
// IConfigCNC_events and connect to the settings object in the event registry.
#include <cstdint>
#include <string>

#include "base/interface.h"
#include "cnc/model/model_enums.h"

// Inherits IInterface virtually, so a class implementing both this and IConfigCNC_events holds a
// single IInterface base rather than one per path.
struct IConfigCNC : virtual IInterface {
    // The identity a query for this interface asks by; IConfigCNC_events has its own, so holding
    // one interface says nothing about the other.
    static constexpr GUID iid = make_guid("{0BB60AAD-0BF9-4B47-B695-934729513B6C}");
    using Parent = IInterface;

    // Getters. The five folders dir_templates, dir_tools, dir_parameters, dir_export_report and
    // dir_ExportSchemes come back with their placeholder expanded; the rest as stored.
    virtual bool get_paint_contour() = 0;
    virtual bool get_paint_directions() = 0;
    virtual bool get_paint_axes() = 0;
    virtual bool get_paint_help_lines() = 0;
    virtual bool get_paint_dimensions() = 0;
    virtual bool get_paint_veneers() = 0;
    virtual TViewFrom get_view_from() = 0;
    // One Unicode code point, not a byte, so a separator outside ASCII still fits in the single
    // value returned.
    virtual char32_t get_decimal_separator() = 0;
    virtual std::string get_export_all_to_ext() = 0;
    virtual std::string get_outline_Tool_Id() = 0;
    virtual int32_t get_outline_Tool_Indx() = 0;
    virtual bool get_filename_as_barcode() = 0;
    virtual std::string get_filename_assemblyTAGS() = 0;
    virtual bool get_auto_regenerate() = 0;
    virtual int32_t get_input_plate_precision() = 0;
    virtual bool get_show_all_works_in_TRVK() = 0;
    virtual bool get_show_veneers_in_TRVK() = 0;
    virtual bool get_show_numbering_in_TRVK() = 0;
    // Not among the five expanded folders, so it comes back exactly as stored;
    // save_export_informations passes it unchanged to the save dialog as the starting folder.
    virtual std::string get_export_main_directory() = 0;
    virtual std::string get_complement_export_directory() = 0;
    virtual std::string get_export_report_main_directory() = 0;
    virtual std::string get_complement_export_report_directory() = 0;
    virtual std::string get_table_export_informations_scheme() = 0;
    virtual std::string get_export_report_scheme() = 0;
    // First of the five folders returned expanded; the file settings that follow come back as
    // stored, so a file's name is not expanded even when its folder is.
    virtual std::string get_dir_templates() = 0;
    virtual std::string get_dir_tools() = 0;
    virtual std::string get_dir_parameters() = 0;
    virtual std::string get_dir_export_report() = 0;
    virtual std::string get_dir_ExportSchemes() = 0;
    virtual std::string get_file_tools() = 0;
    virtual std::string get_file_parameters() = 0;
    virtual std::string get_file_export_report() = 0;
    virtual std::string get_file_dxf_scheme() = 0;
    virtual std::string get_file_tcn_scheme() = 0;
    virtual std::string get_file_xcs_scheme() = 0;
    virtual std::string get_file_hop_scheme() = 0;
    virtual std::string get_file_mpr_scheme() = 0;
    virtual std::string get_file_bpp_scheme() = 0;
    virtual std::string get_file_tlf_scheme() = 0;
    virtual std::string get_file_fmc_scheme() = 0;
    virtual std::string get_file_f4g_scheme() = 0;
    // The flag that decides whether save_config writes anything; it is a field of ConfigValues
    // like the settings themselves.
    virtual bool get_was_edited() = 0;
    // This and the Y mode change without notifying, so a listener sees a new mode only when a
    // later change of another setting calls notify_config_changed.
    virtual bool get_dimensioning_mode_X() = 0;
    virtual bool get_dimensioning_mode_Y() = 0;
    virtual int32_t get_dimensioning_font_size() = 0;
    virtual int32_t get_export_picture_high() = 0;
    virtual bool get_add_number_to_file_end() = 0;
    virtual int32_t get_gap_tolerance_to_surface() = 0;
    virtual int32_t get_gap_veneers_trvk() = 0;
    virtual int32_t get_gap_veneers_editor() = 0;
    virtual bool get_aktualizuj_dziedziczenia() = 0;
    virtual bool get_reverse_export_as_separate() = 0;
    virtual bool get_generate_report_automatically() = 0;

    // Setters: a differing value is stored, marks the settings as edited and notifies the
    // listeners. was_edited and the two dimensioning modes only store; aktualizuj_dziedziczenia
    // notifies without marking; the five folders compare with their collapsed form.
    virtual void set_paint_contour(bool value) = 0;
    virtual void set_paint_directions(bool value) = 0;
    virtual void set_paint_axes(bool value) = 0;
    virtual void set_paint_help_lines(bool value) = 0;
    virtual void set_paint_dimensions(bool value) = 0;
    virtual void set_paint_veneers(bool value) = 0;
    virtual void set_view_from(TViewFrom value) = 0;
    virtual void set_decimal_separator(char32_t value) = 0;
    virtual void set_export_all_to_ext(const std::string& value) = 0;
    virtual void set_outline_Tool_Id(const std::string& value) = 0;
    virtual void set_outline_Tool_Indx(int32_t value) = 0;
    virtual void set_filename_as_barcode(bool value) = 0;
    virtual void set_filename_assemblyTAGS(const std::string& value) = 0;
    virtual void set_auto_regenerate(bool value) = 0;
    virtual void set_input_plate_precision(int32_t value) = 0;
    virtual void set_show_all_works_in_TRVK(bool value) = 0;
    virtual void set_show_veneers_in_TRVK(bool value) = 0;
    virtual void set_show_numbering_in_TRVK(bool value) = 0;
    virtual void set_export_main_directory(const std::string& value) = 0;
    virtual void set_complement_export_directory(const std::string& value) = 0;
    virtual void set_export_report_main_directory(const std::string& value) = 0;
    virtual void set_complement_export_report_directory(const std::string& value) = 0;
    virtual void set_table_export_informations_scheme(const std::string& value) = 0;
    virtual void set_export_report_scheme(const std::string& value) = 0;
    // The comparison is with the collapsed form, so a text that collapses to the stored value
    // counts as no change: nothing is stored, marked or notified.
    virtual void set_dir_templates(const std::string& value) = 0;
    virtual void set_dir_tools(const std::string& value) = 0;
    virtual void set_dir_parameters(const std::string& value) = 0;
    virtual void set_dir_export_report(const std::string& value) = 0;
    virtual void set_dir_ExportSchemes(const std::string& value) = 0;
    virtual void set_file_tools(const std::string& value) = 0;
    virtual void set_file_parameters(const std::string& value) = 0;
    virtual void set_file_export_report(const std::string& value) = 0;
    virtual void set_file_dxf_scheme(const std::string& value) = 0;
    virtual void set_file_tcn_scheme(const std::string& value) = 0;
    virtual void set_file_xcs_scheme(const std::string& value) = 0;
    virtual void set_file_hop_scheme(const std::string& value) = 0;
    virtual void set_file_mpr_scheme(const std::string& value) = 0;
    virtual void set_file_bpp_scheme(const std::string& value) = 0;
    virtual void set_file_tlf_scheme(const std::string& value) = 0;
    virtual void set_file_fmc_scheme(const std::string& value) = 0;
    virtual void set_file_f4g_scheme(const std::string& value) = 0;
    // Clearing the flag makes the next save_config write nothing, even after real changes; raising
    // it forces a write of the current values.
    virtual void set_was_edited(bool value) = 0;
    virtual void set_dimensioning_mode_X(bool value) = 0;
    virtual void set_dimensioning_mode_Y(bool value) = 0;
    virtual void set_dimensioning_font_size(int32_t value) = 0;
    virtual void set_export_picture_high(int32_t value) = 0;
    virtual void set_add_number_to_file_end(bool value) = 0;
    virtual void set_gap_tolerance_to_surface(int32_t value) = 0;
    virtual void set_gap_veneers_trvk(int32_t value) = 0;
    virtual void set_gap_veneers_editor(int32_t value) = 0;
    // Because this notifies without marking, a change of this setting alone is not written by
    // save_config; it reaches the file only when another change raises was_edited.
    virtual void set_aktualizuj_dziedziczenia(bool value) = 0;
    virtual void set_reverse_export_as_separate(bool value) = 0;
    virtual void set_generate_report_automatically(bool value) = 0;

    // Calls config_changed on every listener connected to this object.
    virtual void notify_config_changed() = 0;
    // Reads "setup_cnc.ini" from program_CNC_folder (the defaults when it is missing); unsaved
    // changes are discarded and nobody is notified.
    virtual void load_config() = 0;
    // Writes the file when was_edited is set. A failed write raises and keeps was_edited set.
    virtual void save_config() = 0;
};

// Implemented by whatever must react to a settings change; this one call is all it exports.
struct IConfigCNC_events : virtual IInterface {
    static constexpr GUID iid = make_guid("{088CF3B3-5123-48E8-8B65-6D0DA47C5575}");
    using Parent = IInterface;
    // Receives only the settings object, not which setting changed, so a listener rereads through
    // the getters every value it depends on.
    virtual void config_changed(const ComPtr<IConfigCNC>& config) = 0;
};
