#pragma once
// Reads a length the user typed ("12", "12,5 mm", "1 1/2 in", "(3+4)*2 cm") into metres.
//
// Numbers and unit names alternate in groups: "1 1/2 in" is one group, the sum 1 + 1/2 in
// inches. Numbers written side by side are added ("2 1/2"); a text of several groups ("5' 3\"")
// gives the value of its last group alone. A unit name the units list does not know, and a
// bare number, count in the parser's unit; without a parser unit nothing is converted.
//
// One parser reads one text: make a new one per text.
#include <string>
#include <string_view>
#include <vector>

#include "base/format_units.h"

class CConversionParser {
public:
    // units: the unit of bare numbers; may be empty (then numbers come back unconverted).
    explicit CConversionParser(ComPtr<IFormatUnits> units) : _units(std::move(units)) {}

    // True and value set to the length in metres when the text is valid; false and value
    // untouched otherwise. Texts that nest deeper than the parse stack, divide by zero, give
    // no finite length or hold a token of 2048 characters or more are not valid.
    bool parse(std::string_view text, double& value);

private:
    // Semantic value of a token or grammar symbol.
    struct Value {
        double number = 0;
        std::string text;
    };
    struct Token {
        int code = 0;
        Value value;
    };

    Token next_token();
    bool run();
    // Runs the action of rule; false when it ends the parse as invalid.
    bool reduce_action(int rule, const Value* rhs, Value& result);
    double ValueToBase(double value, std::string_view unitName);

    ComPtr<IFormatUnits> _units;
    std::string _input;  // the text without carriage returns
    size_t _textPos = 0;
    double _ACC = 0;
};
