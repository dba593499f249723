#pragma once
// The calculator's lexer: one token per call, codes of calc_codes.h.
#include <string>
#include <string_view>

#include "cnc/expression/calc_tree.h"

struct CalcToken {
    int code = cc_end;
    std::string text;
    std::string assignment;  // expression of an assignment name
    bool is_assignment = false;
    bool quoted_name = false;
};

class CalcLexer {
public:
    // `decimal_separator` is the process's current one: number literals accept it in place of
    // "." at its first occurrence in the formula.
    CalcLexer(std::string_view formula, std::string_view decimal_separator, ParsedFormula& out);

    // Reads the next token into `token` and returns its code. At the end of the formula it
    // returns cc_end and leaves the position and the previous-token state untouched.
    int NextLexeme(CalcToken& token);

    int PrevLex = cc_end;  // code before the current one
    int Curlex = cc_end;   // code last produced

private:
    void ScanNumber(std::string& text);
    void ScanString(std::string& text);
    void ScanName(CalcToken& token);
    void ScanQuotedName(CalcToken& token);
    void ScanSet(std::string& text);
    void RecogniseWord(CalcToken& token);
    void SetError(const std::string& text);
    char at(std::size_t i) const { return i < formula_.size() ? formula_[i] : '\0'; }

    std::string_view formula_;
    std::string number_copy_;  // the formula with its first decimal separator made "."
    std::string_view numbers_;  // what ScanNumber reads: the formula or number_copy_
    std::size_t pos_ = 0;       // 0-based
    ParsedFormula& out_;
};

// Records the first error of a parse; later ones are dropped.
void record_parse_error(ParsedFormula& out, const std::string& text);
