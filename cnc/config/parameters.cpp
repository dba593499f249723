/*
 * Keeps the parameter table: the built-in rows first, then the rows read from the table file, each
 * a CParameter owned by CParameters. Every change that matters (add, delete_, move, load, a new
 * plate size) ends in update. update clears the CNC calculator and interpreter, writes the plate
 * size into the plate rows, and runs each row with an id and a formula as its own "id:=formula"
 * program through run_row. A row that fails is undone and recorded in _errors. A run's outcome is
 * remembered under running_rows, so the same rows run again only restore the saved variables.
 */
#include "cnc/config/parameters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "cnc/config/built_in_parameters.h"
#include "cnc/config/config.h"
#include "cnc/config/program_folders.h"
#include "cnc/config/text_table.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/number_parse.h"
#include "platform/runtime/text_case.h"

namespace {

// The single table behind global_parameters: null until the first call and again after
// release_global_parameters.
std::unique_ptr<CParameters> g_parameters;

// id, formula, description and lock, in the order save writes them.
constexpr std::size_t parameter_line_fields = 4;

// The lock field: a number is true unless 0, "True" and "False" in any case, anything else
// the default.
bool read_lock(std::string_view text, bool default_value) {
    double number = 0;
    // A parsed NaN counts as unlocked. save writes "-1" and "0", which read back here as true and
    // false.
    if (rt::try_str_to_float(text, number)) return !std::isnan(number) && number != 0;
    if (rt::equal_ignoring_case(text, "True")) return true;
    if (rt::equal_ignoring_case(text, "False")) return false;
    return default_value;
}

// Formulas run with '.' as the decimal separator, so "2,5*LPX" runs as "2.5*LPX".
std::string with_decimal_points(std::string formula) {
    std::replace(formula.begin(), formula.end(), ',', '.');
    return formula;
}

// The variable, other than the row's own, that had a value before the row's statement and has
// none after it (a failed assignment leaves its variable empty; an empty text is stored as "").
std::string emptied_variable(const CalcVariables& before, const CalcVariables& after, const std::string& id) {
    for (std::size_t i = 0; i < after.count(); ++i) {
        const CalcVariables::Line& line = after.line(static_cast<int>(i));
        // Only a line now empty counts, and only one with a separator that is not the row's own
        // variable.
        if (!line.value().empty() || !line.has_separator || same_name(line.name, id)) continue;
        const int earlier = before.find(line.name);
        // A variable that is new in this run, or was already empty before it, is not reported.
        if (earlier >= 0 && !before.line(earlier).value().empty()) return line.name;
    }
    return {};
}

// Another row's variable that the row's statement gave a value (an assignment inside the formula):
// it would silently override that row, or the plate's size, in every formula. Its name, or empty.
std::string assigned_row(const CalcVariables& before, const CalcVariables& after, const std::string& id,
                         const std::unordered_set<std::string>& row_ids) {
    for (std::size_t i = 0; i < after.count(); ++i) {
        const CalcVariables::Line& line = after.line(static_cast<int>(i));
        // _row_ids holds lower-case ids, so the name is lowered too. Names that belong to no table
        // row are ignored.
        if (!line.has_separator || same_name(line.name, id) || !row_ids.count(rt::lower_case(line.name))) continue;
        const int earlier = before.find(line.name);
        // A row variable that is new or whose value changed was assigned by this statement. One
        // left as it was is not reported.
        if (earlier < 0 || before.line(earlier).value() != line.value()) return line.name;
    }
    return {};
}

// Only a statement gives a variable a value: an assignment, or a script that EXEC runs. A plain
// formula needs no look at the other variables.
bool may_assign(const std::string& formula) {
    // The test is only on the text ("exec" in any case), so a formula that merely contains these
    // letters also gets the fuller check in run_row.
    return formula.find(":=") != std::string::npos || rt::lower_case(formula).find("exec") != std::string::npos;
}

// INF and NAN are numbers to the calculator, but no length or count of a work.
bool non_finite(std::string_view value) {
    double number = 0;
    // Parsed with '.' because the calculator's values come from formulas run with points.
    if (rt::try_str_to_float(value, number, '.')) return !std::isfinite(number);
    // Spellings the parse may not accept are matched by name in any case.
    for (std::string_view text : {"INF", "+INF", "-INF", "NAN"})
        if (rt::equal_ignoring_case(value, text)) return true;
    return false;
}

// The message of a row without value: "the formula has no value: <reason>."
std::string no_value(std::string reason) {
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '.')) reason.pop_back();
    // Trailing spaces and dots are stripped first, so "Division by zero. " ends with a single dot.
    return "the formula has no value: " + reason + ".";
}

// Why the formula has no value: evaluated once more on a calculator of its own, as the
// assignment does.
std::string formula_error(const CalcVariables& variables, const std::string& formula) {
    // A separate calculator leaves the shared one untouched. It is given the variables from before
    // the row ran, as the row itself saw them.
    TCalcul probe;
    probe.VariableList() = variables;
    probe.SetFormula(formula);
    probe.Calc();
    // When the probe reports no error, only the general reason is given.
    return probe.CalcError() ? probe.CalcErrorText() : "the formula has no value";
}

// Raises the count for its lifetime. The destructor lowers it on every way out of update,
// including a cached return or a throw.
class UpdateNesting {
public:
    explicit UpdateNesting(int& count) : count_(count) { ++count_; }
    ~UpdateNesting() { --count_; }
    UpdateNesting(const UpdateNesting&) = delete;
    UpdateNesting& operator=(const UpdateNesting&) = delete;

private:
    int& count_;
};

}  // namespace

// load also runs the first update, so a new table already has its variables in the calculator.
CParameters::CParameters() { load(); }

CParameters::~CParameters() {
    // Rows were made with this table as owner (append), so each is detached before the table goes.
    for (const ComPtr<CParameter>& row : _parameters) row->detach();
}

std::filesystem::path CParameters::path() {
    ComPtr<IConfigCNC> config = GetConfig();
    // Both settings are Windows-style texts joined as they are; to_file_path turns the backslashes
    // into slashes.
    return to_file_path(config->get_dir_parameters() + config->get_file_parameters());
}

std::vector<ComPtr<IParameter>> CParameters::parameters() const {
    return std::vector<ComPtr<IParameter>>(_parameters.begin(), _parameters.end());
}

ComPtr<IParameter> CParameters::parameter(int i) const {
    // Any index out of range, -1 included, gives null.
    return is_valid_index(i) ? ComPtr<IParameter>(_parameters[static_cast<std::size_t>(i)]) : nullptr;
}

void CParameters::set_current(const ComPtr<IParameter>& row) {
    // Reset first, so a null row or one not in the table leaves no current row. Rows are matched
    // by identity, not by id.
    _selected_index = -1;
    for (int i = 0; i < count(); ++i)
        if (row && same_object(_parameters[static_cast<std::size_t>(i)].get(), row.get())) _selected_index = i;
}

int CParameters::index_of_id(std::string_view id) const {
    // Case-insensitive, and the first match wins: with duplicate ids, the later rows are never
    // found here.
    for (int i = 0; i < count(); ++i)
        if (rt::equal_ignoring_case(_parameters[static_cast<std::size_t>(i)]->id(), id)) return i;
    return -1;
}

void CParameters::append(std::string id, std::string formula, std::string description, bool is_const) {
    _parameters.push_back(
        make_object<CParameter>(this, std::move(id), std::move(formula), std::move(description), is_const));
}

int CParameters::add(const std::string& id, const std::string& formula, const std::string& description,
                     bool is_const) {
    // The checks throw before anything changes, so a refused row leaves the table as it was.
    check_parameter_id(id);
    check_parameter_text(formula, "formula");
    check_parameter_text(description, "description");
    append(id, formula, description, is_const);
    _selected_index = count() - 1;
    update(true);
    return count() - 1;
}

bool CParameters::is_editable(int i) const {
    return is_valid_index(i) && !_parameters[static_cast<std::size_t>(i)]->get_is_const();
}

bool CParameters::delete_(int i) {
    if (!is_editable(i)) return false;
    _parameters.erase(_parameters.begin() + i);
    // Example: current 3, delete row 1, current becomes 2. With five rows and current 4, deleting
    // row 4 leaves count 4, so current becomes 3. Deleting the current row elsewhere keeps the
    // index, which then names the next row.
    if (i < _selected_index || (i == _selected_index && _selected_index == count())) --_selected_index;
    update(true);
    return true;
}

bool CParameters::move(int i, int j) {
    if (!can_move(i, j)) return false;
    // Example i=1, j=3: rows 2 and 3 shift up one place, so current 2 becomes 1 and current 3
    // becomes 2. For i=3, j=1, current 1 becomes 2.
    if (_selected_index == i) _selected_index = j;
    else if (i < _selected_index && _selected_index <= j) --_selected_index;
    else if (j <= _selected_index && _selected_index < i) ++_selected_index;
    // For i<j, [i, j] is rotated left by one, so row i lands at j. For j<i, [j, i] is rotated
    // right by one, so row i lands at j.
    if (i < j) std::rotate(_parameters.begin() + i, _parameters.begin() + i + 1, _parameters.begin() + j + 1);
    else if (j < i) std::rotate(_parameters.begin() + j, _parameters.begin() + i, _parameters.begin() + i + 1);
    update(true);
    return true;
}

bool CParameters::duplicated_id(const ComPtr<IParameter>& param) const {
    // A null row never counts as a duplicate. The row itself is skipped by identity below, so only
    // another row with the same id counts.
    if (!param) return false;
    const std::string id = param->get_id();
    return std::any_of(_parameters.begin(), _parameters.end(), [&](const ComPtr<CParameter>& row) {
        return !same_object(row.get(), param.get()) && rt::equal_ignoring_case(row->get_id(), id);
    });
}

void CParameters::set_plate_formula(std::string_view id, const std::string& formula) {
    const int i = index_of_id(id);
    // A table without that row is left as it is.
    if (i >= 0) _parameters[static_cast<std::size_t>(i)]->set_formula(formula);
}

void CParameters::run_row(CParameter& row) {
    const std::string id = row.get_id();
    // A row whose id is no parameter name is recorded and not run, since its id would be the
    // target of the assignment.
    if (!is_parameter_name(id)) {
        _errors.push_back({id, "\"" + id + "\" is not a valid parameter name"});
        return;
    }
    TCalculCNC_2& calculator = CalculCNC();
    TInterpreterCNC_2& interpreter = InterpreterCNC();
    const std::string formula = with_decimal_points(row.get_formula());
    // A copy, used both to compare against after the run and to restore when the row fails.
    const CalcVariables before = calculator.VariableList();
    // The interpreter's run leaves its effects in the calculator's variables, which are read back
    // below.
    interpreter.SetProg(id + ":=" + formula + ";\n\rEND.\n\r");
    interpreter.Execute();

    std::string message;
    const CalcVariables& after = calculator.VariableList();
    const int own = after.find(id);
    // The first check that applies gives the message: interpreter error, then no value of its own,
    // then another variable emptied, then another row assigned, then a non-finite value.
    if (interpreter.Error()) message = no_value(interpreter.ErrorText());
    else if (own < 0 || after.line(own).value().empty()) message = no_value(formula_error(before, formula));
    else if (std::string other = emptied_variable(before, after, id); !other.empty())
        message = no_value("the formula leaves \"" + other + "\" without a value");
    else if (std::string row = may_assign(formula) ? assigned_row(before, after, id, _row_ids) : std::string();
             !row.empty())
        message = "the formula also gives \"" + row + "\" a value" +
                  (is_built_in_parameter_id(row) ? ", a built-in parameter" : ", another row") +
                  "; a formula may give a value only to its own row.";
    else if (const std::string value(after.line(own).value()); non_finite(value))
        message = "the value " + value + " is no finite number.";
    else return;
    // The row leaves no trace, so the rows after it see the table as if it were not there.
    calculator.VariableList() = before;
    // Only failing rows get here; a row that passes returned above with its variables kept.
    _errors.push_back({id, std::move(message)});
}

void CParameters::update(bool modified) {
    // Any update reached while this one runs returns at once.
    if (_updating > 0) return;
    UpdateNesting nesting(_updating);
    // Rows run from an empty calculator and program, so nothing from an earlier run leaks in.
    CalculCNC().SetVariables("");
    InterpreterCNC().SetProg("");
    // The plate rows get their formulas before running_rows is built, so the cache key includes
    // the plate size.
    set_plate_formula("LPX", rt::float_to_str(plate_size.x));
    set_plate_formula("LPY", rt::float_to_str(plate_size.y));
    set_plate_formula("LPZ", rt::float_to_str(plate_size.z));
    set_plate_formula("_TOOL_DIMENSION_", "0");
    _modified = modified;
    // Every panel of a project reads the table again; only the plate rows differ between them.
    std::string rows = running_rows();
    // A hit restores what that run left: the variables, the interpreter's program and the errors.
    if (const auto run = _runs.find(rows); run != _runs.end()) {
        CalculCNC().VariableList() = run->second.variables;
        InterpreterCNC().SetProg(run->second.last_program);
        _errors = run->second.errors;
        return;
    }
    _errors.clear();
    _row_ids.clear();
    // Every id is collected before any row runs, so assigned_row also catches an assignment to a
    // later row or a built-in row.
    for (const ComPtr<CParameter>& row : _parameters) _row_ids.insert(rt::lower_case(row->id()));
    for (const ComPtr<CParameter>& row : _parameters)
        if (!row->id().empty() && !row->formula().empty()) run_row(*row);
    // When full, the whole cache is cleared rather than one entry dropped.
    if (_runs.size() >= max_remembered_runs) _runs.clear();
    _runs.emplace(std::move(rows), Run{CalculCNC().VariableList(), InterpreterCNC().Prog(), _errors});
}

// What a run depends on: the rows it runs, in order, and the decimal separator the
// calculator reads numbers with.
std::string CParameters::running_rows() const {
    // The separator comes first, so the same rows read with another separator give another key.
    std::string rows = rt::current_format_settings().decimal_separator;
    for (const ComPtr<CParameter>& row : _parameters) {
        const std::string& id = row->id();
        const std::string& formula = row->formula();
        if (id.empty() || formula.empty()) continue;
        for (const std::string* text : {&id, &formula}) {
            // 24 bytes hold any decimal size_t.
            char length[24];
            rows += '\n';
            // Each text is length-prefixed: id "L" with formula "10" gives "\n1:L\n2:10". Texts
            // containing ':' or newlines therefore cannot make two tables give the same key.
            rows.append(length, std::to_chars(length, length + sizeof length, text->size()).ptr);
            rows += ':';
            rows += *text;
        }
    }
    return rows;
}

void CParameters::load() {
    const std::filesystem::path file = path();
    _parameters.clear();
    _load_messages.clear();
    _selected_index = -1;
    // Stays true while rows are appended; update(false) at the end clears it.
    _modified = true;
    for (const TParamDefinition& d : built_in_parameters)
        append(std::string(d.pd_id), std::string(d.pd_value), std::string(d.pd_desc), read_lock(d.pd_lock, true));
    // A path the file system cannot hold is a settings problem, told by the settings check.
    std::error_code error;
    // The error_code overload does not throw; an error is treated like a missing file.
    if (std::filesystem::exists(file, error)) {
        const std::vector<std::string> lines = read_table_lines(file);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            std::vector<std::string> fields = split_fields(lines[n]);
            std::string problem;
            if (lines[n].empty()) problem = "the line is blank";
            else if (fields.size() != parameter_line_fields)
                problem = "it holds " + rt::int_to_str(static_cast<std::int64_t>(fields.size())) +
                          " fields where 4 are needed";
            else if (is_built_in_parameter_id(fields[0]))
                problem = "\"" + fields[0] + "\" is a built-in parameter";
            if (!problem.empty()) {
                // Line numbers in the messages count from 1.
                _load_messages.push_back(table_line_message(file, n + 1, problem + "; the line was skipped"));
                continue;
            }
            // Lines naming a built-in id were skipped above, so the file cannot add a second row
            // with a built-in id. File rows are unlocked unless the lock field says otherwise.
            append(std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), read_lock(fields[3], false));
        }
    }
    update(false);
}

void CParameters::save() {
    std::vector<std::string> lines;
    for (const ComPtr<CParameter>& row : _parameters) {
        const std::string id = row->get_id();
        // Built-in rows come from built_in_parameters on each load, so they are never written.
        if (is_built_in_parameter_id(id)) continue;
        lines.push_back(join_fields({id, row->get_formula(), row->get_description(), row->get_is_const() ? "-1" : "0"}));
    }
    write_table_lines(path(), lines);
    // Cleared only after write_table_lines returns; if it throws, the table stays modified.
    _modified = false;
}

CParameters& global_parameters() {
    // The first call builds the table, which loads the file and runs update.
    if (!g_parameters) g_parameters = std::make_unique<CParameters>();
    return *g_parameters;
}

CParameters& reload_global_parameters() {
    // Making the table reads the file; reading it again at once would only repeat that.
    if (!g_parameters) return global_parameters();
    g_parameters->load();
    return *g_parameters;
}

// The next global_parameters call makes and loads a new table.
void release_global_parameters() { g_parameters.reset(); }

void update_plate_size(const ComPtr<IPlateCNC>& plate) {
    // A rotated plate swaps width and height. The thickness is z either way.
    if (plate->get_rotateInCnc()) plate_size = float3(plate->get_height(), plate->get_width(), plate->get_thickness());
    else plate_size = float3(plate->get_width(), plate->get_height(), plate->get_thickness());
    // A new plate size does not mark the table modified.
    global_parameters().update(false);
}
