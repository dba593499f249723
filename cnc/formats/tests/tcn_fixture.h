#pragma once
// TCN writer tests use the scheme files of tests/data. A test panel is a stand-in host part
// whose stored program is a fixture XML, read back the way an export reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cnc/config/infos.h"
#include "cnc/formats/tcn_exporter.h"
#include "cnc/storage/inherited_drills.h"
#include "formats_fixture.h"
#include "panel_programs.h"
#include "platform/host/project.h"
#include "platform/runtime/text_encoding.h"

namespace tcn_test {

using formats_test::data_folder;
using formats_test::expect_golden;

class TcnTest : public formats_test::FormatsTest {
protected:
    void SetUp() override {
        FormatsTest::SetUp();
        config = GetConfig();
        config->set_dir_ExportSchemes(data_folder().string() + "/");
        use_scheme("tcn_scheme.ini");
        message_list = std::make_unique<TInfos>();
        project = make_object<host::CProject>(std::make_shared<host::CallLog>());
        writer = make_object<CTCN>();
    }

    void TearDown() override {
        writer = nullptr;
        part_mirrored = false;
        message_list.reset();
        clear_mesh_drill_lists();
        project = nullptr;
        config = nullptr;
        FormatsTest::TearDown();
    }

    void use_scheme(const std::string& file_name) { config->set_file_tcn_scheme(file_name); }

    // A scheme file of the given INI text, in a folder of its own.
    void use_scheme_text(const std::string& text) {
        const std::filesystem::path folder = home / "schemes";
        std::filesystem::create_directories(folder);
        rt::write_file_bytes(folder / "tcn_scheme", text);
        config->set_dir_ExportSchemes(folder.string() + "/");
        use_scheme("tcn_scheme");
    }

    // A 600 x 400 x 18 part whose program is the fixture's, read as an export reads it.
    ComPtr<IProgramCNC> panel(const std::string& fixture, const std::string& name = "Side panel L") {
        return panel_from_text(rt::read_file_bytes(data_folder() / fixture), name);
    }

    ComPtr<IProgramCNC> panel_from_text(const std::string& xml, const std::string& name = "Side panel L") {
        GUID uid = make_guid("{5EC0A7E1-0000-4000-8000-000000000100}");
        uid.data4[7] = static_cast<uint8_t>(++panels);  // a uid of its own for each part
        return formats_test::read_panel(*project, xml, name, float3(0.6, 0.4, 0.018), uid);
    }

    std::string main_text(const ComPtr<IProgramCNC>& program) { return writer->BuildProgramText(program); }
    std::string reverse_text(const ComPtr<IProgramCNC>& program) { return writer->BuildReverseText(program); }

    ComPtr<IConfigCNC> config;
    ComPtr<host::CProject> project;
    ComPtr<CTCN> writer;
    int panels = 0;
};

}  // namespace tcn_test
