/*
 * Builds the report lines of the whole project by walking its entity tree. A part's line is taken
 * from TReportLinesAhead when the export run already made it for the same scheme; otherwise the
 * part's program is read and the scheme is expanded against it. A part whose program cannot be
 * read gets a message instead of a line. write_report_file then puts the lines into a file below
 * the report folder.
 */
#include "cnc/export/report_lines.h"

#include <filesystem>

#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"
#include "cnc/config/config.h"
#include "cnc/config/program_folders.h"
#include "cnc/export/bracket_tags.h"
#include "cnc/export/export_file_names.h"
#include "cnc/export/export_messages.h"
#include "cnc/export/scoped_restore.h"
#include "cnc/model/file_names.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/part_storage.h"
#include "platform/runtime/text_encoding.h"

namespace {

bool has_report_line(IPartEntity& part) { return ole_get(&part, &IPartEntity::GetCncEnabled); }

// The part's line, read afresh; a part whose program cannot be read has none and is told.
void add_line_read(const ComPtr<IPartEntity>& part, const std::string& scheme, const ComPtr<INProject>& nproject,
                   rt::StringList& lines) {
    // A read that failed left no current program; the next part reads into a fresh one.
    const ComPtr<IProgramCNC> program =
        active_program ? active_program : new_program("EMPTY", "ProgramNr0001", "Drills and cuts");
    try {
        read_cnc_from_part(program, part, nproject);
    } catch (const std::exception& e) {
        add_part_error(*part, "Part name - '" + ole_get(part, &IEntity::GetName) +
                                  "'\tNo report line: the stored CNC program cannot be read: " + e.what());
        return;
    }
    // The scheme is expanded with no program passed in, from the program just read.
    lines.add(ValuesFromTAGS_Universal(scheme));
}

void add_lines(IEntityList* entities, const std::string& scheme, const ComPtr<INProject>& nproject,
               rt::StringList& lines, const TReportLinesAhead* ahead) {
    const int32_t count = ole_get(entities, &IEntityList::GetCount);
    for (int32_t i = 0; i < count; ++i) {
        const ComPtr<IEntity> entity = ole_get(entities, &IEntityList::GetItem, i);
        // When a part is also a group, its own line comes before the lines of its children.
        if (const auto part = query<IPartEntity>(entity); part && has_report_line(*part)) {
            if (const std::string* line = ahead ? ahead->line_of(*entity) : nullptr)
                lines.add(*line);
            else
                add_line_read(part, scheme, nproject, lines);
        }
        if (supports<IGroupEntity>(entity))
            add_lines(ole_get(entity, &IEntity::GetChildren).get(), scheme, nproject, lines, ahead);
    }
}

}  // namespace

void TReportLinesAhead::take(IPartEntity& part) {
    if (!has_report_line(part)) return;
    try {
        // Keyed by the inner object, so a part reached later through another interface pointer
        // finds the same line; the held ComPtr keeps the object, and so its address, alive.
        const ComPtr<IInterface> identity = InnerObject(&part);
        _lines[identity.get()] = {identity, ValuesFromTAGS_Universal(_scheme)};
    } catch (const std::exception&) {
        // The report makes the line again and stops where it fails.
    }
}

const std::string* TReportLinesAhead::line_of(IEntity& part) const {
    const auto found = _lines.find(InnerObject(&part).get());
    return found == _lines.end() ? nullptr : &found->second.second;
}

void build_report_lines(const std::string& scheme, IProject* project, rt::StringList& lines,
                        const TReportLinesAhead* ahead) {
    ScopedRestore keep_part(active_part);
    lines.clear();
    // Lines made for another scheme would be the wrong text, so they are ignored.
    if (ahead && ahead->scheme() != scheme) ahead = nullptr;
    add_lines(ole_get(project, &IProject::GetEntities).get(), scheme, as_interface<INProject>(project), lines,
              ahead);
}

void write_report_file(const rt::StringList& lines) {
    const ComPtr<IConfigCNC> config = GetConfig();
    const std::string main_folder = config->get_export_report_main_directory();
    const std::string relative =
        ValuesFromTAGS_Universal(config->get_complement_export_report_directory(), file_name_value);
    // The expanded relative part is checked before it is joined to the main folder.
    check_below_export_folder(main_folder, relative);
    const std::string path = collapse_double_backslashes(main_folder + relative);
    const std::filesystem::path file = to_file_path(path);
    std::error_code error, state;
    // The create error is kept, not raised: the check after it raises, naming the create error
    // when there is one, else the check's own error, else not_a_directory.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), state)) {
        if (!error) error = state ? state : std::make_error_code(std::errc::not_a_directory);
        throw rt::EFileError("Does not generated directory for report - " + path + ": " + error.message());
    }
    lines.save_to_file(file, rt::TextEncoding::utf8_bom);
}
