#pragma once
// DXF writer tests: the scheme files of tests/data, or a scheme written for the test into the
// host folder.
#include <string>

#include "cnc/formats/dxf_exporter.h"
#include "cnc/model/refresh_pass.h"
#include "machine_writer_fixture.h"

namespace dxf_test {

class DxfTest : public writer_test::MachineWriterTest {
protected:
    void SetUp() override {
        MachineWriterTest::SetUp();
        writer = make_object<CDXF>();
    }
    void TearDown() override {
        writer = nullptr;
        MachineWriterTest::TearDown();
    }

    void use_scheme(const std::string& file_name) { config->set_file_dxf_scheme(file_name); }
    // A scheme file of that text in the host folder.
    void use_scheme_text(const std::string& ini) {
        rt::write_file_bytes(home / "dxf_test_scheme.ini", ini);
        config->set_dir_ExportSchemes(home.string() + "/");
        use_scheme("dxf_test_scheme.ini");
    }

    // A program read from a program file, bound to no host part, so that its outline groups
    // stay as stored (a host part's program carries the part's own outline).
    ComPtr<IProgramCNC> program_file(const std::string& fixture) {
        const ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Fixture");
        cnc_from_xml_text(program, rt::read_file_bytes(writer_test::data_folder() / fixture));
        program->get_plate()->set_dimensions(float3(600, 400, 18));
        update_plate_size(program->get_plate());
        refresh_programs(program);
        program->check_all_errors();
        return program;
    }

    // The drawing as an export builds it: the preprocessor's tables filled for the program.
    std::string drawing(const ComPtr<IProgramCNC>& program) {
        std::string text;
        EXPECT_TRUE(writer->ExportToText(program, text));
        return text;
    }

    ComPtr<CDXF> writer;
};

}  // namespace dxf_test
