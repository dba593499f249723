#include "cnc/editor/template_library.h"

#include <algorithm>
#include <system_error>

#include "cnc/config/program_folders.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/ui_service.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* delete_question = "Delete selected item from library?";
constexpr std::size_t unlisted_shown = 10;  // lines of the second question before "and N more"

// Why the text cannot name one folder or file inside its folder; empty when it can.
std::string name_fault(const std::string& name) {
    if (name.find_first_not_of(" \t") == std::string::npos) return "A name cannot be empty.";
    if (name.find_first_of("\\/") != std::string::npos) return "A name cannot contain \"\\\" or \"/\".";
    // A NUL would end the name on disk where the library sees more (the extension is lost).
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "A name cannot contain control characters.";
    if (name == "." || name == "..") return "\"" + name + "\" cannot be used as a name.";
    return {};
}

bool is_plain_name(const std::string& name) { return name_fault(name).empty(); }

bool has_template_extension(const fs::path& path) {
    return rt::equal_ignoring_case(path.extension().string(), template_extension);
}

// Taken by anything, a broken link included.
bool taken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

enum class Listed { no, folder, template_file };

// The path with every link and "." or ".." resolved, as far as it exists.
fs::path real_path(const fs::path& path) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : real;
}

bool lies_below(const fs::path& path, const fs::path& folder) {
    const auto [mismatch, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return mismatch == folder.end() && rest != path.end();
}

// How the library lists a folder entry of the library whose real folder is real_root. A link
// to a folder is not followed: it could lead out of the library or round in a circle. A link
// to a file is a template only when the file lies in the library itself.
Listed listed_as(const fs::directory_entry& entry, const fs::path& real_root) {
    std::error_code ignored;
    const fs::path& path = entry.path();
    if (entry.is_directory(ignored))
        return !entry.is_symlink(ignored) && is_plain_name(path.filename().string()) ? Listed::folder : Listed::no;
    if (entry.is_regular_file(ignored) && has_template_extension(path) && is_plain_name(path.stem().string()) &&
        (!entry.is_symlink(ignored) || lies_below(real_path(path), real_root)))
        return Listed::template_file;
    return Listed::no;
}

// The Windows-style text of a path below a folder, as the user knows the library's paths.
std::string shown_below(const fs::path& path, const fs::path& folder) {
    std::string text = path.lexically_relative(folder).string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

// Everything below the folder that the library does not list, in the order found.
std::vector<std::string> unlisted_below(const fs::path& folder, const fs::path& real_root) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (listed_as(*it, real_root) != Listed::no) continue;
        found.push_back(shown_below(it->path(), folder));
        it.disable_recursion_pending();
    }
    if (ec) found.push_back("(" + ec.message() + ")");
    return found;
}

std::string unlisted_question(const std::string& folder_name, const std::vector<std::string>& unlisted) {
    std::string text = "The folder \"" + folder_name + "\" also holds files that are not templates:\n";
    for (std::size_t i = 0; i < unlisted.size() && i < unlisted_shown; ++i) text += "\n" + unlisted[i];
    if (unlisted.size() > unlisted_shown)
        text += "\n... and " + rt::int_to_str(static_cast<int64_t>(unlisted.size() - unlisted_shown)) + " more";
    return text + "\n\nDelete them with the folder?";
}

bool confirmed(const std::string& question) { return rt::ui().ask_yes_no({question}) == rt::mr_yes; }

[[noreturn]] void fail(const std::string& what, const fs::path& path, const std::error_code& ec) {
    throw ETemplateLibrary(what + " \"" + path.filename().string() + "\": " + ec.message());
}

// The file of a template: its name with ".txml", or with the extension in another letter case
// when only that one exists (a library copied from a file system that ignores case).
fs::path template_file(const fs::path& folder, const std::string& name, const fs::path& real_root) {
    fs::path exact = folder / (name + std::string(template_extension));
    if (taken(exact)) return exact;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (listed_as(*it, real_root) == Listed::template_file && it->path().stem() == name) return it->path();
    return exact;
}

}  // namespace

void check_template_name(const std::string& name) {
    if (std::string fault = name_fault(name); !fault.empty()) throw ETemplateLibrary(fault);
}

LibraryEntry LibraryEntry::parent() const {
    LibraryEntry up{names, true};
    if (!up.names.empty()) up.names.pop_back();
    return up;
}

LibraryEntry LibraryEntry::child(const std::string& name, bool is_folder) const {
    LibraryEntry down{names, is_folder};
    down.names.push_back(name);
    return down;
}

TemplateLibrary::TemplateLibrary(std::string_view dir_templates) : _setting(dir_templates) {
    if (_setting.empty()) return;
    _root = to_file_path(_setting).lexically_normal();
    // "C:\tpl\" and "C:\tpl" are one folder.
    if (!_root.has_filename() && _root.has_relative_path()) _root = _root.parent_path();
}

fs::path TemplateLibrary::path_of(const LibraryEntry& entry) const {
    if (_root.empty()) throw ETemplateLibrary("No folder is set for the template library.");
    if (!entry.folder && entry.names.empty()) throw ETemplateLibrary("A template needs a name.");
    const fs::path real_root = real_path(_root);
    fs::path path = _root;
    for (std::size_t i = 0; i < entry.names.size(); ++i) {
        check_template_name(entry.names[i]);
        const bool last = i + 1 == entry.names.size();
        path = last && !entry.folder ? template_file(path, entry.names[i], real_root) : path / entry.names[i];
        // What the listing leaves out is no entry either: a link to a folder, or to a file
        // outside the library.
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) continue;
        if (!last || entry.folder || !lies_below(real_path(path), real_root))
            throw ETemplateLibrary("\"" + path.filename().string() + "\" is a link that the library does not follow.");
    }
    return path;
}

std::string TemplateLibrary::folder_text(const LibraryEntry& entry) const {
    std::string text = _setting;
    if (!text.empty() && text.back() != '\\' && text.back() != '/') text += '\\';
    const LibraryEntry folder = entry.folder ? entry : entry.parent();
    for (const std::string& name : folder.names) text += name + '\\';
    return text;
}

std::optional<LibraryEntry> TemplateLibrary::entry_of(const fs::path& file) const {
    if (_root.empty() || !has_template_extension(file)) return std::nullopt;
    const fs::path relative = file.lexically_normal().lexically_relative(_root);
    LibraryEntry entry{{}, false};
    for (const fs::path& part : relative) entry.names.push_back(part.string());
    if (entry.names.empty()) return std::nullopt;
    entry.names.back() = fs::path(entry.names.back()).stem().string();
    if (!std::all_of(entry.names.begin(), entry.names.end(), is_plain_name)) return std::nullopt;
    try {
        path_of(entry);  // through no link the listing leaves out
    } catch (const ETemplateLibrary&) {
        return std::nullopt;
    }
    return entry;
}

std::vector<TemplateNode> TemplateLibrary::scan(const LibraryEntry& folder) const {
    std::vector<TemplateNode> nodes;
    if (_root.empty()) return nodes;
    const fs::path real_root = real_path(_root);
    std::error_code ec;
    for (fs::directory_iterator it(path_of(folder), ec), end; !ec && it != end; it.increment(ec)) {
        switch (listed_as(*it, real_root)) {
            case Listed::folder: {
                const std::string name = it->path().filename().string();
                nodes.push_back({name, true, scan(folder.child(name, true))});
                break;
            }
            case Listed::template_file: nodes.push_back({it->path().stem().string(), false, {}}); break;
            case Listed::no: break;
        }
    }
    // The order of a file system's listing is its own; by name reads the same everywhere.
    std::sort(nodes.begin(), nodes.end(), [](const TemplateNode& a, const TemplateNode& b) {
        const int order = rt::compare_ignoring_case(a.caption, b.caption);
        return order != 0 ? order < 0 : a.caption < b.caption;
    });
    return nodes;
}

std::string TemplateLibrary::new_folder(const LibraryEntry& folder) const {
    const fs::path parent = path_of(folder.folder ? folder : folder.parent());
    std::string name = "New folder";
    for (int n = 2; taken(parent / name); ++n) name += " (" + rt::int_to_str(n) + ")";
    std::error_code ec;
    fs::create_directories(parent / name, ec);
    if (ec) fail("Cannot create the folder", parent / name, ec);
    return name;
}

LibraryEntry TemplateLibrary::rename(const LibraryEntry& entry, const std::string& new_name) const {
    if (entry.names.empty()) throw ETemplateLibrary("The library's own folder cannot be renamed.");
    check_template_name(new_name);
    const fs::path old_path = path_of(entry);
    if (new_name == entry.names.back()) return entry;
    const fs::path new_path = old_path.parent_path() / (entry.folder ? new_name : new_name + old_path.extension().string());
    std::error_code ec;
    // Taken by the entry itself only where the file system ignores letter case.
    if (taken(new_path) && !fs::equivalent(old_path, new_path, ec))
        throw ETemplateLibrary("\"" + new_path.filename().string() + "\" already exists in this folder.");
    fs::rename(old_path, new_path, ec);
    if (ec) fail("Cannot rename", old_path, ec);
    LibraryEntry renamed = entry;
    renamed.names.back() = new_name;
    return renamed;
}

bool TemplateLibrary::remove(const LibraryEntry& entry) const {
    if (entry.names.empty()) throw ETemplateLibrary("The library's own folder cannot be deleted.");
    const fs::path path = path_of(entry);
    if (!confirmed(delete_question)) return false;
    std::error_code ec;
    if (entry.folder) {
        const std::vector<std::string> unlisted = unlisted_below(path, real_path(_root));
        if (!unlisted.empty() && !confirmed(unlisted_question(entry.names.back(), unlisted))) return false;
        fs::remove_all(path, ec);
    } else {
        fs::remove(path, ec);
    }
    if (ec) fail("Cannot delete", path, ec);
    return true;
}
