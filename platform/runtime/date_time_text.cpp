/*
 * Writes day-number dates as text: fixed year/month/day and hour:minute:second.millisecond forms,
 * and a pattern interpreter that walks the pattern once, copying quoted text, mapping / and : to
 * the settings' separators and turning each run of one letter into a zero-padded field. Every
 * function decodes the value first, so an out-of-range value throws before any text is built.
 */
#include "platform/runtime/date_time_text.h"

#include <cstdint>

#include "platform/runtime/decimal_digits.h"

namespace rt {
namespace {

using detail::append_padded;

void append_date(std::string& out, const CalendarDate& d) {
    // Pads to at least 4 digits, so year 1 gives 0001.
    append_padded(out, static_cast<std::uint64_t>(d.year), 4);
    out += '/';
    append_padded(out, static_cast<std::uint64_t>(d.month), 2);
    out += '/';
    append_padded(out, static_cast<std::uint64_t>(d.day), 2);
}

void append_time(std::string& out, const TimeOfDay& t) {
    append_padded(out, static_cast<std::uint64_t>(t.hour), 2);
    out += ':';
    append_padded(out, static_cast<std::uint64_t>(t.minute), 2);
    out += ':';
    append_padded(out, static_cast<std::uint64_t>(t.second), 2);
    out += '.';
    append_padded(out, static_cast<std::uint64_t>(t.millisecond), 3);
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string date_to_text(DateTime value) {
    std::string out;
    append_date(out, decode_date(value));
    return out;
}

std::string time_to_text(DateTime value) {
    std::string out;
    append_time(out, decode_time(value));
    return out;
}

std::string date_time_to_text(DateTime value) {
    const DateTimeParts parts = decode_date_time(value);
    std::string out;
    append_date(out, parts.date);
    out += ' ';
    append_time(out, parts.time);
    return out;
}

std::string format_date_time(std::string_view pattern, DateTime value, const FormatSettings& settings) {
    const DateTimeParts p = decode_date_time(value);
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            std::size_t end = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text; the step to end + 1
            // then ends the loop.
            if (end == std::string_view::npos) end = pattern.size();
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == '/') {
            out += settings.date_separator;
            ++i;
            continue;
        }
        if (c == ':') {
            out += settings.time_separator;
            ++i;
            continue;
        }
        const char letter = lower(c);
        std::size_t run = 1;
        while (i + run < pattern.size() && lower(pattern[i + run]) == letter) ++run;
        const bool doubled = run >= 2;
        switch (letter) {
        case 'y':
            // Only a run of exactly two gives the two last digits (2005 gives 05); a run of one,
            // three or more gives four or more digits.
            if (doubled && run <= 2)
                append_padded(out, static_cast<std::uint64_t>(p.date.year % 100), 2);
            else
                append_padded(out, static_cast<std::uint64_t>(p.date.year), 4);
            break;
        case 'm': append_padded(out, static_cast<std::uint64_t>(p.date.month), doubled ? 2 : 1); break;
        case 'd': append_padded(out, static_cast<std::uint64_t>(p.date.day), doubled ? 2 : 1); break;
        case 'h': append_padded(out, static_cast<std::uint64_t>(p.time.hour), doubled ? 2 : 1); break;
        case 'n': append_padded(out, static_cast<std::uint64_t>(p.time.minute), doubled ? 2 : 1); break;
        case 's': append_padded(out, static_cast<std::uint64_t>(p.time.second), doubled ? 2 : 1); break;
        // Any doubled run pads milliseconds to three digits, so "zz" writes 045 as well.
        case 'z': append_padded(out, static_cast<std::uint64_t>(p.time.millisecond), doubled ? 3 : 1); break;
        // The whole run of an unknown letter is copied as it stands.
        default: out.append(pattern.substr(i, run)); break;
        }
        i += run;
    }
    return out;
}

std::string date_time_to_str(DateTime value, const FormatSettings& settings) {
    const TimeOfDay t = decode_time(value);
    std::string out = format_date_time(settings.short_date_format, value, settings);
    // Compares with an all-zero TimeOfDay, so a value whose time rounds up to the next midnight
    // also leaves the time out.
    if (t != TimeOfDay{}) {
        out += ' ';
        out += format_date_time(settings.long_time_format, value, settings);
    }
    return out;
}

}  // namespace rt
