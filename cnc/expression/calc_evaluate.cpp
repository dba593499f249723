// Evaluation of the operators, names and assignments of a parse tree.
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "cnc/expression/calc_error_log.h"
#include "cnc/expression/calc_fault.h"
#include "cnc/expression/calc_number_text.h"
#include "cnc/expression/calc_text.h"
#include "cnc/expression/calcul.h"
#include "cnc/expression/parse_cache.h"
#include "cnc/expression/pattern_match.h"
#include "cnc/expression/text_collation.h"

namespace {

// Nested nodes and nested calculators share one bound, so no formula or chain of eval calls
// exhausts the stack.
constexpr int kMaxEvaluationDepth = 1500;

struct DepthScope {
    int& depth;
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
};

// Repeated squaring for whole exponents, as the platform's integer power does.
double integer_power(double base, std::int64_t exponent) {
    std::uint64_t y = exponent < 0 ? static_cast<std::uint64_t>(-exponent) : static_cast<std::uint64_t>(exponent);
    double result = 1.0;
    while (y > 0) {
        while ((y & 1) == 0) {
            y >>= 1;
            base *= base;
        }
        --y;
        result *= base;
    }
    return exponent < 0 ? 1.0 / result : result;
}

double power(double base, double exponent) {
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 2147483647.0)
        return integer_power(base, static_cast<std::int64_t>(exponent));
    if (base < 0) return std::nan("");
    return std::exp(exponent * std::log(base));
}

// From this nesting on, the left spine of a chain of like operators is walked with a loop, so
// that long flat formulas stay far from the depth limit.
constexpr int kChainLoopDepth = 100;

bool is_sum_or_product(int code) { return code == cc_plus || code == cc_minus || code == cc_mul; }
bool is_comparison(int code) { return code == cc_lt || code == cc_le || code == cc_gt || code == cc_ge; }

double Arithmetic(int code, double a, double b) {
    if (code == cc_plus) return a + b;
    if (code == cc_minus) return a - b;
    return a * b;
}

// Whether a comparison holds for the order of its operands (-1, 0, 1).
bool Holds(int code, int order) {
    switch (code) {
    case cc_lt: return order < 0;
    case cc_le: return order <= 0;
    case cc_gt: return order > 0;
    default: return order >= 0;
    }
}

bool is_accepted_first_character(char c) { return (c >= 'A' && c <= 'z') || c == '\''; }

// "2.0" and "2.00" stand for 2 in a set test.
void drop_zero_decimals(std::string& x, std::string_view zeros) {
    auto at = x.find(zeros);
    if (at != std::string::npos && at + zeros.size() == x.size()) x.erase(at);
}

// The assigned expression, parsed on first use (its text and separator are the tree's).
[[gnu::noinline]] void parse_assigned(const TCalcAssignment& assignment) {
    const std::string& expression = assignment.expression;
    auto end = expression.find_last_not_of(" ;");
    assignment.tree = cached_parse(std::string_view(expression).substr(0, end == std::string::npos ? 0 : end + 1));
}

inline const ParsedFormula& assigned_tree(const TCalcAssignment& assignment) {
    if (!assignment.tree) parse_assigned(assignment);
    return *assignment.tree;
}

}  // namespace

PreparedFormula::Shape PreparedFormula::shape_of(const ParsedFormula& parsed) {
    const TCalc_Tree* root = parsed.root;
    if (!root || parsed.has_error) return Shape::other;
    if (root->is_assignment) {
        const ParsedFormula& expression = assigned_tree(*root->assignment);
        const TCalc_Tree* value = expression.root;
        if (!value || expression.has_error || expression.guess != ck_number) return Shape::other;
        // A number written with "," or blanks is read again when its value is asked for.
        if (value->num == cc_number && value->number_ok && value->con.find_first_of(", ") == std::string::npos)
            return Shape::literal;
        const bool step = is_sum_or_product(value->num) && !expression.changes_variables && !expression.uses_argument_stack;
        return step ? Shape::step : Shape::other;
    }
    // A comparison whose left operand is one too is a chain, which takes its own way.
    const TCalc_Tree* comparison = root->l;
    if (root->num == cc_logic && comparison && is_comparison(comparison->num) &&
        !(comparison->l && is_comparison(comparison->l->num)))
        return Shape::test;
    return Shape::other;
}

// Run takes a step or a test two levels down (the run, the assignment or logic), where its
// operands must still be within the depth bound.
bool TCalcul::RunPlainStep(const PreparedFormula& formula) {
    const TCalc_Tree* node = formula.parsed->root;
    const TCalcAssignment& assignment = *node->assignment;
    const TCalc_Tree* sum = assignment.tree->root;
    double a = 0, b = 0;
    if (*depth_ + 2 >= kMaxEvaluationDepth || !LeafNumber(sum->l, a) || !LeafNumber(sum->r, b)) return false;
    const double raw = Arithmetic(sum->num, a, b);
    double number = 0;
    const int index = FindVariable(node, assignment.target);
    // A new line, or a result without a number text (NaN, infinity), goes the long way.
    if (index < 0 || !number_text_value(raw, number)) return false;
    BeginRun(formula);
    vars_->assign_number_at(index, raw, number);
    fResultType = ck_number;
    return true;
}

bool TCalcul::RunPlainTest(const PreparedFormula& formula, bool& holds) {
    const TCalc_Tree* comparison = formula.parsed->root->l;
    double x = 0, y = 0;
    if (*depth_ + 2 >= kMaxEvaluationDepth || !LeafNumber(comparison->l, x) || !LeafNumber(comparison->r, y))
        return false;
    holds = Holds(comparison->num, x < y ? -1 : (x > y ? 1 : 0));
    BeginRun(formula);
    fResultType = ck_number;
    return true;
}

// Run takes the assignment one level down.
bool TCalcul::RunPlainLiteral(const ParsedFormula& parsed, double& number) {
    if (*depth_ + 1 >= kMaxEvaluationDepth) return false;
    const TCalc_Tree* node = parsed.root;
    const TCalcAssignment& assignment = *node->assignment;
    const TCalc_Tree* literal = assignment.tree->root;
    fErr = false;
    fErrText.clear();
    try {
        const int index = FindVariable(node, assignment.target);
        if (index >= 0) vars_->assign_at(index, literal->con, &literal->number);
        else vars_->assign(assignment.target, literal->con, &literal->number);
    } catch (const std::exception&) {
        SetError("");
        number = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    fResultType = ck_number;
    number = literal->number;
    return true;
}

double TCalcul::ToNumber(CalcValue& value) {
    if (value.number_state == 0) {
        const bool ok = value.has_text ? read_calc_number(value.text, value.number)
                                       : number_text_value(value.raw, value.number);
        value.number_state = ok ? 1 : 2;
    }
    if (value.number_state == 1) return value.number;
    SetError("Error, convert to numeric value:" + Text(value));
    return 0;
}

std::int64_t TCalcul::IntegerOf(const TCalc_Tree* node) {
    const double x = NumberOf(node);
    return fErr ? 0 : calc_integer(x);
}

std::int64_t TCalcul::ToInteger(CalcValue& value) {
    if (fErr) return 0;
    return calc_integer(ToNumber(value));
}

std::string& TCalcul::Text(CalcValue& value) {
    if (!value.has_text) {
        AssignNumberText(value.text, value.raw);
        value.has_text = true;
    }
    return value.text;
}

// The number a computed result reads back as; a result without a number text is an error.
double TCalcul::NumberResult(double raw) {
    double value = 0;
    if (number_text_value(raw, value)) return value;
    SetError("Error, convert to numeric value:" + NumberToStr(raw));
    return 0;
}

// The arithmetic nodes, literals and numeric variables give their number directly; every
// other node goes through its text. The order of evaluation and of errors is the same.
double TCalcul::NumberOf(const TCalc_Tree* node) {
    if (fErr || !node || *depth_ >= kMaxEvaluationDepth) {
        CalcValue v = EvaluateTree(node);
        return ToNumber(v);
    }
    DepthScope scope(*depth_);
    const TCalc_Tree* l = node->l;
    const TCalc_Tree* r = node->r;
    switch (node->num) {
    case cc_number:
        if (node->number_ok) return node->number;
        break;
    case cc_name: {
        if (node->is_assignment || (!node->quoted_name && !node->con.empty() && node->con[0] == '[')) break;
        const int index = FindVariable(node, node->con);
        if (index < 0) break;
        const CalcVariables::Line& line = vars_->line(index);
        if (line.kind != ck_number) break;
        if (line.number_state == 0) line.number_state = read_calc_number(line.text(), line.number) ? 1 : 2;
        if (line.number_state == 1) return line.number;
        break;
    }
    case cc_plus:
    case cc_minus:
    case cc_mul: {
        if (*depth_ >= kChainLoopDepth && l && is_sum_or_product(l->num)) return ArithmeticChain(node);
        double a = NumberOf(l);
        return NumberResult(Arithmetic(node->num, a, NumberOf(r)));
    }
    case cc_div: {
        double b = NumberOf(r);
        if (std::fabs(b) < 1e-8) return 0;
        return NumberResult(NumberOf(l) / b);
    }
    case cc_negate: return NumberResult(-NumberOf(l));
    case cc_lt:
    case cc_le:
    case cc_gt:
    case cc_ge: return ComparisonHolds(node) ? 1 : 0;
    default: break;
    }
    CalcValue v = EvaluateNode(node);
    return ToNumber(v);
}

// A long sum or product a+b-c*d... is as deep as it is long: its left spine is taken bottom
// up in a loop.
double TCalcul::ArithmeticChain(const TCalc_Tree* top) {
    std::vector<const TCalc_Tree*> spine;
    const TCalc_Tree* bottom = top;
    for (; bottom && is_sum_or_product(bottom->num); bottom = bottom->l) spine.push_back(bottom);
    double value = NumberOf(bottom);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) value = NumberResult(Arithmetic((*it)->num, value, NumberOf((*it)->r)));
    return value;
}

int TCalcul::FindVariable(const TCalc_Tree* node, const std::string& name) {
    if (node->found_generation != vars_->generation()) {
        node->found_index = vars_->find(name);
        node->found_generation = vars_->generation();
    }
    return node->found_index;
}

// Every way out returns a new value or the one named value, so that no value is moved on the
// way up (a moved text costs a call of memcpy).
CalcValue TCalcul::EvaluateTree(const TCalc_Tree* node) {
    if (fErr) return CalcValue();
    if (!node) {
        SetError("Invalid formula (..)");
        return CalcValue();
    }
    if (*depth_ >= kMaxEvaluationDepth) {
        SetError("Formula nested too deeply");
        return CalcValue();
    }
    return EvaluateCounted(node);
}

CalcValue TCalcul::EvaluateCounted(const TCalc_Tree* node) {
    DepthScope scope(*depth_);
    CalcValue value = EvaluateNode(node);
    // Names and eval carry the kind of what they found; other nodes have their code's kind or
    // none (the root then takes the kind guessed from the formula).
    if (node->typ != ck_unset) value.kind = node->typ;
    else if (node->num != cc_name && node->num != cc_eval) value.kind = ck_unset;
    return value;
}

CalcValue TCalcul::EvaluateNode(const TCalc_Tree* node) {
    const TCalc_Tree* l = node->l;
    const TCalc_Tree* r = node->r;
    switch (node->num) {
    case cc_number: return CalcValue::of_literal(node->con, node->number_ok, node->number, ck_unset);
    case cc_string: return CalcValue::of_text(node->con);
    case cc_name: return EvaluateName(node);
    case cc_plus: {
        double a = NumberOf(l);
        return CalcValue::of_number(a + NumberOf(r));
    }
    case cc_minus: {
        double a = NumberOf(l);
        return CalcValue::of_number(a - NumberOf(r));
    }
    case cc_mul: {
        double a = NumberOf(l);
        return CalcValue::of_number(a * NumberOf(r));
    }
    case cc_div: {
        // Division by (nearly) zero gives 0 by design; stored formulas rely on it.
        double b = NumberOf(r);
        if (std::fabs(b) < 1e-8) return CalcValue::of_number(0);
        return CalcValue::of_number(NumberOf(l) / b);
    }
    case cc_negate: return CalcValue::of_number(-NumberOf(l));
    case cc_power: {
        double a = NumberOf(l);
        return CalcValue::of_number(power(a, NumberOf(r)));
    }
    case cc_int_div: {
        std::int64_t b = IntegerOf(r);
        if (b == 0) return CalcValue::of_number(0);
        return CalcValue::of_number(static_cast<double>(IntegerOf(l) / b));
    }
    case cc_mod: {
        std::int64_t a = IntegerOf(l);
        std::int64_t b = IntegerOf(r);
        if (b == 0) throw ECalcFault("Division by zero");
        return CalcValue::of_number(static_cast<double>(a % b));
    }
    case cc_concat: {
        std::string a = TextOf(l);
        return CalcValue::of_text(a + TextOf(r));
    }
    case cc_in: return EvaluateIn(node);
    case cc_and: {
        if (NumberOf(l) < 1) return CalcValue::of_truth(false);
        return CalcValue::of_truth(NumberOf(r) >= 1);
    }
    case cc_or: {
        if (NumberOf(l) >= 1) return CalcValue::of_truth(true);
        return CalcValue::of_truth(NumberOf(r) >= 1);
    }
    case cc_eq:
    case cc_ne: {
        std::string a = TextOf(l);
        bool equal = a == TextOf(r);
        return CalcValue::of_truth(node->num == cc_eq ? equal : !equal);
    }
    case cc_lt:
    case cc_le:
    case cc_gt:
    case cc_ge: return EvaluateComparison(node);
    case cc_like:
    case cc_wildcard: return EvaluatePattern(node);
    case cc_comma: return EvaluateComma(node);
    case cc_semicolon:
        EvaluateTree(l);
        return EvaluateTree(r);
    case cc_eval: return EvaluateEval(node);
    case cc_logic:
        // Every script condition; most are one comparison, whose truth needs no number.
        if (l && is_comparison(l->num) && *depth_ < kMaxEvaluationDepth) {
            DepthScope scope(*depth_);
            return CalcValue::of_truth(ComparisonHolds(l));
        }
        return EvaluateNumberFunction(node);
    default: break;
    }
    if (node->num >= cc_copy && node->num <= cc_basenum) return EvaluateArgumentFunction(node);
    switch (node->num) {
    case cc_existvar:
    case cc_freevar:
    case cc_length:
    case cc_trimleft:
    case cc_trimright:
    case cc_trim:
    case cc_char:
    case cc_ascii:
    case cc_upper:
    case cc_lower:
    case cc_string_fn: return EvaluateTextFunction(node);
    case cc_lastday:
    case cc_weekday:
    case cc_month:
    case cc_year:
    case cc_day:
    case cc_hour:
    case cc_minute:
    case cc_sec:
    case cc_strtostamp:
    case cc_stamptodatestr:
    case cc_stamptotimestr:
    case cc_stamptostr: return EvaluateDateFunction(node);
    default: break;
    }
    if ((node->num >= cc_cos && node->num <= cc_heaviside) || node->num == cc_frac || node->num == cc_trunc ||
        node->num == cc_not || node->num == cc_numeric || node->num == cc_logic)
        return EvaluateNumberFunction(node);
    SetError("Internal error oper code " + std::to_string(node->num));
    return {};
}

CalcValue TCalcul::EvaluateName(const TCalc_Tree* node) {
    if (node->is_assignment) return EvaluateAssignment(node);
    const std::string& name = node->con;
    if (!node->quoted_name && !name.empty() && name[0] == '[') return CalcValue::of_text(std::string(trim_blanks(name)));
    const int index = FindVariable(node, name);
    if (index < 0) {
        if (!node->quoted_name && !name.empty() && !is_accepted_first_character(name[0]))
            SetError("Unknown variable:" + name + ", invalid character in name");
        else
            SetError("Unknown variable: " + name);
        return CalcValue();
    }
    const CalcVariables::Line& line = vars_->line(index);
    if (line.kind != ck_number) return CalcValue::of_text(std::string(line.text()), line.kind);
    if (line.unwritten()) return CalcValue::of_number(line.raw());  // its text when someone asks
    if (line.number_state == 0) line.number_state = read_calc_number(line.text(), line.number) ? 1 : 2;
    return CalcValue::of_literal(line.text(), line.number_state == 1, line.number, ck_number);
}

CalcValue TCalcul::Guarded(const ParsedFormula& parsed) {
    try {
        if (parsed.has_error) SetError(parsed.error);
        const TCalc_Tree* root = parsed.root;
        // A statement is mostly one assignment: it is the name node's whole evaluation.
        if (root && !fErr && *depth_ + 1 < kMaxEvaluationDepth) {
            DepthScope scope(*depth_);
            if (root->is_assignment) return EvaluateAssignment(root);
            // And a condition mostly one comparison, whose truth needs no number.
            if (root->num == cc_logic && root->l && is_comparison(root->l->num)) {
                DepthScope inner(*depth_);
                return CalcValue::of_truth(ComparisonHolds(root->l));
            }
        }
        return EvaluateTree(root);
    } catch (const std::exception&) {
        SetError("");
        return CalcValue();
    }
}

CalcValue TCalcul::EvaluateNested(const ParsedFormula& parsed) {
    // A formula that neither assigns nor passes arguments on the stack touches nothing of a
    // calculator but its error, so it runs here and its error is taken back afterwards, as if
    // a calculator of its own had held it.
    if (!parsed.changes_variables && !parsed.uses_argument_stack) return EvaluateHere(parsed);
    return EvaluateApart(parsed);
}

CalcValue TCalcul::EvaluateHere(const ParsedFormula& parsed) {
    // A number literal (the usual value of an assignment) is what it was parsed as.
    const TCalc_Tree* root = parsed.root;
    if (root && root->num == cc_number && !parsed.has_error && parsed.guess == ck_number && *depth_ < kMaxEvaluationDepth)
        return CalcValue::of_literal(root->con, root->number_ok, root->number, ck_number);
    // So is a sum or product (a counter's step), taken as EvaluateGuarded would take it.
    if (root && is_sum_or_product(root->num) && !parsed.has_error && parsed.guess == ck_number &&
        *depth_ < kMaxEvaluationDepth) {
        DepthScope scope(*depth_);
        double value = 0;
        try {
            double a = NumberOf(root->l);
            value = Arithmetic(root->num, a, NumberOf(root->r));
        } catch (const std::exception&) {
            SetError("");
        }
        if (!fErr) return CalcValue::of_number(value);
        fErr = false;
        fErrText.clear();
        return CalcValue::of_text(std::string(), parsed.guess);
    }
    return EvaluateGuarded(parsed);
}

CalcValue TCalcul::EvaluateGuarded(const ParsedFormula& parsed) {
    CalcValue value = Guarded(parsed);
    if (fErr) {
        fErr = false;
        fErrText.clear();
        value = CalcValue::of_text(std::string(), parsed.guess);
        return value;
    }
    if (value.kind == ck_unset) value.kind = parsed.guess;
    if (value.kind == ck_string) value = CalcValue::of_text(QuotedText(value), ck_string);
    return value;
}

CalcValue TCalcul::EvaluateAssignment(const TCalc_Tree* node) {
    const TCalcAssignment& assignment = *node->assignment;
    const ParsedFormula& parsed = assigned_tree(assignment);
    const TCalc_Tree* root = parsed.root;
    // A number as written (a tool size, a counter's start) is stored as it stands.
    if (root && root->num == cc_number && root->number_ok && !parsed.has_error && parsed.guess == ck_number &&
        *depth_ < kMaxEvaluationDepth) {
        const int index = FindVariable(node, assignment.target);
        if (index >= 0) vars_->assign_at(index, root->con, &root->number);
        else vars_->assign(assignment.target, root->con, &root->number);
        return CalcValue::of_literal(root->con, true, root->number, ck_number);
    }
    // A counter's step (i:=i+1) over two plain numbers is its sum, as EvaluateHere takes it.
    double a = 0, b = 0;
    const bool plain_step = root && is_sum_or_product(root->num) && !parsed.has_error && parsed.guess == ck_number &&
                            !parsed.changes_variables && !parsed.uses_argument_stack && !fErr &&
                            *depth_ + 1 < kMaxEvaluationDepth && LeafNumber(root->l, a) && LeafNumber(root->r, b);
    CalcValue v = plain_step ? CalcValue::of_number(Arithmetic(root->num, a, b)) : EvaluateNested(parsed);
    double number = 0;
    bool known = false;
    if (v.kind == ck_number) {
        if (v.number_state == 1) {
            number = v.number;
            known = true;
        } else if (!v.has_text) {
            known = number_text_value(v.raw, number);
        }
    }
    const int index = FindVariable(node, assignment.target);
    if (known && !v.has_text) {
        if (index >= 0) vars_->assign_number_at(index, v.raw, number);
        else vars_->assign_number(assignment.target, v.raw, number);
    } else if (index >= 0) {
        vars_->assign_at(index, Text(v), known ? &number : nullptr);
    } else {
        vars_->assign(assignment.target, Text(v), known ? &number : nullptr);
    }
    return v;
}

CalcValue TCalcul::EvaluateEval(const TCalc_Tree* node) {
    std::string argument = TextOf(node->l);
    if (fErr) return {};
    std::string_view formula = trim_blanks(argument);
    if (formula.size() >= 2 && formula.front() == '[' && formula.back() == ']')
        formula = trim_blanks(formula.substr(1, formula.size() - 2));
    return EvaluateNested(std::string(formula));
}

CalcValue TCalcul::EvaluateIn(const TCalc_Tree* node) {
    std::string x = TextOf(node->l);
    std::string set(trim_blanks(TextOf(node->r)));
    if (set.empty() || set.front() != '[' || set.back() != ']') {
        SetError("Invalid parameter for operation in [..]");
        return CalcValue::of_truth(false);
    }
    set.front() = ',';
    set.back() = ',';
    drop_zero_decimals(x, ".0");
    drop_zero_decimals(x, ".00");
    for (std::string_view from : {" ,", ", ", ",\"", "\",", ".0,", ".00,"}) set = replace_all(set, from, ",");
    return CalcValue::of_truth(set.find(',' + x + ',') != std::string::npos);
}

CalcValue TCalcul::EvaluateComparison(const TCalc_Tree* node) { return CalcValue::of_truth(ComparisonHolds(node)); }

bool TCalcul::ComparisonHolds(const TCalc_Tree* node) {
    if (*depth_ >= kChainLoopDepth && node->l && is_comparison(node->l->num)) return ComparisonChain(node);
    // Two plain numbers (a loop's test) compare without operand records.
    double x = 0, y = 0;
    if (LeafNumber(node->l, x) && LeafNumber(node->r, y)) return Holds(node->num, x < y ? -1 : (x > y ? 1 : 0));
    ComparedOperand a(node->l);
    return Compare(node, a);
}

// A long chain a<b>c<d... holds its comparisons on its left spine: they are taken bottom up in
// a loop, each with the truth of the one below as its left operand.
bool TCalcul::ComparisonChain(const TCalc_Tree* top) {
    std::vector<const TCalc_Tree*> spine;
    const TCalc_Tree* bottom = top;
    for (; bottom->l && is_comparison(bottom->l->num); bottom = bottom->l) spine.push_back(bottom);
    ComparedOperand first(bottom->l);
    bool holds = Compare(bottom, first);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
        if (fErr) return false;  // an error inside the left operand stands
        ComparedOperand below(nullptr);
        below.value = CalcValue::of_truth(holds);
        below.kept = true;
        holds = Compare(*it, below);
    }
    return holds;
}

bool TCalcul::Compare(const TCalc_Tree* node, ComparedOperand& a) {
    ComparedOperand b(node->r);
    int order = 0;
    double x = 0, y = 0;
    if (OperandNumber(a, x) && OperandNumber(b, y)) {
        order = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        // An error inside an operand stands: evaluating it again would only record it again.
        if (fErr) return false;
        // Not numbers: the failed conversion is logged, and the texts compare instead.
        std::string left = OperandText(a);
        order = collate_texts(left, OperandText(b));
    }
    return Holds(node->num, order);
}

// A number literal or a variable holding a number is only read, and read again for the text.
// Anything else is evaluated once and its value kept for the text: evaluating it again would
// make a chain of comparisons (a<b>c<d...) take time exponential in its length. False when
// the operand is no number (its conversion is logged) or its evaluation recorded an error.
bool TCalcul::OperandNumber(ComparedOperand& operand, double& number) {
    if (!operand.kept) {
        const TCalc_Tree* node = operand.node;
        if (LeafNumber(node, number)) return true;
        if (node && is_comparison(node->num) && *depth_ < kMaxEvaluationDepth) {
            DepthScope scope(*depth_);
            operand.value = CalcValue::of_truth(ComparisonHolds(node));  // as EvaluateTree gives it
        } else {
            operand.value = EvaluateTree(node);
        }
        operand.kept = true;
        if (fErr) return false;
    }
    CalcValue& value = operand.value;
    if (value.number_state == 0) {
        const bool ok = value.has_text ? read_calc_number(value.text, value.number)
                                       : number_text_value(value.raw, value.number);
        value.number_state = ok ? 1 : 2;
    }
    if (value.number_state == 1) {
        number = value.number;
        return true;
    }
    append_to_calc_error_log("Error, convert to numeric value:" + Text(value));
    return false;
}

// The number of a number literal or of a variable holding one, read without its text.
bool TCalcul::LeafNumber(const TCalc_Tree* node, double& number) {
    if (!node || *depth_ >= kMaxEvaluationDepth) return false;
    if (node->num == cc_number) {
        number = node->number;
        return node->number_ok;
    }
    if (node->num != cc_name || node->is_assignment || (!node->quoted_name && !node->con.empty() && node->con[0] == '['))
        return false;
    const int index = FindVariable(node, node->con);
    if (index < 0) return false;
    const CalcVariables::Line& line = vars_->line(index);
    if (line.kind != ck_number) return false;
    if (line.number_state == 0) line.number_state = read_calc_number(line.text(), line.number) ? 1 : 2;
    number = line.number;
    return line.number_state == 1;
}

std::string TCalcul::OperandText(ComparedOperand& operand) {
    if (operand.kept) return std::move(Text(operand.value));
    return TextOf(operand.node);
}

CalcValue TCalcul::EvaluatePattern(const TCalc_Tree* node) {
    std::string pattern = TextOf(node->r);
    if (node->num == cc_like) {
        for (char& c : pattern) {
            if (c == '%') c = '*';
            else if (c == '_') c = '?';
        }
    }
    return CalcValue::of_truth(matches_pattern(TextOf(node->l), pattern));
}

// An argument list: the right argument goes below the code entry of the call in progress.
CalcValue TCalcul::EvaluateComma(const TCalc_Tree* node) {
    std::string right = TextOf(node->r);
    if (fFParams.size() < 2) throw ECalcFault("List index out of bounds");
    fFParams.insert(fFParams.end() - 2, std::move(right));
    return EvaluateTree(node->l);
}
