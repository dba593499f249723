#pragma once
// Writer tests run against the example settings (tool table, parameters) copied into a fresh
// host folder, with the scheme files of tests/data. A test program is a fixture XML read as a
// program file is, or stored in a stand-in host part and read back the way an export reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/refresh_pass.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/inherited_drills.h"
#include "formats_fixture.h"
#include "panel_programs.h"
#include "platform/host/placement.h"
#include "platform/host/project.h"
#include "platform/runtime/text_encoding.h"

namespace writer_test {

using cnc_test::repository;
using formats_test::data_folder;

class MachineWriterTest : public formats_test::FormatsTest {
protected:
    void SetUp() override {
        FormatsTest::SetUp();
        config = GetConfig();
        config->set_dir_ExportSchemes(data_folder().string() + "/");
        global_parameters();
        message_list = std::make_unique<TInfos>();
        project = make_object<host::CProject>(std::make_shared<host::CallLog>());
    }

    void TearDown() override {
        part_mirrored = false;
        message_list.reset();
        clear_mesh_drill_lists();
        project = nullptr;
        config = nullptr;
        FormatsTest::TearDown();
    }

    // The program of the fixture as a program file is read (every outline group kept), on a host
    // part of the plate's size: 600 x 400 x 18.
    ComPtr<IProgramCNC> program_from(const std::string& fixture) {
        return program_from_text(rt::read_file_bytes(data_folder() / fixture));
    }

    ComPtr<IProgramCNC> program_from_text(const std::string& xml) {
        host::EntityState state;
        state.kind = host::EntityKind::part;
        state.name = "Side panel L";
        state.size = float3(0.6, 0.4, 0.018);
        state.matrix = host::part_frame(float3(), float4x4::identity(), state.size);
        const ComPtr<IPartEntity> part = query<IPartEntity>(project->add_entity(state, nullptr));
        const ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Fixture");
        cnc_from_xml_text(program, xml);
        const ComPtr<IPlateCNC> plate = program->get_plate();
        plate->set_trvkPart(part);
        plate->set_dimensions(float3(600, 400, 18));
        update_plate_size(plate);
        refresh_programs(program);
        return program;
    }

    // A program of the given works (XML elements), read as a program file is.
    ComPtr<IProgramCNC> panel_with(const std::string& works) {
        return program_from_text("<cnc><fileVersion>6</fileVersion><export>true</export>" + works + "</cnc>");
    }

    // A part of the size (metres) whose program is the fixture's, read as an export reads it:
    // the outline of the part replaces the program's outline groups.
    ComPtr<IProgramCNC> panel(const std::string& fixture, const std::string& name = "Side panel L",
                              const float3& size = float3(0.6, 0.4, 0.018)) {
        // An empty uid: the project gives each part a new one.
        return formats_test::read_panel(*project, rt::read_file_bytes(data_folder() / fixture), name, size, GUID{});
    }

    // The first element of that name, depth first; nil when none has it.
    static ComPtr<IEntityCNC> find_work(IEntityCNC& root, const std::string& name) {
        for (int i = 0, n = root.get_count(); i < n; ++i) {
            const ComPtr<IEntityCNC> child = root.get_item(i);
            if (child->get_name() == name) return child;
            if (ComPtr<IEntityCNC> found = find_work(*child, name)) return found;
        }
        return nullptr;
    }

    // The golden file must match byte for byte.
    static void expect_golden(const std::string& text, const std::string& golden) {
        formats_test::expect_golden(text, golden);
    }

    // The texts of the message list, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const TInfo& info : message_list->Infos()) texts.push_back(info.i_tekst);
        return texts;
    }

    ComPtr<IConfigCNC> config;
    ComPtr<host::CProject> project;
};

// The tests of one text writer with its scheme file of tests/data.
template <class Writer>
class TextWriterTest : public MachineWriterTest {
protected:
    using SchemeSetting = void (IConfigCNC::*)(const std::string&);
    TextWriterTest(SchemeSetting setting, std::string scheme_file)
        : _setting(setting), _scheme_file(std::move(scheme_file)) {}

    void SetUp() override {
        MachineWriterTest::SetUp();
        ((*config).*_setting)(_scheme_file);
        writer = make_object<Writer>();
    }
    void TearDown() override {
        writer = nullptr;
        MachineWriterTest::TearDown();
    }

    // The texts as the export builds them, with the preprocessor filled for each side.
    std::string main_text(const ComPtr<IProgramCNC>& program) {
        std::string text;
        EXPECT_TRUE(writer->ExportToText(program, text));
        return text;
    }
    std::string reverse_text(const ComPtr<IProgramCNC>& program) {
        std::string text;
        EXPECT_TRUE(writer->ExportReverseToText(program, text));
        return text;
    }

    // A scheme file of that text in the host folder takes the place of the test data's.
    void write_scheme(const std::string& text) {
        rt::write_file_bytes(home / "scheme_test.ini", text);
        config->set_dir_ExportSchemes(home.string() + "/");
        ((*config).*_setting)("scheme_test.ini");
    }

    ComPtr<Writer> writer;

private:
    SchemeSetting _setting;
    std::string _scheme_file;
};

}  // namespace writer_test
