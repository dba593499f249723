#pragma once
// Parse tree of a formula. A parsed tree is never changed by evaluation, so one tree serves
// every evaluation of the same formula text (see parse_cache.h).
#include <cstdint>
#include <deque>
#include <string>

#include "cnc/expression/calc_codes.h"

struct TCalc_Tree {
    int id = 0;        // slot in the node register
    int num = cc_end;  // token or operation code
    std::string con;   // text of a number, string or name node
    TCalc_Tree* l = nullptr;
    TCalc_Tree* r = nullptr;
    CalcKind typ = ck_unset;  // kind fixed by the code; ck_unset where the value decides

    // A number literal read once when parsed (ToNumber of `con`).
    double number = 0;
    bool number_ok = false;
    // An assignment: `con` is "@@" + target and this is the expression text. Kept in the node
    // so that an assignment that never runs leaves nothing behind in the variables.
    bool is_assignment = false;
    std::string assignment;
    // A name written in apostrophes: never a set, a function or an assignment.
    bool quoted_name = false;
};

// Everything one parse of a formula produced, including the error it recorded, so that a
// cached parse replays exactly what parsing the text again would do.
struct ParsedFormula {
    std::deque<TCalc_Tree> nodes;  // the node register; slot n is nodes[n - 1]
    TCalc_Tree* root = nullptr;    // empty when the formula does not parse
    bool has_error = false;
    std::string error;  // first error recorded while parsing
    int result = -1;    // what Test returns: the number of nodes, or -1
    // The tree contains an assignment or freevar, so evaluating it changes variables.
    bool changes_variables = false;
};
