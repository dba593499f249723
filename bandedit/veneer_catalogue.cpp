/*
 * Holds the veneer catalogue in a dictionary keyed by the text of each veneer's id, and moves it
 * to and from the INI file. The constructor calls load_items, which empties the catalogue, reads
 * each section, puts defaults in place of bad values with one sentence per problem in
 * _load_problems, and creates a default veneer when the settings name none. save_items writes the
 * settings section first, then one section per entry in items() order, using the encoding the last
 * load found. delete_item refuses the default id, and set_default accepts only ids the catalogue
 * holds.
 */
#include "bandedit/veneer_catalogue.h"

#include <utility>

#include "bandedit/veneer_values.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/number_parse.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/utf8.h"

namespace {

const char* const settings_section = "settings";
const char* const default_key = "default";
const char* const legacy_default_section = "default";
const char* const name_key = "name";
const char* const thickness_key = "thickness";
const char* const surplus_key = "surplus";

// The name a veneer gets when its section has none, and the stem of new names.
const std::string veneer_text = "veneer";
// 0.002 metres is the 2 mm thickness of a new veneer.
constexpr double default_thickness = 0.002;
constexpr double default_surplus = 0;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Written with "."; files saved under a locale with a decimal comma are read as well.
bool parse_length(const std::string& text, double& value) {
    // The "." form is tried first, and the "," form is used only when that fails.
    return rt::try_str_to_float(text, value, '.') || rt::try_str_to_float(text, value, ',');
}

// The name as near as the file gives it back: a line break would end the value there, so it
// becomes a blank; the file cuts longer names; a byte that is no character becomes U+FFFD.
std::string storable_name(const std::string& name) {
    std::string stored;
    std::size_t pos = 0;
    // count counts code points, not bytes, so the cut falls at longest_veneer_name characters.
    // rt::next_code_point moves pos on. For example, "a\nb" is stored as "a b".
    for (std::size_t count = 0; pos < name.size() && count < longest_veneer_name; ++count) {
        const char32_t c = rt::next_code_point(name, pos);
        rt::append_utf8(stored, c == '\r' || c == '\n' ? U' ' : c);
    }
    return stored;
}

// The beginning of a name, for a message.
std::string brief(const std::string& name) {
    constexpr std::size_t shown = 40;
    // end is a byte offset after at most 40 code points, and "..." is added only when something
    // was cut off.
    const std::size_t end = rt::code_point_prefix(name, shown);
    return end == name.size() ? name : name.substr(0, end) + "...";
}

}  // namespace

CVeneersItems::CVeneersItems(std::filesystem::path file)
    : _file(std::move(file)), _items(make_object<CDictionary<TVeneer>>(true, false)) {
    load_items();
}

// The key is the id text, so putting a veneer whose id is already held replaces that entry.
void CVeneersItems::put_item(const TVeneer& veneer) { _items->set_value(guid_to_string(veneer._id), veneer); }

bool CVeneersItems::get_item(const GUID& id, TVeneer& veneer) const {
    // The name is cleared before the lookup, so a miss gives false together with an empty name.
    veneer.name.clear();
    int index;
    const std::string key = guid_to_string(id);
    if (!_items->find(key, index)) return false;
    veneer = _items->get_value(key);
    return true;
}

bool CVeneersItems::delete_item(const GUID& id) {
    // Refusing the default keeps a held default id pointing at an entry.
    if (id == _default_id || !contains(id)) return false;
    _items->remove(guid_to_string(id));
    return true;
}

bool CVeneersItems::set_default(const GUID& id) {
    if (!contains(id)) return false;
    _default_id = id;
    return true;
}

bool CVeneersItems::contains(const GUID& id) const { return _items->contains(guid_to_string(id)); }

std::vector<TVeneer> CVeneersItems::items() const {
    std::vector<TVeneer> out;
    auto values = _items->values();
    while (values->moveNext()) out.push_back(values->current());
    return out;
}

TVeneer CVeneersItems::default_item() const {
    const std::vector<TVeneer> entries = items();
    // The loop always ends: entries holds finitely many names, so at most entries.size()+1
    // candidates are tried. For example, with veneer1 and veneer3 taken, veneer2 is returned.
    for (int n = 1;; ++n) {
        std::string name = veneer_text + rt::int_to_str(n);
        bool taken = false;
        for (const TVeneer& v : entries) taken = taken || v.name == name;
        if (!taken) return TVeneer::init(std::move(name), default_thickness, default_surplus);
    }
}

void CVeneersItems::load_items() {
    // The encoding found here is kept in _encoding, so save_items writes the file back in the same
    // encoding.
    const rt::IniDocument ini = rt::load_ini_document(_file, &_encoding);
    _items->clear();
    _default_id = GUID{};
    _load_problems.clear();
    const std::string where = " of " + _file.string();
    // Lengths of the older layout are millimetres.
    double file_unit = 1;
    // A section named "default", in any letter case, makes the whole file millimetres. This scan
    // runs before the sections are read so that every length is checked in the right unit.
    for (const std::string& section : ini.sections())
        if (rt::equal_ignoring_case(section, legacy_default_section)) file_unit = 1000;

    for (const std::string& section : ini.sections()) {
        if (rt::equal_ignoring_case(section, settings_section)) {
            const std::string text = ini.read_string(section, default_key, "");
            // An empty default is silent, while a text that is no id is recorded as a problem. In
            // both cases _default_id stays empty unless another settings section sets it.
            if (auto id = try_parse_guid(text))
                _default_id = *id;
            else if (!text.empty())
                _load_problems.push_back("The default veneer " + quoted(text) + where +
                                         " is no veneer id; another veneer becomes the default.");
            continue;
        }
        GUID id;
        if (rt::equal_ignoring_case(section, legacy_default_section)) {
            // The old default section keeps the fixed id legacy_default_id.
            id = legacy_default_id;
        } else if (auto parsed = try_parse_guid(section)) {
            id = *parsed;
        } else {
            _load_problems.push_back("The section [" + section + "]" + where +
                                     " is not named by a veneer id; it was skipped.");
            continue;
        }
        // An empty or missing value gives the default without a problem. The range check divides
        // by file_unit, so a legacy 2 is checked as 0.002 m, but the value is returned in the
        // file's unit.
        auto length = [&](const char* key, double default_value) {
            const std::string text = ini.read_string(section, key, "");
            double value;
            if (text.empty()) return default_value;
            std::string problem;
            if (!parse_length(text, value))
                problem = " is not a number";
            else if (!veneer_length_fault(value / file_unit, key).empty())
                problem = " lies outside 0 to 100 mm";
            else
                return value;
            _load_problems.push_back("The " + std::string(key) + " " + quoted(text) + " in [" + section + "]" + where +
                                     problem + "; the default " +
                                     rt::float_to_str(default_value, rt::FormatSettings{}) + " is used.");
            return default_value;
        };
        const double thickness = length(thickness_key, default_thickness);
        const double surplus = length(surplus_key, default_surplus);
        // A missing name gives "veneer", and a name that fails the check is replaced by the same
        // text.
        std::string name = ini.read_string(section, name_key, veneer_text);
        if (!veneer_name_fault(name).empty()) {
            _load_problems.push_back("The veneer [" + section + "]" + where + " has no name; it is called " +
                                     quoted(veneer_text) + ".");
            name = veneer_text;
        }
        put_item(TVeneer::init(id, std::move(name), thickness, surplus));
    }

    // This runs after all sections are read, so each entry is divided exactly once; put_item
    // replaces the entry under the same id.
    if (file_unit != 1)
        for (TVeneer v : items()) {
            v.thickness /= 1000;
            v.surplus /= 1000;
            put_item(v);
        }

    // When the settings give no default id, a new veneer is stored and made the default. For
    // example, an empty file ends with the single entry "veneer1".
    if (_default_id.is_empty()) {
        const TVeneer fresh = default_item();
        put_item(fresh);
        _default_id = fresh._id;
    }
}

std::vector<std::string> CVeneersItems::save_items() const {
    const rt::FormatSettings dot;  // "." as the decimal separator
    rt::IniDocument ini;
    std::vector<std::string> problems;
    // The settings section is written before any veneer section.
    ini.write_string(settings_section, default_key, guid_to_string(_default_id));
    for (const TVeneer& v : items()) {
        const std::string section = guid_to_string(v._id);
        const std::string name = storable_name(v.name);
        // The names differ only when the name held a line break, was too long or held bytes that
        // are no text. The problem sentence gives the shortened stored name and the reason from
        // veneer_name_fault.
        if (name != v.name)
            problems.push_back("The veneer [" + section + "] in " + _file.string() + " is saved as " +
                               quoted(brief(name)) + ": " + veneer_name_fault(v.name));
        ini.write_string(section, name_key, name);
        // The lengths are always written with "." as the decimal separator, the form parse_length
        // tries first.
        ini.write_string(section, thickness_key, rt::float_to_str(v.thickness, dot));
        ini.write_string(section, surplus_key, rt::float_to_str(v.surplus, dot));
    }
    rt::save_ini_document(ini, _file, _encoding);
    return problems;
}
