/*
 * Checks reading and writing of JSON project files. Loading the sample file and writing it back
 * gives the same bytes, so that text is the reference each refused load is compared against. The
 * other tests cover the fields read for each entity kind, the defaults a hand-written file gets,
 * the error messages for bad input, the nesting limit, a save that fails partway, a save of
 * several megabytes and a missing file.
 */
#include "platform/host/project_file.h"

#include <gtest/gtest.h>

#include "base/tapi/host_status.h"
#include "platform/runtime/tests/file_size_limit.h"
#include "platform/runtime/tests/test_files.h"
#include "platform/runtime/text_encoding.h"

namespace host {
namespace {

// MP_TEST_DATA is a macro that names the folder of the test files.
const std::string small_path = std::string(MP_TEST_DATA) + "/small.json";

// Reads the file again on each call, so every comparison is against its bytes on disk.
std::string small_text() { return rt::read_file_bytes(small_path); }

// Loads the text under the sample's path, so GetFileName reports small_path even when the text is
// given inline.
ComPtr<CProject> loaded(const std::string& text = small_text()) {
    auto project = make_object<CProject>(nullptr);
    load_project_text(*project, text, small_path);
    return project;
}

TEST(ProjectFile, SavesALoadedProjectBackUnchanged) {
    auto project = loaded();
    // The comparison is byte for byte, so the writer must keep the sample's key order and layout
    // exactly.
    EXPECT_EQ(project_to_text(*project), small_text());
}

TEST(ProjectFile, ReadsTheProjectTextsDateAndSelection) {
    auto project = loaded();
    std::string customer, designer, file;
    double date = 0;
    ole_call(project, &IProject::GetCustomer, customer);
    ole_call(project, &IProject::GetDesigner, designer);
    ole_call(project, &IProject::GetFileName, file);
    ole_call(project, &IProject::GetDate, date);
    EXPECT_EQ(customer, "Nowak");
    EXPECT_EQ(designer, "Łucja");
    EXPECT_EQ(file, small_path);
    // The date is a count of days with the time as a fraction of a day: 10.5 / 24 is half past
    // ten.
    EXPECT_DOUBLE_EQ(date, 45429 + 10.5 / 24);  // 2024-05-17 10:30
    auto selection = project->GetSelection();
    ASSERT_EQ(selection->GetCount(), 2);
    EXPECT_EQ(selection->GetItem(0)->GetName(), "Side right");
    // A project that has only been loaded counts as unmodified.
    EXPECT_FALSE(project->modified());
}

TEST(ProjectFile, ReadsEveryEntityKindWithItsData) {
    auto project = loaded();
    CEntity* side = project->find_by_name("Side left");
    ASSERT_TRUE(side);
    EXPECT_EQ(side->parent()->name(), "Carcass");
    // Property values are kept as text, so the number is compared as the string "-1".
    EXPECT_EQ(side->property("CNC.show_part_works"), "-1");
    EXPECT_EQ(side->link("CNC.linkToCncChild.works")->name(), "Works");
    EXPECT_FLOAT_EQ(side->state().material.rotation, 90);

    CEntity* right = project->find_by_name("Side right");
    EXPECT_TRUE(right->state().mirrored && right->state().dim_reverse);
    auto contours = right->contours();
    ASSERT_EQ(contours.size(), 1u);
    const Contour& c = contours[0];
    EXPECT_EQ(c[1].kind, TContourVertex::arc);
    EXPECT_EQ(c[1].direction, 1);
    EXPECT_EQ(c[2].kind, TContourVertex::bezier);
    EXPECT_EQ(c[2].c2x, 20);

    CEntity* mesh = project->find(std::string("{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C05}"));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetVertexCount(), 3);
    EXPECT_EQ(mesh->state().mesh.triangles[0].b, ~1);
    EXPECT_FLOAT_EQ(mesh->state().mesh.vertices[2].uv.y, 0.25f);

    CEntity* worktop = project->find_by_name("Worktop");
    EXPECT_TRUE(worktop->state().edged);
    EXPECT_EQ(worktop->GetGrainMode(), 2);
}

TEST(ProjectFile, FillsWhatAHandWrittenFileLeavesOut) {
    // Gives only kind, name, size, position and rotation, so the loader has to supply every other
    // field.
    auto project = loaded(R"({"entities": [{"kind": "part", "name": "P", "size": [0.6, 0.4, 0.018],
                                            "position": [1, 0, 2], "rotation": [0, 0, 0]}]})");
    CEntity* part = project->find_by_name("P");
    // The loader gives the part a fresh uid because none was written.
    EXPECT_FALSE(part->uid().is_empty());
    EXPECT_TRUE(part->state().cnc_enabled);
    EXPECT_EQ(part->origin(), float3(1, 0, 2));
    // The default contour is the panel's rectangle in millimetres.
    ASSERT_EQ(part->contours()[0].size(), 4u);
    // A size of 0.6 x 0.4 m becomes 600 x 400 mm, and vertex 2 is the corner across from the
    // origin.
    EXPECT_DOUBLE_EQ(part->contours()[0][2].x, 600);
    EXPECT_DOUBLE_EQ(part->contours()[0][2].y, 400);
}

TEST(ProjectFile, RefusesBadFilesAndKeepsTheProject) {
    // Each case pairs a bad text with a fragment that must appear in the error message.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON text"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"entities": [{"kind": "cupboard", "name": "X"}]})", "\"kind\" must be"},
        {R"({"entities": [{"kind": "part", "name": "A", "uid": "{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C02}"},
                          {"kind": "part", "name": "B", "uid": "{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C02}"}]})",
         "used twice"},
        {R"({"entities": [{"kind": "part", "name": "A", "uid": "6F1A0C2E"}]})", "is no uid"},
        {R"({"entities": [{"kind": "part", "name": "A", "properties": {"n": 5}}]})", "is not a text"},
        {R"({"entities": [{"kind": "part", "name": "A", "size": [1, 2]}]})", "list of 3 numbers"},
        {R"({"selection": ["{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C09}"]})", "which is no entity"},
        {R"({"date": "17.05.2024"})", "\"date\" must be"},
    };
    // One project is used for all cases, so each refused load must leave it exactly as the sample.
    auto project = loaded();
    for (const auto& [text, message] : cases) {
        try {
            load_project_text(*project, text, "bad.json");
            // Reached only when the bad text did not throw.
            ADD_FAILURE() << text;
        } catch (const EProjectFileError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
        // The project still writes the sample text, so a refused load changes nothing at all.
        EXPECT_EQ(project_to_text(*project), small_text()) << text;
    }
}

// A group holding a group ... holding a part, `depth` entities deep.
std::string nested_project(int depth) {
    // With depth 3 this builds a group that holds a group that holds the part: depth - 1 groups
    // wrap the part.
    std::string text = R"({"entities": [)";
    for (int i = 1; i < depth; ++i) text += R"({"kind": "group", "name": "g", "children": [)";
    text += R"({"kind": "part", "name": "deepest", "size": [0.6, 0.4, 0.018]})";
    for (int i = 1; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST(ProjectFile, NestingBeyondTheLimitIsRefusedAndTheLimitItselfRoundTrips) {
    auto project = loaded();
    try {
        // 6000 levels is far past the limit. The message names the file and the limit.
        load_project_text(*project, nested_project(6000), "deep.json");
        ADD_FAILURE() << "a project 6000 levels deep was read";
    } catch (const EProjectFileError& e) {
        EXPECT_EQ(std::string(e.what()), "deep.json: entities are nested more than 256 levels deep");
    }
    EXPECT_EQ(project_to_text(*project), small_text());

    // Exactly max_entity_depth levels are accepted, and the saved text reads back and writes out
    // unchanged.
    load_project_text(*project, nested_project(max_entity_depth), "deep.json");
    ASSERT_NE(project->find_by_name("deepest"), nullptr);
    const std::string saved = project_to_text(*project);
    load_project_text(*project, saved, "deep.json");
    EXPECT_EQ(project_to_text(*project), saved);
}

TEST(ProjectFile, AFailedSaveLeavesTheFileAsItWas) {
    rt::testing::TempDir dir;
    const auto path = dir / "project.json";
    auto project = loaded();
    save_project_file(*project, path.string());
    const std::string before = rt::read_file_bytes(path);
    // Renames the first entity so that the next save would differ from the file on disk.
    project->find_by_name(project->entities().front()->name())->edit_state().name = "renamed";
    {
        // Caps file size at half of the old file, so the write fails partway. The cap is lifted
        // when the scope ends.
        const rt::testing::ScopedFileSizeLimit disk_full(before.size() / 2);
        EXPECT_THROW(save_project_file(*project, path.string()), rt::EFileError);
    }
    // The file keeps its old bytes even though the new write was cut short.
    EXPECT_EQ(rt::read_file_bytes(path), before);
    save_project_file(*project, path.string());
    // Once the cap is lifted the same save goes through and changes the file.
    EXPECT_NE(rt::read_file_bytes(path), before);
}

TEST(ProjectFile, ALargeProjectIsSavedAsItsText) {
    // Big enough that the save hands the file several pieces.
    auto project = loaded();
    CEntity* mesh = project->find(std::string("{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C05}"));
    ASSERT_TRUE(mesh);
    // Appends 60000 copies of the mesh's three vertices in turn (i % 3), which makes the text
    // large.
    for (int i = 0; i < 60000; ++i)
        mesh->edit_state().mesh.vertices.push_back(mesh->state().mesh.vertices[static_cast<size_t>(i % 3)]);
    const std::string text = project_to_text(*project);
    // 2u << 20 is 2 MiB.
    ASSERT_GT(text.size(), 2u << 20);
    rt::testing::TempDir dir;
    save_project_file(*project, (dir / "large.json").string());
    EXPECT_EQ(rt::read_file_bytes(dir / "large.json"), text);
}

TEST(ProjectFile, MissingFileIsAProjectFileError) {
    auto project = make_object<CProject>(nullptr);
    // On load, a missing file raises EProjectFileError. The failed save above raises
    // rt::EFileError.
    EXPECT_THROW(load_project_file(*project, "/nonexistent/project.json"), EProjectFileError);
}

}  // namespace
}  // namespace host
