#pragma once
// The parameter table: the 25 built-in rows followed by the user's rows from
// "Parameters.txt". update makes every row a variable of the CNC calculator, so every formula
// of a program can use them.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/interface.h"
#include "cnc/config/parameter.h"
#include "cnc/expression/calc_variables.h"
#include "cnc/model/program_interfaces.h"

// A row that could not be made a variable in the last update, and why ("the formula has no
// value: ...", "the formula also gives "L" a value ...", "the value INF is no finite number.").
struct ParameterError {
    std::string id;
    std::string message;
};

class CParameters {
public:
    // Loads the file.
    CParameters();
    ~CParameters();
    CParameters(const CParameters&) = delete;
    CParameters& operator=(const CParameters&) = delete;

    std::vector<ComPtr<IParameter>> parameters() const;
    ComPtr<IParameter> parameter(int i) const;
    int count() const { return static_cast<int>(_parameters.size()); }
    bool modified() const { return _modified; }
    // The row at current_index, nil when that is no row.
    ComPtr<IParameter> current() const { return parameter(_selected_index); }
    // The index of the row (by identity), -1 when it is not in the table.
    void set_current(const ComPtr<IParameter>& row);
    int current_index() const { return _selected_index; }
    void set_current_index(int i) { _selected_index = i; }

    // Appends a row and makes it current; its index. Raises EParameterError for an id or text
    // the table refuses (see parameter.h).
    int add(const std::string& id, const std::string& formula, const std::string& description, bool is_const);
    // Removes an editable row; false (and no change) for a locked row or a bad index.
    bool delete_(int i);
    bool delete_current() { return delete_(_selected_index); }
    bool is_valid_index(int i) const { return i >= 0 && i < count(); }
    bool is_editable(int i) const;
    bool can_move(int i, int j) const { return is_editable(i) && is_editable(j); }
    // Moves editable row i to position j; the current row follows the rows it moves with.
    bool move(int i, int j);
    // Another row has the same id, in any letter case.
    bool duplicated_id(const ComPtr<IParameter>& param) const;

    // Makes every row with an id and a formula a variable of the CNC calculator, in table order;
    // the plate rows first take the size in plate_size. Each row is run as its own statement,
    // so a row that fails leaves no trace and is told in errors(). A row fails when its formula
    // has no value, when its value is not finite, and when it gives another row's variable a
    // value (an assignment inside the formula would silently override that row, or the plate's
    // size, everywhere). Re-entry does nothing.
    // Rows that ran before (the same plate size) are not run again: the calculator gets the
    // variables their run left.
    void update(bool modified);
    const std::vector<ParameterError>& errors() const { return _errors; }

    // A missing file leaves the built-in rows only. Lines that cannot be read are skipped and
    // told in load_messages.
    void load();
    void save();
    const std::vector<std::string>& load_messages() const { return _load_messages; }
    // Settings folder followed by the settings file name.
    static std::filesystem::path path();

private:
    int index_of_id(std::string_view id) const;
    void append(std::string id, std::string formula, std::string description, bool is_const);
    void set_plate_formula(std::string_view id, const std::string& formula);
    void run_row(CParameter& row);
    std::string running_rows() const;

    std::vector<ComPtr<CParameter>> _parameters;
    int _selected_index = -1;
    bool _modified = false;
    int _updating = 0;
    std::vector<ParameterError> _errors;
    std::unordered_set<std::string> _row_ids;  // lower case, for the run
    std::vector<std::string> _load_messages;

    // What running the rows left behind, by running_rows, so that the same rows (the same
    // plate size) run once however often a program is read.
    struct Run {
        CalcVariables variables;
        std::string last_program;  // the interpreter's
        std::vector<ParameterError> errors;
    };
    static constexpr std::size_t max_remembered_runs = 64;
    std::unordered_map<std::string, Run> _runs;
};

// The one table, made (and loaded) on the first call.
CParameters& global_parameters();
// The one table read afresh from its file: made, or loaded again when it exists.
CParameters& reload_global_parameters();
// Module unload.
void release_global_parameters();

// The plate's size as the machine sees it (length and width swapped when the plate is rotated)
// becomes plate_size, and the table is updated so that LPX, LPY and LPZ follow it.
void update_plate_size(const ComPtr<IPlateCNC>& plate);
