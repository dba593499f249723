#include "cnc/storage/xml_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime/exception.h"

namespace {

// A value element holding the text, or an empty one for nullopt.
pugi::xml_node value_element(pugi::xml_document& doc, const std::optional<std::string>& text) {
    pugi::xml_node node = doc.append_child("v");
    if (text) node.text().set(text->c_str());
    return node;
}

// Short plain numbers and the writer's Boolean spellings are read on a shorter way than other
// texts: both ways give the same values and refuse the same texts.
TEST(XmlValues, IntegersReadAsTheRuntimeReadsThem) {
    const struct {
        std::optional<std::string> text;
        std::optional<int32_t> value;  // nullopt: refused
    } cases[] = {
        {"0", 0},           {"7", 7},           {"-1", -1},         {"007", 7},
        {"-0", 0},          {"123456789", 123456789},               {"-123456789", -123456789},
        {"1234567890", 1234567890},             {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},      {" 5", 5},          {"+5", 5},
        {"0x10", 16},       {"$10", 16},        {"5a", std::nullopt}, {"-", std::nullopt},
        {"--1", std::nullopt}, {"1.5", std::nullopt}, {"", 42},     {std::nullopt, 42},
        {"~_N_a_N_~", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        pugi::xml_document doc;
        const pugi::xml_node node = value_element(doc, c.text);
        if (c.value)
            EXPECT_EQ(int_value(node, 42), *c.value);
        else
            EXPECT_THROW(int_value(node, 42), EConvertError);
    }
}

TEST(XmlValues, BooleansReadInAnySpelling) {
    const struct {
        std::optional<std::string> text;
        std::optional<bool> value;  // nullopt: refused
    } cases[] = {
        {"true", true},   {"false", false}, {"TRUE", true},  {"False", false}, {"1", true},
        {"0", false},     {"-2", true},     {"", true},      {std::nullopt, true}, {"~_N_a_N_~", true},
        {"truex", std::nullopt}, {"fals", std::nullopt}, {"true ", std::nullopt}, {"yes", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        pugi::xml_document doc;
        const pugi::xml_node node = value_element(doc, c.text);
        if (c.value)
            EXPECT_EQ(bool_value(node, true), *c.value);
        else
            EXPECT_THROW(bool_value(node, true), EConvertError);
    }
}

}  // namespace
