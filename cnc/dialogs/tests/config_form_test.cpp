// The settings dialog, driven as a person drives it, against the example settings.
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "base/event_registry.h"
#include "cnc/config/program_folders.h"
#include "cnc/dialogs/config_form.h"
#include "cnc/formats/format_exporters.h"
#include "dialogs_fixture.h"
#include "platform/runtime/text_encoding.h"

namespace dialogs_test {
namespace {

// Registers the format exporters for each test and unregisters them before the base fixture tears
// down.
class SettingsDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        register_format_exporters();
    }
    void TearDown() override {
        unregister_format_exporters();
        DialogTest::TearDown();
    }

    // The CNC plug-in folder under the test home. setup_cnc.ini there is the settings file the
    // dialog saves.
    std::filesystem::path cnc_folder() const { return home / "Plugins/CNC"; }
    std::string settings_file() const { return rt::read_file_bytes(cnc_folder() / "setup_cnc.ini"); }

    // drive runs once the dialog shows. The result is execute_config_dialog's: true after OK and
    // false after any way of cancelling in these tests.
    bool run(const std::function<void(TConfigForm*)>& drive) {
        when_shown([drive](QWidget* window) { drive(static_cast<TConfigForm*>(window)); });
        return execute_config_dialog();
    }

    // Gives the control the input as a person would: the page it is on is opened, a check box
    // is clicked, a field's text is replaced by typing. Controls the dialog keeps hidden are set
    // directly.
    static void enter(TConfigForm* form, const char* name, const QString& input) {
        auto* control = form->findChild<QWidget*>(name);
        ASSERT_TRUE(control) << name;
        // Opens the page that holds the control, so the control can be seen and focused.
        for (int i = 0; i < form->page_control->count(); ++i)
            if (form->page_control->widget(i)->isAncestorOf(control)) form->page_control->setCurrentIndex(i);
        if (auto* box = qobject_cast<QCheckBox*>(control)) return click(box);
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // The match ignores case, so the input "TCN" selects an item starting with "tcn" as
            // well.
            const int item = combo->findText(input, Qt::MatchStartsWith);
            ASSERT_GE(item, 0) << name;
            combo->setCurrentIndex(item);
            return;
        }
        // Only line edits are hidden here, so the cast holds. Their text is set without typing.
        if (!control->isVisibleTo(form)) return static_cast<QLineEdit*>(control)->setText(input);
        control->setFocus(Qt::OtherFocusReason);
        // Ctrl+A selects all the text, so the typed input replaces it instead of adding to it.
        // This works for spin boxes too.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, input);
    }

    // On the box itself: a check box stretches far beyond its caption.
    static void click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static ComPtr<IConfigCNC> config() { return GetConfig(); }
    // Builds the program CNC folder followed by the given tail, which is what a "%program_CNC%"
    // folder expands to.
    static std::string folder(const std::string& below) { return program_CNC_folder() + below; }
};

// Check box values become "on" or "off", so a failure prints readable text.
std::string flag(bool value) { return value ? "on" : "off"; }

TEST_F(SettingsDialog, EverySettingRoundTripsThroughTheSettingsFile) {
    // The tables' new files, which OK loads.
    std::filesystem::create_directories(cnc_folder() / "Tables");
    // OK loads the tables named in the settings. Writing these files lets the test see the new
    // parameter Q and the single tool 401 after OK.
    rt::write_file_bytes(cnc_folder() / "Tables/Params2.txt", "Q\t7\tfrom the new file\t0\r\n");
    rt::write_file_bytes(cnc_folder() / "Tables/Tools2.txt", "1\t401\tMilling\t6\tMill 6\t\t\t\t\r\n");
    using C = IConfigCNC;
    // Each helper turns a getter into a reader of the current settings as a string, so every row
    // compares text.
    const auto text = [](std::string (C::*get)()) { return [get] { return (config().get()->*get)(); }; };
    const auto number = [](int32_t (C::*get)()) { return [get] { return std::to_string((config().get()->*get)()); }; };
    const auto check = [](bool (C::*get)()) { return [get] { return flag((config().get()->*get)()); }; };
    // The expected value is what the getter returns, which can differ from the input: "TCN" is
    // stored as "tcn", and the folders come back expanded from their placeholders. The check boxes
    // come first, because a click on one refills every field and would erase anything typed before
    // it.
    const struct {
        const char* control;
        QString input;
        std::function<std::string()> read_back;
        std::string expected;
    } settings[] = {
        // First: a click on one of these shows every field from the settings again.
        {"CBFilenameAsBarcode", "", check(&C::get_filename_as_barcode), "on"},
        {"CBAddNumberToFileEnd", "", check(&C::get_add_number_to_file_end), "on"},
        {"CBRevers_export_as_separate", "", check(&C::get_reverse_export_as_separate), "off"},
        {"CBGenerate_report_automatically", "", check(&C::get_generate_report_automatically), "off"},
        {"_EdDecimalSeparator", ",", [] { return std::string(1, static_cast<char>(config()->get_decimal_separator())); }, ","},
        {"_CbExportSelectesTo", "TCN", text(&C::get_export_all_to_ext), "tcn"},
        {"_CBIdTool", "302", number(&C::get_outline_Tool_Indx), "8"},
        {"_EdTableExportScheme", "[TRVKPart.Name][TAB][TRVKPart.Width]", text(&C::get_table_export_informations_scheme),
         "[TRVKPart.Name][TAB][TRVKPart.Width]"},
        {"_EdExportReportScheme", "[TRVKPart.Name][SEMI]2", text(&C::get_export_report_scheme), "[TRVKPart.Name][SEMI]2"},
        // Hidden once its box is ticked; OK still writes it.
        {"_EdFilenameAssemblyTAGS", "[TRVKPart.Name]_[TRVKPart.Uid_8]", text(&C::get_filename_assemblyTAGS),
         "[TRVKPart.Name]_[TRVKPart.Uid_8]"},
        {"_SeGapToleranceToSurface", "25", number(&C::get_gap_tolerance_to_surface), "25"},
        {"_EdDir_templates", "%program_CNC%\\Library\\", text(&C::get_dir_templates), folder("Library\\")},
        {"_EdDir_tools", "%Program_cnc%\\Tables\\", text(&C::get_dir_tools), folder("Tables\\")},
        {"_EdFile_tools", "Tools2.txt", text(&C::get_file_tools), "Tools2.txt"},
        {"_EdDir_parameters", "%program_CNC%\\Tables\\", text(&C::get_dir_parameters), folder("Tables\\")},
        {"_EdFile_parameters", "Params2.txt", text(&C::get_file_parameters), "Params2.txt"},
        {"_EdDir_export_report", "%plugins%\\report\\", text(&C::get_dir_export_report), plugins_folder() + "report\\"},
        {"_EdFile_export_report", "REPORT2.exporter", text(&C::get_file_export_report), "REPORT2.exporter"},
        {"_EdDir_export_schemes", "%program_CNC%\\Schemes\\", text(&C::get_dir_ExportSchemes), folder("Schemes\\")},
        {"_EdSchemeDXF", "dxf2", text(&C::get_file_dxf_scheme), "dxf2"},
        {"_EdSchemeTCN", "tcn2", text(&C::get_file_tcn_scheme), "tcn2"},
        {"_EdSchemeXCS", "xcs2", text(&C::get_file_xcs_scheme), "xcs2"},
        {"_EdSchemeHOP", "hop2", text(&C::get_file_hop_scheme), "hop2"},
        {"_EdSchemeMPR", "mpr2", text(&C::get_file_mpr_scheme), "mpr2"},
        {"_EdSchemeBPP", "bpp2", text(&C::get_file_bpp_scheme), "bpp2"},
        {"_EdSchemeTLF", "tlf2", text(&C::get_file_tlf_scheme), "tlf2"},
        {"_EdSchemeFMC", "fmc2", text(&C::get_file_fmc_scheme), "fmc2"},
        {"_EdSchemeF4G", "f4g2", text(&C::get_file_f4g_scheme), "f4g2"},
        {"_EdExportMainDirectory", "D:\\out\\", text(&C::get_export_main_directory), "D:\\out\\"},
        {"_EdComplementExportDirectory", "\\[TRVKProject.Tag]\\", text(&C::get_complement_export_directory),
         "\\[TRVKProject.Tag]\\"},
        {"_EdExportReportMainDirectory", "D:\\reports\\", text(&C::get_export_report_main_directory), "D:\\reports\\"},
        {"_EdComplementExportReportDirectory", "\\report.csv", text(&C::get_complement_export_report_directory),
         "\\report.csv"},
        {"CbAuto_regenerate", "", check(&C::get_auto_regenerate), "off"},
        {"CbShowNumberingInTRVK", "", check(&C::get_show_numbering_in_TRVK), "off"},
        {"_SEDimensioningFontSize", "60", number(&C::get_dimensioning_font_size), "60"},
        {"_SEExport_picture_high", "1500", number(&C::get_export_picture_high), "1500"},
        {"_SEGapVeneersTRVK", "3", number(&C::get_gap_veneers_trvk), "3"},
        {"_SEGapVeneersEditor", "12", number(&C::get_gap_veneers_editor), "12"},
    };
    // Each expected value must differ from the starting one. Otherwise a row could pass without
    // the dialog writing anything.
    for (const auto& s : settings) EXPECT_NE(s.read_back(), s.expected) << s.control << " already holds the value";

    const bool confirmed = run([&](TConfigForm* form) {
        // The dialog opens on the page named TsView.
        EXPECT_EQ(form->page_control->currentWidget()->objectName(), "TsView");
        for (const auto& s : settings) enter(form, s.control, s.input);
        // Ctrl+Return in a field confirms like OK.
        press_at(form->_SEGapVeneersEditor, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(confirmed);
    // After OK saves, nothing is left marked as edited.
    EXPECT_FALSE(config()->get_was_edited());
    EXPECT_EQ(global_parameters().parameter(global_parameters().count() - 1)->get_id(), "Q");
    ASSERT_EQ(tools().ArrLoaded().size(), 1u);
    EXPECT_EQ(tools().ArrLoaded()[0].tool_idt, "401");

    const std::string file = settings_file();
    // The file keeps the placeholders, not the expanded folders, and ends its lines with CRLF.
    EXPECT_THAT(file, ::testing::HasSubstr("dir_templates=%program_CNC%\\Library\\\r\n"));
    EXPECT_THAT(file, ::testing::HasSubstr("dir_export_report=%plugins%\\report\\\r\n"));
    // Dropping the settings and loading them from the file shows that every value was written to
    // disk, not only held in memory.
    release_config();
    config()->load_config();
    for (const auto& s : settings) EXPECT_EQ(s.read_back(), s.expected) << s.control;
}

// A click on one of the four check boxes writes its setting at once and shows the settings
// again: what depends on it follows, and what was typed and not confirmed goes back.
TEST_F(SettingsDialog, ACheckBoxTakesEffectAtOnceAndShowsTheSettingsAgain) {
    const std::string stored_scheme = config()->get_table_export_informations_scheme();
    const int32_t stored_gap = config()->get_gap_veneers_editor();
    const bool confirmed = run([&](TConfigForm* form) {
        enter(form, "_EdTableExportScheme", "[TRVKPart.Name]");
        enter(form, "_SEGapVeneersEditor", "7");
        // The click writes the barcode setting at once and refills the fields, which throws away
        // the scheme and the gap typed before it.
        enter(form, "CBFilenameAsBarcode", "");
        EXPECT_TRUE(config()->get_filename_as_barcode());
        // With the barcode box on, the assembly tags field and its label are hidden.
        EXPECT_FALSE(form->_EdFilenameAssemblyTAGS->isVisibleTo(form));
        EXPECT_FALSE(form->LaFilenameAssemblyTAGS->isVisibleTo(form));
        EXPECT_EQ(form->_EdTableExportScheme->text().toStdString(), stored_scheme);
        EXPECT_EQ(form->_SEGapVeneersEditor->value(), stored_gap);

        // A second click turns the box off again, so the saved file ends with it off.
        enter(form, "CBFilenameAsBarcode", "");
        EXPECT_TRUE(form->_EdFilenameAssemblyTAGS->isVisibleTo(form));
        enter(form, "_EdTableExportScheme", "[TRVKPart.Name]");
        // This box starts on, so the click stores off and again resets the typed scheme.
        enter(form, "CBGenerate_report_automatically", "");
        EXPECT_FALSE(config()->get_generate_report_automatically());
        EXPECT_EQ(form->_EdTableExportScheme->text().toStdString(), stored_scheme);
        enter(form, "_EdTableExportScheme", "[TRVKPart.Name]");
        // Only the scheme typed after the last click reaches OK. The gap typed before the first
        // click was already undone.
        click(child<QPushButton>(form, "button_ok"));
    });
    EXPECT_TRUE(confirmed);
    release_config();
    config()->load_config();
    EXPECT_EQ(config()->get_table_export_informations_scheme(), "[TRVKPart.Name]");
    EXPECT_EQ(config()->get_gap_veneers_editor(), stored_gap);
    EXPECT_FALSE(config()->get_filename_as_barcode());
    EXPECT_FALSE(config()->get_generate_report_automatically());
}

// Cancel loads the file again: what the check boxes wrote goes, and so does what the main window
// switched and did not save.
TEST_F(SettingsDialog, CancelLoadsTheSettingsFromTheFile) {
    const std::string before = settings_file();
    const std::vector<std::function<void(TConfigForm*)>> ways{
        [](TConfigForm* form) { click(child<QPushButton>(form, "button_cancel")); },
        [](TConfigForm* form) { press_at(form->_EdExportMainDirectory, Qt::Key_Escape); },
        [](TConfigForm* form) { form->close(); },
    };
    for (const auto& close : ways) {
        // This is set again each round, because every cancel loads the file, where it is on.
        config()->set_paint_axes(false);  // switched in the main window, not saved yet
        const bool confirmed = run([&](TConfigForm* form) {
            enter(form, "CBAddNumberToFileEnd", "");
            enter(form, "CBRevers_export_as_separate", "");
            enter(form, "_EdExportMainDirectory", "D:\\elsewhere\\");
            // The check box has already written into the settings in memory before the dialog
            // closes.
            EXPECT_TRUE(config()->get_add_number_to_file_end());
            close(form);
        });
        EXPECT_FALSE(confirmed);
        // After cancelling, the file is loaded again. The check box values go back, the typed
        // folder was never stored, and the file stays byte for byte the same.
        EXPECT_FALSE(config()->get_add_number_to_file_end());
        EXPECT_TRUE(config()->get_reverse_export_as_separate());
        EXPECT_EQ(config()->get_export_main_directory(), "export\\");
        EXPECT_TRUE(config()->get_paint_axes());
        EXPECT_FALSE(config()->get_was_edited());
    }
    EXPECT_EQ(settings_file(), before);
}

// A window that follows the settings fails while it redraws.
class FailingListener : public CInterfacedObject, public virtual IConfigCNC_events {
public:
    // Throws on every settings change the listener is told about.
    void config_changed(const ComPtr<IConfigCNC>&) override { throw std::runtime_error("The view cannot be drawn."); }

protected:
    // Answers queries for the events interface, so ConnectEventTarget can reach config_changed.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IConfigCNC_events>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// An error inside a handler ends that handler only: it is told, and the dialog goes on.
TEST_F(SettingsDialog, AnErrorInAHandlerIsToldAndTheDialogStaysUsable) {
    const ComPtr<FailingListener> listener = make_object<FailingListener>();
    // Once connected, every change made by a check box click or by OK reaches the throwing
    // listener.
    ConnectEventTarget(config().get(), listener.get(), "config -> test");
    const bool confirmed = run([&](TConfigForm* form) {
        enter(form, "CBAddNumberToFileEnd", "");
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(config()->get_add_number_to_file_end());
        enter(form, "_SEGapVeneersEditor", "4");
        // The first OK saves, and the listener's error keeps the dialog open.
        click(child<QPushButton>(form, "button_ok"));  // storing tells the listener again
        EXPECT_TRUE(form->isVisible());
        DisconnectEventTarget(config().get(), listener.get());
        // After disconnecting, the second OK closes the dialog. That leaves exactly two messages:
        // one from the check box click and one from the first OK.
        click(child<QPushButton>(form, "button_ok"));
    });
    EXPECT_TRUE(confirmed);
    EXPECT_THAT(ui->messages(), ::testing::Each(::testing::Eq("The view cannot be drawn.")));
    EXPECT_EQ(ui->messages().size(), 2u);
    release_config();
    config()->load_config();
    EXPECT_EQ(config()->get_gap_veneers_editor(), 4);
    EXPECT_TRUE(config()->get_add_number_to_file_end());
}

TEST_F(SettingsDialog, OkWithoutAChangeWritesNothingAndKeepsTheTables) {
    const std::filesystem::path file = cnc_folder() / "setup_cnc.ini";
    // The file's time is set a day back, so any write by OK would show up as a newer time.
    const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(file, long_ago);
    global_parameters().add("Unsaved", "1", "", false);
    EXPECT_TRUE(run([](TConfigForm* form) { click(child<QPushButton>(form, "button_ok")); }));
    EXPECT_EQ(std::filesystem::last_write_time(file), long_ago);
    // The parameter added without saving is still last, so an unchanged OK did not load the tables
    // again.
    EXPECT_EQ(global_parameters().parameter(global_parameters().count() - 1)->get_id(), "Unsaved");
}

TEST_F(SettingsDialog, ASaveThatFailsIsToldAndTheDialogStaysOpen) {
    const std::filesystem::path file = cnc_folder() / "setup_cnc.ini";
    const bool confirmed = run([&](TConfigForm* form) {
        enter(form, "_SEGapVeneersEditor", "9");
        const std::string kept = rt::read_file_bytes(file);
        std::filesystem::remove(file);
        // A folder with the file's name makes the save fail. One message is shown and the dialog
        // stays open until the file is back and OK is pressed again.
        std::filesystem::create_directory(file);  // in the way of the file
        click(child<QPushButton>(form, "button_ok"));
        EXPECT_TRUE(form->isVisible());
        std::filesystem::remove(file);
        rt::write_file_bytes(file, kept);
        click(child<QPushButton>(form, "button_ok"));
    });
    EXPECT_TRUE(confirmed);
    ASSERT_EQ(ui->messages().size(), 1u);
    EXPECT_THAT(ui->messages()[0], ::testing::StartsWith("The settings were not saved: "));
    EXPECT_THAT(rt::read_file_bytes(file), ::testing::HasSubstr("gap_veneers_editor=9\r\n"));
}

// Typing ";" or a space over "." leaves "." in place, so only a point or a comma is taken. The
// field emptied with Backspace stores nothing on OK, and the stored "." stays.
TEST_F(SettingsDialog, TheSeparatorTakesAPointOrACommaAndAnEmptiedOneKeepsTheStored) {
    EXPECT_TRUE(run([](TConfigForm* form) {
        QLineEdit* separator = form->_EdDecimalSeparator;
        enter(form, "_EdDecimalSeparator", ";");
        EXPECT_EQ(separator->text(), ".");
        enter(form, "_EdDecimalSeparator", " ");
        EXPECT_EQ(separator->text(), ".");
        QTest::keyClick(separator, Qt::Key_Backspace);
        EXPECT_EQ(separator->text(), "");
        click(child<QPushButton>(form, "button_ok"));
    }));
    EXPECT_EQ(config()->get_decimal_separator(), U'.');
    EXPECT_FALSE(config()->get_was_edited());
}

// Only the picture height has a range; a stored value it cannot show stays as stored until the
// user changes the field.
TEST_F(SettingsDialog, IntegerFieldsTakeAnyIntegerAndOkKeepsWhatTheUserDidNotTouch) {
    // The picture heights 50000 and 50 lie outside the range 100 to 6000 that typing keeps to. A
    // first OK without touching anything leaves the file byte for byte and keeps the height. A
    // second run changes only the gap, and every other value stays as stored.
    const struct {
        int32_t picture_high;
        int32_t typed_gap;
        int32_t gap_after;
    } cases[] = {{50000, 12, 12}, {50, -7, -7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture_high);
        config()->set_dimensioning_font_size(5000);
        config()->set_export_picture_high(c.picture_high);
        config()->set_gap_tolerance_to_surface(-1);
        config()->set_gap_veneers_trvk(-5);
        config()->set_gap_veneers_editor(0);
        config()->save_config();
        config()->load_config();
        const std::string before = settings_file();
        EXPECT_TRUE(run([](TConfigForm* form) { click(child<QPushButton>(form, "button_ok")); }));
        EXPECT_EQ(settings_file(), before);
        EXPECT_EQ(config()->get_export_picture_high(), c.picture_high);

        EXPECT_TRUE(run([&c](TConfigForm* form) {
            // Fields without a range show the stored 5000 and -5 as they are.
            EXPECT_EQ(form->_SEDimensioningFontSize->value(), 5000);
            EXPECT_EQ(form->_SEGapVeneersTRVK->value(), -5);
            enter(form, "_SEGapVeneersEditor", QString::number(c.typed_gap));
            click(child<QPushButton>(form, "button_ok"));
        }));
        EXPECT_EQ(config()->get_gap_veneers_editor(), c.gap_after);
        EXPECT_EQ(config()->get_dimensioning_font_size(), 5000);
        EXPECT_EQ(config()->get_gap_tolerance_to_surface(), -1);
        EXPECT_EQ(config()->get_gap_veneers_trvk(), -5);
        EXPECT_EQ(config()->get_export_picture_high(), c.picture_high);
    }
    // Typed, the height keeps to its range.
    EXPECT_TRUE(run([](TConfigForm* form) {
        // A typed 99999 ends inside the range 100 to 6000.
        enter(form, "_SEExport_picture_high", "99999");
        click(child<QPushButton>(form, "button_ok"));
    }));
    EXPECT_LE(config()->get_export_picture_high(), 6000);
    EXPECT_GE(config()->get_export_picture_high(), 100);
}

// Answers the next file browser that opens.
void answer_browser(std::function<void(QFileDialog*)> act, int tries = 0) {
    // Checks every 10 ms for a modal file browser, up to 301 times, about three seconds. The
    // browser opens inside the click, which blocks the test until the browser closes.
    QTimer::singleShot(10, [act = std::move(act), tries]() mutable {
        if (auto* browser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) return act(browser);
        if (tries < 300)
            answer_browser(std::move(act), tries + 1);
        else
            ADD_FAILURE() << "no file browser showed";
    });
}

// Chooses the path in the browser, which must have that title and start in that folder.
std::function<void(QFileDialog*)> choose(const std::filesystem::path& path, const char* title,
                                         const std::filesystem::path& start) {
    // Checks the title and the start folder. A folder browser is then moved into the folder, and a
    // file browser selects the file.
    return [=](QFileDialog* browser) {
        EXPECT_EQ(browser->windowTitle().toStdString(), title);
        EXPECT_EQ(browser->directory().absolutePath().toStdString(), start.lexically_normal().string());
        if (browser->fileMode() == QFileDialog::Directory)
            browser->setDirectory(QString::fromStdString(path.string()));
        else
            browser->selectFile(QString::fromStdString(path.string()));
        static_cast<QDialog*>(browser)->accept();  // as its "Choose" button does
    };
}

TEST_F(SettingsDialog, BrowseButtonsFillTheirFieldsFromTheFoldersOfTheSettings) {
    std::filesystem::create_directories(cnc_folder() / "Library");
    rt::write_file_bytes(cnc_folder() / "ExportSchemes/dxf_custom", "");
    const bool confirmed = run([&](TConfigForm* form) {
        form->page_control->setCurrentIndex(1);
        // The browser starts in the Templates folder taken from the settings. The chosen Library
        // folder comes back with its placeholder.
        answer_browser(choose(cnc_folder() / "Library", "Select directory", cnc_folder() / "Templates"));
        QTest::mouseClick(child<QToolButton>(form, "SbDir_templates"), Qt::LeftButton);
        EXPECT_EQ(form->_EdDir_templates->text().toStdString(), "%program_CNC%\\Library\\");

        // A file browser starts in the folder of the settings, not in the folder typed.
        enter(form, "_EdDir_export_schemes", "D:\\typed\\");
        answer_browser(choose(cnc_folder() / "ExportSchemes/dxf_custom", "Select file", cnc_folder() / "ExportSchemes"));
        QTest::mouseClick(child<QToolButton>(form, "SbSchemeDXF"), Qt::LeftButton);
        // Only the chosen file's name goes into the scheme field, without its folder.
        EXPECT_EQ(form->_EdSchemeDXF->text().toStdString(), "dxf_custom");

        // The browser is rejected, so the tools file field keeps Tools.txt.
        answer_browser([](QFileDialog* browser) { browser->reject(); });
        form->page_control->setCurrentIndex(1);
        QTest::mouseClick(child<QToolButton>(form, "SbFile_tools"), Qt::LeftButton);
        EXPECT_EQ(form->_EdFile_tools->text().toStdString(), "Tools.txt");
        // Cancel, so nothing chosen here is saved.
        click(child<QPushButton>(form, "button_cancel"));
    });
    EXPECT_FALSE(confirmed);
}

}  // namespace
}  // namespace dialogs_test
