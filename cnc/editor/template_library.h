#pragma once
// The template library: ".txml" files in a folder tree below the setting dir_templates. Every
// path is the library's folder joined with names checked one by one, so no operation reaches
// outside the library whatever the setting or the user typed; links are followed only to a
// template file inside the library's real folder. Questions go through the UI service.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/exception.h"

inline constexpr std::string_view template_extension = ".txml";

// A refused name, or a file operation that failed; the message is for the user.
class ETemplateLibrary : public Exception {
public:
    using Exception::Exception;
};

// A place in the library: the folder names from the top down, and for a template its name
// without the extension last. No names: the library's own folder.
struct LibraryEntry {
    std::vector<std::string> names;
    bool folder = true;

    // The folder that holds the entry (the library's folder for the top level).
    LibraryEntry parent() const;
    // An entry of this folder.
    LibraryEntry child(const std::string& name, bool is_folder) const;
    bool operator==(const LibraryEntry&) const = default;
};

// One folder or template as the library lists it.
struct TemplateNode {
    std::string caption;  // folder name, or the template's file name without its extension
    bool folder = false;
    std::vector<TemplateNode> children;
};

class TemplateLibrary {
public:
    // The setting as stored: a Windows-style path, with or without the final "\".
    explicit TemplateLibrary(std::string_view dir_templates);

    // The entry on this file system. ETemplateLibrary when the setting is empty or a name is
    // not a plain name of one folder or file.
    std::filesystem::path path_of(const LibraryEntry& entry) const;
    // The folder of the entry (the entry itself for a folder) in the setting's style, for a
    // file dialog.
    std::string folder_text(const LibraryEntry& entry) const;
    // The template a file of this file system is, or nothing outside the library.
    std::optional<LibraryEntry> entry_of(const std::filesystem::path& file) const;

    // What the folder holds, sub-folders filled in: folders and files with the extension ".txml"
    // in any letter case, ordered by name without regard to case. A missing or unreadable
    // folder lists nothing.
    std::vector<TemplateNode> scan(const LibraryEntry& folder = {}) const;
    // Creates "New folder" in the folder, or "New folder (2)", "New folder (2) (3)" ... when
    // the name is taken by a folder or a file; returns the name.
    std::string new_folder(const LibraryEntry& folder) const;
    // Renames a folder or a template in its folder (a template keeps its extension) and returns
    // the new entry. Refuses names that are empty, hold "\", "/" or a control character, are "."
    // or "..", or are taken; a rename to the same name does nothing.
    LibraryEntry rename(const LibraryEntry& entry, const std::string& new_name) const;
    // Asks "Delete selected item from library?" and deletes on Yes: a template's file, or a
    // folder with everything in it. A folder that also holds files the library does not list
    // is deleted only after a second question naming them. True when deleted.
    bool remove(const LibraryEntry& entry) const;

private:
    std::string _setting;
    std::filesystem::path _root;
};

// A name the user typed for a folder or a template: ETemplateLibrary with the reason when it
// could leave its folder or is no name at all.
void check_template_name(const std::string& name);
