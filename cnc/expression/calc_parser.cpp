/*
 * Turns a bracketed formula into a node tree by recursive descent, placing every node in the
 * ParsedFormula's register. ParseExpression handles + and -, ParseTerm a leading sign and the flat
 * operator level, ParseFactor brackets, values and function calls, and ParsePowers the "^" chain.
 * Each ParseTerm reads its own first token, and each level returns with tok_ on the token after
 * what it consumed. An error does not stop the descent; parse_formula discards the tree
 * afterwards.
 */
#include "cnc/expression/calc_parser.h"

#include "cnc/expression/calc_lexer.h"
#include "cnc/expression/calc_number_text.h"
#include "cnc/expression/calc_text.h"

namespace {

bool is_value_token(int code) { return code == cc_number || code == cc_string || code == cc_name; }

class CalcParser {
public:
    CalcParser(std::string_view formula, std::string_view separator, ParsedFormula& out)
        : lex_(formula, separator, out), out_(out) {}

    TCalc_Tree* ParseExpression();
    // Raised for each "(" that ParseFactor consumes and lowered when ParseExpression stops at ")";
    // a stray ")" leaves it below 0, an unclosed "(" above.
    int Bc = 0;  // bracket balance

private:
    int next() { return tok_ = lex_.NextLexeme(token_); }
    void SetError(const std::string& text) { record_parse_error(out_, text); }
    TCalc_Tree* NewNode(int code, TCalc_Tree* l, TCalc_Tree* r);
    TCalc_Tree* NewLeaf();
    TCalc_Tree* ParseTerm();
    TCalc_Tree* ParseFactor();
    TCalc_Tree* ParsePowers(TCalc_Tree* base);
    bool enter() {
        if (++depth_ <= kMaxFormulaNesting) return true;
        SetError("Formula nested too deeply");
        return false;
    }

    CalcLexer lex_;
    ParsedFormula& out_;
    CalcToken token_;
    int tok_ = cc_end;
    int depth_ = 0;
};

struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
};

TCalc_Tree* CalcParser::NewNode(int code, TCalc_Tree* l, TCalc_Tree* r) {
    TCalc_Tree& n = out_.nodes.emplace_back();
    // Ids are 1-based: the first node gets 1, the register size after the add.
    n.id = static_cast<int>(out_.nodes.size());
    n.num = code;
    n.l = l;
    n.r = r;
    n.typ = kind_of_code(code);
    if (code == cc_freevar) out_.changes_variables = true;
    if (code == cc_comma || (code >= cc_copy && code <= cc_basenum)) out_.uses_argument_stack = true;
    return &n;
}

TCalc_Tree* CalcParser::NewLeaf() {
    TCalc_Tree* n = NewNode(tok_, nullptr, nullptr);
    n->con = std::move(token_.text);
    if (tok_ == cc_number) n->number_ok = read_calc_number(n->con, n->number);
    n->quoted_name = token_.quoted_name;
    if (token_.is_assignment) {
        n->is_assignment = true;
        n->assignment = std::make_unique<TCalcAssignment>();
        // `con` starts with "@@", so the target is what follows, cut to 255 characters.
        n->assignment->target = n->con.substr(2, 255);
        n->assignment->expression = std::string(trim_blanks(token_.assignment));
        out_.changes_variables = true;
    }
    return n;
}

TCalc_Tree* CalcParser::ParseExpression() {
    // The guard exists before enter(), which counts the level even when it refuses it, so depth_
    // drops back on every return.
    DepthGuard guard{depth_};
    if (!enter()) return nullptr;
    TCalc_Tree* node = ParseTerm();
    for (;;) {
        if (tok_ == cc_plus || tok_ == cc_minus) {
            int op = tok_;
            TCalc_Tree* right = ParseTerm();
            node = NewNode(op, node, right);
            continue;
        }
        // At the top level a stray ")" ends the parse early, and the count of -1 then rejects it.
        if (tok_ == cc_close) --Bc;
        else if (tok_ != cc_end) SetError("Invalid expression");
        return node;
    }
}

TCalc_Tree* CalcParser::ParseTerm() {
    next();
    bool negated = false;
    const int before = lex_.PrevLex;
    // A sign is unary only at the start, after "(" or after + or -: "1 - -2" parses, while in
    // "1*-2" the minus reaches ParseFactor as an operand error.
    if (before == cc_end || before == cc_open || before == cc_plus || before == cc_minus) {
        if (tok_ == cc_minus) {
            negated = true;
            next();
        }
        if (tok_ == cc_plus) next();
    }
    TCalc_Tree* node = ParseFactor();
    while (is_term_operator(tok_)) {
        int op = tok_;
        next();
        TCalc_Tree* right = ParseFactor();
        node = NewNode(op, node, right);
    }
    // The negation wraps the whole term, so "-2*3" becomes negate(2*3).
    if (negated) node = NewNode(cc_negate, node, nullptr);
    return node;
}

TCalc_Tree* CalcParser::ParseFactor() {
    TCalc_Tree* node = nullptr;
    if (tok_ == cc_open) {
        ++Bc;
        node = ParseExpression();
        // ParseExpression stopped on ")" or the end; this steps past it.
        next();
    } else if (is_value_token(tok_)) {
        node = NewLeaf();
        next();
    } else if (is_function_code(tok_)) {
        int code = tok_;
        if (next() != cc_open) {
            SetError("");
            return nullptr;
        }
        ++Bc;
        TCalc_Tree* argument = ParseExpression();
        node = NewNode(code, argument, nullptr);
        next();
    } else {
        SetError("? operand ");
        return nullptr;
    }
    return ParsePowers(node);
}

// Each "^" takes one plain value, possibly in a pair of parentheses of its own.
TCalc_Tree* CalcParser::ParsePowers(TCalc_Tree* base) {
    while (tok_ == cc_power) {
        next();
        TCalc_Tree* exponent = nullptr;
        if (tok_ == cc_open) {
            next();
            if (!is_value_token(tok_)) {
                SetError("Invalid values");
                return base;
            }
            exponent = NewLeaf();
            if (next() != cc_close) {
                SetError("");
                return base;
            }
            next();
        } else if (is_value_token(tok_)) {
            exponent = NewLeaf();
            next();
        } else {
            SetError("Invalid values");
            return base;
        }
        // The chain builds leftwards: "2^3^2" becomes (2^3)^2, and an exponent such as "(1+2)" is
        // refused.
        base = NewNode(cc_power, base, exponent);
    }
    return base;
}

}  // namespace

std::shared_ptr<ParsedFormula> parse_formula(std::string_view formula, std::string_view decimal_separator) {
    auto parsed = std::make_shared<ParsedFormula>();
    parsed->guess = guess_result_kind(formula);
    CalcParser parser(formula, decimal_separator, *parsed);
    parsed->root = parser.ParseExpression();
    // On failure every node is destroyed and the flags reset, so a failed parse carries no tree
    // and reports -1.
    if (parser.Bc != 0 || parsed->has_error) {
        parsed->root = nullptr;
        parsed->nodes.clear();
        parsed->changes_variables = false;
        parsed->uses_argument_stack = false;
        parsed->result = -1;
    } else {
        parsed->result = static_cast<int>(parsed->nodes.size());
    }
    return parsed;
}
