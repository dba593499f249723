#pragma once
// The value of one node. Values are texts; a computed number keeps the double it was
// computed as and writes its text (NumberToStr) only when someone reads the text.
#include <cstdint>
#include <string>
#include <string_view>

#include "cnc/expression/calc_codes.h"

struct CalcValue {
    std::string text;          // valid when has_text
    double raw = 0;            // a computed number: text is NumberToStr(raw)
    double number = 0;         // ToNumber of the text, when number_state is 1
    bool has_text = true;
    std::uint8_t number_state = 0;  // 0 not read yet, 1 read, 2 not a number
    CalcKind kind = ck_unset;

    static CalcValue of_text(std::string text, CalcKind kind = ck_unset) {
        CalcValue v;
        v.text = std::move(text);
        v.kind = kind;
        return v;
    }
    // A number as written (a literal, a variable's value): `ok` when `number` is what it reads as.
    static CalcValue of_literal(std::string_view text, bool ok, double number, CalcKind kind) {
        CalcValue v;
        v.text = text;
        v.kind = kind;
        v.number_state = ok ? 1 : 2;
        v.number = number;
        return v;
    }
    static CalcValue of_number(double raw) {
        CalcValue v;
        v.raw = raw;
        v.has_text = false;
        v.kind = ck_number;
        return v;
    }
    static CalcValue of_truth(bool value) { return of_number(value ? 1 : 0); }  // "1" or "0"
};
