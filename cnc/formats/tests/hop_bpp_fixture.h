#pragma once
// HOP and BPP writer tests: the example settings with the scheme files of tests/data, a fixed
// clock (the BPP stamps), and panels read from fixture XMLs. The example's drills leave the
// machine's drilling kind (PAR. 1) to the writer, and so does tool 10, which the tool table
// gets; the dowel drill (102) names the kind 35.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cnc/config/infos.h"
#include "cnc/formats/bpp_exporter.h"
#include "cnc/formats/hop_exporter.h"
#include "cnc/storage/cnc_xml_io.h"
#include "formats_fixture.h"
#include "panel_programs.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/date_time.h"
#include "platform/runtime/text_encoding.h"

namespace hop_bpp_test {

// 08:00 local time: the first stamp of a BPP program is 28800000.
inline constexpr rt::DateTime eight_o_clock = 45000 + 8.0 / 24;

template <class Writer>
class WriterTest : public formats_test::FormatsTest {
protected:
    void SetUp() override {
        FormatsTest::SetUp();
        const std::filesystem::path tools = home / "Plugins/CNC/Tools.txt";
        std::string table = rt::read_file_bytes(tools) + "10\t110\tDrill\t6\tDrill 6\tNo kind code\r\n";
        const std::string dowel = "\t102\tDrill\t8\tDrill 8\tDowel holes\t\t";
        const std::size_t at = table.find(dowel);
        ASSERT_NE(at, std::string::npos) << "the example's dowel drill";
        table.replace(at, dowel.size(), "\t102\tDrill\t8\tDrill 8\tDowel holes\t35\t");
        rt::write_file_bytes(tools, table);
        GetConfig()->set_dir_ExportSchemes(formats_test::data_folder().string() + "/");
        GetConfig()->set_file_hop_scheme("hop_scheme.ini");
        GetConfig()->set_file_bpp_scheme("bpp_scheme.ini");
        message_list = std::make_unique<TInfos>();
        project = make_object<host::CProject>(std::make_shared<host::CallLog>());
        writer = make_object<Writer>();
    }

    void TearDown() override {
        writer = nullptr;
        project = nullptr;
        message_list.reset();
        FormatsTest::TearDown();
    }

    ComPtr<IProgramCNC> panel(const std::string& fixture) {
        return panel_from_text(rt::read_file_bytes(formats_test::data_folder() / fixture));
    }

    // A program of the given works (XML elements) on the test panel.
    ComPtr<IProgramCNC> panel_with(const std::string& works) {
        return panel_from_text("<cnc><fileVersion>6</fileVersion><export>true</export>" + works + "</cnc>");
    }

    ComPtr<IProgramCNC> panel_from_text(const std::string& xml) {
        const ComPtr<IProgramCNC> program =
            formats_test::read_panel(*project, xml, "Side panel L", float3(0.6, 0.4, 0.018));
        // The program's name ends with the part's uid, new for every test part.
        program->set_name("Side panel L {00000000-0000-4000-8000-000000000001}");
        return program;
    }

    // A program read from a program file, as the command line exports one: bound to no host part,
    // so its outline groups stay as stored.
    ComPtr<IProgramCNC> program_file(const std::string& fixture) {
        return program_from_text(rt::read_file_bytes(formats_test::data_folder() / fixture));
    }

    ComPtr<IProgramCNC> program_from_text(const std::string& xml) {
        cnc_from_xml_text(program, xml);
        program->get_plate()->set_dimensions(float3(600, 400, 18));
        update_plate_size(program->get_plate());
        refresh_programs(program);
        program->check_all_errors();
        return program;
    }

    // Both writers read their scheme from a file of this text.
    void use_scheme_text(const std::string& text) {
        rt::write_file_bytes(home / "scheme_test.ini", text);
        GetConfig()->set_dir_ExportSchemes(home.string() + "/");
        GetConfig()->set_file_hop_scheme("scheme_test.ini");
        GetConfig()->set_file_bpp_scheme("scheme_test.ini");
    }

    // The example project's scheme files.
    void use_example_schemes() {
        GetConfig()->set_dir_ExportSchemes((home / "Plugins/CNC/ExportSchemes/").string());
        GetConfig()->set_file_hop_scheme("hop_scheme");
        GetConfig()->set_file_bpp_scheme("bpp_scheme");
    }

    void set_reverse_separate(bool value) { GetConfig()->set_reverse_export_as_separate(value); }

    std::string main_text(const ComPtr<IProgramCNC>& p) { return writer->BuildProgramText(p); }
    std::string reverse_text(const ComPtr<IProgramCNC>& p) { return writer->BuildReverseText(p); }

    // The message list's texts, each followed by the name of the work it names.
    std::vector<std::string> messages() const {
        std::vector<std::string> lines;
        for (const TInfo& info : message_list->Infos())
            lines.push_back(info.i_tekst + ": " + (info.i_entityCNC ? info.i_entityCNC->get_name() : ""));
        return lines;
    }

    std::shared_ptr<rt::FixedClock> fixed_clock = std::make_shared<rt::FixedClock>(eight_o_clock);
    rt::ScopedClock clock{fixed_clock};
    ComPtr<host::CProject> project;
    ComPtr<Writer> writer;
};

using HopTest = WriterTest<CHOP>;
using BppTest = WriterTest<CBPP>;

}  // namespace hop_bpp_test
