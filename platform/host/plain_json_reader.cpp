/*
 * A hand-written recursive-descent parser that builds an nlohmann::json tree from a narrow kind of
 * JSON and refuses everything else. Reader moves one pointer `_at` forward through the text toward
 * `_end`. `document` calls `value`, and `value` picks `object`, `array`, `string`, `word` or
 * `number` from the first byte. Containers call `value` again for each item, with a depth count.
 * Any routine returning false makes the whole read false, so the caller falls back to nlohmann.
 */
#include "platform/host/plain_json_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace host {

namespace {

using json = nlohmann::json;

// nlohmann's parser reads these files a byte at a time through a general lexer (about 70
// instructions a byte, most of a short command's project load); this one copies runs of plain
// characters at once. Whatever it does not take on goes back to nlohmann whole, so both readers
// always agree.
constexpr int max_depth = 500;

// Bytes a string copies as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> plain_string_bytes = [] {
    // Control bytes below 0x20 and every byte from 0x80 up stay false, beside the quote and the
    // backslash, so `string` stops at them and handles them one at a time.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Each routine starts at the first byte of its value and, on success, leaves `_at` just past it.
class Reader {
public:
    explicit Reader(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    // Blanks may come before and after the value, but nothing else may: "1 2" reads the 1, then
    // fails because `_at` has not reached `_end`.
    bool document(json& out) {
        skip_blanks();
        if (!value(out, 0)) return false;
        skip_blanks();
        return _at == _end;
    }

private:
    const char* _at;
    const char* _end;

    void skip_blanks() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
    }

    bool take(char c) {
        if (_at == _end || *_at != c) return false;
        ++_at;
        return true;
    }

    // The length is checked first, so a truncated tail such as "tru" fails without reading past
    // `_end`.
    bool word(std::string_view w) {
        if (static_cast<std::size_t>(_end - _at) < w.size() || std::string_view(_at, w.size()) != w) return false;
        _at += w.size();
        return true;
    }

    // Containers get depth + 1, so a top-level object is at depth 1 and 500 nested levels pass
    // while the 501st fails; scalars ignore depth.
    bool value(json& out, int depth) {
        if (_at == _end) return false;
        switch (*_at) {
            case '{': return object(out, depth + 1);
            case '[': return array(out, depth + 1);
            case '"': {
                std::string text;
                if (!string(text)) return false;
                out = std::move(text);
                return true;
            }
            // `out` is set before the spelling is checked; a mismatch such as "trap" still makes
            // the document false.
            case 't': out = true; return word("true");
            case 'f': out = false; return word("false");
            case 'n': out = nullptr; return word("null");
            default: return number(out);
        }
    }

    // `_at` is on the '{' that `value` saw. `members` points into `out`, which is not assigned
    // again, so the reference stays valid. "{\"a\":1,}" fails because `string` needs a quote after
    // the comma.
    bool object(json& out, int depth) {
        if (depth > max_depth) return false;
        ++_at;
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        skip_blanks();
        if (take('}')) return true;
        for (;;) {
            std::string key;
            if (!string(key)) return false;
            skip_blanks();
            if (!take(':')) return false;
            skip_blanks();
            json item;
            if (!value(item, depth)) return false;
            // Of equal keys the last one counts, as in nlohmann's tree.
            members.insert_or_assign(std::move(key), std::move(item));
            skip_blanks();
            if (take('}')) return true;
            if (!take(',')) return false;
            skip_blanks();
        }
    }

    // Each item is parsed in place into a new null element; "[1,]" fails when `value` sees ']' and
    // `number` refuses it.
    bool array(json& out, int depth) {
        if (depth > max_depth) return false;
        ++_at;
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        skip_blanks();
        if (take(']')) return true;
        for (;;) {
            items.emplace_back();
            if (!value(items.back(), depth)) return false;
            skip_blanks();
            if (take(']')) return true;
            if (!take(',')) return false;
            skip_blanks();
        }
    }

    // Plain bytes are appended in whole runs. Only quotes, escapes, bytes of 0x80 and up, and
    // control bytes are handled one at a time; a string missing its closing quote fails at `_end`.
    bool string(std::string& out) {
        if (!take('"')) return false;
        for (;;) {
            const char* run = _at;
            while (_at != _end && plain_string_bytes[static_cast<unsigned char>(*_at)]) ++_at;
            out.append(run, _at);
            if (_at == _end) return false;
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                ++_at;
                return true;
            }
            if (c == '\\') {
                if (!escape(out)) return false;
            } else if (c >= 0x80) {
                if (!utf8_sequence(out)) return false;
            } else {
                return false;  // a control character
            }
        }
    }

    // `_at` is on the backslash, and the escape needs the byte after it too.
    bool escape(std::string& out) {
        if (_end - _at < 2) return false;
        char c = _at[1];
        switch (c) {
            case '"': case '\\': case '/': break;
            case 'b': c = '\b'; break;
            case 'f': c = '\f'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            default: return false;  // \u and anything unknown
        }
        out += c;
        _at += 2;
        return true;
    }

    // One well-formed UTF-8 sequence (no overlong form, surrogate or code point past U+10FFFF),
    // the check nlohmann makes.
    bool utf8_sequence(std::string& out) {
        const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(_at[i]); };
        const unsigned char lead = byte(0);
        int length = 0;
        // low and high bound the second byte. E0 needs A0 or more to bar overlong forms, ED stops
        // at 9F to bar surrogates, F0 needs 90, and F4 stops at 8F to stay at or below U+10FFFF;
        // for example ED A0 80 fails.
        unsigned char low = 0x80, high = 0xBF;
        // Leads C0, C1, F5 to FF and stray continuation bytes 80 to BF all reach the final else.
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The length is checked before byte(1) is read, so a sequence cut off at the end fails.
        if (_end - _at < length) return false;
        if (byte(1) < low || byte(1) > high) return false;
        for (int i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        out.append(_at, static_cast<std::size_t>(length));
        _at += length;
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // JSON's number syntax; without fraction and exponent an integer (unsigned unless negative)
    // while it fits one, else a double.
    bool number(json& out) {
        // `start` keeps the '-' so that from_chars into int64 sees the sign.
        const char* start = _at;
        const bool negative = take('-');
        if (_at == _end || !digit(*_at)) return false;
        // Only a single leading zero is taken: in "01" the '1' stays unread, and the caller then
        // refuses it.
        if (*_at == '0') ++_at;
        else
            while (_at != _end && digit(*_at)) ++_at;
        bool integral = true;
        if (_at != _end && *_at == '.') {
            integral = false;
            ++_at;
            if (_at == _end || !digit(*_at)) return false;
            while (_at != _end && digit(*_at)) ++_at;
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            integral = false;
            ++_at;
            if (_at != _end && (*_at == '+' || *_at == '-')) ++_at;
            if (_at == _end || !digit(*_at)) return false;
            while (_at != _end && digit(*_at)) ++_at;
        }
        // "18446744073709551616" overflows uint64, so from_chars reports an error and the text
        // falls through to the double 1.8446744073709552e19.
        if (integral) {
            if (negative) {
                std::int64_t n = 0;
                if (const auto r = std::from_chars(start, _at, n); r.ec == std::errc() && r.ptr == _at) {
                    out = n;
                    return true;
                }
            } else {
                std::uint64_t n = 0;
                if (const auto r = std::from_chars(start, _at, n); r.ec == std::errc() && r.ptr == _at) {
                    out = n;
                    return true;
                }
            }
        }
        double d = 0;
        const auto r = std::from_chars(start, _at, d);
        // A value out of double range, such as 1e400, fails here and is left for nlohmann.
        if (r.ec != std::errc() || r.ptr != _at || !std::isfinite(d)) return false;
        out = d;
        return true;
    }
};

}  // namespace

// Each call uses a new Reader, so no state carries over between texts.
bool read_plain_json(std::string_view text, json& out) { return Reader(text).document(out); }

}  // namespace host
