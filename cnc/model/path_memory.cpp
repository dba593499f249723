/*
 * Stamps come from one process-wide counter. epoch() keeps handing out one epoch while the stamp
 * it was taken under and the snapshot of the calculator's lines and decimal separator still hold;
 * otherwise it takes a new snapshot under a new epoch. confirm drops that epoch when the
 * calculator has moved since the snapshot.
 */
#include "cnc/model/path_memory.h"

#include "cnc/expression/calcul_cnc.h"
#include "platform/runtime/format_settings.h"

namespace {

// A line's name with its "=", so that "x" and "x=" differ.
std::string name_part(const CalcVariables::Line& line) { return line.has_separator ? line.name + "=" : line.name; }

bool same_name_part(const CalcVariables::Line& line, const std::string& remembered) {
    // Compares lengths and the name prefix without building name_part's string: name "x" with its
    // separator needs a remembered text of size 2 that starts with "x".
    const std::size_t size = line.name.size() + (line.has_separator ? 1 : 0);
    return remembered.size() == size && remembered.compare(0, line.name.size(), line.name) == 0;
}

}  // namespace

std::uint64_t PathMemory::new_stamp() {
    // Unique across all paths: a member moved to another path never meets its old stamp.
    static std::uint64_t last = 0;
    // Pre-increment makes 1 the first stamp, so 0, the value of _epoch before any call, never
    // names an epoch.
    return ++last;
}

bool PathMemory::calculator_unchanged() const {
    if (rt::current_format_settings().decimal_separator != _separator) return false;
    const CalcVariables& variables = CalculCNC().VariableList();
    if (variables.count() != _variables.size()) return false;
    for (std::size_t i = 0; i < _variables.size(); ++i) {
        const CalcVariables::Line& line = variables.line(static_cast<int>(i));
        if (line.value() != _variables[i].second || !same_name_part(line, _variables[i].first)) return false;
    }
    return true;
}

void PathMemory::remember_calculator() {
    _separator = rt::current_format_settings().decimal_separator;
    const CalcVariables& variables = CalculCNC().VariableList();
    _variables.resize(variables.count());
    for (std::size_t i = 0; i < _variables.size(); ++i) {
        const CalcVariables::Line& line = variables.line(static_cast<int>(i));
        _variables[i] = {name_part(line), line.value()};
    }
}

std::uint64_t PathMemory::epoch() {
    if (_epoch != 0 && _epoch_stamp == _stamp && calculator_unchanged()) return _epoch;
    remember_calculator();
    _epoch_stamp = _stamp;
    _epoch = new_stamp();
    return _epoch;
}

void PathMemory::confirm(std::uint64_t epoch) {
    // Only the current epoch is dropped; zero makes the next epoch() start a new one.
    if (epoch == _epoch && !calculator_unchanged()) _epoch = 0;
}
