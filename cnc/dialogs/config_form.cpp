/*
 * Builds the configuration dialog. The five add_*_page methods create each field through FieldRows
 * and keep it in a member, then bind_settings pairs each field with its setting as a
 * SettingBinding, and from then on values move only through the bindings. fill copies every
 * setting into its field through show(setting()); store goes the other way, for all bindings when
 * done receives OK, or for one check box when it is clicked. Pages must exist before
 * bind_settings, which reads the member pointers, and the bindings must exist before fill.
 */
#include "cnc/dialogs/config_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <limits>
#include <optional>

#include "base/ui/guarded_handler.h"
#include "base/ui/qt_toolkit_binding.h"
#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/config/program_folders.h"
#include "cnc/config/tools.h"
#include "cnc/dialogs/buttons_frame.h"
#include "cnc/dialogs/tool_combo.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/tag_names.h"
#include "cnc/model/legacy_tags.h"
#include "platform/runtime/ui_service.h"

namespace {

// The tags a file name, a table line or a report line may hold.
std::string line_tags_hint() {
    // Joined in this order into one tooltip for the table scheme, file name and report fields.
    const std::string_view tags[] = {
        tag::part_barcode,          tag::part_top_parent_numbering, tag::part_top_parent_numbering_00,
        tag::part_top_parent_numbering_000, tag::part_top_parent_name, tag::part_name,
        tag::part_uid,              tag::part_uid_6,                tag::part_uid_8,
        tag::part_texture,          tag::part_material_rotation,    tag::part_width,
        tag::part_height,           tag::part_thicknes,             tag::part_veneer_width,
        tag::part_veneer_length,    tag::program_lpx,               tag::program_lpy,
        tag::program_lpz,           tag::program_export_data,       tag::program_export_time,
        tag::project_file_name,     tag::project_tag,               tag::project_data,
        tag::project_customer,      tag::project_designer,          tag::project_comment,
        tag::part_veneer_left,      tag::part_veneer_right,         tag::part_veneer_top,
        tag::part_veneer_bottom,
    };
    std::string hint;
    for (const std::string_view t : tags) {
        // The separator goes only between tags: three tags a, b, c give "a[SEMI]b[SEMI]c", and an
        // empty list would give an empty string.
        if (!hint.empty()) hint += "[SEMI]";
        hint += t;
    }
    return hint;
}

// The tags a folder below the main directory may hold, in the names the export knows today.
std::string path_tags_hint() {
    // Each tag is written as its own folder level after a backslash.
    return MapLegacyTags(
        "\\[TRVK_file_name]\\[TRVK_Tag]\\[TRVK_Data]\\[TRVK_Customer]\\[TRVK_Designer]\\[TRVK_Comment]\\[part_name]"
        "\\[part_texture]\\[part_width]\\[part_height]\\[part_thicknes]\\[part_id]\\[CNC_LPX]\\[CNC_LPY]\\[CNC_LPZ]"
        "\\[CNC_barcode]\\[part_veneer_width]\\[part_veneer_length]");
}

// A tooltip that wraps: the tags run on without blanks.
QString hint_text(const std::string& tags) {
    // Escaped first, so any markup characters in the tags show literally in the rich-text tooltip.
    QString text = QString::fromStdString(tags).toHtmlEscaped();
    // A zero-width space after every closing bracket gives the unbroken run of tags wrap points
    // without showing anything.
    text.replace("]", "]\u200B");
    // The paragraph tag makes Qt treat the tooltip as rich text, which it word-wraps; a plain-text
    // tooltip stays on one line.
    return "<p>" + text + "</p>";
}

// The chosen folder or file; nothing when the browser was cancelled.
std::optional<QString> browse(QWidget* parent, const char* title, bool files, const std::string& start) {
    QFileDialog dialog(parent, title, QString::fromStdString(to_file_path(start).string()));
    dialog.setObjectName(files ? "browse_file" : "browse_folder");
    // Qt's own dialog instead of the platform's, so the dialog and its object name belong to real
    // Qt widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(files ? QFileDialog::ExistingFile : QFileDialog::Directory);
    if (!files) dialog.setOption(QFileDialog::ShowDirsOnly);
    bool accepted = false;
    // exec runs inside show_modal; the outcome is read from accepted, not from the value
    // show_modal returns.
    rt::ui().show_modal(title, [&] {
        accepted = dialog.exec() == QDialog::Accepted;
        return accepted ? rt::mr_ok : rt::mr_cancel;
    });
    // An accepted dialog with no selection also counts as cancelled.
    if (!accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

// The rows of one block of a page: a label, the field and, for a folder or a file, the button
// that browses for it.
class FieldRows {
public:
    // Column 0 holds captions, column 1 the fields and takes all spare width, column 2 the browse
    // buttons.
    explicit FieldRows(QWidget* block) : _owner(block), _grid(new QGridLayout(block)) {
        _grid->setColumnStretch(1, 1);
        _grid->setColumnMinimumWidth(0, 220);  // the fields of a page line up across its blocks
        _grid->setHorizontalSpacing(8);
    }

    // A browse button goes into column 2 of the row that add has just filled, hence _row - 1.
    QLineEdit* edit(const char* name, const char* caption, const char* browse_button = nullptr) {
        auto* field = new QLineEdit(_owner);
        field->setObjectName(name);
        add(caption, field);
        if (browse_button) {
            _last_button = new QToolButton(_owner);
            _last_button->setObjectName(browse_button);
            _last_button->setText("...");
            // The third character of the button name picks the tooltip: "SbFile_tools" ('F') and
            // "SbSchemeDXF" ('S') get "Select file"; "SbDir_tools" ('D') and
            // "SbExportMainDirectory" ('E') get "Select directory".
            _last_button->setToolTip(browse_button[2] == 'F' || browse_button[2] == 'S' ? "Select file"
                                                                                         : "Select directory");
            _grid->addWidget(_last_button, _row - 1, 2);
        }
        return field;
    }
    // Without a range, any integer the setting can hold.
    QSpinBox* spin(const char* name, const char* caption, int minimum = std::numeric_limits<int32_t>::min(),
                   int maximum = std::numeric_limits<int32_t>::max()) {
        auto* field = new QSpinBox(_owner);
        field->setObjectName(name);
        field->setRange(minimum, maximum);
        field->setMinimumWidth(120);  // as wide as one that takes any integer
        add(caption, field, Qt::AlignLeft);
        return field;
    }
    QCheckBox* check(const char* name, const char* caption) {
        auto* box = new QCheckBox(caption, _owner);
        box->setObjectName(name);
        // A check box carries its own caption, so it spans all three columns of a row of its own,
        // with no label.
        _grid->addWidget(box, _row++, 0, 1, 3);
        return box;
    }
    QLabel* add(const char* caption, QWidget* field, Qt::Alignment alignment = {}) {
        auto* label = new QLabel(caption, _owner);
        // The buddy lets the label's shortcut move focus to the field.
        label->setBuddy(field);
        _grid->addWidget(label, _row, 0);
        // The row counter advances only after both cells of the row are placed.
        _grid->addWidget(field, _row++, 1, alignment);
        return label;
    }
    QToolButton* last_button() const { return _last_button; }
    // Reads column 0 of the row added last, which holds a QLabel when that row came from add or
    // edit.
    QLabel* last_label() const { return static_cast<QLabel*>(_grid->itemAtPosition(_row - 1, 0)->widget()); }

private:
    QWidget* _owner;
    QGridLayout* _grid;
    QToolButton* _last_button = nullptr;
    int _row = 0;
};

// A page of the dialog; its blocks stack from the top.
QVBoxLayout* new_page(QTabWidget* pages, const char* name, const char* caption) {
    // The page widget is handed to addTab and gets the layout that new_block fills from the top.
    auto* page = new QWidget(pages);
    page->setObjectName(name);
    pages->addTab(page, caption);
    return new QVBoxLayout(page);
}

// A block of fields on the page: framed and titled when it has a caption.
QWidget* new_block(QVBoxLayout* page, const char* caption = nullptr, const char* name = nullptr) {
    // Any non-null caption, even an empty one, yields a QGroupBox; the plugin block relies on this
    // when it casts the block back.
    QWidget* block = caption ? new QGroupBox(caption, page->parentWidget()) : new QWidget(page->parentWidget());
    if (name) block->setObjectName(name);
    page->addWidget(block);
    return block;
}

// Shows the text in a message box with the error icon; done uses it for failed saves and loads.
void report(const std::string& text) { rt::ui().message_box({.text = text, .icon = rt::MessageIcon::error}); }

}  // namespace

TConfigForm::TConfigForm(QWidget* parent)
    : TEasyForm(parent), page_control(new QTabWidget(this)), frame_buttons(new TButtonsFrame(this)) {
    setObjectName("TConfigForm");
    setWindowTitle("Configuration");
    page_control->setObjectName("page_control");
    // Pages are added in tab order, so "View", added last, is the last tab.
    add_general_page();
    add_directory_page();
    add_schemes_page();
    add_output_page();
    add_view_page();
    page_control->setCurrentIndex(page_control->count() - 1);  // "View"

    auto* layout = new QVBoxLayout(this);
    // No right or bottom margin: the button strip supplies its own right margin and reaches the
    // bottom edge.
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(page_control);
    layout->addWidget(frame_buttons);

    // bind_settings reads the field members built above, and fill needs the bindings, so this
    // order cannot change.
    bind_settings();
    fill();

    // These four take effect at once; the dialog then shows the settings again, so that what
    // depends on them follows.
    for (QCheckBox* box : {CBAddNumberToFileEnd, CBFilenameAsBarcode, CBRevers_export_as_separate,
                           CBGenerate_report_automatically}) {
        // The click stores only this box's binding; fill then shows every setting again, which
        // also updates the file-name fields through follow_filename_as_barcode.
        connect(box, &QCheckBox::clicked, this, ui::guarded([this, box] {
            for (const SettingBinding& b : _bindings)
                if (b.control == box) b.store();
            fill();
        }));
    }
    // The width is fixed at 800; the height comes from the size hint once all pages are built and
    // filled.
    setFixedSize(800, sizeHint().height());
}

void TConfigForm::browse_folder_into(QToolButton* button, QLineEdit* field, TextForm form) {
    // The browser starts at the field's text converted by expanded for the field's form; the
    // choice goes through stored_folder and then collapsed back into that form. A cancelled
    // browser leaves the field alone.
    connect(button, &QToolButton::clicked, this, ui::guarded([this, field, form] {
        if (const auto chosen = browse(this, "Select directory", false, expanded(form, field->text().toStdString())))
            field->setText(QString::fromStdString(collapsed(form, stored_folder(*chosen))));
    }));
}

void TConfigForm::browse_file_into(QToolButton* button, QLineEdit* field, TextGetter folder) {
    connect(button, &QToolButton::clicked, this, ui::guarded([this, field, folder] {
        // The start folder is read from the settings at click time, so a folder typed on the page
        // but not yet confirmed is not used.
        if (const auto chosen = browse(this, "Select file", true, (GetConfig().get()->*folder)()))
            field->setText(QFileInfo(*chosen).fileName());
    }));
}

void TConfigForm::add_general_page() {
    const QString line_hint = hint_text(line_tags_hint());
    QVBoxLayout* page = new_page(page_control, "TsGeneral", "General");
    QWidget* top = new_block(page);
    FieldRows rows(top);
    _EdDecimalSeparator = rows.edit("_EdDecimalSeparator", "Decimal separator");
    // Length 1 and the pattern "[.,]?" let the field hold ".", "," or nothing; the empty case is
    // what the binding treats as keeping the stored separator.
    _EdDecimalSeparator->setMaxLength(1);
    _EdDecimalSeparator->setFixedWidth(40);
    _EdDecimalSeparator->setValidator(new QRegularExpressionValidator(QRegularExpression("[.,]?"), this));
    _EdDecimalSeparator->setToolTip("\".\" or \",\"");
    _CbExportSelectesTo = new QComboBox(top);
    _CbExportSelectesTo->setObjectName("_CbExportSelectesTo");
    _CbExportSelectesTo->setMinimumWidth(120);
    rows.add("Export selected to extension", _CbExportSelectesTo, Qt::AlignLeft);
    _CBIdTool = new QComboBox(top);
    _CBIdTool->setObjectName("_CBIdTool");
    // The outline tool row stays hidden but is still bound below, so OK still writes back whatever
    // the combo reads.
    LaIdTool = rows.add("Outline tool ID", _CBIdTool);
    LaIdTool->setObjectName("LaIdTool");
    LaIdTool->hide();
    _CBIdTool->hide();
    _EdTableExportScheme = rows.edit("_EdTableExportScheme", "Table export scheme");
    _EdTableExportScheme->setToolTip(line_hint);
    // No range given: any 32-bit integer.
    _SeGapToleranceToSurface = rows.spin("_SeGapToleranceToSurface", "Gap tolerance from drilling to surface");
    CBAddNumberToFileEnd =
        rows.check("CBAddNumberToFileEnd", "If there is a file with that name, add the number to the end");
    CBRevers_export_as_separate = rows.check("CBRevers_export_as_separate", "Export revers as new file");

    FieldRows naming(new_block(page, "File name generation method"));
    CBFilenameAsBarcode =
        naming.check("CBFilenameAsBarcode", "ON - Filename as checksum / OFF - Filename from TAGS assembly");
    _EdFilenameAssemblyTAGS = naming.edit("_EdFilenameAssemblyTAGS", "TAGS assembly:");
    _EdFilenameAssemblyTAGS->setToolTip(line_hint);
    // Read right after edit, so it is the "TAGS assembly:" label, which follow_filename_as_barcode
    // hides together with its field.
    LaFilenameAssemblyTAGS = naming.last_label();
    LaFilenameAssemblyTAGS->setObjectName("LaFilenameAssemblyTAGS");

    FieldRows report_rows(new_block(page, "Automatic report"));
    CBGenerate_report_automatically =
        report_rows.check("CBGenerate_report_automatically", "Generate report automatically");
    _EdExportReportScheme = report_rows.edit("_EdExportReportScheme", "TAGS assembly:");
    _EdExportReportScheme->setToolTip(line_hint);
    page->addStretch();
}

void TConfigForm::add_directory_page() {
    QVBoxLayout* page = new_page(page_control, "TsProgramDirectory", "Program directory");
    FieldRows templates(new_block(page));
    _EdDir_templates = templates.edit("_EdDir_templates", "Directory templates", "SbDir_templates");
    // Folder fields on this page use the program_folder form, so a browsed folder is converted
    // into it.
    browse_folder_into(templates.last_button(), _EdDir_templates, TextForm::program_folder);

    FieldRows tool_rows(new_block(page, "Tools"));
    _EdDir_tools = tool_rows.edit("_EdDir_tools", "Directory tools", "SbDir_tools");
    browse_folder_into(tool_rows.last_button(), _EdDir_tools, TextForm::program_folder);
    _EdFile_tools = tool_rows.edit("_EdFile_tools", "File tools", "SbFile_tools");
    // The file browser opens in the stored tools folder; the parameter and plugin rows follow the
    // same pattern with their own folders.
    browse_file_into(tool_rows.last_button(), _EdFile_tools, &IConfigCNC::get_dir_tools);

    FieldRows parameter_rows(new_block(page, "Parameters"));
    _EdDir_parameters = parameter_rows.edit("_EdDir_parameters", "Directory parameters", "SbDir_parameters");
    browse_folder_into(parameter_rows.last_button(), _EdDir_parameters, TextForm::program_folder);
    _EdFile_parameters = parameter_rows.edit("_EdFile_parameters", "File parameters", "SbFile_parameters");
    browse_file_into(parameter_rows.last_button(), _EdFile_parameters, &IConfigCNC::get_dir_parameters);

    // The caption is empty but not null, so new_block made a QGroupBox and the cast holds.
    GbPluginReportExportParameters = static_cast<QGroupBox*>(new_block(page, "", "GbPluginReportExportParameters"));
    FieldRows plugin_rows(GbPluginReportExportParameters);
    _EdDir_export_report =
        plugin_rows.edit("_EdDir_export_report", "Directory to Plugin parameters", "SbDir_export_report");
    browse_folder_into(plugin_rows.last_button(), _EdDir_export_report, TextForm::plugins_folder);
    _EdFile_export_report = plugin_rows.edit("_EdFile_export_report", "File parameters", "SbFile_export_report");
    browse_file_into(plugin_rows.last_button(), _EdFile_export_report, &IConfigCNC::get_dir_export_report);
    // The block is hidden, yet its two fields stay bound and are written on OK.
    GbPluginReportExportParameters->hide();
    page->addStretch();
}

void TConfigForm::add_schemes_page() {
    QVBoxLayout* page = new_page(page_control, "TsSchemesExport", "Schemes export");
    FieldRows folder(new_block(page));
    _EdDir_export_schemes = folder.edit("_EdDir_export_schemes", "Directory export schemes", "SbDir_export_schemes");
    browse_folder_into(folder.last_button(), _EdDir_export_schemes, TextForm::program_folder);

    FieldRows rows(new_block(page, "Export schemes"));
    // Each row's member, object names and caption come from its format: "DXF" gives
    // "_EdSchemeDXF", "SbSchemeDXF" and "Scheme DXF".
    const struct {
        QLineEdit** field;
        const char* format;
    } schemes[] = {{&_EdSchemeDXF, "DXF"}, {&_EdSchemeTCN, "TCN"}, {&_EdSchemeXCS, "XCS"},
                   {&_EdSchemeHOP, "HOP"}, {&_EdSchemeMPR, "MPR"}, {&_EdSchemeBPP, "BPP"},
                   {&_EdSchemeTLF, "TLF"}, {&_EdSchemeFMC, "FMC"}, {&_EdSchemeF4G, "F4G"}};
    for (const auto& s : schemes) {
        const QByteArray name = QByteArray("_EdScheme") + s.format;
        const QByteArray button = QByteArray("SbScheme") + s.format;
        const QByteArray caption = QByteArray("Scheme ") + s.format;
        *s.field = rows.edit(name.constData(), caption.constData(), button.constData());
        // Every scheme file browser opens in the stored export-schemes folder.
        browse_file_into(rows.last_button(), *s.field, &IConfigCNC::get_dir_ExportSchemes);
    }
    page->addStretch();
}

void TConfigForm::add_output_page() {
    const QString path_hint = hint_text(path_tags_hint());
    QVBoxLayout* page = new_page(page_control, "TsOutputPaths", "Output paths");
    FieldRows programs(new_block(page, "Exports CNC programs folders"));
    _EdExportMainDirectory =
        programs.edit("_EdExportMainDirectory", "Export - main directory", "SbExportMainDirectory");
    // The main directories keep the as_stored form when browsed, unlike the folders on the
    // "Program directory" page.
    browse_folder_into(programs.last_button(), _EdExportMainDirectory, TextForm::as_stored);
    _EdComplementExportDirectory = programs.edit("_EdComplementExportDirectory", "Complement");
    _EdComplementExportDirectory->setToolTip(path_hint);

    FieldRows report(new_block(page, "Export report plugin folder"));
    _EdExportReportMainDirectory = report.edit("_EdExportReportMainDirectory", "Export report - main directory",
                                               "SbExportReportMainDirectory");
    browse_folder_into(report.last_button(), _EdExportReportMainDirectory, TextForm::as_stored);
    _EdComplementExportReportDirectory = report.edit("_EdComplementExportReportDirectory", "Complement");
    _EdComplementExportReportDirectory->setToolTip(path_hint);
    page->addStretch();
}

void TConfigForm::add_view_page() {
    QVBoxLayout* page = new_page(page_control, "TsView", "View");
    FieldRows rows(new_block(page));
    CbAuto_regenerate = rows.check("CbAuto_regenerate", "Auto regenerate");
    CbShowNumberingInTRVK = rows.check("CbShowNumberingInTRVK", "Show numbering in TARVIK");
    _SEDimensioningFontSize = rows.spin("_SEDimensioningFontSize", "Font size");
    // The only spin box with a range: 100 to 6000.
    _SEExport_picture_high = rows.spin("_SEExport_picture_high", "Export picture high", 100, 6000);
    _SEGapVeneersTRVK = rows.spin("_SEGapVeneersTRVK", "Gap veneers in TARVIK");
    _SEGapVeneersEditor = rows.spin("_SEGapVeneersEditor", "Gap veneers in editor CNC");
    page->addStretch();
}

void TConfigForm::bind_settings() {
    // Each lambda holds its own copy of c, so the bindings do not depend on this local.
    const ComPtr<IConfigCNC> c = GetConfig();
    using C = IConfigCNC;
    QLineEdit* separator = _EdDecimalSeparator;
    // Each binding lists the control, then how to read and write the setting, then how to show a
    // value in the control and how to read it back from the control.
    _bindings.push_back({separator,
                         [c] {
                             // A stored separator of 0 shows as an empty field.
                             const char32_t s = c->get_decimal_separator();
                             return QVariant(s == 0 ? QString() : QString::fromUcs4(&s, 1));
                         },
                         [c](const QVariant& v) {
                             const std::u32string s = v.toString().toStdU32String();
                             // Only the first character is stored; an empty value leaves the
                             // setting as it was.
                             if (!s.empty()) c->set_decimal_separator(s.front());
                         },
                         [separator](const QVariant& v) { separator->setText(v.toString()); },
                         // An emptied field keeps the separator: there is always one.
                         [separator] { return separator->text().isEmpty() ? QVariant() : QVariant(separator->text().left(1)); }});
    QComboBox* keys = _CbExportSelectesTo;
    _bindings.push_back({keys, [c] { return QVariant(QString::fromStdString(c->get_export_all_to_ext())); },
                         [c](const QVariant& v) { c->set_export_all_to_ext(v.toString().toStdString()); },
                         [keys](const QVariant& v) {
                             // MatchFixedString matches without letter case, so a stored "mpr"
                             // finds the item "MPR" that fill added; a key with no item gives -1
                             // and no selection.
                             keys->setCurrentIndex(keys->findText(v.toString(), Qt::MatchFixedString));
                         },
                         [keys, c] {
                             // With no item selected the reader gives an empty string, which is a
                             // value to store, not the empty QVariant that keeps the setting.
                             if (keys->currentIndex() < 0) return QVariant(QString());
                             // The stored key in another letter case names the same exporter.
                             const QString stored = QString::fromStdString(c->get_export_all_to_ext());
                             // Example: stored "dxf" with "DXF" shown is written back as "dxf";
                             // choosing "MPR" instead writes "mpr".
                             if (stored.compare(keys->currentText(), Qt::CaseInsensitive) == 0) return QVariant(stored);
                             return QVariant(keys->currentText().toLower());
                         }});
    QComboBox* outline_tool = _CBIdTool;
    _bindings.push_back({outline_tool, [c] { return QVariant(c->get_outline_Tool_Indx()); },
                         [c](const QVariant& v) { c->set_outline_Tool_Indx(v.toInt()); },
                         [outline_tool](const QVariant& v) { fill_tool_combo(outline_tool, tools(), ttMilling, v.toInt()); },
                         // Without a tool chosen the stored one stays.
                         [outline_tool] {
                             return outline_tool->currentIndex() < 0 ? QVariant() : outline_tool->currentData();
                         }});
    // The helpers capture by reference but are used only inside this function; text defaults to
    // the as_stored form.
    const auto text = [&](QLineEdit* e, TextGetter g, TextSetter s, TextForm f = TextForm::as_stored) {
        _bindings.push_back(text_binding(e, c, g, s, f));
    };
    const auto integer = [&](QSpinBox* e, int32_t (C::*g)(), void (C::*s)(int32_t)) {
        _bindings.push_back(integer_binding(e, c, g, s));
    };
    const auto check = [&](QCheckBox* e, bool (C::*g)(), void (C::*s)(bool)) {
        _bindings.push_back(check_binding(e, c, g, s));
    };
    // Pushed in the order OK writes them, after the three bindings above.
    text(_EdTableExportScheme, &C::get_table_export_informations_scheme, &C::set_table_export_informations_scheme);
    text(_EdExportReportScheme, &C::get_export_report_scheme, &C::set_export_report_scheme);
    check(CBFilenameAsBarcode, &C::get_filename_as_barcode, &C::set_filename_as_barcode);
    text(_EdFilenameAssemblyTAGS, &C::get_filename_assemblyTAGS, &C::set_filename_assemblyTAGS);
    check(CBAddNumberToFileEnd, &C::get_add_number_to_file_end, &C::set_add_number_to_file_end);
    integer(_SeGapToleranceToSurface, &C::get_gap_tolerance_to_surface, &C::set_gap_tolerance_to_surface);
    check(CBRevers_export_as_separate, &C::get_reverse_export_as_separate, &C::set_reverse_export_as_separate);
    check(CBGenerate_report_automatically, &C::get_generate_report_automatically,
          &C::set_generate_report_automatically);
    text(_EdDir_templates, &C::get_dir_templates, &C::set_dir_templates, TextForm::program_folder);
    text(_EdDir_tools, &C::get_dir_tools, &C::set_dir_tools, TextForm::program_folder);
    text(_EdFile_tools, &C::get_file_tools, &C::set_file_tools);
    text(_EdDir_parameters, &C::get_dir_parameters, &C::set_dir_parameters, TextForm::program_folder);
    text(_EdFile_parameters, &C::get_file_parameters, &C::set_file_parameters);
    text(_EdDir_export_report, &C::get_dir_export_report, &C::set_dir_export_report, TextForm::plugins_folder);
    text(_EdFile_export_report, &C::get_file_export_report, &C::set_file_export_report);
    text(_EdDir_export_schemes, &C::get_dir_ExportSchemes, &C::set_dir_ExportSchemes, TextForm::program_folder);
    text(_EdSchemeDXF, &C::get_file_dxf_scheme, &C::set_file_dxf_scheme);
    text(_EdSchemeTCN, &C::get_file_tcn_scheme, &C::set_file_tcn_scheme);
    text(_EdSchemeXCS, &C::get_file_xcs_scheme, &C::set_file_xcs_scheme);
    text(_EdSchemeHOP, &C::get_file_hop_scheme, &C::set_file_hop_scheme);
    text(_EdSchemeMPR, &C::get_file_mpr_scheme, &C::set_file_mpr_scheme);
    text(_EdSchemeBPP, &C::get_file_bpp_scheme, &C::set_file_bpp_scheme);
    text(_EdSchemeTLF, &C::get_file_tlf_scheme, &C::set_file_tlf_scheme);
    text(_EdSchemeFMC, &C::get_file_fmc_scheme, &C::set_file_fmc_scheme);
    text(_EdSchemeF4G, &C::get_file_f4g_scheme, &C::set_file_f4g_scheme);
    text(_EdExportMainDirectory, &C::get_export_main_directory, &C::set_export_main_directory);
    text(_EdComplementExportDirectory, &C::get_complement_export_directory, &C::set_complement_export_directory);
    text(_EdExportReportMainDirectory, &C::get_export_report_main_directory, &C::set_export_report_main_directory);
    text(_EdComplementExportReportDirectory, &C::get_complement_export_report_directory,
         &C::set_complement_export_report_directory);
    check(CbAuto_regenerate, &C::get_auto_regenerate, &C::set_auto_regenerate);
    check(CbShowNumberingInTRVK, &C::get_show_numbering_in_TRVK, &C::set_show_numbering_in_TRVK);
    integer(_SEDimensioningFontSize, &C::get_dimensioning_font_size, &C::set_dimensioning_font_size);
    integer(_SEExport_picture_high, &C::get_export_picture_high, &C::set_export_picture_high);
    integer(_SEGapVeneersTRVK, &C::get_gap_veneers_trvk, &C::set_gap_veneers_trvk);
    integer(_SEGapVeneersEditor, &C::get_gap_veneers_editor, &C::set_gap_veneers_editor);
}

void TConfigForm::fill() {
    QStringList keys;
    const ComPtr<TExporterRegistry> registry = ExporterRegistry();
    // Keys are upper-cased, sorted and the combo rebuilt on every fill, before the bindings show
    // values, so the export key binding finds its item.
    for (int i = 0; i < registry->count(); ++i) keys << QString::fromStdString(registry->get_key(i)).toUpper();
    keys.sort();
    _CbExportSelectesTo->clear();
    _CbExportSelectesTo->addItems(keys);
    // Each field shows the setting as it is now, replacing whatever the field held.
    for (const SettingBinding& b : _bindings) b.show(b.setting());
    // Runs last because it reads the check box that the loop above has just set.
    follow_filename_as_barcode();
}

void TConfigForm::follow_filename_as_barcode() {
    // Unchecked means file names come from the TAGS assembly, so only then is its field shown.
    const bool from_tags = !CBFilenameAsBarcode->isChecked();
    LaFilenameAssemblyTAGS->setVisible(from_tags);
    _EdFilenameAssemblyTAGS->setVisible(from_tags);
}

void TConfigForm::done(int result) {
    // On OK every field is written in binding order before saving is considered.
    if (result == rt::mr_ok) {
        for (const SettingBinding& b : _bindings) b.store();
        const ComPtr<IConfigCNC> config = GetConfig();
        // Nothing is saved or reloaded when no write changed a setting.
        if (config->get_was_edited()) {
            try {
                config->save_config();
            } catch (const std::exception& e) {
                report(std::string("The settings were not saved: ") + e.what());
                // Returning before TEasyForm::done keeps the dialog open with the user's values.
                return;
            }
            // Their folders or file names may have changed.
            try {
                // A failed reload is reported, but the saved settings stay and the dialog still
                // closes.
                global_parameters().load();
                tools().load();
            } catch (const std::exception& e) {
                report(e.what());
            }
        }
    } else {
        // What the file holds: also drops what the check boxes wrote, and what was changed
        // elsewhere and not saved.
        try {
            // Any result other than OK reads the file back; a failed read is reported and the
            // dialog closes anyway.
            GetConfig()->load_config();
        } catch (const std::exception& e) {
            report(e.what());
        }
    }
    // Reached on every path except a failed save.
    TEasyForm::done(result);
}

bool execute_config_dialog() {
    // The form lives on the stack; the owner from ui::dialog_owner is only its parent.
    TConfigForm form(ui::dialog_owner());
    // exec returns the result given to done, so true means done took the OK path.
    return rt::ui().show_modal("TConfigForm", [&form] { return form.exec(); }) == rt::mr_ok;
}
