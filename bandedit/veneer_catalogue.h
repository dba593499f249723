#pragma once
// The catalogue of veneers the user can put on block edges, kept in memory while the plug-in
// runs and stored in an INI file beside the plug-in:
//
//   [settings]
//   default={GUID of the default veneer}
//   [{GUID of a veneer}]
//   name=Oak 2 mm
//   thickness=0.002        metres, written with "." (read with "." or ",")
//   surplus=0.001
//
// Files of the older layout hold a section "default" (a veneer with the id legacy_default_id)
// and lengths in millimetres; they are converted in memory and written in the new layout.
// The file is written only by save_items, which the plug-in calls at shut-down.
#include <filesystem>
#include <string>
#include <vector>

#include "base/dictionary.h"
#include "base/veneer_interfaces.h"
#include "platform/runtime/text_encoding.h"

class CVeneersItems {
public:
    // Loads the file; a missing file gives a catalogue holding one new default veneer. An
    // unreadable file raises rt::EFileError.
    explicit CVeneersItems(std::filesystem::path file);

    const std::filesystem::path& file() const { return _file; }
    // What the last load skipped or replaced by defaults, one sentence each.
    const std::vector<std::string>& load_problems() const { return _load_problems; }

    // Adds the veneer or replaces the entry with its id; the values are not checked.
    void put_item(const TVeneer& veneer);
    // Empties veneer.name; when the catalogue holds id, copies the entry into veneer.
    bool get_item(const GUID& id, TVeneer& veneer) const;
    // Refused for the default veneer and for an id the catalogue does not hold.
    bool delete_item(const GUID& id);
    // Refused for an id the catalogue does not hold.
    bool set_default(const GUID& id);
    const GUID& default_id() const { return _default_id; }
    bool contains(const GUID& id) const;
    // The entries in the order of their id texts.
    std::vector<TVeneer> items() const;
    // A new veneer, not stored: a new id, 2 mm thick, no surplus, and the first of the names
    // "veneer1", "veneer2" ... that no entry has.
    TVeneer default_item() const;

    void load_items();
    // Rewrites the whole file, never leaving it half-written; rt::EFileError when it cannot be
    // written (the old file then stays). A name the file cannot give back as it is (a line break,
    // too long, bytes that are no text) is saved as near as the file allows and told, one
    // sentence per veneer.
    std::vector<std::string> save_items() const;

private:
    std::filesystem::path _file;
    ComPtr<IDictionary<TVeneer>> _items;
    GUID _default_id{};
    rt::TextEncoding _encoding = rt::TextEncoding::ansi;
    std::vector<std::string> _load_problems;
};
