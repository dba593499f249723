/*
 * Builds the converter's command line from the XCS scheme, and splits such a line back into words.
 * quoted_argument and split_command_line apply the same backslash-before-quote rule in opposite
 * directions, so each value quoted here comes back from the split as one unchanged argument. The
 * tools value first has the outer quotes put there by the scheme loader stripped, so that it is
 * not quoted twice.
 */
#include "cnc/formats/converter_command.h"

#include "cnc/formats/xcs_scheme.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The value the scheme loader put between double quotes.
std::string_view unquoted(std::string_view text) {
    // Only one outer pair is removed; text shorter than two characters, or with a quote at only
    // one end, is returned whole.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

std::string quoted_argument(std::string_view text) {
    std::string quoted = "\"";
    // The run of backslashes seen but not yet written, since how many to write depends on what
    // follows them.
    std::size_t slashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        // Backslashes count only before a quote: there they are doubled, and the quote escaped.
        if (c == '"')
            quoted.append(2 * slashes + 1, '\\');
        else
            quoted.append(slashes, '\\');
        quoted += c;
        slashes = 0;
    }
    // Before the closing quote, so that they do not escape it.
    quoted.append(2 * slashes, '\\');
    return quoted + '"';
}

std::string converter_command_line(const TExportXcsScheme& scheme, std::string_view input, std::string_view output) {
    return scheme.esXConverterPath + scheme.esConverterParameters + " -t " +
           quoted_argument(unquoted(scheme.esConverterTools)) + " -i " + quoted_argument(input) + " -o " +
           quoted_argument(output);
}

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && is_blank(line[i])) ++i;
    // A line of blanks only gives no words at all, not an empty program name.
    if (i == n) return words;

    // The program name knows no backslash rules.
    std::string program;
    if (line[i] == '"') {
        // Without a closing quote the program name runs to the end of the line.
        const std::size_t close = line.find('"', i + 1);
        program =
            std::string(line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
        i = close == std::string_view::npos ? n : close + 1;
    } else {
        while (i < n && !is_blank(line[i])) program += line[i++];
    }
    words.push_back(std::move(program));

    for (;;) {
        while (i < n && is_blank(line[i])) ++i;
        if (i == n) break;
        std::string word;
        bool in_quotes = false;
        while (i < n && (in_quotes || !is_blank(line[i]))) {
            if (line[i] == '\\') {
                std::size_t slashes = 0;
                while (i < n && line[i] == '\\') ++slashes, ++i;
                // Three backslashes then a quote give one backslash and a literal quote; two give
                // one backslash, and the quote is read next and switches quoting.
                if (i < n && line[i] == '"') {
                    word.append(slashes / 2, '\\');
                    if (slashes % 2 == 0) continue;  // the quote itself is read next
                    word += '"';
                    ++i;
                } else {
                    word.append(slashes, '\\');
                }
            } else if (line[i] == '"') {
                // Inside quotes a doubled quote is one literal quote and quoting stays on; any
                // other quote switches quoting.
                if (in_quotes && i + 1 < n && line[i + 1] == '"') {
                    word += '"';
                    i += 2;
                } else {
                    in_quotes = !in_quotes;
                    ++i;
                }
            } else {
                word += line[i++];
            }
        }
        // A word that was only a pair of quotes is still pushed, as an empty argument.
        words.push_back(std::move(word));
    }
    return words;
}
