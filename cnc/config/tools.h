#pragma once
// The machine's tools, stored in "Tools.txt" (folder and name from the settings). Works refer
// to a tool by its tool_indx; pickers show a filtered and sorted view.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cnc/model/tool_record.h"

enum TToolStatus : int { ts_OK, ts_tool_exists, ts_empty_idt, ts_empty_diameter, ts_empty_name };

class CTools {
public:
    // Loads the file.
    CTools();

    TToolType Filtr_type() const { return Ffiltr_tt; }
    void set_Filtr_type(TToolType type) { Ffiltr_tt = type; }
    const std::string& Filtr_str() const { return Ffiltr_str; }
    void set_Filtr_str(std::string text) { Ffiltr_str = std::move(text); }
    const std::vector<TTool>& ArrLoaded() const { return _loaded; }
    const std::vector<TTool>& ArrFiltered() const { return _filtered; }
    bool modified() const { return _modified; }
    void set_modified(bool value) { _modified = value; }
    // The tool_indx (not the position) of the current tool, -1 when none.
    int32_t current_indx() const { return _current_index; }
    void set_current_indx(int32_t index) { _current_index = index; }
    TTool current_tool() const { return GetToolFromIndex(_current_index); }

    // A missing file gives an empty table. Lines that cannot be read are skipped and told in
    // load_messages, so the rest of the table still loads.
    void load();
    // Writes every tool of a known type, in table order.
    void save();
    const std::vector<std::string>& load_messages() const { return _load_messages; }
    // Settings folder followed by the settings file name.
    static std::filesystem::path path();

    // Rebuilds ArrFiltered: the empty tool first, then each tool of the type (ttUndefined: any)
    // whose texts, in upper case, contain `text` (callers pass it in upper case).
    void Filtered(TToolType type, const std::string& text);
    // Sorts ArrFiltered by the picker's column 0..8; another column changes nothing.
    void sort_tools(int col);

    // The first tool of that identifier (exact) or index; the empty tool when none has it.
    TTool GetTool(std::string_view _idt) const;
    TTool GetToolFromIndex(int32_t _index) const;
    // Removes the first tool of that index and clears current_indx; -1 or an unknown index
    // changes nothing. ArrFiltered is left as it is.
    void DeleteIndx(int32_t _indx);
    // Appends the tool (no check for its index) and makes it current.
    void Add(const TTool& t);
    // Puts the tool in the place of the first loaded tool of its index; nothing when none has it.
    void Store(const TTool& t);

    // The first tool without identifier, dimension or name, in that order of checks; _indx
    // is the tool_indx of the last tool checked.
    TToolStatus validate(int32_t& _indx) const;
    // The largest tool index, 0 when there is none above 0.
    int32_t get_max_indx() const;

private:
    TToolType Ffiltr_tt = ttUndefined;
    std::string Ffiltr_str;
    bool _modified = false;
    std::vector<TTool> _loaded;
    std::vector<TTool> _filtered;
    int32_t _current_index = -1;
    std::vector<std::string> _load_messages;
};

// The one table, made (and loaded) on the first call.
CTools& tools();
// Module unload.
void release_tools();
