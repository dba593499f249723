#include "base/unit_expression_parser.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/conversion_manager.h"
#include "platform/runtime/number_text.h"

namespace {

// Tokens besides end of text (0) and the one-character tokens, which are the character's code.
constexpr int NUMBER = 257;
constexpr int UNIT = 258;
constexpr int BAD_NUMBER = 259;  // digits the number conversion refuses
constexpr int INVALID = 260;     // a token too long to read, or a NUL character

constexpr size_t kMaxTokenLength = 2047;
constexpr size_t kMaxUnitNameLength = 255;
constexpr size_t kStackLimit = 1024;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '"' || c == '\'';
}

// The LR(1) tables of the grammar
//   1 input : (empty)             5 expr : expr expr          9 expr : expr '/' expr
//   2 input : input expr UNIT     6 expr : expr '+' expr     10 expr : '-' expr
//   3 input : input expr          7 expr : expr '-' expr     11 expr : NUMBER
//   4 expr  : '(' expr ')'        8 expr : expr '*' expr
// An action is a state to shift to (> 0), a rule to reduce by (< 0) or accept (0).
// A number or '(' right after a complete operand starts a new term that is added to it.
struct Action {
    int token;
    int action;
};
struct State {
    std::span<const Action> actions;
    int default_action;  // kNone when the state reads a token
    int goto_expr;       // -1 when the state has no goto on expr
};
constexpr int kNone = 1 << 30;
constexpr int kInputRule = 1;  // rules 1 to 3 have `input` on their left

constexpr Action kOperandStart[] = {{'(', 3}, {'-', 4}, {NUMBER, 5}};
constexpr Action kState1[] = {{0, 0}, {'(', 3}, {'-', 4}, {NUMBER, 5}};
constexpr Action kState2[] = {{'(', 3}, {'*', 7}, {'+', 8}, {'-', 9}, {'/', 10}, {NUMBER, 5}, {UNIT, 11}, {0, -3}};
constexpr Action kState6[] = {{'(', 3}, {'*', 7}, {'+', 8}, {'-', 9}, {'/', 10}, {NUMBER, 5},
                              {0, -5}, {')', -5}, {UNIT, -5}};
constexpr Action kState12[] = {{'(', 3}, {')', 18}, {'*', 7}, {'+', 8}, {'-', 9}, {'/', 10}, {NUMBER, 5}};
constexpr Action kState13[] = {{'(', 3}, {NUMBER, 5}, {0, -10}, {')', -10}, {'*', -10}, {'+', -10},
                               {'-', -10}, {'/', -10}, {UNIT, -10}};
constexpr Action kState14[] = {{'(', 3}, {NUMBER, 5}, {0, -8}, {')', -8}, {'*', -8}, {'+', -8},
                               {'-', -8}, {'/', -8}, {UNIT, -8}};
constexpr Action kState15[] = {{'(', 3}, {'*', 7}, {'/', 10}, {NUMBER, 5}, {0, -6}, {')', -6},
                               {'+', -6}, {'-', -6}, {UNIT, -6}};
// a - b * c reduces -b first: a + ((-b) * c) has the value of a - b * c.
constexpr Action kState16[] = {{'(', 3}, {NUMBER, 5}, {0, -7}, {')', -7}, {'+', -7}, {'-', -7},
                               {UNIT, -7}, {'*', -10}, {'/', -10}};
constexpr Action kState17[] = {{'(', 3}, {NUMBER, 5}, {0, -9}, {')', -9}, {'*', -9}, {'+', -9},
                               {'-', -9}, {'/', -9}, {UNIT, -9}};

constexpr State kStates[] = {
    /* 0 */ {{}, -1, -1},
    /* 1 */ {kState1, kNone, 2},
    /* 2 */ {kState2, kNone, 6},
    /* 3 */ {kOperandStart, kNone, 12},
    /* 4 */ {kOperandStart, kNone, 13},
    /* 5 */ {{}, -11, -1},
    /* 6 */ {kState6, kNone, 6},
    /* 7 */ {kOperandStart, kNone, 14},
    /* 8 */ {kOperandStart, kNone, 15},
    /* 9 */ {kOperandStart, kNone, 16},
    /* 10 */ {kOperandStart, kNone, 17},
    /* 11 */ {{}, -2, -1},
    /* 12 */ {kState12, kNone, 6},
    /* 13 */ {kState13, kNone, 6},
    /* 14 */ {kState14, kNone, 6},
    /* 15 */ {kState15, kNone, 6},
    /* 16 */ {kState16, kNone, 6},
    /* 17 */ {kState17, kNone, 6},
    /* 18 */ {{}, -4, -1},
};
constexpr int kRuleLength[] = {0, 0, 3, 2, 3, 2, 3, 3, 3, 3, 2, 1};

// The state after the left-hand symbol of rule, uncovered in state from; -1 on a table fault.
int goto_state(int from, int rule) {
    if (rule <= 3) return from == 0 ? 1 : -1;
    return kStates[from].goto_expr;
}

int find_action(const State& state, int token) {
    for (const Action& a : state.actions)
        if (a.token == token) return a.action;
    return kNone;
}

}  // namespace

bool CConversionParser::parse(std::string_view text, double& value) {
    // Carriage returns are invisible to the scanner: "12\r\n" is "12" and a line feed.
    _input.clear();
    std::copy_if(text.begin(), text.end(), std::back_inserter(_input), [](char c) { return c != '\r'; });
    _textPos = 0;
    _ACC = 0;
    if (!run()) return false;
    value = _ACC;
    return true;
}

CConversionParser::Token CConversionParser::next_token() {
    const std::string& s = _input;
    while (_textPos < s.size() && s[_textPos] == ' ') ++_textPos;
    if (_textPos >= s.size()) return {0, {}};

    size_t start = _textPos;
    char c = s[start];
    auto digits_from = [&](size_t p) {
        while (p < s.size() && is_digit(s[p])) ++p;
        return p;
    };
    Token token;
    if (is_digit(c)) {
        // Longest match of  digits [ (.|,) digits ] [ (E|e) [+|-] digits ].
        size_t end = digits_from(start);
        if (end + 1 < s.size() && (s[end] == '.' || s[end] == ',') && is_digit(s[end + 1]))
            end = digits_from(end + 1);
        if (end < s.size() && (s[end] == 'E' || s[end] == 'e')) {
            size_t p = end + 1;
            if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
            if (p < s.size() && is_digit(s[p])) end = digits_from(p);
        }
        _textPos = end;
        if (end - start > kMaxTokenLength) return {INVALID, {}};
        std::string number(s, start, end - start);
        if (auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
        token.code = rt::try_str_to_float(number, token.value.number, '.') ? NUMBER : BAD_NUMBER;
        return token;
    }
    if (is_name_char(c)) {
        size_t end = start;
        while (end < s.size() && is_name_char(s[end])) ++end;
        _textPos = end;
        if (end - start > kMaxTokenLength) return {INVALID, {}};
        token.code = UNIT;
        token.value.text.assign(s, start, std::min(end - start, kMaxUnitNameLength));
        return token;
    }
    ++_textPos;
    // Every other character is a token of its own, which the grammar refuses unless it is an
    // operator or a parenthesis.
    token.code = c == '\0' ? INVALID : static_cast<unsigned char>(c);
    return token;
}

bool CConversionParser::run() {
    std::vector<int> states;
    std::vector<Value> values;
    int state = 0;
    Value current;
    Token lookahead;
    bool have_lookahead = false;
    for (;;) {
        if (states.size() >= kStackLimit) return false;  // nested too deep
        states.push_back(state);
        values.push_back(std::move(current));
        current = {};

        const State& s = kStates[state];
        int action = s.default_action;
        if (action == kNone) {
            if (!have_lookahead) {
                lookahead = next_token();
                have_lookahead = true;
            }
            action = find_action(s, lookahead.code);
            if (action == kNone) return false;  // syntax error
        }
        if (action > 0) {
            have_lookahead = false;
            current = std::move(lookahead.value);
            state = action;
        } else if (action == 0) {
            return true;
        } else {
            int rule = -action;
            size_t length = static_cast<size_t>(kRuleLength[rule]);
            if (!reduce_action(rule, values.data() + values.size() - length, current)) return false;
            states.resize(states.size() - length);
            values.resize(values.size() - length);
            state = goto_state(states.back(), rule);
            if (state < 0) return false;
        }
    }
}

bool CConversionParser::reduce_action(int rule, const Value* rhs, Value& result) {
    switch (rule) {
    case 2:
    case 3:
        // Each group replaces the one before: the last group alone gives the result.
        _ACC = ValueToBase(rhs[1].number, rule == 2 ? std::string_view(rhs[2].text) : std::string_view());
        return std::isfinite(_ACC);
    case 4: result.number = rhs[1].number; return true;
    case 5: result.number = rhs[0].number + rhs[1].number; return true;
    case 6: result.number = rhs[0].number + rhs[2].number; return true;
    case 7: result.number = rhs[0].number - rhs[2].number; return true;
    case 8: result.number = rhs[0].number * rhs[2].number; return true;
    case 9:
        // A division by zero makes the text invalid rather than an infinite length.
        if (rhs[2].number == 0) return false;
        result.number = rhs[0].number / rhs[2].number;
        return true;
    case 10: result.number = -rhs[1].number; return true;
    case 11: result.number = rhs[0].number; return true;
    default: return true;  // rule 1: nothing to compute
    }
}

double CConversionParser::ValueToBase(double value, std::string_view unitName) {
    if (!_units) return value;
    ComPtr<IFormatUnits> unit;
    if (unitName.empty() || !DefaultConversionManager()->getUnitsList()->find(std::string(unitName), unit))
        unit = _units;
    return unit->toBase(value, 1);
}
