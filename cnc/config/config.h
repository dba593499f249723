/*
 * Holds the program's CNC settings in one ConfigValues record and serves them through the
 * IConfigCNC interface. Most getters return a field of that record as it stands, and most setters
 * go through edit, which ignores an unchanged value and otherwise stores it, raises was_edited and
 * calls notify_config_changed. The five folder accessors, load_config, save_config and
 * notify_config_changed are defined out of line. load_config works with read_settings_file and
 * last_read_, which remembers the last reading of the settings file so that a refresh can skip
 * parsing unchanged text. GetConfig hands out one shared instance and keeps shared_config pointing
 * at it.
 */
#pragma once
// The settings object behind IConfigCNC and its accessor.
#include <filesystem>
#include <memory>
#include <string>

#include "base/interfaced_object.h"
#include "cnc/config/config_interface.h"
#include "cnc/config/config_values.h"
#include "platform/runtime/ini_document.h"

// IConfigCNC is a virtual base, so the object holds a single IConfigCNC part; get_interface below
// hands out that part for its interface identifier and leaves every other identifier to
// CInterfacedObject.
class CConfig : public CInterfacedObject, public virtual IConfigCNC {
public:
    // Each getter reads v_ as it stands, without touching the settings file, so it returns
    // whatever the last load or setter left there.
    bool get_paint_contour() override { return v_.paint_contour; }
    bool get_paint_directions() override { return v_.paint_directions; }
    bool get_paint_axes() override { return v_.paint_axes; }
    bool get_paint_help_lines() override { return v_.paint_help_lines; }
    bool get_paint_dimensions() override { return v_.paint_dimensions; }
    bool get_paint_veneers() override { return v_.paint_veneers; }
    TViewFrom get_view_from() override { return v_.view_from; }
    // The separator is one code point held as char32_t, not a string; 0 stands for "no character"
    // when the file is written.
    char32_t get_decimal_separator() override { return v_.decimal_separator; }
    std::string get_export_all_to_ext() override { return v_.export_all_to_ext; }
    std::string get_outline_Tool_Id() override { return v_.outline_Tool_Id; }
    int32_t get_outline_Tool_Indx() override { return v_.outline_Tool_Indx; }
    bool get_filename_as_barcode() override { return v_.filename_as_barcode; }
    std::string get_filename_assemblyTAGS() override { return v_.filename_assemblyTAGS; }
    bool get_auto_regenerate() override { return v_.auto_regenerate; }
    int32_t get_input_plate_precision() override { return v_.input_plate_precision; }
    bool get_show_all_works_in_TRVK() override { return v_.show_all_works_in_TRVK; }
    bool get_show_veneers_in_TRVK() override { return v_.show_veneers_in_TRVK; }
    bool get_show_numbering_in_TRVK() override { return v_.show_numbering_in_TRVK; }
    std::string get_export_main_directory() override { return v_.export_main_directory; }
    std::string get_complement_export_directory() override { return v_.complement_export_directory; }
    std::string get_export_report_main_directory() override { return v_.export_report_main_directory; }
    std::string get_complement_export_report_directory() override { return v_.complement_export_report_directory; }
    std::string get_table_export_informations_scheme() override { return v_.table_export_informations_scheme; }
    std::string get_export_report_scheme() override { return v_.export_report_scheme; }
    // These five folder getters are defined out of line rather than returning a field, so they may
    // give something other than the stored text.
    std::string get_dir_templates() override;
    std::string get_dir_tools() override;
    std::string get_dir_parameters() override;
    std::string get_dir_export_report() override;
    std::string get_dir_ExportSchemes() override;
    std::string get_file_tools() override { return v_.file_tools; }
    std::string get_file_parameters() override { return v_.file_parameters; }
    std::string get_file_export_report() override { return v_.file_export_report; }
    std::string get_file_dxf_scheme() override { return v_.file_dxf_scheme; }
    std::string get_file_tcn_scheme() override { return v_.file_tcn_scheme; }
    std::string get_file_xcs_scheme() override { return v_.file_xcs_scheme; }
    std::string get_file_hop_scheme() override { return v_.file_hop_scheme; }
    std::string get_file_mpr_scheme() override { return v_.file_mpr_scheme; }
    std::string get_file_bpp_scheme() override { return v_.file_bpp_scheme; }
    std::string get_file_tlf_scheme() override { return v_.file_tlf_scheme; }
    std::string get_file_fmc_scheme() override { return v_.file_fmc_scheme; }
    std::string get_file_f4g_scheme() override { return v_.file_f4g_scheme; }
    // was_edited is raised by every setter that goes through edit and changes a value.
    bool get_was_edited() override { return v_.was_edited; }
    bool get_dimensioning_mode_X() override { return v_.dimensioning_mode_X; }
    bool get_dimensioning_mode_Y() override { return v_.dimensioning_mode_Y; }
    int32_t get_dimensioning_font_size() override { return v_.dimensioning_font_size; }
    int32_t get_export_picture_high() override { return v_.export_picture_high; }
    bool get_add_number_to_file_end() override { return v_.add_number_to_file_end; }
    int32_t get_gap_tolerance_to_surface() override { return v_.gap_tolerance_to_surface; }
    int32_t get_gap_veneers_trvk() override { return v_.gap_veneers_trvk; }
    int32_t get_gap_veneers_editor() override { return v_.gap_veneers_editor; }
    bool get_aktualizuj_dziedziczenia() override { return v_.aktualizuj_dziedziczenia; }
    bool get_reverse_export_as_separate() override { return v_.reverse_export_as_separate; }
    bool get_generate_report_automatically() override { return v_.generate_report_automatically; }

    // Setters that go through edit act only on a real change: set_paint_axes(true) while
    // paint_axes is already true stores nothing, leaves was_edited as it is and sends no
    // notification.
    void set_paint_contour(bool value) override { edit(&V::paint_contour, value); }
    void set_paint_directions(bool value) override { edit(&V::paint_directions, value); }
    void set_paint_axes(bool value) override { edit(&V::paint_axes, value); }
    void set_paint_help_lines(bool value) override { edit(&V::paint_help_lines, value); }
    void set_paint_dimensions(bool value) override { edit(&V::paint_dimensions, value); }
    void set_paint_veneers(bool value) override { edit(&V::paint_veneers, value); }
    void set_view_from(TViewFrom value) override { edit(&V::view_from, value); }
    void set_decimal_separator(char32_t value) override { edit(&V::decimal_separator, value); }
    void set_export_all_to_ext(const std::string& value) override { edit(&V::export_all_to_ext, value); }
    void set_outline_Tool_Id(const std::string& value) override { edit(&V::outline_Tool_Id, value); }
    void set_outline_Tool_Indx(int32_t value) override { edit(&V::outline_Tool_Indx, value); }
    void set_filename_as_barcode(bool value) override { edit(&V::filename_as_barcode, value); }
    void set_filename_assemblyTAGS(const std::string& value) override { edit(&V::filename_assemblyTAGS, value); }
    void set_auto_regenerate(bool value) override { edit(&V::auto_regenerate, value); }
    void set_input_plate_precision(int32_t value) override { edit(&V::input_plate_precision, value); }
    void set_show_all_works_in_TRVK(bool value) override { edit(&V::show_all_works_in_TRVK, value); }
    void set_show_veneers_in_TRVK(bool value) override { edit(&V::show_veneers_in_TRVK, value); }
    void set_show_numbering_in_TRVK(bool value) override { edit(&V::show_numbering_in_TRVK, value); }
    void set_export_main_directory(const std::string& value) override { edit(&V::export_main_directory, value); }
    void set_complement_export_directory(const std::string& value) override {
        edit(&V::complement_export_directory, value);
    }
    void set_export_report_main_directory(const std::string& value) override {
        edit(&V::export_report_main_directory, value);
    }
    void set_complement_export_report_directory(const std::string& value) override {
        edit(&V::complement_export_report_directory, value);
    }
    void set_table_export_informations_scheme(const std::string& value) override {
        edit(&V::table_export_informations_scheme, value);
    }
    void set_export_report_scheme(const std::string& value) override { edit(&V::export_report_scheme, value); }
    // Defined out of line, like their getters; the private edit_folder exists for setters that
    // compare a folder in its collapsed form.
    void set_dir_templates(const std::string& value) override;
    void set_dir_tools(const std::string& value) override;
    void set_dir_parameters(const std::string& value) override;
    void set_dir_export_report(const std::string& value) override;
    void set_dir_ExportSchemes(const std::string& value) override;
    void set_file_tools(const std::string& value) override { edit(&V::file_tools, value); }
    void set_file_parameters(const std::string& value) override { edit(&V::file_parameters, value); }
    void set_file_export_report(const std::string& value) override { edit(&V::file_export_report, value); }
    void set_file_dxf_scheme(const std::string& value) override { edit(&V::file_dxf_scheme, value); }
    void set_file_tcn_scheme(const std::string& value) override { edit(&V::file_tcn_scheme, value); }
    void set_file_xcs_scheme(const std::string& value) override { edit(&V::file_xcs_scheme, value); }
    void set_file_hop_scheme(const std::string& value) override { edit(&V::file_hop_scheme, value); }
    void set_file_mpr_scheme(const std::string& value) override { edit(&V::file_mpr_scheme, value); }
    void set_file_bpp_scheme(const std::string& value) override { edit(&V::file_bpp_scheme, value); }
    void set_file_tlf_scheme(const std::string& value) override { edit(&V::file_tlf_scheme, value); }
    void set_file_fmc_scheme(const std::string& value) override { edit(&V::file_fmc_scheme, value); }
    void set_file_f4g_scheme(const std::string& value) override { edit(&V::file_f4g_scheme, value); }
    // These three assign directly: they never raise was_edited and never notify.
    // set_was_edited(false) is the only shown way to lower the mark, because edit only ever sets
    // it to true.
    void set_was_edited(bool value) override { v_.was_edited = value; }
    void set_dimensioning_mode_X(bool value) override { v_.dimensioning_mode_X = value; }
    void set_dimensioning_mode_Y(bool value) override { v_.dimensioning_mode_Y = value; }
    void set_dimensioning_font_size(int32_t value) override { edit(&V::dimensioning_font_size, value); }
    void set_export_picture_high(int32_t value) override { edit(&V::export_picture_high, value); }
    void set_add_number_to_file_end(bool value) override { edit(&V::add_number_to_file_end, value); }
    void set_gap_tolerance_to_surface(int32_t value) override { edit(&V::gap_tolerance_to_surface, value); }
    void set_gap_veneers_trvk(int32_t value) override { edit(&V::gap_veneers_trvk, value); }
    void set_gap_veneers_editor(int32_t value) override { edit(&V::gap_veneers_editor, value); }
    // Unlike its getter, this setter is defined out of line, so it may do more than store the
    // flag.
    void set_aktualizuj_dziedziczenia(bool value) override;
    void set_reverse_export_as_separate(bool value) override { edit(&V::reverse_export_as_separate, value); }
    void set_generate_report_automatically(bool value) override {
        edit(&V::generate_report_automatically, value);
    }

    // edit calls notify_config_changed after every stored change, so each changed value sends its
    // own notification.
    void notify_config_changed() override;
    void load_config() override;
    void save_config() override;

protected:
    // The || stops at the first match: IConfigCNC is tried first, and only an unknown identifier
    // reaches the base class.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IConfigCNC>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    using V = ConfigValues;

    // The ordinary setter: a differing value is stored, marked as edited and told to the listeners.
    template <class T, class U>
    void edit(T V::*field, const U& value) {
        // U need only be comparable with and assignable to T; the setters pass a value of the
        // field's own type or a const std::string&.
        if (v_.*field == value) return;
        v_.*field = value;
        // was_edited is raised before the notification, so listeners already see the record marked
        // as edited.
        v_.was_edited = true;
        notify_config_changed();
    }
    // A folder setter: the new text is compared with the stored one in its collapsed form.
    void edit_folder(std::string V::*field, const std::string& value, std::string (*collapse)(std::string_view));

    // Reads the settings file's values into v_; returns the file's document.
    const rt::IniDocument& read_settings_file(const std::filesystem::path& path);

    // The one store of every setting; ConfigValues also holds fields that the settings file never
    // holds, such as was_edited.
    ConfigValues v_;
    // The settings file as last read and what reading it gave: a refresh reads the file again,
    // and the same text under the same folders and decimal separator need not be parsed again.
    struct LastRead;
    // The cached reading is const behind the pointer, so a newer reading replaces it as a whole
    // instead of changing it in place.
    std::shared_ptr<const LastRead> last_read_;
};

// The one settings object, made (not loaded) on the first call; every call also stores it in
// shared_config.
ComPtr<IConfigCNC> GetConfig();

// The settings as a few modules read them directly; GetConfig sets it again after a release.
extern ComPtr<IConfigCNC> shared_config;
// Lets go of shared_config alone; the object itself lives on while GetConfig's own reference holds
// it.
void release_shared_config();

// Module unload: the settings object, shared_config and the program folders are let go.
void release_config();
