#include "cnc/editor/program_templates.h"

#include <cstring>
#include <pugixml.hpp>

#include "base/update_lock.h"
#include "cnc/model/program.h"
#include "cnc/config/program_folders.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/cnc_xml_reader.h"
#include "platform/runtime/ui_service.h"

namespace fs = std::filesystem;

namespace {

// Reading a "cnc" element replaces the content of the program it is read into.
bool holds_program(const pugi::xml_document& doc) {
    return doc.find_node([](pugi::xml_node node) { return std::strcmp(node.name(), "cnc") == 0; });
}

// Where the main window lets the user add elements: a plain group that is no copy made by a
// series or the refresh pass (the next refresh would drop what it holds) and not taken over
// from the host.
bool takes_template(const ComPtr<IEntityCNC>& entity) {
    return supports<IGroupCNC>(entity) && !supports<IOutlineGroupCNC>(entity) && !entity->get_total_resultant() &&
           !entity->get_is_inherited();
}

std::string quoted_name(const fs::path& file) { return "\"" + file.filename().string() + "\""; }

// Writes beside the file and renames over it, so a failed write leaves the old file whole.
void write_template_file(const ComPtr<IProgramCNC>& program, const fs::path& file, const ComPtr<IEntityCNC>& group) {
    const fs::path part = file.parent_path() / ("." + file.filename().string() + ".part");
    std::error_code ec;
    try {
        save_cnc_file(program, part.string(), group);
    } catch (...) {
        fs::remove(part, ec);
        throw;
    }
    fs::rename(part, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(part, ignored);
        throw ETemplateLibrary("Cannot save the template " + quoted_name(file) + ": " + ec.message());
    }
}

// Reading adds what it finds as it goes: a value that cannot be read stops it halfway, and the
// elements of a root it does not know join the program without being the result. So the
// template is read into a program of its own first, and only one that reads whole as one
// element goes into the user's.
void refuse_what_reading_would_not_insert(const pugi::xml_document& doc, const fs::path& file) {
    const ComPtr<IProgramCNC> trial = new_program("", "", "");
    const ComPtr<IEntityCNC> read = read_cnc_xml(trial, doc);
    int own_elements = 0;  // series copies are made by the refresh, not read
    for (int i = 0, n = trial->get_count(); i < n; ++i)
        if (!trial->get_item(i)->get_resultant()) ++own_elements;
    if (!read || own_elements != 1) throw ETemplateLibrary(quoted_name(file) + " holds no group to insert.");
}

}  // namespace

ComPtr<IEntityCNC> insert_template(const ComPtr<IEditorCNC>& editor, const fs::path& file) {
    pugi::xml_document doc;
    parse_cnc_file(doc, file.string());
    if (holds_program(doc))
        throw ETemplateLibrary(quoted_name(file) + " holds a whole program, not a template; it was not inserted.");
    refuse_what_reading_would_not_insert(doc, file);

    const ComPtr<IProgramCNC> program = editor->cnc();
    const ComPtr<IEntityCNC> target = editor->focused();
    UpdateScope update(program.get());
    const ComPtr<IEntityCNC> inserted = read_cnc_xml(program, doc);
    if (!inserted) throw ETemplateLibrary(quoted_name(file) + " holds no group to insert.");
    if (takes_template(target)) inserted->move_to(target);
    editor->set_focused(inserted);
    editor->refresh();
    editor->undo_buffer()->snapshot(true);
    return inserted;
}

std::optional<fs::path> save_group_as_template(const ComPtr<IEditorCNC>& editor, const TemplateLibrary& library,
                                               const LibraryEntry& selected) {
    const ComPtr<IEntityCNC> group = editor->focused();
    if (!supports<IGroupCNC>(group)) {
        rt::ui().message_box({.text = "Select group on tree!", .icon = rt::MessageIcon::information});
        return std::nullopt;
    }
    rt::FileDialogRequest request;
    request.title = "Save template path and name";
    request.filter = "Template file file|*.txml|TXML file|*.txml";
    request.filter_index = 1;
    request.default_extension = "txml";
    request.confirm_overwrite = true;
    request.initial_folder = library.folder_text(selected);
    request.file_name = group->get_name();
    const std::optional<std::string> chosen = rt::ui().save_file(request);
    if (!chosen) return std::nullopt;
    const fs::path file = to_file_path(*chosen);
    write_template_file(editor->cnc(), file, group);
    return file;
}
