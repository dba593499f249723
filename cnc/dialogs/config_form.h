#pragma once
// "Configuration": every setting the user edits, on five pages. The fields take effect on OK,
// which writes them all and saves "setup_cnc.ini" when a setting changed (then the parameter and
// tool tables are loaded again, since their folders or names may have changed); a save that
// fails is told and the dialog stays open. Four check boxes write their setting the moment they
// are clicked and fill the dialog again from the settings, so a value typed and not yet confirmed
// with OK goes back to the stored one. Cancel loads the settings from the file again,
// which drops every change not saved yet, also those made elsewhere (the drawing switches of the
// main window).
//
// Integer fields take any integer, except the picture height (100 to 6000); a stored value a
// field cannot show is written back unchanged unless the user changes the field. The decimal
// separator takes only "." or ",", and an emptied separator keeps the stored one.
#include <vector>

#include "base/ui/easy_form.h"
#include "cnc/dialogs/setting_binding.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TButtonsFrame;

class TConfigForm : public TEasyForm {
    Q_OBJECT
public:
    // Shows the settings as they are now; the "View" page is open.
    explicit TConfigForm(QWidget* parent = nullptr);

    QTabWidget* page_control;
    // "General"
    QLineEdit* _EdDecimalSeparator;
    QComboBox* _CbExportSelectesTo;
    QLabel* LaIdTool;
    QComboBox* _CBIdTool;
    QLineEdit* _EdTableExportScheme;
    QSpinBox* _SeGapToleranceToSurface;
    QCheckBox* CBAddNumberToFileEnd;
    QCheckBox* CBRevers_export_as_separate;
    QCheckBox* CBFilenameAsBarcode;
    QLabel* LaFilenameAssemblyTAGS;
    QLineEdit* _EdFilenameAssemblyTAGS;
    QCheckBox* CBGenerate_report_automatically;
    QLineEdit* _EdExportReportScheme;
    // "Program directory"
    QLineEdit* _EdDir_templates;
    QLineEdit* _EdDir_tools;
    QLineEdit* _EdFile_tools;
    QLineEdit* _EdDir_parameters;
    QLineEdit* _EdFile_parameters;
    QGroupBox* GbPluginReportExportParameters;
    QLineEdit* _EdDir_export_report;
    QLineEdit* _EdFile_export_report;
    // "Schemes export"
    QLineEdit* _EdDir_export_schemes;
    QLineEdit* _EdSchemeDXF;
    QLineEdit* _EdSchemeTCN;
    QLineEdit* _EdSchemeXCS;
    QLineEdit* _EdSchemeHOP;
    QLineEdit* _EdSchemeMPR;
    QLineEdit* _EdSchemeBPP;
    QLineEdit* _EdSchemeTLF;
    QLineEdit* _EdSchemeFMC;
    QLineEdit* _EdSchemeF4G;
    // "Output paths"
    QLineEdit* _EdExportMainDirectory;
    QLineEdit* _EdComplementExportDirectory;
    QLineEdit* _EdExportReportMainDirectory;
    QLineEdit* _EdComplementExportReportDirectory;
    // "View"
    QCheckBox* CbAuto_regenerate;
    QCheckBox* CbShowNumberingInTRVK;
    QSpinBox* _SEDimensioningFontSize;
    QSpinBox* _SEExport_picture_high;
    QSpinBox* _SEGapVeneersTRVK;
    QSpinBox* _SEGapVeneersEditor;

    TButtonsFrame* frame_buttons;

protected:
    void done(int result) override;

private:
    void add_general_page();
    void add_directory_page();
    void add_schemes_page();
    void add_output_page();
    void add_view_page();
    // The browse button of a field: a chosen folder lands in the form the field shows it in; a
    // file browser starts in the folder of the settings and gives the file's name alone.
    void browse_folder_into(QToolButton* button, QLineEdit* field, TextForm form);
    void browse_file_into(QToolButton* button, QLineEdit* field, TextGetter folder);
    void bind_settings();
    void fill();
    // The controls that follow the file-name check box.
    void follow_filename_as_barcode();

    std::vector<SettingBinding> _bindings;  // in the order OK writes them
};

// Shows the dialog; true on OK.
bool execute_config_dialog();
