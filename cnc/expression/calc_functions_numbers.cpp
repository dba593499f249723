// Numeric functions of the calculator.
#include <cmath>
#include <numbers>

#include "cnc/expression/calc_functions.h"
#include "cnc/expression/calcul.h"

namespace {

// The trigonometric functions take degrees, so cos(60) computes cos(60 * pi / 180) = 0.5.
constexpr double kDegree = std::numbers::pi / 180.0;

// The zero band is uneven: -5e-8 gives 0, while 5e-8 gives 1.
double sign_of(double x) { return x < -1e-7 ? -1 : (x > 1e-8 ? 1 : 0); }

// Beyond this the exponentials overflow while the hyperbolic tangent is +-1 to the last digit.
constexpr double kTanhSaturation = 350;

double hyperbolic_tangent(double x) {
    if (std::fabs(x) > kTanhSaturation) return x > 0 ? 1 : -1;
    return (std::exp(x) - std::exp(-x)) / (std::exp(x) + std::exp(-x));
}

// Uses the same cut-off as the tangent, past which the result is +-1 to the last digit.
double hyperbolic_cotangent(double x) {
    if (std::fabs(x) > kTanhSaturation) return x > 0 ? 1 : -1;
    return (std::exp(x) + std::exp(-x)) / (std::exp(x) - std::exp(-x));
}

// The cotangent in degrees like tg; where the sine vanishes there is no value.
double cotangent(double degrees) {
    const double s = std::sin(degrees * kDegree);
    // For example ctg(180): the sine is about 1.2e-16, below the bound, so the result is NaN
    // rather than a huge quotient.
    if (std::fabs(s) < 1e-15) return std::nan("");
    return std::cos(degrees * kDegree) / s;
}

}  // namespace

// Most codes take one number argument; numeric and logic read text and an integer instead, and
// unknown codes set an error.
CalcValue TCalcul::EvaluateNumberFunction(const TCalc_Tree* node) {
    const int code = node->num;
    if (code == cc_numeric) {
        std::string text;
        // Blanks are dropped and commas become points, so "1 234,5" reads as 1234.5.
        for (char c : TextOf(node->l)) {
            if (c == ' ') continue;
            text += c == ',' ? '.' : c;
        }
        CalcValue v = CalcValue::of_text(std::move(text));
        return CalcValue::of_number(ToNumber(v));
    }
    // Any integer of 1 or more is true, and 0 or a negative is false.
    if (code == cc_logic) return CalcValue::of_truth(IntegerOf(node->l) >= 1);
    const double x = NumberOf(node->l);
    switch (code) {
    case cc_cos: return CalcValue::of_number(std::cos(x * kDegree));
    case cc_sin: return CalcValue::of_number(std::sin(x * kDegree));
    case cc_tg: return CalcValue::of_number(std::tan(x * kDegree));
    case cc_ctg: return CalcValue::of_number(cotangent(x));
    case cc_abs: return CalcValue::of_number(std::fabs(x));
    case cc_sign: return CalcValue::of_number(sign_of(x));
    case cc_sqrt: return CalcValue::of_number(std::sqrt(x));
    case cc_ln: return CalcValue::of_number(std::log(x));
    case cc_exp: return CalcValue::of_number(std::exp(x));
    // The inverse functions return radians, unlike the degree inputs of cos, sin, tg and ctg.
    case cc_arcsin: return CalcValue::of_number(std::asin(x));
    case cc_arccos: return CalcValue::of_number(std::acos(x));
    case cc_arctg: return CalcValue::of_number(std::atan(x));
    case cc_arcctg: return CalcValue::of_number(std::numbers::pi / 2 - std::atan(x));
    case cc_sh: return CalcValue::of_number((std::exp(x) - std::exp(-x)) / 2);
    case cc_ch: return CalcValue::of_number((std::exp(x) + std::exp(-x)) / 2);
    case cc_th: return CalcValue::of_number(hyperbolic_tangent(x));
    case cc_cth: return CalcValue::of_number(hyperbolic_cotangent(x));
    case cc_heaviside: return CalcValue::of_truth(x >= 0);
    // The fraction keeps the sign: -2.75 gives -0.75.
    case cc_frac: return CalcValue::of_number(x - std::trunc(x));
    case cc_trunc: return CalcValue::of_number(std::trunc(x));
    // Only values below 1 count as false, so not(0.5) is true.
    case cc_not: return CalcValue::of_truth(x < 1);
    default: break;
    }
    SetError("Internal error oper code " + std::to_string(code));
    return {};
}

// Digits come out least significant first and are inserted at the front: 255 in base 16 gives 15
// ("F"), then 15 ("F"), so "FF"; -10 in base 2 gives "-1010".
std::string NumToBase(std::int64_t n, int base) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (n == 0) return "0";
    // Magnitude as unsigned, so the lowest 64-bit value has one too.
    std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string digits;
    while (m != 0) {
        digits.insert(digits.begin(), kDigits[m % static_cast<std::uint64_t>(base)]);
        m /= static_cast<std::uint64_t>(base);
    }
    if (n < 0) digits.insert(digits.begin(), '-');
    return digits;
}

// Leading zeros are stripped, so "000" reads as 0. Each digit multiplies the value by the base:
// "1F" in base 16 gives 1, then 1 * 16 + 15 = 31. A digit as large as the base is still accepted,
// so "9" in base 2 gives 9.
double BaseToNum(std::string_view text, int base) {
    if (base < 2 || base > 16) return -1;
    while (!text.empty() && text.front() == '0') text.remove_prefix(1);
    double value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return -1;
        value = value * base + digit;
    }
    return value;
}
