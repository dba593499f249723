#pragma once
// Templates in and out of the edited program, through its editor: a template is one group of a
// program saved as the root of a program XML file.
#include <filesystem>
#include <optional>

#include "cnc/editor/editor_interfaces.h"
#include "cnc/editor/template_library.h"

// Reads the template file into the edited program as one undo step and focuses what it added:
// the group with new ids and its values as stored, placed into the focused group when that is a
// plain group of the user's own (not generated, not taken over from the host), else at the end
// of the program. A file that holds a whole program or nothing to insert is refused with
// ETemplateLibrary, an unreadable one with its reading error, before the program changes.
ComPtr<IEntityCNC> insert_template(const ComPtr<IEditorCNC>& editor, const std::filesystem::path& file);

// Saves the editor's focused group (plain or outline group) as a template, in a file the user
// picks, starting in the folder of the selected library entry with the group's name proposed.
// Without a focused group it shows "Select group on tree!". The file is replaced only when the
// whole template was written. Returns the file written; nothing when nothing was.
std::optional<std::filesystem::path> save_group_as_template(const ComPtr<IEditorCNC>& editor,
                                                            const TemplateLibrary& library,
                                                            const LibraryEntry& selected);
