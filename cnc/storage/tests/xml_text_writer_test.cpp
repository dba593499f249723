// The text writer must print what pugixml prints for the same document, but for a CR in an
// element's text, which it writes as a reference: random trees with every byte in texts and
// attribute values, built both ways and compared.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "cnc/storage/xml_text_writer.h"

namespace {

class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// pugixml's print, with each CR written as "&#13;": pugixml escapes one in an attribute and
// keeps it raw in a text, which a reader then gives back as an LF.
std::string pugixml_text(const pugi::xml_document& doc) {
    StringWriter writer;
    doc.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
    std::string text;
    for (char c : writer.text) {
        if (c == '\r')
            text += "&#13;";
        else
            text += c;
    }
    return text;
}

struct TwoDocuments {
    std::mt19937 random;
    pugi::xml_document doc;
    XmlTextWriter writer;

    explicit TwoDocuments(unsigned seed) : random(seed) {
        pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
        declaration.append_attribute("version").set_value("1.0");
        declaration.append_attribute("encoding").set_value("UTF-8");
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // Mostly plain text, with any byte now and then (NUL included).
    std::string some_text() {
        std::string text;
        const int length = pick(3) == 0 ? 0 : pick(12);
        for (int i = 0; i < length; ++i)
            text += pick(3) == 0 ? static_cast<char>(pick(256)) : static_cast<char>('a' + pick(26));
        return text;
    }

    void element(pugi::xml_node parent, int depth) {
        static const char* const names[] = {"cnc", "drill", "x", "comment",
                                            "an_element_name_longer_than_thirty_two"};
        const char* name = names[pick(5)];
        pugi::xml_node node = parent.append_child(name);
        const int attributes = pick(3);
        const int content = depth > 4 ? pick(2) : pick(3);
        if (attributes == 0 && content < 2 && pick(2) == 0) {
            // The one-call form of an element holding at most a text.
            const std::string value = content == 1 ? some_text() : std::string();
            if (!value.empty()) node.append_child(pugi::node_pcdata).set_value(value.data(), value.size());
            writer.text_element(name, value);
            return;
        }
        if (attributes == 1 && content < 2 && pick(2) == 0) {
            // The same with one attribute.
            const std::string expression = some_text();
            const std::string value = content == 1 ? some_text() : std::string();
            node.append_attribute("expression").set_value(expression.c_str());
            if (!value.empty()) node.append_child(pugi::node_pcdata).set_value(value.data(), value.size());
            writer.text_element(name, "expression", expression, value);
            return;
        }
        writer.open(name);
        for (int i = attributes; i > 0; --i) {
            const std::string value = some_text();
            const char* attribute = i == 1 ? "expression" : "name";
            node.append_attribute(attribute).set_value(value.c_str());
            writer.attribute(attribute, value);
        }
        if (content == 1) {
            const std::string value = some_text();
            if (!value.empty()) node.append_child(pugi::node_pcdata).set_value(value.data(), value.size());
            if (!value.empty()) writer.text(value);
        } else if (content == 2) {
            for (int i = 1 + pick(4); i > 0; --i) element(node, depth + 1);
        }
        writer.close();
    }
};

TEST(XmlTextWriter, PrintsWhatPugixmlPrints) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TwoDocuments both(seed);
        both.element(both.doc, 0);
        ASSERT_EQ(both.writer.finish(), pugixml_text(both.doc)) << "seed " << seed;
    }
}

// A document of many pieces handed out piece by piece (as an undo snapshot takes it) is the
// same text.
TEST(XmlTextWriter, HandsOutLargeDocumentsWhole) {
    TwoDocuments both(7);
    pugi::xml_node root = both.doc.append_child("cnc");
    both.writer.open("cnc");
    for (int i = 0; i < 4000; ++i) both.element(root, 1);
    std::string pieces;
    int count = 0;
    both.writer.finish([&](const char* data, std::size_t size) {
        pieces.append(data, size);
        ++count;
    });
    const std::string expected = pugixml_text(both.doc);
    ASSERT_GT(expected.size(), 3u * 64 * 1024);
    EXPECT_GT(count, 1);
    EXPECT_EQ(pieces, expected);
}

// Element starts taken from one document and written again by reference give the same text,
// also where a start runs over from one piece into the next.
TEST(XmlTextWriter, CopiedElementStartsGiveTheSameText) {
    XmlTextWriter first, second;
    std::vector<std::string> starts;
    first.open("cnc");
    for (int i = 0; i < 5000; ++i) {
        const XmlTextWriter::Mark mark = first.mark_element();
        first.open("drill");
        first.attribute("name", std::string(static_cast<std::size_t>(i % 97), 'n'));
        first.text_element("x", std::to_string(i));
        starts.push_back(first.text_since(mark));
        first.text_element("end", "e");
        first.close();
    }
    second.open("cnc");
    for (const std::string& start : starts) {
        second.open_copied("drill", start);
        second.text_element("end", "e");
        second.close();
    }
    std::string pieces;
    second.finish([&](const char* data, std::size_t size) { pieces.append(data, size); });
    const std::string expected = first.finish();
    ASSERT_GT(expected.size(), 3u * 64 * 1024);
    EXPECT_EQ(pieces, expected);
}

TEST(XmlTextWriter, EscapesEveryByteAsPugixmlDoesButACrInText) {
    std::string every_byte;
    for (int c = 1; c < 256; ++c) every_byte += static_cast<char>(c);
    pugi::xml_document doc;
    doc.append_child(pugi::node_declaration).append_attribute("version").set_value("1.0");
    doc.first_child().append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node node = doc.append_child("value");
    node.append_attribute("expression").set_value(every_byte.c_str());
    node.append_child(pugi::node_pcdata).set_value(every_byte.c_str());
    XmlTextWriter writer;
    writer.open("value");
    writer.attribute("expression", every_byte);
    writer.text(every_byte);
    EXPECT_EQ(writer.finish(), pugixml_text(doc));
}

}  // namespace
