// Text and variable functions of the calculator.
#include "cnc/expression/calcul.h"
#include "platform/runtime/int_rounding.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/utf8.h"

namespace {

// Counts every byte up to 32 as blank, control characters included; UTF-8 lead and continuation
// bytes are 128 or above and are never trimmed.
bool is_blank_or_control(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trim_left(std::string_view s) {
    while (!s.empty() && is_blank_or_control(s.front())) s.remove_prefix(1);
    return s;
}
std::string_view trim_right(std::string_view s) {
    while (!s.empty() && is_blank_or_control(s.back())) s.remove_suffix(1);
    return s;
}

// The character of a 16-bit code; a lone surrogate half has no character of its own.
std::string character_of(std::int64_t code) {
    // Only the low 16 bits are used, so 65 + 65536 gives "A", just as 65 does.
    auto unit = static_cast<char32_t>(static_cast<std::uint64_t>(code) & 0xFFFF);
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = rt::replacement_character;
    std::string out;
    rt::append_utf8(out, unit);
    return out;
}

}  // namespace

CalcValue TCalcul::EvaluateTextFunction(const TCalc_Tree* node) {
    const int code = node->num;
    if (code == cc_char) return CalcValue::of_text(character_of(IntegerOf(node->l)));
    std::string text = TextOf(node->l);
    switch (code) {
    // existvar is true when the variable list finds the name at an index of 0 or more.
    case cc_existvar: return CalcValue::of_truth(vars_->find(text) >= 0);
    case cc_freevar: return CalcValue::of_truth(vars_->remove(text));
    case cc_length: return CalcValue::of_number(static_cast<double>(rt::code_point_count(text)));
    case cc_trimleft: return CalcValue::of_text(std::string(trim_left(text)));
    case cc_trimright: return CalcValue::of_text(std::string(trim_right(text)));
    case cc_trim: return CalcValue::of_text(std::string(trim_right(trim_left(text))));
    case cc_ascii: {
        if (text.empty()) return CalcValue::of_text(std::string());
        std::size_t i = 0;
        // Returns the first code point's low 8 bits: U+00E9 gives 233, but U+0141 gives 0x41 = 65.
        // An empty argument gives empty text, not a number.
        return CalcValue::of_number(static_cast<double>(rt::next_code_point(text, i) & 0xFF));
    }
    case cc_upper: return CalcValue::of_text(rt::upper_case(text));
    case cc_lower: return CalcValue::of_text(rt::lower_case(text));
    case cc_string_fn: return CalcValue::of_text(std::move(text));
    default: break;
    }
    SetError("Internal error oper code " + std::to_string(code));
    return {};
}
