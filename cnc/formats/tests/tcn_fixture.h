#pragma once
// TCN writer tests use the scheme files of tests/data. A test panel is a stand-in host part
// whose stored program is a fixture XML, read back the way an export reads it.
#include <filesystem>
#include <string>

#include "cnc/formats/tcn_exporter.h"
#include "machine_writer_fixture.h"
#include "panel_programs.h"
#include "platform/runtime/text_encoding.h"

namespace tcn_test {

using formats_test::data_folder;
using formats_test::expect_golden;

class TcnTest : public writer_test::MachineWriterTest {
protected:
    void SetUp() override {
        MachineWriterTest::SetUp();
        use_scheme("tcn_scheme.ini");
        writer = make_object<CTCN>();
    }

    void TearDown() override {
        writer = nullptr;
        MachineWriterTest::TearDown();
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

    ComPtr<CTCN> writer;
    int panels = 0;
};

}  // namespace tcn_test
