/*
 * Tests the template library, which maps entries (a list of names plus a folder flag) to folders
 * and .txml files below a folder stored as Windows-style text. It also tests the functions that
 * save a focused group as a template and insert a template into the editor. Each test uses a
 * temporary directory with a "tpl" library folder and a headless UI. Answers such as "yes", "no",
 * "ok", "cancel" or "file:" plus a path are pushed before the call that asks, and the recorded
 * questions and dialog requests are checked afterwards. The cases cover listing, keeping paths
 * inside the library even through links, naming new folders, refusing renames, confirming deletes,
 * and save and insert round trips.
 */
#include "cnc/editor/template_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>

#include "cnc/editor/program_templates.h"
#include "operations_fixture.h"
#include "platform/runtime/headless_ui.h"
#include "platform/runtime/tests/test_files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The library's folder as the settings keep it: Windows-style, without the final "\".
std::string stored(const fs::path& folder) {
    // On a POSIX path this only swaps the separators, so "/t/tpl" becomes "\t\tpl"; no separator
    // is added at the end.
    std::string text = folder.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

// "A/(Inner/(y) x) b" for folder A holding folder Inner (with y) and template x, then template b.
std::string outline(const std::vector<TemplateNode>& nodes) {
    // Captions are joined by single blanks, and a folder is followed by its children in "/(...)",
    // so an empty folder appears as "c/()".
    std::string text;
    for (const TemplateNode& node : nodes) {
        if (!text.empty()) text += ' ';
        text += node.caption;
        if (node.folder) text += "/(" + outline(node.children) + ")";
    }
    return text;
}

class TemplateLibraryTest : public OperationsTest {
protected:
    // The library's folder is created first, so every test scans an existing folder.
    TemplateLibraryTest() { fs::create_directories(root); }

    // The parent folders are created before the file is written. A relative path starting with
    // "../" puts the file beside the library rather than inside it.
    void make(const std::string& relative, const std::string& text = "") {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Every path below the library's folder.
    std::vector<std::string> disk() {
        // The paths are relative to the temporary directory, use "/" and are sorted. The list
        // therefore starts with "tpl", so results can be compared with ElementsAre.
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            found.push_back(entry.path().lexically_relative(dir.path()).generic_string());
        std::sort(found.begin(), found.end());
        return found;
    }
    static LibraryEntry folder(std::vector<std::string> names) { return {std::move(names), true}; }
    static LibraryEntry templ(std::vector<std::string> names) { return {std::move(names), false}; }

    rt::testing::TempDir dir;
    fs::path root = dir / "tpl";
    // The library is built from the stored text of root. This needs dir and root to be initialised
    // first, which their declaration order ensures.
    TemplateLibrary library{stored(root)};
    std::shared_ptr<rt::HeadlessUi> ui = std::make_shared<rt::HeadlessUi>();
    // The scoped UI makes the headless UI the one answering for the whole test.
    rt::ScopedUi scoped_ui{ui};
};

// Entries are sorted by name without case, with folders and templates mixed: A, b, c. ".TXML"
// counts as a template extension. Other files are left out, an empty folder is listed, and the
// link back to the library itself is not followed. A missing folder or an empty library text lists
// nothing.
TEST_F(TemplateLibraryTest, ListsFoldersAndTemplatesByNameWithoutCase) {
    make("b.txml");
    make("A/x.TXML");
    make("A/notes.txt");
    make("A/Inner/y.txml");
    make("readme.md");
    fs::create_directories(root / "c");
    fs::create_directory_symlink(root, root / "loop");

    EXPECT_EQ(outline(library.scan()), "A/(Inner/(y) x) b c/()");
    // Scanning a folder entry lists only that folder's contents.
    EXPECT_EQ(outline(library.scan(folder({"A"}))), "Inner/(y) x");
    EXPECT_EQ(outline(TemplateLibrary(stored(dir / "missing")).scan()), "");
    EXPECT_EQ(outline(TemplateLibrary("").scan()), "");
}

// path_of adds ".txml" for templates, and it accepts a stored text that ends in "\". Names that
// are "..", "." or empty, or that contain a separator, throw, and so does a library with empty
// text even for its root entry. entry_of maps a file back to an entry only if the file lies inside
// the library with a template extension.
TEST_F(TemplateLibraryTest, PathsStayInsideTheLibrary) {
    make("A/x.txml");
    make("../tplA/keep.txml");  // "C:\tpl" + "A" once named this folder

    EXPECT_EQ(library.path_of(folder({"A"})), root / "A");
    EXPECT_EQ(TemplateLibrary(stored(root) + "\\").path_of(templ({"A", "x"})), root / "A" / "x.txml");
    // The removal asks for confirmation, so its "yes" answer is queued before the call.
    ui->push("yes");
    EXPECT_TRUE(library.remove(folder({"A"})));
    // Only the library's own A is gone; tplA, whose name starts with the same text, is untouched.
    EXPECT_THAT(disk(), ElementsAre("tpl", "tplA", "tplA/keep.txml"));

    for (const char* name : {"..", ".", "", "a/b", "a\\b"})
        EXPECT_THROW(library.path_of(folder({name})), ETemplateLibrary) << name;
    EXPECT_THROW(TemplateLibrary("").path_of(folder({})), ETemplateLibrary);

    EXPECT_EQ(library.entry_of(root / "A" / "t.TXML"), templ({"A", "t"}));
    EXPECT_EQ(library.entry_of(root / "A" / ".." / ".." / "tplA" / "keep.txml"), std::nullopt);
    EXPECT_EQ(library.entry_of(dir / "tplA" / "keep.txml"), std::nullopt);
    EXPECT_EQ(library.entry_of(root / "A" / "t.xml"), std::nullopt);
    // The folder text keeps the stored form: backslash-separated, with a final backslash, so it
    // can serve as a dialog's initial folder.
    EXPECT_EQ(library.folder_text(templ({"A", "t"})), stored(root) + "\\A\\");
}

// Every operation stays inside the library's real folder: a link is a template only when the
// file it leads to lies in the library, and a link to a folder is no entry at all.
TEST_F(TemplateLibraryTest, LinksLeadNowhereOutsideTheLibrary) {
    make("A/x.txml", "inside");
    make("../outside/secret.txml", "outside");
    fs::create_symlink(dir / "outside" / "secret.txml", root / "stolen.txml");
    fs::create_symlink(root / "A" / "x.txml", root / "alias.txml");
    fs::create_directory_symlink(dir / "outside", root / "Elsewhere");
    fs::create_directory_symlink(root / "A", root / "Again");

    // A link to a template inside the library is listed, as "alias". A link to a file outside, a
    // link to an outside folder and a link to a folder inside are all left out.
    EXPECT_EQ(outline(library.scan()), "A/(x) alias");
    EXPECT_EQ(library.path_of(templ({"alias"})), root / "alias.txml");
    // Each of these is refused, whether asked for as a template or as a folder.
    for (const LibraryEntry& entry : {templ({"stolen"}), templ({"Elsewhere", "secret"}), folder({"Elsewhere"}),
                                      templ({"Again", "x"}), folder({"Again"})})
        EXPECT_THROW(library.path_of(entry), ETemplateLibrary) << entry.names.front();
    EXPECT_EQ(library.entry_of(root / "Elsewhere" / "secret.txml"), std::nullopt);
    EXPECT_EQ(library.entry_of(root / "stolen.txml"), std::nullopt);
    EXPECT_EQ(library.entry_of(root / "alias.txml"), templ({"alias"}));

    // A library reached through a link of its own is the folder the link leads to.
    fs::create_directory_symlink(root, dir / "tpl link");
    const TemplateLibrary linked(stored(dir / "tpl link"));
    EXPECT_EQ(outline(linked.scan()), "A/(x) alias");
    // The path is built on the library text the caller gave, under the link, even though the
    // listing came from the folder the link leads to.
    EXPECT_EQ(linked.path_of(templ({"alias"})), dir / "tpl link" / "alias.txml");
}

TEST_F(TemplateLibraryTest, NewFoldersTakeTheNextFreeNameBesideATemplate) {
    // Each taken name gets " (n)" added and the counter goes on. When "New folder" and "New folder
    // (2)" exist, the next name is "New folder (2) (3)".
    EXPECT_EQ(library.new_folder(folder({})), "New folder");
    EXPECT_EQ(library.new_folder(folder({})), "New folder (2)");
    EXPECT_EQ(library.new_folder(folder({})), "New folder (2) (3)");

    make("A/x.txml");
    make("A/New folder");  // a file takes the name as well
    // A template entry puts the new folder beside the template, in A. The file named "New folder"
    // counts as taken, so the result is "(2)".
    EXPECT_EQ(library.new_folder(templ({"A", "x"})), "New folder (2)");
    EXPECT_TRUE(fs::is_directory(root / "A" / "New folder (2)"));
    EXPECT_TRUE(fs::is_directory(root / "New folder (2) (3)"));
}

// Each refused rename must throw ETemplateLibrary with the exact message. Blank-only names count
// as empty. The template extension is added before the existence check, so "y" collides with
// y.txml. A folder collides with a file of the same name, the library root cannot be renamed, and
// a NUL, tab, newline or DEL counts as a control character.
TEST_F(TemplateLibraryTest, RefusesEveryUnsafeRenameAndMovesNothing) {
    make("A/x.txml");
    make("A/y.txml");
    make("t.txml");
    fs::create_directories(root / "B");
    const std::vector<std::string> before = disk();

    struct Case {
        LibraryEntry entry;
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        {templ({"t"}), "", "A name cannot be empty."},
        {templ({"t"}), "   ", "A name cannot be empty."},
        {templ({"t"}), "..", "\"..\" cannot be used as a name."},
        {folder({"B"}), ".", "\".\" cannot be used as a name."},
        {templ({"t"}), "../t", "A name cannot contain \"\\\" or \"/\"."},
        {templ({"A", "x"}), "..\\..\\x", "A name cannot contain \"\\\" or \"/\"."},
        {templ({"A", "x"}), "y", "\"y.txml\" already exists in this folder."},
        {folder({"A"}), "B", "\"B\" already exists in this folder."},
        {folder({"B"}), "t.txml", "\"t.txml\" already exists in this folder."},
        {folder({}), "C", "The library's own folder cannot be renamed."},
        // On disk a NUL ends the name: "u" without its extension, or ".." for the library's parent.
        {templ({"t"}), std::string("u\0x", 3), "A name cannot contain control characters."},
        {folder({"B"}), std::string("..\0", 3), "A name cannot contain control characters."},
        {templ({"t"}), "tab\tname", "A name cannot contain control characters."},
        {templ({"t"}), "line\nbreak", "A name cannot contain control characters."},
        {templ({"t"}), "del\x7F", "A name cannot contain control characters."},
    };
    // A rename that returns normally is itself a failure, because every case must be refused.
    for (const Case& c : cases) {
        try {
            library.rename(c.entry, c.name);
            ADD_FAILURE() << "renamed to " << c.name;
        } catch (const ETemplateLibrary& e) {
            EXPECT_EQ(e.message(), c.message) << c.name;
        }
    }
    // No refused case may have moved, created or removed anything on disk.
    EXPECT_EQ(disk(), before);
}

// A renamed template keeps its extension's case (.TXML) and the call returns the new entry. A
// renamed folder takes its whole subtree with it, and renaming to the current name succeeds and
// changes nothing.
TEST_F(TemplateLibraryTest, RenamesKeepTheTemplatesExtensionAndMoveWholeFolders) {
    make("A/x.TXML");
    make("A/Inner/y.txml");

    EXPECT_EQ(library.rename(templ({"A", "x"}), "z"), templ({"A", "z"}));
    EXPECT_EQ(library.rename(folder({"A"}), "C"), folder({"C"}));
    EXPECT_EQ(library.rename(folder({"C"}), "C"), folder({"C"}));
    EXPECT_THAT(disk(), ElementsAre("tpl", "tpl/C", "tpl/C/Inner", "tpl/C/Inner/y.txml", "tpl/C/z.TXML"));
}

// Answering "no" keeps the template and returns false. Each removal with only templates and
// folders asks one question, which makes three records after the two template attempts and folder
// A.
TEST_F(TemplateLibraryTest, DeletesOnlyWhatTheUserConfirmed) {
    make("t.txml");
    make("A/x.txml");
    make("A/Inner/y.txml");
    make("B/x.txml");
    make("B/notes.txt");
    make("B/Inner/readme.md");

    ui->push("no");
    EXPECT_FALSE(library.remove(templ({"t"})));
    ui->push("yes");
    EXPECT_TRUE(library.remove(templ({"t"})));
    // Templates and folders only: one question.
    ui->push("yes");
    EXPECT_TRUE(library.remove(folder({"A"})));
    ASSERT_EQ(ui->records().size(), 3u);
    EXPECT_EQ(ui->records()[2].question.text, "Delete selected item from library?");
    EXPECT_THAT(disk(), ElementsAre("tpl", "tpl/B", "tpl/B/Inner", "tpl/B/Inner/readme.md", "tpl/B/notes.txt",
                                    "tpl/B/x.txml"));

    // Files the library does not list: a second question that names them.
    ui->push("yes");
    ui->push("no");
    // The first question is accepted and the second refused, so nothing in B is deleted. The
    // second question lists the unlisted files with backslash paths.
    EXPECT_FALSE(library.remove(folder({"B"})));
    EXPECT_THAT(ui->records().back().question.text, HasSubstr("notes.txt"));
    EXPECT_THAT(ui->records().back().question.text, HasSubstr("Inner\\readme.md"));
    EXPECT_TRUE(fs::exists(root / "B" / "x.txml"));
    ui->push("yes");
    ui->push("yes");
    EXPECT_TRUE(library.remove(folder({"B"})));
    EXPECT_THAT(disk(), ElementsAre("tpl"));
}

// A program with a hinge group to save as a template and places to insert it.
class ProgramTemplates : public TemplateLibraryTest {
protected:
    // Hinge holds a drill with diameter 35 and Y "LPY-100", to check that values survive a round
    // trip. Door is where inserts go, and the outline group and Row are places that do not take
    // inserts. Row's series of 2 produces a copy after refresh.
    ProgramTemplates() {
        hinge = group(program(), "Hinge");
        drill(hinge, {"22.5", "LPY-100", "LPZ"}, "Cup")->set_diameter_expression("35");
        target = group(program(), "Door");
        outline_group = place(program()->new_outline_group(), program(), "Outline");
        series = group(program(), "Row");
        series->set_serie(serie_of("2"));
        drill(series, {"10", "10", "LPZ"});
        editor->refresh();
    }

    // The file dialog's answer is queued before saving. value() throws if the save returns
    // nothing, so a cancelled or refused save fails the test.
    fs::path save(const std::string& relative) {
        fs::create_directories((root / relative).parent_path());
        editor->set_focused(hinge);
        ui->push("file:" + stored(root / relative));
        return save_group_as_template(editor, library, folder({})).value();
    }
    // Returns the first child of Row that is generated and is a group, or nullptr if refresh
    // produced none.
    ComPtr<IEntityCNC> generated_group() {
        for (int i = 0; i < series->get_count(); ++i)
            if (series->get_item(i)->get_resultant() && supports<IGroupCNC>(series->get_item(i)))
                return series->get_item(i);
        return nullptr;
    }

    ComPtr<IGroupCNC> hinge, target, series;
    ComPtr<IOutlineGroupCNC> outline_group;
};

// The saved file maps back to its entry. Inserting with Door focused puts the group under Door and
// focuses it. The group and its drill get new ids but keep their name and expressions, and the
// whole insert is a single undo step.
TEST_F(ProgramTemplates, InsertsASavedGroupAsOneStepWithNewIdsAndItsValues) {
    const fs::path file = save("Hinges/Cup.txml");
    EXPECT_EQ(library.entry_of(file), templ({"Hinges", "Cup"}));

    editor->set_focused(target);
    start_history();
    const ComPtr<IEntityCNC> inserted = insert_template(editor, library.path_of(templ({"Hinges", "Cup"})));
    EXPECT_TRUE(same_entity(inserted->get_parent(), target));
    EXPECT_TRUE(same_entity(editor->focused(), inserted));
    EXPECT_EQ(inserted->get_name(), "Hinge");
    EXPECT_NE(inserted->get_id(), hinge->get_id());
    ASSERT_EQ(inserted->get_count(), 1);
    EXPECT_NE(inserted->get_item(0)->get_id(), hinge->get_item(0)->get_id());
    const ComPtr<IDrillCNC> cup = query<IDrillCNC>(inserted->get_item(0));
    EXPECT_EQ(cup->get_point_expression().y, "LPY-100");
    EXPECT_EQ(cup->get_diameter_expression(), "35");
    EXPECT_EQ(undo_steps(), 1);
}

// In each case, whether nothing is focused or the focus is the outline group, a drill, a generated
// copy or an inherited group, the template is appended as the program's last top-level element.
TEST_F(ProgramTemplates, InsertsAtTheTopUnlessAPlainGroupOfTheUsersOwnIsFocused) {
    const fs::path file = save("Cup.txml");
    const ComPtr<IEntityCNC> copy = generated_group();
    ASSERT_TRUE(copy);
    const ComPtr<IGroupCNC> inherited = group(program(), "Fitting");
    inherited->set_is_inherited(true);

    const ComPtr<IEntityCNC> focus[] = {nullptr, outline_group, hinge->get_item(0), copy, inherited};
    for (const ComPtr<IEntityCNC>& focused : focus) {
        editor->set_focused(focused);
        const ComPtr<IEntityCNC> inserted = insert_template(editor, file);
        EXPECT_TRUE(same_entity(inserted->get_parent(), program())) << (focused ? focused->get_name() : "nothing");
        EXPECT_EQ(inserted->get_index(), program()->get_count() - 1);
    }
}

// A saved whole program is refused with a message naming the file. Malformed XML and a missing
// file throw Exception, and a document whose root is not a group throws ETemplateLibrary. In every
// case the program and the undo history stay as they were.
TEST_F(ProgramTemplates, RefusesFilesThatAreNoTemplateAndLeavesTheProgram) {
    save_cnc_xml_file((root / "whole.txml").string(), program());
    make("broken.txml", "<?xml version=\"1.0\"?><group><name>");
    make("empty.txml", "<?xml version=\"1.0\"?><note/>");
    start_history();
    const std::string before = program_xml();

    try {
        insert_template(editor, root / "whole.txml");
        ADD_FAILURE() << "a whole program was inserted";
    } catch (const ETemplateLibrary& e) {
        EXPECT_EQ(e.message(), "\"whole.txml\" holds a whole program, not a template; it was not inserted.");
    }
    EXPECT_THROW(insert_template(editor, root / "broken.txml"), Exception);
    EXPECT_THROW(insert_template(editor, root / "empty.txml"), ETemplateLibrary);
    EXPECT_THROW(insert_template(editor, root / "missing.txml"), Exception);
    EXPECT_EQ(program_xml(), before);
    EXPECT_EQ(undo_steps(), 0);
}

TEST_F(ProgramTemplates, SavesTheFocusedGroupWhereTheUserChose) {
    make("A/x.txml");
    editor->set_focused(hinge->get_item(0));
    ui->push("ok");
    // Focusing a drill instead of a group shows the message and saves nothing.
    EXPECT_EQ(save_group_as_template(editor, library, folder({})), std::nullopt);
    ASSERT_EQ(ui->records().size(), 1u);
    EXPECT_EQ(ui->records()[0].text, "Select group on tree!");

    editor->set_focused(hinge);
    ui->push("cancel");
    EXPECT_EQ(save_group_as_template(editor, library, templ({"A", "x"})), std::nullopt);
    const rt::FileDialogRequest& request = ui->records().back().dialog;
    EXPECT_EQ(request.title, "Save template path and name");
    EXPECT_EQ(request.filter, "Template file file|*.txml|TXML file|*.txml");
    EXPECT_EQ(request.default_extension, "txml");
    EXPECT_TRUE(request.confirm_overwrite);
    // The initial folder comes from the given entry, so a template in A starts the dialog in A's
    // folder; the suggested file name is the group's name.
    EXPECT_EQ(request.initial_folder, stored(root) + "\\A\\");
    EXPECT_EQ(request.file_name, "Hinge");

    // Over an existing template: replaced whole, nothing left beside it.
    ui->push("file:" + stored(root / "A" / "x.txml"));
    EXPECT_EQ(save_group_as_template(editor, library, templ({"A", "x"})), root / "A" / "x.txml");
    // Saving over x.txml replaces it, and no other file is left beside it.
    EXPECT_THAT(disk(), ElementsAre("tpl", "tpl/A", "tpl/A/x.txml"));
    pugi::xml_document doc;
    parse_cnc_file(doc, (root / "A" / "x.txml").string());
    EXPECT_STREQ(doc.document_element().name(), "group");
    EXPECT_STREQ(doc.document_element().child_value("fileVersion"), "6");

    // A write that fails leaves nothing behind.
    fs::create_directories(root / "A" / "taken.txml");
    ui->push("file:" + stored(root / "A" / "taken.txml"));
    // The target path is a directory, so the write fails with ETemplateLibrary. A missing folder
    // fails with Exception, and neither leaves a file behind.
    EXPECT_THROW(save_group_as_template(editor, library, folder({})), ETemplateLibrary);
    ui->push("file:" + stored(root / "missing" / "x.txml"));
    EXPECT_THROW(save_group_as_template(editor, library, folder({})), Exception);
    EXPECT_THAT(disk(), ElementsAre("tpl", "tpl/A", "tpl/A/taken.txml", "tpl/A/x.txml"));

    // An outline group is a group too.
    editor->set_focused(outline_group);
    ui->push("file:" + stored(root / "Outline.txml"));
    EXPECT_TRUE(save_group_as_template(editor, library, folder({})));
}

}  // namespace
