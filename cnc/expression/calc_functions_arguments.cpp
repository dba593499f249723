// Functions of several arguments. Their arguments travel on the argument stack: a call pushes
// its code and a marker, each "," of the bracketed argument list inserts its right argument
// below the code entry, and the call then takes the arguments from the top down to the marker
// of an enclosing call.
#include <algorithm>
#include <limits>

#include "cnc/expression/calc_fault.h"
#include "cnc/expression/calc_functions.h"
#include "cnc/expression/calc_text.h"
#include "cnc/expression/calcul.h"
#include "cnc/expression/code_point_text.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/utf8.h"

namespace {

// Separates one call's arguments from those of an enclosing call on fFParams; it is compared as
// text, so an argument with exactly this text would end the list early.
const std::string kMarker = "[!!!]";
// Five is the most any function reads, namely replace with its two optional flags.
constexpr std::size_t kMaxTakenArguments = 5;

// Relies on the four aggregate codes lying in the one range from cc_maxval to cc_avgval.
bool is_aggregate(std::int64_t code) { return code >= cc_maxval && code <= cc_avgval; }

// Positions and counts beyond the 32-bit range mean the same as the range's ends, and keep
// the index arithmetic below safe.
std::int64_t clamp_position(std::int64_t v) {
    // For example 2^40 becomes 2147483647, so index - 1 and to - from + 1 below cannot overflow.
    return std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace

// The least count tells EvaluateArgumentFunction how many arguments must be on the stack; iff and
// insert need all three, while replace takes two more optional flags.
int least_arguments(std::int64_t code) {
    switch (code) {
    case cc_copy:
    case cc_copyto:
    case cc_pos:
    case cc_delete:
    case cc_numbase:
    case cc_basenum: return 2;
    case cc_replace:
    case cc_iff:
    case cc_insert: return 3;
    case cc_maxval:
    case cc_minval:
    case cc_sumval:
    case cc_avgval: return 1;
    default: return -1;
    }
}

// The code and the marker are pushed before the argument tree is evaluated, so the commas inside
// it have a code entry to insert below. The first argument is then inserted directly below the
// code entry too, which puts it on top once the code and marker are removed, so it becomes
// args[0].
CalcValue TCalcul::EvaluateArgumentFunction(const TCalc_Tree* node) {
    fFParams.push_back(std::to_string(node->num));
    fFParams.push_back(kMarker);
    std::string first = TextOf(node->l);
    // Nested evaluation can pop entries; with fewer than two left there is no code entry to insert
    // below.
    if (fFParams.size() < 2) throw ECalcFault("List index out of bounds");
    fFParams.insert(fFParams.end() - 2, first);
    // The code is read back from the stack entry rather than from node->num, as text turned into
    // an integer.
    CalcValue entry = CalcValue::of_text(fFParams[fFParams.size() - 2]);
    const std::int64_t code = ToInteger(entry);
    if (least_arguments(code) < 0) SetError("Internal error, function with params");
    // After any error, including one from evaluating the arguments, the first argument's text is
    // the result.
    if (fErr) return CalcValue::of_text(std::move(first));
    fFParams.resize(fFParams.size() - 2);  // the marker and the code entry
    if (is_aggregate(code)) return EvaluateAggregate(static_cast<int>(code));

    std::vector<std::string> args;
    // Stops at the marker of an enclosing call, which stays for that call, or at the bottom of the
    // stack.
    while (!fFParams.empty() && fFParams.back() != kMarker) {
        if (args.size() < kMaxTakenArguments) args.emplace_back(trim_blanks(fFParams.back()));
        fFParams.pop_back();  // arguments beyond the fifth are dropped, not left to an enclosing call
    }
    // For example copy("abc") has one argument against a least count of 2 and gives the error.
    if (static_cast<int>(args.size()) < least_arguments(code)) {
        SetError("Not enough params");
        return CalcValue::of_text(std::move(first));
    }
    return ComputeArgumentFunction(static_cast<int>(code), args);
}

// Pops every entry down to the marker, or until an error is set, turning each into a number. The
// first value seeds best, so negative values work for maxval. For maxval(3,7,5): best goes 3, 7, 7
// and sum reaches 15; sumval gives 15 and avgval 5.
CalcValue TCalcul::EvaluateAggregate(int code) {
    double best = 0, sum = 0;
    std::size_t count = 0;
    while (!fErr && !fFParams.empty() && fFParams.back() != kMarker) {
        CalcValue v = CalcValue::of_text(std::string(trim_blanks(fFParams.back())));
        fFParams.pop_back();
        const double x = ToNumber(v);
        if (count == 0 || (code == cc_maxval && x > best) || (code == cc_minval && x < best)) best = x;
        sum += x;
        ++count;
    }
    // No entries before the marker, as in maxval() with an empty list, gives the error and an
    // empty value.
    if (count == 0) {
        SetError("Error, not enough params");
        return {};
    }
    if (code == cc_sumval) return CalcValue::of_number(sum);
    if (code == cc_avgval) return CalcValue::of_number(sum / static_cast<double>(count));
    return CalcValue::of_number(best);
}

// args holds at least least_arguments(code) entries, so args[1] and args[2] are only read where
// that count covers them or where a size test guards them. integer(i) turns argument i into an
// integer as the calculator converts text.
CalcValue TCalcul::ComputeArgumentFunction(int code, std::vector<std::string>& args) {
    auto integer = [&](std::size_t i) {
        CalcValue v = CalcValue::of_text(args[i]);
        return ToInteger(v);
    };
    const std::string& s = args[0];
    switch (code) {
    case cc_copy: {
        const auto length = static_cast<std::int64_t>(rt::code_point_count(s));
        const std::int64_t index = clamp_position(integer(1));
        // Without a third argument the count is the text's length in code points.
        const std::int64_t count = args.size() > 2 ? clamp_position(integer(2)) : length;
        if (length < index) return CalcValue::of_text(std::string());
        return CalcValue::of_text(copy_code_points(s, index, count));
    }
    case cc_copyto: {
        const auto length = static_cast<std::int64_t>(rt::code_point_count(s));
        const std::int64_t from = clamp_position(integer(1));
        const std::int64_t to = args.size() > 2 ? clamp_position(integer(2)) : length;
        // The range is inclusive: from 2 to 4 takes 3 code points, and to below from gives empty
        // text.
        if (length < from || to < from) return CalcValue::of_text(std::string());
        return CalcValue::of_text(copy_code_points(s, from, to - from + 1));
    }
    case cc_pos: return CalcValue::of_number(static_cast<double>(find_code_points(args[0], args[1])));
    case cc_delete: {
        const auto length = static_cast<std::int64_t>(rt::code_point_count(s));
        const std::int64_t index = clamp_position(integer(1));
        const std::int64_t count = args.size() > 2 ? clamp_position(integer(2)) : length;
        // Positions count from 1; a position outside 1..length or a count of 0 or less returns the
        // text unchanged.
        if (index < 1 || index > length || count <= 0) return CalcValue::of_text(s);
        // Byte offsets are found by code points, so multi-byte characters are never split. For
        // "abcdef" with position 2 and count 3: begin 1, end 4, result "aef".
        const std::size_t begin = code_point_offset(s, index - 1);
        const std::size_t end = begin + code_point_offset(std::string_view(s).substr(begin), count);
        return CalcValue::of_text(s.substr(0, begin) + s.substr(end));
    }
    case cc_replace: {
        // Both flags default to true when left out; when given, only the value 1 makes them true.
        const bool all = args.size() > 3 ? integer(3) == 1 : true;
        const bool ignore_case = args.size() > 4 ? integer(4) == 1 : true;
        return CalcValue::of_text(replace_text(s, args[1], args[2], all, ignore_case));
    }
    case cc_iff: {
        // Tests for exactly 1, as stored formulas expect.
        const std::int64_t condition = integer(0);
        return CalcValue::of_text(std::move(condition == 1 ? args[1] : args[2]));
    }
    case cc_insert: {
        // args[0] is the target text, args[1] the text to insert and args[2] the position; an
        // empty target yields just the inserted text.
        if (s.empty()) return CalcValue::of_text(args[1]);
        const auto length = static_cast<std::int64_t>(rt::code_point_count(s));
        // The position is held within 1..length+1: for "abc", 9 becomes 4 and appends, while 0
        // becomes 1 and prepends.
        const std::int64_t index = std::max<std::int64_t>(std::min(clamp_position(integer(2)), length + 1), 1);
        const std::size_t at = code_point_offset(s, index - 1);
        return CalcValue::of_text(s.substr(0, at) + args[1] + s.substr(at));
    }
    case cc_numbase: {
        const std::int64_t n = integer(0);
        // A base outside 2..16 takes the nearer end, so 20 becomes 16 and 1 becomes 2.
        const auto base = static_cast<int>(std::clamp<std::int64_t>(integer(1), 2, 16));
        return CalcValue::of_text(NumToBase(n, base));
    }
    case cc_basenum: {
        const auto base = static_cast<int>(std::clamp<std::int64_t>(integer(1), 2, 16));
        const double value = BaseToNum(rt::upper_case(s), base);
        // Results below 1 give empty text: -1 for a character that is no digit, and 0 for "0" or
        // an empty text.
        if (value < 1) return CalcValue::of_text(std::string());
        return CalcValue::of_number(value);
    }
    default: break;
    }
    // Reached by any code without a case of its own in the switch.
    SetError("Internal error, function with params");
    return {};
}
