#pragma once
// Test panels for the writers: a stand-in host part whose stored program is a fixture XML, read
// back the way an export reads it (plate size, series copies), and golden files compared byte
// for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cnc/model/program.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/part_storage.h"
#include "platform/host/placement.h"
#include "platform/host/project.h"
#include "platform/runtime/text_encoding.h"

namespace formats_test {

inline std::filesystem::path data_folder() { return MP_TEST_DATA; }

// A part of that size (metres) in the project, carrying the program of the XML text; the
// program as an export reads it from the part. The part's uid is fixed: the program's name
// carries it.
inline ComPtr<IProgramCNC> read_panel(host::CProject& project, const std::string& xml, const std::string& name,
                                      const float3& size,
                                      const GUID& uid = make_guid("{5EC0A7E1-0000-4000-8000-000000000001}")) {
    host::EntityState state;
    state.kind = host::EntityKind::part;
    state.uid = uid;
    state.name = name;
    state.size = size;
    state.matrix = host::part_frame(float3(), float4x4::identity(), size);
    state.properties[".block.cnc"] = "1";
    const ComPtr<IPartEntity> part = query<IPartEntity>(project.add_entity(state, nullptr));
    const ComPtr<IProgramCNC> stored = new_program("", "ProgramNr0001", "Fixture");
    cnc_from_xml_text(stored, xml);
    write_cnc_to_part(stored, part);
    const ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Fixture");
    read_cnc_from_part(program, part, query<INProject>(ComPtr<host::CProject>(&project)));
    return program;
}

// On a difference the text written is left in the temporary folder for reading beside the
// golden file; golden files are never copied from it unread.
inline void expect_golden(const std::string& text, const std::string& golden) {
    const std::filesystem::path path = data_folder() / golden;
    if (std::filesystem::exists(path) && text == rt::read_file_bytes(path)) return;
    const std::filesystem::path actual = std::filesystem::temp_directory_path() / (golden + ".actual");
    rt::write_file_bytes(actual, text);
    ADD_FAILURE() << golden << " differs; the text written is in " << actual;
}

}  // namespace formats_test
