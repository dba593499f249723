#pragma once
// MPR writer tests: the example settings and the example project's MPR scheme, a fixed clock
// for the header's time line, and panels read from fixture XMLs.
#include <memory>
#include <string>

#include "cnc/config/infos.h"
#include "cnc/formats/mpr_exporter.h"
#include "cnc/storage/inherited_drills.h"
#include "formats_fixture.h"
#include "panel_programs.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/date_time.h"

namespace mpr_test {

class MprTest : public formats_test::FormatsTest {
protected:
    void SetUp() override {
        FormatsTest::SetUp();
        message_list = std::make_unique<TInfos>();
        project = make_object<host::CProject>(std::make_shared<host::CallLog>());
        writer = make_object<CMPR>();
    }

    void TearDown() override {
        writer = nullptr;
        project = nullptr;
        message_list.reset();
        clear_mesh_drill_lists();
        part_mirrored = false;
        FormatsTest::TearDown();
    }

    ComPtr<IProgramCNC> panel(const std::string& fixture) {
        return formats_test::read_panel(*project, rt::read_file_bytes(formats_test::data_folder() / fixture),
                                        "Side panel L", float3(0.6, 0.4, 0.018));
    }

    // The fixture's program as stored, not bound to a part: a read from a part would put the
    // part's contour in place of the outline groups.
    ComPtr<IProgramCNC> stored_program(const std::string& fixture) {
        return program_from_text(rt::read_file_bytes(formats_test::data_folder() / fixture));
    }

    ComPtr<IProgramCNC> program_from_text(const std::string& xml) {
        cnc_from_xml_text(program, xml);
        program->get_plate()->set_dimensions(float3(600, 400, 18));
        update_plate_size(program->get_plate());
        return program;
    }

    // The example scheme with the given lines put in front of its own, which they override
    // (the first occurrence of a key wins).
    void use_scheme_with(const std::string& lines) {
        const std::filesystem::path folder = home / "Plugins/CNC/ExportSchemes";
        std::string text = rt::read_file_bytes(folder / "mpr_scheme");
        text.insert(text.find("\r\n") + 2, lines);
        rt::write_file_bytes(folder / "mpr_scheme_test", text);
        GetConfig()->set_file_mpr_scheme("mpr_scheme_test");
    }

    void use_scheme_text(const std::string& text) {
        rt::write_file_bytes(home / "Plugins/CNC/ExportSchemes/mpr_scheme_test", text);
        GetConfig()->set_file_mpr_scheme("mpr_scheme_test");
    }

    void set_reverse_separate(bool value) { GetConfig()->set_reverse_export_as_separate(value); }

    std::string main_text(const ComPtr<IProgramCNC>& p) { return writer->BuildProgramText(p); }
    std::string reverse_text(const ComPtr<IProgramCNC>& p) { return writer->BuildReverseText(p); }

    rt::ScopedClock clock{std::make_shared<rt::FixedClock>(rt::encode_date(2024, 5, 7) + 0.25)};
    ComPtr<host::CProject> project;
    ComPtr<CMPR> writer;
};

}  // namespace mpr_test
