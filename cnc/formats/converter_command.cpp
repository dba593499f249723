#include "cnc/formats/converter_command.h"

#include "cnc/formats/xcs_scheme.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string converter_command_line(const TExportXcsScheme& scheme, std::string_view input, std::string_view output) {
    return scheme.esXConverterPath + scheme.esConverterParameters + " -t " + scheme.esConverterTools + " -i " +
           quoted(input) + " -o " + quoted(output);
}

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && is_blank(line[i])) ++i;
    if (i == n) return words;

    // The program name knows no backslash rules.
    std::string program;
    if (line[i] == '"') {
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
                if (i < n && line[i] == '"') {
                    word.append(slashes / 2, '\\');
                    if (slashes % 2 == 0) continue;  // the quote itself is read next
                    word += '"';
                    ++i;
                } else {
                    word.append(slashes, '\\');
                }
            } else if (line[i] == '"') {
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
        words.push_back(std::move(word));
    }
    return words;
}
