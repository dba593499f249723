#pragma once
// XCS and PGMX tests: a scheme whose statements show every value they are given, written into
// the host folder, and programs read from fixture files (bound to no host part, so outline
// groups stay as stored) or from a stand-in host part.
#include <string>

#include "cnc/formats/xcs_exporter.h"
#include "cnc/model/refresh_pass.h"
#include "machine_writer_fixture.h"

namespace xcs_test {

inline std::string xcs_scheme_text(bool from_corner, const std::string& converter_lines = "") {
    return std::string("[General]\r\nUsePositionFromCorner=") + (from_corner ? "1" : "0") + "\r\n" +
           R"(FormatFloat=0.###
OvercutLength=3
OverMaterial=0.5
MachiningParameters=PARAMS();
WorkpieceBox=BOX("%s", %s, %s, %s);
WorkPieceProbing=PROBE();
SelectWorkplane=PLANE("%s");
SetReferencePosition=REF(%s);
Drill=DRILL("%s", x=%s, y=%s, z=%s, d=%s, "%s", "%s");
DrillThrough=THROUGH("%s", x=%s, y=%s, d=%s, over=%s, "%s", "%s");
CreateSegment=SEGMENT("%s", %s, %s, %s, %s);
CreateSlot=SLOT("%s", z=%s, "%s", "%s", corr=%s, ins=%s, feed=%s, over=%s, z2=%s);
CreatePolyline=POLY("%s", %s, %s);
AddArc2PointCenterToPolyline=ARC(%s, %s, c=%s, %s, cw=%s, "%s");
AddSegmentToPolyline=LINE(%s, %s, "%s");
CreateRoughFinish=ROUGH("%s", z=%s, "%s", "%s", corr=%s, feed=%s, over=%s);
)" + converter_lines;
}

class XcsTest : public writer_test::MachineWriterTest {
protected:
    void SetUp() override {
        MachineWriterTest::SetUp();
        use_scheme(xcs_scheme_text(false));
    }

    void use_scheme(const std::string& ini) {
        rt::write_file_bytes(home / "xcs_test_scheme.ini", ini);
        config->set_dir_ExportSchemes(home.string() + "/");
        config->set_file_xcs_scheme("xcs_test_scheme.ini");
    }

    ComPtr<IProgramCNC> program_file(const std::string& fixture) {
        return program_text(rt::read_file_bytes(writer_test::data_folder() / fixture));
    }

    ComPtr<IProgramCNC> program_text(const std::string& xml) {
        const ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Fixture");
        cnc_from_xml_text(program, xml);
        program->set_TRVK_name(program->get_name());  // the part name the script gives the workpiece
        program->get_plate()->set_dimensions(float3(600, 400, 18));
        update_plate_size(program->get_plate());
        refresh_programs(program);
        program->check_all_errors();
        return program;
    }

    std::string panel_text(const ComPtr<IProgramCNC>& program, bool reverse) {
        const auto writer = make_object<CXCS>();
        return reverse ? writer->BuildReverseText(program) : writer->BuildProgramText(program);
    }
};

}  // namespace xcs_test
