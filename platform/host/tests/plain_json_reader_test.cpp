/*
 * Checks read_plain_json against nlohmann's parser. Texts it accepts must give the very same tree,
 * with the same value types, key order and number kinds. Texts it declines must make it return
 * false, leaving them to nlohmann. expect_same_tree walks both trees together and names the path
 * of the first difference.
 */
#include "platform/host/plain_json_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace host {
namespace {

using json = nlohmann::json;

// Same tree as nlohmann's, number kinds included (== would take 1 and 1.0 as equal).
void expect_same_tree(const json& a, const json& b, const std::string& where) {
    // type() tells signed, unsigned and floating numbers apart, which a plain == on the tree would
    // not.
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        // Both objects are walked side by side, so keys must also come in the same iteration
        // order.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            ASSERT_EQ(i.key(), j.key()) << where;
            expect_same_tree(*i, *j, where + "." + i.key());
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (std::size_t k = 0; k < a.size(); ++k) expect_same_tree(a[k], b[k], where + "[" + std::to_string(k) + "]");
    } else {
        EXPECT_EQ(a, b) << where;
    }
}

// The number cases sit on the edges: the largest unsigned 64-bit value, one past it, the lowest
// signed 64-bit value and one below it. Both trees must agree on the kind each one becomes. The
// duplicate key "same" and the out-of-order keys must also end up as nlohmann arranges them.
TEST(PlainJsonReader, ReadsWhatNlohmannReadsIntoTheSameTree) {
    const char* texts[] = {
        R"({})",
        R"( [ ] )",
        "\t{\"a\" :\r\n[1, -2, 0, -0, 1.5, -0.25, 1e3, 2E-2, 1.7976931348623157e308, 5e-324]}\n",
        R"({"big": 18446744073709551615, "bigger": 18446744073709551616, "low": -9223372036854775808,
            "lower": -9223372036854775809})",
        R"({"b": true, "c": false, "n": null, "nested": {"x": [[], {}, [{"y": "z"}]]}})",
        R"({"s": "quote \" backslash \\ slash \/ \b\f\n\r\t end", "e": ""})",
        "{\"utf8\": \"\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF\"}",
        R"({"same": 1, "same": 2, "b": 0, "a": 0})",
        R"("just a text")",
        "3.25",
    };
    for (const char* text : texts) {
        json plain;
        ASSERT_TRUE(read_plain_json(text, plain)) << text;
        expect_same_tree(plain, json::parse(text), text);
    }
}

TEST(PlainJsonReader, LeavesToNlohmannWhatItDoesNotTakeOn) {
    const std::string texts[] = {
        "",
        "   ",
        "{",
        R"({"a": 1,})",
        R"([1 2])",
        R"({"a" 1})",
        R"({"a": 1} x)",
        R"({a: 1})",
        R"([01])",
        R"([1.])",
        R"([.5])",
        R"([-])",
        R"([1e])",
        R"([+1])",
        R"([1e999])",
        R"([NaN])",
        R"([tru])",
        R"(["\u00e9"])",
        R"(["\x"])",
        "[\"tab\tinside\"]",
        "[\"unclosed]",
        "[\"\xC0\xAF\"]",          // overlong
        "[\"\xED\xA0\x80\"]",      // surrogate
        "[\"\xF4\x90\x80\x80\"]",  // past U+10FFFF
        "[\"\xE2\x82\"]",          // cut short
        "[\"\x80\"]",              // no lead byte
        "\xEF\xBB\xBF{}",          // a byte order mark is the caller's to strip
        "[1] // comment",
        std::string(600, '[') + std::string(600, ']'),
    };
    for (const std::string& text : texts) {
        json plain;
        EXPECT_FALSE(read_plain_json(text, plain)) << text;
    }
}

TEST(PlainJsonReader, ReadsTheExampleProjectAsNlohmannDoes) {
    // Opened in binary so the bytes reach both parsers unchanged.
    std::ifstream file(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json", std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    json plain;
    ASSERT_TRUE(read_plain_json(text.str(), plain));
    expect_same_tree(plain, json::parse(text.str()), "cabinet");
}

}  // namespace
}  // namespace host
