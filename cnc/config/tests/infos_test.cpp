/*
 * Tests the message list TInfos and the export information around it. Records keep ids apart from
 * positions, so edits look records up by id while deletes and searches work by position. The
 * report and the installed listener both receive the formatted lines. The window and the save
 * dialog run through a headless UI that answers from pushed responses.
 */
#include <gtest/gtest.h>

#include "cnc/config/infos.h"
#include "cnc/config/message_form.h"
#include "cnc/model/program.h"
#include "host_folder_fixture.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/headless_ui.h"

namespace {

// A host panel: the message list only tells whether a record has one.
class HostPanel : public CInterfacedObject, public virtual IEntity {
public:
    // Each getter assigns through the comma operator and returns S_OK.
    HRESULT GetName(std::string& name) override { return name = "panel", S_OK; }
    HRESULT GetWidth(double& v) override { return v = 0, S_OK; }
    HRESULT GetHeight(double& v) override { return v = 0, S_OK; }
    HRESULT GetDepth(double& v) override { return v = 0, S_OK; }
    HRESULT GetProperties(ComPtr<IPropertyList>&) override { return E_NOTIMPL; }
    HRESULT GetBoundingBox(ComPtr<IBoundingBox>&) override { return E_NOTIMPL; }
    HRESULT GetParent(ComPtr<IEntity>&) override { return E_NOTIMPL; }
    HRESULT GetIdentity(ComPtr<IEntityIdentity>&) override { return E_NOTIMPL; }
    HRESULT GetChildren(ComPtr<IEntityList>&) override { return E_NOTIMPL; }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEntity>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// with_panel attaches a HostPanel, and a record with a panel is treated differently from a closing
// or general line.
TInfo line(const std::string& text, TInfoState state, bool with_panel, int pieces = 0) {
    TInfo info;
    info.i_tekst = text;
    info.i_state = state;
    if (with_panel) info.i_trvkentity = make_object<HostPanel>();
    info.i_pcs = pieces;
    return info;
}

// A new list numbers from 1 and a cleared one from 0. An unknown id gives position -1 and a record
// with id -1.
TEST(MessageList, IdsStartAtOneThenAtZeroAfterClear) {
    TInfos infos;
    EXPECT_EQ(infos.GetNrById(5), -1);
    EXPECT_EQ(infos.Add(line("a", isOK, false)).i_id, 1);
    EXPECT_EQ(infos.Add(line("b", isOK, false)).i_id, 2);
    infos.Clear();
    EXPECT_EQ(infos.AddLine("", "", nullptr, "c", isOK, nullptr, "", 1).i_id, 0);
    EXPECT_EQ(infos.GetRecById(7).i_id, -1);
}

TEST(MessageList, EditFindsTheRecordByIdNotByPosition) {
    TInfos infos;
    infos.Clear();
    for (const char* text : {"first", "second", "third"}) infos.Add(line(text, isOK, true, 1));
    // After Clear the ids are 0, 1 and 2; deleting position 0 leaves "second" at position 0 with
    // id 1 and "third" at position 1 with id 2.
    infos.Delete(0);  // positions and ids part here
    const int position = infos.ThatExists("third");
    ASSERT_EQ(position, 1);
    // The text search is case-sensitive.
    EXPECT_EQ(infos.ThatExists("THIRD"), -1);

    TInfo repeated = infos.Info(position);
    ++repeated.i_pcs;
    // Id 2 is at position 1, so the edit must not touch position 2, which does not exist, nor the
    // record with id 1.
    infos.Edit(repeated.i_id, repeated);
    EXPECT_EQ(infos.Info(1).i_pcs, 2);
    EXPECT_EQ(infos.Info(0).i_pcs, 1) << "the record whose id equals the position is untouched";
    EXPECT_EQ(infos.Info(1).i_id, 2);

    EXPECT_THROW(infos.Edit(0, repeated), EListError) << "id 0 was deleted";
    EXPECT_THROW(infos.Info(2), EListError);
    EXPECT_THROW(infos.Delete(-1), EListError);
}

// Without Clear the ids run from 1. The search gives the position of the first record whose text
// matches.
TEST(MessageList, TheFirstRecordOfATextIsFoundAlsoAfterEditsAndDeletes) {
    TInfos infos;
    for (const char* text : {"a", "b", "a", "c"}) infos.Add(line(text, isOK, true, 1));
    EXPECT_EQ(infos.ThatExists("a"), 0) << "the first of two records of one text";
    TInfo renamed = infos.Info(0);
    renamed.i_tekst = "z";
    infos.Edit(renamed.i_id, renamed);
    EXPECT_EQ(infos.ThatExists("a"), 2);
    EXPECT_EQ(infos.ThatExists("z"), 0);
    infos.Delete(1);
    EXPECT_EQ(infos.ThatExists("a"), 1) << "positions after a delete";
    EXPECT_EQ(infos.ThatExists("b"), -1);
    infos.Add(line("b", isOK, true, 1));
    EXPECT_EQ(infos.ThatExists("b"), 3);
    infos.Clear();
    EXPECT_EQ(infos.ThatExists("c"), -1);
}

// Only OK, error and warning lines enter the report; the information and empty lines are left out.
// The closing line adds up the pieces of the OK lines with a panel, 2 + 3 = 5; the information
// line's 7 is not counted. Error lines carry empty plate and machining fields when they have none.
TEST(MessageList, ReportShowsOkAndErrorLinesWithRunningPieces) {
    TInfos infos;
    infos.Add(line("Part name - 'A'", isOK, true, 2));
    infos.Add(line("just so you know", isInforamtion, true, 7));
    infos.Add(line("nothing", isEmpty, false));
    infos.Add(line("Part name - 'B'", isOK, true, 3));
    infos.Add(line("Cannot write", isError_, true));
    TInfo with_work = line("NaN depth", isError_, true);
    with_work.i_plateName = "Side left";
    with_work.i_entityCNC = new_program("part", "", "program")->new_helper();
    with_work.i_entityCNC->set_name("Hinge cup");
    infos.Add(with_work);
    // A warning is told as an error is, and does not end the pieces as a line without panel does.
    TInfo warning = with_work;
    warning.i_tekst = "HOP - no tool chosen";
    warning.i_state = isWarning;
    infos.Add(warning);
    infos.Add(line("Export selected - COMPLETED", isOK, false));
    EXPECT_EQ(infos.InformationsText(),
              "OK\tPart name - 'A'\tpcs - 2\n"
              "OK\tPart name - 'B'\tpcs - 3\n"
              "ERROR\tCannot write\t\t\n"
              "ERROR\tNaN depth\tPlate name - Side left\tMachining name - Hinge cup\n"
              "WARNING\tHOP - no tool chosen\tPlate name - Side left\tMachining name - Hinge cup\n"
              "Export selected - COMPLETED\t\xCE\xA3 pcs - 5\n");
}

// The listener hears every record as it is added, including the information line; the empty line
// is not passed on. The closing line counts 2 because Part B is an error. After the old listener
// is restored, nothing more reaches the vector.
TEST(MessageList, EveryRecordReachesTheListenerAsItIsAdded) {
    std::vector<std::string> told;
    const InformationListener previous = install_information_listener([&](const std::string& l) { told.push_back(l); });
    TInfos list;
    list.Add(line("Part A", isOK, true, 2));
    list.Add(line("told, not listed", isInforamtion, false));
    list.Add(line("", isEmpty, false));
    list.Add(line("Tool table not found", isError_, false));
    list.Add(line("Part B", isError_, true));
    list.Add(line("Export selected - COMPLETED", isOK, false));
    install_information_listener(previous);
    list.Add(line("after the listener", isOK, true));
    EXPECT_EQ(told, (std::vector<std::string>{"OK\tPart A\tpcs - 2", "told, not listed", "ERROR\tTool table not found",
                                              "ERROR\tPart B\t\t", "Export selected - COMPLETED\t\xCE\xA3 pcs - 2"}));
}

// ui is declared before scoped and members are built in declaration order, so the headless UI
// exists when ScopedUi takes it.
class MessageWindow : public HostFolderTest {
protected:
    std::shared_ptr<rt::HeadlessUi> ui = std::make_shared<rt::HeadlessUi>();
    rt::ScopedUi scoped{ui};
};

// Both the message window and show_message_form reset export_information_lines when they close.
TEST_F(MessageWindow, ClosingReleasesTheExportInformation) {
    export_information_lines = std::make_unique<rt::StringList>();
    ui->push("ok");
    TInfos infos;
    infos.Add(line("done", isOK, false));
    infos.ShowInformations();
    EXPECT_EQ(export_information_lines, nullptr);
    ASSERT_EQ(ui->records().size(), 1u);
    EXPECT_EQ(ui->records()[0].text, "done\t\xCE\xA3 pcs - 0\n");

    MessageFormRequest shown;
    MessageForm previous = install_message_form([&](const MessageFormRequest& r) { shown = r; });
    export_information_lines = std::make_unique<rt::StringList>();
    show_message_form("text", false, true);
    EXPECT_EQ(shown.text, "text");
    EXPECT_FALSE(shown.show_save);
    EXPECT_TRUE(shown.show_folder);
    EXPECT_EQ(export_information_lines, nullptr);
    install_message_form(previous);
}

// save_export_informations returns false without a table and on cancel. The name proposed for the
// file comes from the fixed clock, down to milliseconds.
TEST_F(MessageWindow, SavesTheExportInformationSorted) {
    GetConfig()->load_config();
    rt::ScopedClock clock(std::make_shared<rt::FixedClock>(rt::encode_date(2026, 12, 9) + rt::encode_time(13, 17, 54, 5)));
    EXPECT_FALSE(save_export_informations()) << "no run, no table";

    export_information_lines = std::make_unique<rt::StringList>();
    for (const char* text : {"b\t2", "C\t3", "a\t1"}) export_information_lines->add(text);
    ui->push("cancel");
    EXPECT_FALSE(save_export_informations());

    const std::filesystem::path target = home / "saved.txt";
    ui->push("file:" + target.string());
    EXPECT_TRUE(save_export_informations());
    const rt::UiRecord& dialog = ui->records().back();
    EXPECT_EQ(dialog.dialog.title, "Save details table");
    EXPECT_EQ(dialog.dialog.file_name, "2026_12_09_13_17_54_005.txt");
    EXPECT_EQ(dialog.dialog.initial_folder, GetConfig()->get_export_main_directory());
    EXPECT_TRUE(dialog.dialog.confirm_overwrite);
    // The file begins with a byte-order mark and its lines end in CRLF. The sort ignores case, so
    // "C" follows "b".
    EXPECT_EQ(read(target), "\xEF\xBB\xBF" "a\t1\r\nb\t2\r\nC\t3\r\n");
    export_information_lines.reset();
}

}  // namespace
