#include "cnc/storage/plain_xml.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cnc/storage/xml_parse.h"

namespace {

// The tree as the program reader sees it: kinds, names, texts and attributes in order.
template <class Node>
std::string tree_of(Node node) {
    std::string out = std::to_string(static_cast<int>(node.type())) + "<" + node.name() + ">";
    for (auto a = node.first_attribute(); a; a = a.next_attribute())
        out += std::string(" ") + a.name() + "=[" + a.value() + "]";
    out += std::string(" text=[") + node.child_value() + "|" + node.text().get() + "]";
    for (Node child = node.first_child(); child; child = child.next_sibling()) {
        out += " {" + tree_of(child) + "}";
    }
    return out;
}

// What pugixml makes of the text, or its error.
std::string pugixml_tree(const std::string& text) {
    pugi::xml_document doc;
    try {
        parse_xml(doc, text);
    } catch (const EXmlError& e) {
        return std::string("error: ") + e.what();
    }
    return tree_of<pugi::xml_node>(doc);
}

constexpr const char* declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Texts of the plain kind: each is parsed without pugixml, into the tree pugixml makes.
TEST(PlainXml, ParsesWhatTheWriterWritesAsPugixmlDoes) {
    const std::vector<std::string> bodies = {
        "\n<cnc>\n\t<fileVersion>6</fileVersion>\n\t<comment />\n</cnc>",
        "<a/>",
        "<a x=\"1\" y=\"\"/>\n<b>t</b>\n",
        "<a><b>  </b><c>\n\t</c><d></d></a>",
        "<a>  lead <b>x</b></a>",
        "<a v=\"&amp;&lt;&gt;&quot;&apos;&#9;&#10;&#13;&#31;&#065;\">&amp;x&lt;&#1;y&gt;</a>",
        "<drill name=\"Work 1\" export=\"false\">\n\t<center>\n\t\t<x expression=\"LPX/2-1\">299</x>\n\t</center>\n</drill>",
        "<a>text with > and ' and \" and \t tab\nand newline</a>",
        "<a_b-c.d e_f=\"&#127;\" />",
        "<a x=\"1\" x=\"2\"><a /><a>1</a></a>",
        // Formulas' attribute beside names it begins; texts before an end tag, a child or an escape.
        "<v><x expression=\"a\" expressions=\"b\" expressio=\"c\" expression_=\"d\">1</x>"
        "<force_inherited>false</force_inherited><t>lead<b>x</b></t><e>x&amp;y</e></v>",
        "<\xC3\xA9/>",  // not ASCII: left to pugixml
    };
    for (const std::string& body : bodies) {
        const std::string text = declaration + body;
        PlainXmlDocument doc;
        const bool plain = doc.parse(text);
        if (body.starts_with("<\xC3")) {
            EXPECT_FALSE(plain);
            continue;
        }
        ASSERT_TRUE(plain) << body;
        EXPECT_EQ(tree_of<PlainXmlNode>(doc), pugixml_tree(text)) << body;
    }
}

// Texts outside the plain kind, well-formed or not, are refused whole: pugixml reads them or
// tells what is wrong.
TEST(PlainXml, LeavesEverythingElseToPugixml) {
    const std::vector<std::string> texts = {
        "",
        "<a/>",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>",
        std::string(declaration),
        std::string(declaration) + "\n  \n",
        std::string(declaration) + "text<a/>",
        std::string(declaration) + "<a>",
        std::string(declaration) + "<a><b></a></b>",
        std::string(declaration) + "<a></b>",
        std::string(declaration) + "<a>1</ab>",
        std::string(declaration) + "<ab>1</a>",
        std::string(declaration) + "<glueEndX>1</glueEndXY>",
        std::string(declaration) + "</a>",
        std::string(declaration) + "<a>x",
        std::string(declaration) + "<a x=\"1\"y=\"2\"/>",
        std::string(declaration) + "<a x='1'/>",
        std::string(declaration) + "<a x = \"1\"/>",
        std::string(declaration) + "<a\tx=\"1\"/>",
        std::string(declaration) + "<a x=\"1\t2\"/>",
        std::string(declaration) + "<a x=\"1\n2\"/>",
        std::string(declaration) + "<a x=\"1\r\n2\"/>",
        std::string(declaration) + "<a>1\r\n2</a>",
        std::string(declaration) + "<a>\r\n</a>",
        std::string(declaration) + "<a><!-- c --></a>",
        std::string(declaration) + "<a><![CDATA[x]]></a>",
        std::string(declaration) + "<a><?pi x?></a>",
        std::string(declaration) + "<!DOCTYPE a><a/>",
        std::string(declaration) + "<a><b/>tail</a>",
        std::string(declaration) + "<a>&unknown;</a>",
        std::string(declaration) + "<a>&#0;</a>",
        std::string(declaration) + "<a>&#x41;</a>",
        std::string(declaration) + "<a>&#200;</a>",
        std::string(declaration) + "<a>&#1234;</a>",
        std::string(declaration) + "<a>&amp</a>",
        std::string(declaration) + "<a></a >",
        std::string(declaration) + "<a/><b",
        std::string(declaration) + "<a>x\0y</a>",
        std::string(declaration) + std::string("<a>x\0y</a>", 10),
        std::string(declaration) + "<ns:a/>",
        std::string(declaration) + "<a/>tail",
        // More elements than the writer would spend the characters on.
        std::string(declaration) + "<a>" + [] {
            std::string many;
            for (int i = 0; i < 1000; ++i) many += "<b/>";
            return many;
        }() + "</a>",
    };
    for (const std::string& text : texts) {
        PlainXmlDocument doc;
        EXPECT_FALSE(doc.parse(text)) << text;
        EXPECT_FALSE(doc.first_child()) << text;
    }
}

// Cut short anywhere or with one byte changed, a plain text is either still parsed as pugixml
// parses it or refused: never read past its end nor read differently.
TEST(PlainXml, MutatedTextsParseAsPugixmlOrNotAtAll) {
    const std::string text = std::string(declaration) +
                             "\n<cnc>\n\t<drill name=\"D &amp; 1\" export=\"false\">\n\t\t<center>\n\t\t\t<x "
                             "expression=\"LPX/2\">300</x>\n\t\t</center>\n\t\t<comment>a&lt;b</comment>\n\t\t<id "
                             "/>\n\t</drill>\n</cnc>\n";
    const std::string replacements = "<>/&;\"'= \t\r\n#x0a";
    std::mt19937 random(11);
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= text.size(); ++length) texts.push_back(text.substr(0, length));
    for (int round = 0; round < 3000; ++round) {
        std::string changed = text;
        changed[random() % changed.size()] = replacements[random() % replacements.size()];
        texts.push_back(changed);
    }
    int plain = 0;
    for (const std::string& t : texts) {
        PlainXmlDocument doc;
        if (!doc.parse(t)) continue;
        ++plain;
        EXPECT_EQ(tree_of<PlainXmlNode>(doc), pugixml_tree(t)) << t;
    }
    EXPECT_GT(plain, 100);
}

// Line ends are read as XML reads them: a CR, alone or before a LF, anywhere in the text (in a
// text's leading blanks, in a value, between elements) gives what pugixml gives, so a program
// reads the same whichever parse took it.
TEST(PlainXml, CarriageReturnsAnywhereReadAsPugixmlReadsThem) {
    const std::string bodies[] = {
        "\n<cnc>\n\t<comment>a b</comment>\n\t<drill name=\"x y\" export=\"false\">\n\t\t<x expression=\"1 2\">1</x>"
        "\n\t\t<t>  lead</t>\n\t\t<w> </w>\n\t\t<e/>\n\t</drill>\n</cnc>\n",
        "<a><b>x&amp;y</b><c>&#65; b</c></a>",
    };
    int plain = 0, tried = 0;
    for (const std::string& body : bodies) {
        const std::string text = declaration + body;
        for (std::size_t at = std::string_view(declaration).size(); at <= text.size(); ++at) {
            for (const char* line_end : {"\r", "\r\n", "\n\r", "\r\r"}) {
                std::string changed = text;
                changed.insert(at, line_end);
                ++tried;
                PlainXmlDocument doc;
                if (!doc.parse(changed)) continue;
                ++plain;
                EXPECT_EQ(tree_of<PlainXmlNode>(doc), pugixml_tree(changed)) << changed;
            }
        }
    }
    // Between elements a CR needs nothing converted.
    EXPECT_GT(plain, 40);
    EXPECT_LT(plain, tried);
}

// Blocks of large documents are kept for the next parse: each parse reads its own text, also in
// a block an earlier, larger document filled.
TEST(PlainXml, ParsesIntoTheBlockOfAnEarlierDocumentAsIntoANewOne) {
    const auto program = [](int works, const std::string& name) {
        std::string text = std::string(declaration) + "<cnc>";
        for (int i = 0; i < works; ++i)
            text += "\n\t<drill name=\"" + name + std::to_string(i) + "\">\n\t\t<x expression=\"LPX\">1</x>\n\t</drill>";
        return text + "\n</cnc>";
    };
    // A little larger needs fewer slots than the smaller block holds, but more room in all.
    const std::string small = program(500, "s"), a_little_larger = program(600, "m"), large = program(2000, "l");
    for (const std::string* text : {&small, &a_little_larger, &small, &large}) {
        PlainXmlDocument doc;
        ASSERT_TRUE(doc.parse(*text));
        EXPECT_EQ(tree_of<PlainXmlNode>(doc), pugixml_tree(*text));
    }
}

// Names are compared a word at a time: each answer is that of a comparison letter by letter,
// also for names one letter longer or shorter and for a name that ends the text.
TEST(PlainXml, NamesCompareAWordAtATimeAsLetterByLetter) {
    const std::vector<std::string> names = {"a",          "x",           "xy",         "id",
                                            "ida",        "side",        "sides",      "glueEnd",
                                            "glueEndX",   "glueEndY",    "glueEndXY",  "expressio",
                                            "expression", "expressions", "force_inherite", "force_inherited",
                                            "force_inheritedX", "tread_as_outline", "tread_as_outlin"};
    std::vector<std::string> texts;
    std::string long_text = std::string(declaration) + "<cnc>";
    for (const std::string& name : names) long_text += "<" + name + " " + name + "=\"1\" />";
    texts.push_back(long_text + "</cnc>");
    for (const std::string& name : names) texts.push_back(std::string(declaration) + "<" + name + "/>");
    for (const std::string& text : texts) {
        PlainXmlDocument doc;
        ASSERT_TRUE(doc.parse(text)) << text;
        std::vector<const char*> found;
        const auto collect = [&found](PlainXmlNode node, const auto& self) -> void {
            found.push_back(node.name());
            for (auto a = node.first_attribute(); a; a = a.next_attribute()) found.push_back(a.name());
            for (PlainXmlNode child = node.first_child(); child; child = child.next_sibling()) self(child, self);
        };
        collect(doc.document_element(), collect);
        for (const std::string& candidate : names) {
            const PlainName name(candidate.c_str());
            for (const char* in_text : found)
                EXPECT_EQ(name.is(in_text), candidate == in_text) << candidate << " / " << in_text;
        }
    }
}

}  // namespace
