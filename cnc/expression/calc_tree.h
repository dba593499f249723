#pragma once
// Parse tree of a formula. A parsed tree is never changed by evaluation, so one tree serves
// every evaluation of the same formula text (see parse_cache.h).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cnc/expression/calc_codes.h"

struct TCalcAssignment {
    std::string target;
    std::string expression;
    // The expression parsed once, on first evaluation (it depends on nothing but its text and
    // the decimal separator, which the tree was parsed under too).
    mutable std::shared_ptr<const struct ParsedFormula> tree;
};

struct TCalc_Tree {
    int id = 0;        // slot in the node register
    int num = cc_end;  // token or operation code
    std::string con;   // text of a number, string or name node
    TCalc_Tree* l = nullptr;
    TCalc_Tree* r = nullptr;

    // A number literal read once when parsed (ToNumber of `con`).
    double number = 0;
    // An assignment: `con` is "@@" + target. The target (at most 255 characters) and the
    // expression (blanks removed) are kept in the node, so that an assignment that never runs
    // leaves nothing behind in the variables. Held apart, as few nodes are assignments.
    std::unique_ptr<TCalcAssignment> assignment;

    // Line of a variable name found last time, valid while the variable list has this
    // generation (CalcVariables::generation). Trees live per thread (parse_cache).
    mutable std::uint64_t found_generation = 0;
    mutable int found_index = -1;

    CalcKind typ = ck_unset;  // kind fixed by the code; ck_unset where the value decides
    bool number_ok = false;
    bool is_assignment = false;
    // A name written in apostrophes: never a set, a function or an assignment.
    bool quoted_name = false;
};


// The kind a calculation guesses for its result before evaluating: a string when the formula
// holds a double quote.
inline CalcKind guess_result_kind(std::string_view formula) {
    return formula.find('"') != std::string_view::npos ? ck_string : ck_number;
}

// The nodes of one parse, at addresses that stay put while more are added. Blocks double in
// size, so a long formula takes few allocations. Full-size blocks are kept for the thread's next
// parse when a register goes: a long formula's register would otherwise come from pages the
// allocator had just handed back to the system, and faulting them in again cost several times
// the parse itself.
class TreeNodes {
public:
    TreeNodes() = default;
    TreeNodes(const TreeNodes&) = delete;
    TreeNodes& operator=(const TreeNodes&) = delete;
    ~TreeNodes() { clear(); }

    TCalc_Tree& emplace_back();
    std::size_t size() const { return count_; }
    void clear();

private:
    std::vector<TCalc_Tree*> blocks_;  // storage; the nodes before used_ in the last are made
    std::size_t used_ = 0, count_ = 0;
};

// Everything one parse of a formula produced, including the error it recorded, so that a
// cached parse replays exactly what parsing the text again would do.
struct ParsedFormula {
    std::string text;              // the formula it was parsed from (before bracketing)
    TreeNodes nodes;  // the node register; slot n is the n-th node added
    TCalc_Tree* root = nullptr;    // empty when the formula does not parse
    bool has_error = false;
    std::string error;  // first error recorded while parsing
    int result = -1;    // what Test returns: the number of nodes, or -1
    // The tree contains an assignment or freevar, so evaluating it changes variables.
    bool changes_variables = false;
    // The tree holds an argument list or a function of several arguments, which pass their
    // arguments on the calculator's argument stack.
    bool uses_argument_stack = false;
    CalcKind guess = ck_number;  // guess_result_kind of the formula
};
