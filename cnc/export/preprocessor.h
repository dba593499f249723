#pragma once
// The macro tables of an export: a project table filled once per action and a program table
// filled for every program (and side) exported. aplly replaces every macro of both in a text,
// project table first; a bracketed text that is no macro stays as it is.
#include <string>
#include <string_view>
#include <vector>

#include "base/tapi/type_library.h"
#include "cnc/export/bracket_tags.h"
#include "cnc/model/program_interfaces.h"

struct TKeyVal {
    std::string key;
    std::string val;
};

// In insertion order; a key may repeat (both pairs are applied, in order).
using TDictionaryArr = std::vector<TKeyVal>;

class TPreprocessor {
public:
    void init_macross_proj(IProject* project);
    // The part is the host part of the program's plate; a program without one (a file read
    // outside the host) gets empty part values.
    void init_macross_cnc(const ComPtr<IProgramCNC>& program, bool is_revers);
    // The export run fills the program table to name a panel's file and hands the unchanged
    // program straight on to its exporter, which fills it again: that next fill, for the same
    // program and side, keeps the table instead. Any other fill ends the hold.
    void hold_macross_cnc(const ComPtr<IProgramCNC>& program, bool is_revers);
    std::string aplly(std::string_view text, const TagValueFilter& filter = nullptr) const;
    // Appends the pair with the key upper-cased.
    static void add_macro(TDictionaryArr& table, std::string_view key, std::string value);

    const TDictionaryArr& project_table() const { return _dict_proj; }
    const TDictionaryArr& program_table() const { return _dict_cnc; }

private:
    TDictionaryArr _dict_proj;
    TDictionaryArr _dict_cnc;
    const IProgramCNC* _held_program = nullptr;
    bool _held_revers = false;
};

// Made empty on first use.
TPreprocessor& PreprocessorInstance();
// Module unload.
void release_preprocessor();
