/*
 * Tests the storage of CNC programs as XML from end to end: programs built in code or read from
 * text are written back with cnc_to_xml_text and compared as text or through pugixml queries, so
 * each read is checked against the writer's output. The fixture gives every test a host part and
 * the tools() table, and rich_program builds one program with every element kind, a series and
 * both ways of tying a dimension, which most tests reuse. Texts are read through
 * cnc_from_xml_text, read_cnc_xml on a pugixml document, files, undo streams and templates, and
 * the tests check the resulting program, its listeners, its revisions and the errors that refuse a
 * text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "base/event_registry.h"
#include "base/memory_stream.h"
#include "base/memory_undo_item.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/entity.h"
#include "cnc/model/program_tree.h"
#include "cnc/model/refresh_pass.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/cnc_xml_reader.h"
#include "cnc/storage/cnc_xml_writer.h"
#include "cnc/storage/new_des.h"
#include "cnc/storage/old_cnc_text.h"
#include "cnc/storage/plain_xml.h"
#include "cnc/storage/xml_parse.h"
#include "cnc/storage/xml_values.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/int_rounding.h"
#include "platform/runtime/text_encoding.h"
#include "storage_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Collects only element children, in document order; text, comment and other node kinds are
// skipped, so order checks see just the written elements.
std::vector<std::string> child_names(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) names.push_back(child.name());
    return names;
}

// Attribute names in the order they stand on the node, for checks of the writer's fixed attribute
// order.
std::vector<std::string> attribute_names(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_attribute a : node.attributes()) names.push_back(a.name());
    return names;
}

// Parses with the project's parse_xml into a fresh document handed to the caller, so tests can
// query written output with pugixml.
pugi::xml_document parsed(const std::string& text) {
    pugi::xml_document doc;
    parse_xml(doc, text);
    return doc;
}

// Adds the element to the parent and returns the same pointer, so a test can create, attach and go
// on configuring an element in one statement.
template <class I>
ComPtr<I> add(const ComPtr<IEntityCNC>& parent, ComPtr<I> element) {
    parent->add(element);
    return element;
}

class CncXml : public storage_test::StorageTest {
protected:
    // Runs the base fixture first, then registers the host part before any test reads a program;
    // the part's sizes are a thousandth of the plate's 600 by 400 by 18 set below, the same factor
    // by which a stored dimension value of 100 reads as 0.1.
    void SetUp() override {
        StorageTest::SetUp();
        // The plate size of a "cnc" root comes from the part being read.
        current_part = part_of(add_part("Board", float3(0.6, 0.4, 0.018)));
    }

    // A program with every element kind, a series, values off their defaults and dimensions
    // bound every way a tie can be bound.
    static ComPtr<IProgramCNC> program_on_board() {
        // An empty program whose plate is set to 600 by 400 by 18 and passed to update_plate_size,
        // so formulas such as LPZ evaluate against the board (LPZ is written as 18 further down).
        auto p = empty_program();
        p->get_plate()->set_dimensions(float3(600, 400, 18));
        update_plate_size(p->get_plate());
        return p;
    }

    // Builds on program_on_board: an outline group with one outline edge, a Holes group with an
    // offset, a three-step series, a drill and a conditional helper, a setup group path with a
    // line and an arc, and a top-level bezier. The closing refresh_programs makes the series
    // copies, so the written text holds resultant elements.
    ComPtr<IProgramCNC> rich_program() {
        auto p = program_on_board();
        p->get_plate()->set_dimReverse(true);
        p->get_camera()->set_view_from(vLeft);
        p->get_camera()->set_scene_scale(1.25);
        p->get_camera()->set_position(float3(0.1, -0.2, 0.3));
        p->set_inherited_generator_only(true);

        auto outline = add(p, p->new_outline_group());
        outline->set_name("PLATE OUTLINE");
        outline->set_oneOutline(true);
        outline->set_tool(tools().GetToolFromIndex(9));
        auto edge = add(outline, p->new_line());
        edge->set_outline(true);
        edge->set_pointEndExp(point2d_exp("600", "0"));

        auto holes = add(p, p->new_group());
        holes->set_name("Holes");
        holes->set_expanded(true);
        holes->set_offset_exp(point3d_exp("10", "LPY/2", "0"));
        TSerie serie;
        serie.active = true;
        serie.quantityExp = "3";
        serie.distanceExp = "32";
        serie.angleExp = "90";
        holes->set_serie(serie);
        auto drill = add(holes, p->new_drill());
        drill->set_tool(tools().GetToolFromIndex(2));
        drill->set_speed_immersion(siFFF);
        drill->set_force_inherited(true);
        drill->set_glueEndX(true);
        drill->set_comment("two\nlines");
        drill->set_diameter_expression("8.5");
        auto helper = add(holes, p->new_helper());
        helper->set_point_expression(point3d_exp("5", "LPY-5", "0"));
        helper->set_active_exp("LPX>100");

        auto path = add(p, p->new_setup_group());
        path->set_treat_as_outline(true);
        path->set_feedSpeedExp("2000");
        auto first = add(path, p->new_line());
        first->set_depthEndExp("LPZ/2");
        first->set_typeOfCut(static_cast<TTypeOfCut>(104));  // stored programs hold such kinds
        auto arc = add(path, p->new_arc());
        arc->set_angleExp("-45");
        auto bezier = add(p, p->new_bezier());
        bezier->set_exportToCnc(false);
        bezier->set_side(Side3);
        bezier->set_cornerIN(aRT);

        auto dims = p->get_dimensions();
        auto to_drill = dims->new_dimension();
        to_drill->set_offset(float3(0.02, 0.015, 0));
        // Ties the first dimension from the drill to the plate, so the writer has to express a
        // plate tie, written with the entity id "plate" as the fixed-order test checks.
        to_drill->get_start()->tie_to_entity(drill, dc_drill);
        to_drill->get_koniec()->tie_to_entity(p->get_plate(), dc_top);
        auto to_edge = dims->new_dimension();
        to_edge->set_visible(false);
        to_edge->set_horizontal(false);
        // The second dimension is hidden and vertical and runs from the outline edge's end to a
        // free point, the kind of tie that needs no element.
        to_edge->get_start()->tie_to_entity(edge, dc_koniec);
        to_edge->get_koniec()->tie_to_value(float3(0.1, 0.2, 0));
        refresh_programs(p);
        return p;
    }
};

// Reads the written text into an empty program and requires the second write to match byte for
// byte, so any value the reader drops or the writer changes shows as a text difference.
TEST_F(CncXml, EveryKindSurvivesARoundTripUnchanged) {
    const auto original = rich_program();
    const std::string first = cnc_to_xml_text(original);
    const auto copy = empty_program();
    // For a cnc root, cnc_from_xml_text returns the program it read into.
    EXPECT_TRUE(same_entity(cnc_from_xml_text(copy, first), copy));
    EXPECT_EQ(cnc_to_xml_text(copy), first);

    // The series copies were written, read, and then made again by the refresh.
    const auto holes = copy->get_item(1);
    // Holes owns a drill and a helper; the series of quantity 3 adds two resultant copies, which
    // the fixed-order test shows as two group children, giving four with the last one generated.
    EXPECT_EQ(holes->get_count(), 4);
    EXPECT_TRUE(holes->get_item(3)->get_resultant());
    EXPECT_EQ(copy->get_dimensions()->get_count(), 2);
}

// What a read gives, written back, or its error; ids made for elements that had none in the
// text are told apart from those read.
std::string read_result(const std::string& text, const std::function<void(const ComPtr<IProgramCNC>&)>& read) {
    // Every read starts from a fresh program with the same name and number, so two results differ
    // only by what the reads did.
    const auto program = new_program("", "ProgramNr0001", "Drills and cuts");
    std::string result;
    // Any Exception from the read or the write becomes an "error: " line, so two failing reads
    // compare equal only when they fail with the same message.
    try {
        read(program);
        result = cnc_to_xml_text(program);
    } catch (const Exception& e) {
        return std::string("error: ") + e.what();
    }
    // Masks ids that the read made up: a brace pair enclosing exactly 36 characters (end - at ==
    // 37) that is absent from the input has its inside replaced by question marks, since two reads
    // give different fresh ids to the same element without one; ids copied from the text stay as
    // they are.
    for (std::size_t at = result.find('{'); at != std::string::npos; at = result.find('{', at + 1)) {
        const std::size_t end = result.find('}', at);
        if (end == std::string::npos || end - at != 37) continue;
        if (text.find(result.substr(at, end - at + 1)) == std::string::npos) result.replace(at + 1, 36, 36, '?');
    }
    return result;
}

// Program texts are read from a plain parse where the text allows one, from pugixml's document
// otherwise: whichever way, a text reads into the same program or fails with the same error.
TEST_F(CncXml, ThePlainParseReadsWhatPugixmlReads) {
    // The texts to compare are the rich program, a program whose comment, names and formulas are
    // full of characters XML must escape, every program stored in the cabinet example, and one
    // nested deeper than the reader allows.
    std::vector<std::string> programs = {cnc_to_xml_text(rich_program())};
    {
        auto p = program_on_board();
        auto group = add(p, p->new_group());
        group->set_comment("a & b < c > d \"e\" 'f'\t\x01\nline");
        for (int i = 0; i < 20; ++i) {
            auto drill = add(group, p->new_drill());
            drill->set_name("Work " + rt::int_to_str(i) + (i % 3 ? "" : " & <more>"));
            drill->set_point_expression(point3d_exp("LPX/2-" + rt::int_to_str(i), "LPY>1?1:2", "LPZ"));
        }
        programs.push_back(cnc_to_xml_text(p));
    }
    // The example's programs, as stored in its parts.
    const nlohmann::json project =
        nlohmann::json::parse(rt::read_file_bytes((storage_test::repository() / "examples/cabinet/cabinet.json").string()));
    // Walks the example's entity tree recursively and takes every string property that starts with
    // an XML declaration, these being the programs the parts store.
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& entity) {
        const nlohmann::json properties = entity.value("properties", nlohmann::json::object());
        for (const auto& [key, value] : properties.items())
            if (value.is_string() && value.get<std::string>().starts_with("<?xml")) programs.push_back(value);
        const nlohmann::json children = entity.value("children", nlohmann::json::array());
        for (const nlohmann::json& child : children) collect(child);
    };
    for (const nlohmann::json& entity : project["entities"]) collect(entity);
    // Makes sure the comparison still runs over a fair number of real programs if the example file
    // changes.
    ASSERT_GT(programs.size(), 5u);
    {
        // Nested deeper than a program may be.
        std::string nested = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cnc>\n<fileVersion>6</fileVersion>";
        // The same count of nested groups that the nesting test shows to be refused by the reader;
        // the plain parse must still accept it, so both read paths have to report the same depth
        // error.
        for (int i = 0; i < max_cnc_xml_depth; ++i) nested += "\n<group name=\"g\">";
        nested += "\n<drill />";
        for (int i = 0; i < max_cnc_xml_depth; ++i) nested += "\n</group>";
        programs.push_back(nested + "\n</cnc>\n");
    }
    // Each base text must take the plain path, so the comparisons below also cover well-formed
    // real programs and not only broken ones.
    for (const std::string& text : programs) EXPECT_TRUE(PlainXmlDocument().parse(text)) << text;

    // Each cut short, and changed by what only pugixml reads or by what makes it fail.
    const std::vector<std::string> insertions = {
        "&amp;", "&#65;", "&#x41;", "&lt;!", "\r\n", "\r", "\t", "<!-- c -->", "<![CDATA[x<y]]>", "<?pi x?>",
        "</drill>", "</group>", "<drill>", "<group>", "<", ">", "\"", "&", "x", " a=\"1\"", "\xEF\xBB\xBF", "NUL"};
    // The fixed seed makes the mutated texts the same on every run; each program gives 8
    // truncations at a random length and 60 copies with one insertion at a random position.
    std::vector<std::string> texts = programs;
    std::mt19937 random(5);
    for (const std::string& text : programs) {
        for (int i = 0; i < 8; ++i) texts.push_back(text.substr(0, random() % text.size()));
        for (int i = 0; i < 60; ++i) {
            std::string changed = text;
            const std::string& insertion = insertions[random() % insertions.size()];
            // "NUL" stands for a single zero byte, which a string literal in the list could not
            // carry.
            changed.insert(random() % changed.size(), insertion == "NUL" ? std::string(1, '\0') : insertion);
            texts.push_back(changed);
        }
    }
    // Counts the texts the plain parse accepts, to show that the fallback to pugixml is not what
    // reads every mutated text.
    int plain = 0;
    for (const std::string& text : texts) {
        plain += PlainXmlDocument().parse(text) ? 1 : 0;
        // The reference result reads through pugixml's document directly; cnc_from_xml_text must
        // then give the same written text, or the same error.
        const std::string by_pugixml = read_result(text, [&](const ComPtr<IProgramCNC>& p) {
            pugi::xml_document doc;
            parse_xml(doc, text);
            read_cnc_xml(p, doc);
        });
        EXPECT_EQ(read_result(text, [&](const ComPtr<IProgramCNC>& p) { cnc_from_xml_text(p, text); }), by_pugixml)
            << text;
    }
    // Every original parses plainly, so this demands that the mutated texts also took the plain
    // path more than programs.size() times.
    EXPECT_GT(plain, static_cast<int>(2 * programs.size()));

    // Line ends as XML reads them, also in the blanks a text begins with.
    const auto p = empty_program();
    // A CRLF and a lone CR at the start of a comment each read as one LF, the line-end
    // normalization XML applies, also to the leading blanks of a text.
    cnc_from_xml_text(p, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cnc><fileVersion>6</fileVersion>"
                         "<comment>\r\nabc</comment><drill><comment>\rdef</comment></drill></cnc>");
    EXPECT_EQ(p->get_comment(), "\nabc");
    EXPECT_EQ(p->get_item(0)->get_comment(), "\ndef");
}

// A CR in a text (a comment, the host part's name) reads back as a CR, not as a line end, by
// either parse: the "xml" export, the program a part stores, undo snapshots and templates keep
// it. A text without one is written as before, its LF and TAB as they are.
TEST_F(CncXml, TextsWithCarriageReturnsReadBackExactly) {
    // Covers a CR inside a text, at either end, alone, in a CRLF pair and between blanks, plus a
    // text without a CR whose LF and tab must be written as they are.
    for (const std::string text : {"Row\r2", "a\r\nb", "\r", " \r\n ", "\r\nlead", "tail\r", "two\nlines\tand tab"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        const auto p = program_on_board();
        p->set_comment(text);
        p->set_TRVK_name(text);
        add(p, p->new_drill())->set_comment(text);
        // The same text goes to the program's comment, the host link name and a drill's comment,
        // so all three places must keep it.
        const std::string written = cnc_to_xml_text(p);
        // No raw CR may appear in the written text, since a reader's line-end normalization would
        // turn it into an LF.
        EXPECT_EQ(written.find('\r'), std::string::npos);
        if (text.find('\r') == std::string::npos) {
            EXPECT_NE(written.find("<comment>" + text + "</comment>"), std::string::npos);
        }
        // Both cnc_from_xml_text and read_cnc_xml on a pugixml document must give back the exact
        // text.
        const std::function<void(const ComPtr<IProgramCNC>&)> reads[] = {
            [&](const ComPtr<IProgramCNC>& copy) { cnc_from_xml_text(copy, written); },
            [&](const ComPtr<IProgramCNC>& copy) {
                pugi::xml_document doc;
                parse_xml(doc, written);
                read_cnc_xml(copy, doc);
            }};
        for (const auto& read : reads) {
            const auto copy = empty_program();
            read(copy);
            EXPECT_EQ(copy->get_comment(), text);
            EXPECT_EQ(copy->get_name(), text);  // the reader gives the host link name to the program's name
            ASSERT_EQ(copy->get_count(), 1);
            EXPECT_EQ(copy->get_item(0)->get_comment(), text);
        }
    }
}

// Generated elements are thrown away and made again after every read that may leave them
// stale: an element marked resultant in the file, or a program read into that had a series
// whose copies were never made.
TEST_F(CncXml, AReadMakesGeneratedElementsAgainWhereverTheyMayBeStale) {
    // The drill marked resultant="true" is dropped on reading; the group has no series, so nothing
    // is made again and only the drill with id own remains.
    const auto p = empty_program();
    cnc_from_xml_text(p,
                      "<cnc><fileVersion>6</fileVersion><group><id>g</id>"
                      "<drill resultant=\"true\"><id>made</id></drill><drill><id>own</id></drill></group></cnc>");
    ASSERT_EQ(p->get_count(), 1);
    ASSERT_EQ(p->get_item(0)->get_count(), 1);
    EXPECT_EQ(p->get_item(0)->get_item(0)->get_id(), "own");

    // The target's group has an active series of quantity 3 but only its own drill, because
    // setting the series alone made no copies.
    const auto target = program_on_board();
    const auto stale = add(target, target->new_group());
    add(stale, target->new_drill());
    TSerie serie;
    serie.active = true;
    serie.quantityExp = "3";
    stale->set_serie(serie);
    ASSERT_EQ(stale->get_count(), 1);
    const std::string file = (home / "plain.txml").string();
    // Saves group g as a template and loads it into the target: it joins as a second child, and
    // the refresh after the read makes the stale group's two copies, three children in all.
    save_cnc_file(p, file, p->get_item(0));
    ASSERT_TRUE(load_cnc_file(target, file));
    EXPECT_EQ(target->get_count(), 2);
    EXPECT_EQ(stale->get_count(), 3);
}

// Program listeners hear of a read once, however many values it sets.
TEST_F(CncXml, AReadIsOneChange) {
    // Counts program_changed calls; get_interface answers for the events interface so that
    // ConnectEventTarget can reach the listener.
    struct Listener : CInterfacedObject, virtual IProgramCNC_events {
        int calls = 0;
        void program_changed(const ComPtr<IProgramCNC>&) override { ++calls; }
        bool get_interface(const GUID& iid, void** obj) override {
            return answer<IProgramCNC_events>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
        }
    };
    const std::string text = cnc_to_xml_text(rich_program());
    const auto copy = empty_program();
    const auto listener = make_object<Listener>();
    ConnectEventTarget(copy.get(), listener.get(), "test listener");
    // The rich text sets many values and adds many elements, yet the listener must hear a single
    // change for the whole read.
    cnc_from_xml_text(copy, text);
    DisconnectEventTarget(copy.get(), listener.get());
    EXPECT_EQ(listener->calls, 1);
}

// Elements are filled without reporting each value, but once read they report as any element:
// a later change tells the element's listeners and the program and moves the revision that
// cached texts are checked against. Both ways of reading: a whole program, and one element
// put back (with no update of the program around it, so the program hears of it at once).
TEST_F(CncXml, ElementsReadReportTheirLaterChanges) {
    // One listener serves both the program and the drill, counting program and element events
    // apart.
    struct Listener : CInterfacedObject, virtual IProgramCNC_events, virtual IEntityCNC_events {
        int program_calls = 0, element_calls = 0;
        void program_changed(const ComPtr<IProgramCNC>&) override { ++program_calls; }
        void entity_changed(const ComPtr<IEntityCNC>&) override { ++element_calls; }
        bool get_interface(const GUID& iid, void** obj) override {
            return answer<IProgramCNC_events, IEntityCNC_events>(this, iid, obj) ||
                   CInterfacedObject::get_interface(iid, obj);
        }
    };
    const auto source = rich_program();
    const std::string text = cnc_to_xml_text(source);
    const ComPtr<IEntityCNC> holes = source->get_item(1);
    // The Holes group alone, written as element text and parsed once, for the pass that puts one
    // element back with read_cnc_element_xml.
    const pugi::xml_document holes_xml = parsed(cnc_xml_text(source, holes, true));

    // The first pass reads the whole program; the second reads only the group, whose program hears
    // each element as it is added.
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole program" : "one element");
        const auto p = empty_program();
        const auto listener = make_object<Listener>();
        ConnectEventTarget(p.get(), listener.get(), "program listener");
        ComPtr<IEntityCNC> group;
        if (whole) {
            cnc_from_xml_text(p, text);
            group = p->get_item(1);
        } else {
            group = read_cnc_element_xml(p, holes_xml);
            EXPECT_EQ(listener->program_calls, 3);  // the group and its two works, as each is read
            listener->program_calls = 0;
        }
        ASSERT_EQ(group->get_name(), "Holes");
        const ComPtr<IEntityCNC> drill = group->get_item(0);
        // Revisions are taken after the read; the group's and the drill's must differ, so each
        // element keeps a revision of its own.
        const uint64_t group_revision = entity_object_of(group)->revision();
        const uint64_t drill_revision = entity_object_of(drill)->revision();
        EXPECT_NE(group_revision, drill_revision);
        ConnectEventTarget(drill.get(), listener.get(), "element listener");

        // A change after the read must reach the element's listener once and the program once, and
        // must move the drill's revision.
        drill->set_comment("changed");
        EXPECT_EQ(listener->element_calls, 1);
        EXPECT_EQ(listener->program_calls, whole ? 2 : 1);  // the read, then the change
        EXPECT_GT(entity_object_of(drill)->revision(), drill_revision);
        const ComPtr<IHelperCNC> helper = p->new_helper();
        listener->program_calls = 0;
        // Adding a child is one program change but touches none of the group's own values.
        group->add(helper);
        EXPECT_EQ(listener->program_calls, 1);
        EXPECT_EQ(entity_object_of(group)->revision(), group_revision);  // its own values stay

        DisconnectEventTarget(drill.get(), listener.get());
        DisconnectEventTarget(p.get(), listener.get());
    }
}

// Kept parses serve only a text equal to the one parsed: a program edited between two reads,
// or read with other texts in between, reads as its new text.
TEST_F(CncXml, AKeptParseServesOnlyTheSameTextOnce) {
    // The two texts differ by one extra drill, so a kept parse served for the wrong text would
    // show up as a wrong round trip.
    const std::string plain = cnc_to_xml_text(rich_program());
    const auto edited_program = rich_program();
    add(edited_program, edited_program->new_drill());
    refresh_programs(edited_program);
    const std::string edited = cnc_to_xml_text(edited_program);
    ASSERT_NE(plain, edited);
    const std::string broken = "<cnc><fileVersion>6</fileVersion><drill>";

    // reuse lives through all the reads below; the order alternates the texts and repeats each,
    // covering a read right after the same text and one after a different text.
    const ProgramParseReuse reuse;
    const auto p = empty_program();
    for (const std::string* text : {&plain, &edited, &plain, &plain, &edited, &edited}) {
        cnc_from_xml_text(p, *text);
        EXPECT_EQ(cnc_to_xml_text(p), *text);
    }
    // The broken text must throw on the second read too, not only the first.
    for (int i = 0; i < 2; ++i) EXPECT_THROW(cnc_from_xml_text(p, broken), EXmlError);
}

// A work's formula that assigns a variable moves the works written after it: the absolute
// offsets must not be taken from before the assignment.
TEST_F(CncXml, AbsoluteOffsetsSeeAVariableAssignedByAnEarlierWork) {
    // SHIFT is 1 at write time: the group's offset makes the first drill's absolute x 1, and that
    // drill's formula then sets SHIFT to 6, so the second drill's absolute x must be 6.
    auto p = program_on_board();
    auto group = add(p, p->new_group());
    group->set_offset_exp(point3d_exp("SHIFT", "0", "0"));
    add(group, p->new_drill())->set_point_expression(point3d_exp("SHIFT:=SHIFT+5", "0", "0"));
    add(group, p->new_drill());
    // The variable exists only around the write and is removed right after, so it does not reach
    // other tests through the shared variable list.
    CalculCNC().VariableList().assign("SHIFT", "1");
    const auto doc = parsed(cnc_to_xml_text(p));
    CalculCNC().VariableList().remove("SHIFT");
    std::vector<std::string> xs;
    for (pugi::xml_node drill : doc.child("cnc").child("group").children("drill"))
        xs.push_back(drill.child("absolute").child_value("x"));
    EXPECT_THAT(xs, ElementsAre("1", "6"));
}

TEST_F(CncXml, ElementsAndChildrenStandInTheirFixedOrder) {
    // Orders are compared as whole lists, so an added, dropped or moved element fails the test.
    const auto doc = parsed(cnc_to_xml_text(rich_program()));
    const pugi::xml_node root = doc.child("cnc");
    EXPECT_THAT(child_names(root), ElementsAre("fileVersion", "comment", "camera", "export", "inherited_generator_only",
                                               "plate", "tarvik", "outline", "group", "setup_group", "bezier",
                                               "dimensions"));
    EXPECT_EQ(std::string(doc.first_child().name()), "xml");  // the declaration
    EXPECT_EQ(std::string(doc.first_child().attribute("encoding").value()), "UTF-8");

    const pugi::xml_node group = root.child("group");
    EXPECT_THAT(attribute_names(group), ElementsAre("name", "expanded"));
    // The group's own values come first, then its drill and helper, then the two series copies as
    // groups.
    EXPECT_THAT(child_names(group), ElementsAre("id", "comment", "offset", "absolute", "active", "serie", "drill",
                                                "helper", "group", "group"));
    const pugi::xml_node drill = group.child("drill");
    EXPECT_THAT(child_names(drill),
                ElementsAre("id", "comment", "offset", "absolute", "active", "serie", "side", "tool", "depth", "through",
                            "glueEndX", "glueEndY", "force_inherited", "attachment", "immersion", "center", "diameter"));
    EXPECT_THAT(child_names(drill.child("tool")), ElementsAre("indx", "id", "dimension", "comment", "kind"));
    EXPECT_THAT(child_names(group.child("helper")),
                ElementsAre("id", "comment", "offset", "absolute", "active", "serie", "side", "attachment", "center"));
    const pugi::xml_node path = root.child("setup_group");
    EXPECT_THAT(child_names(path),
                ElementsAre("id", "comment", "offset", "absolute", "active", "serie", "side", "tool", "depth", "through",
                            "glueEndX", "glueEndY", "attachment", "alignment", "kind", "thickness", "mode", "feedSpeed",
                            "insertSpeed", "tread_as_outline", "line", "arc"));
    EXPECT_THAT(child_names(path.child("arc")),
                ElementsAre("id", "comment", "offset", "absolute", "active", "serie", "side", "tool", "depth", "through",
                            "glueEndX", "glueEndY", "attachment", "alignment", "kind", "thickness", "mode", "feedSpeed",
                            "insertSpeed", "start", "end", "center", "angle"));
    // Where a kind adds values after the shared cut values, only its last child is checked.
    EXPECT_THAT(child_names(path.child("line")).back(), "depthEnd");
    EXPECT_THAT(child_names(root.child("bezier")).back(), "p3");
    EXPECT_THAT(child_names(root.child("outline")).back(), "line");
    // The cut kind 104 set in rich_program is written as its number.
    EXPECT_EQ(std::string(path.child("line").child_value("kind")), "104");
    EXPECT_THAT(attribute_names(root.child("bezier")), ElementsAre("name", "export"));
    EXPECT_THAT(child_names(root.child("dimensions").child("dimension")),
                ElementsAre("offset", "visible", "horizontal", "tie_start", "tie_koniec"));
    EXPECT_EQ(std::string(root.child("dimensions").child("dimension").child("tie_koniec").child_value("entity_id")),
              "plate");
}

TEST_F(CncXml, ValuesAreWrittenInTheirEncodings) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.0125 gives 0.012 and 0.0135 gives 0.014, so a half rounds to the even thousandth; NaN and
    // -0.0001 both give 0, with no sign on the zero.
    for (const Case& c : {Case{12.3456, "12.346"}, Case{0.0125, "0.012"}, Case{0.0135, "0.014"}, Case{6, "6"},
                          Case{-3, "-3"}, Case{0.333333, "0.333"}, Case{NAN, "0"}, Case{-0.0001, "0"}})
        EXPECT_EQ(xml_number_text(c.value), c.text) << c.value;
    // The text is the general float text of the value rounded to thousandths, also for values
    // too large for whole thousandths and under a decimal comma.
    std::mt19937_64 random(7);
    // The loop changes the global format settings, so they are saved here and put back after it.
    const rt::FormatSettings saved = rt::current_format_settings();
    for (const char* separator : {".", ","}) {
        rt::current_format_settings().decimal_separator = separator;
        for (int i = 0; i < 20000; ++i) {
            // Magnitudes spread from 10^-5 to 10^20 with alternating signs, reaching both tiny
            // values that round to 0 and values whose thousandths no longer fit a 64-bit integer.
            const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-5, 20)(random));
            const double value = (i % 2 ? -1 : 1) * magnitude * std::uniform_real_distribution<double>(0, 1)(random);
            const double rounded = static_cast<double>(rt::round_half_even(value * 1000)) / 1000;
            // 9223372036854775808 is 2^63: from there on, value*1000 cannot be rounded as a 64-bit
            // integer, and the text must be the unrounded value's float text under the current
            // decimal separator.
            const std::string expected = std::fabs(value * 1000) < 9223372036854775808.0 ? rt::float_to_str(rounded)
                                                                                     : rt::float_to_str(value);
            ASSERT_EQ(xml_number_text(value), expected) << value;
        }
    }
    rt::current_format_settings() = saved;

    const auto p = program_on_board();
    auto drill = add(p, p->new_drill());
    // NAN as x, a plain number as y and LPZ as z, to see how each of the three is written.
    drill->set_point_expression(point3d_exp("NAN", "20", "LPZ"));
    drill->set_active_exp("");
    const auto doc = parsed(cnc_to_xml_text(p));
    const pugi::xml_node d = doc.child("cnc").child("drill");
    EXPECT_EQ(std::string(d.child("center").child_value("x")), "0");  // NaN
    EXPECT_EQ(std::string(d.child("center").child("z").attribute("expression").value()), "LPZ");
    // LPZ evaluates to the plate's thickness 18, written as the value while the formula stays in
    // the expression attribute.
    EXPECT_EQ(std::string(d.child("center").child_value("z")), "18");
    EXPECT_FALSE(d.child("active").attribute("expression"));
    EXPECT_EQ(std::string(d.child_value("active")), "true");
    EXPECT_TRUE(d.child("comment"));
    // An empty expression is written as "0" without the attribute.
    EXPECT_EQ(std::string(d.child("serie").child_value("length")), "0");
    EXPECT_FALSE(d.child("serie").child("length").attribute("expression"));
    // The empty program's camera scale is written as 0.
    EXPECT_EQ(std::string(doc.child("cnc").child("camera").child_value("scene_scale")), "0");
}

TEST_F(CncXml, MissingValuesReadAsTheirDefaults) {
    // Values missing or unreadable in this text must fall back to defaults rather than fail the
    // read.
    const auto p = empty_program();
    cnc_from_xml_text(p, R"(<?xml version="1.0"?>
<cnc><fileVersion>6</fileVersion>
  <drill><immersion>0</immersion><tool><indx>~_N_a_N_~</indx><id>103</id><kind>1</kind></tool></drill>
  <line export="false"/>
  <drill><tool><indx>77</indx><id>X77</id><kind>1</kind></tool></drill>
  <helper><id></id></helper>
</cnc>)");
    ASSERT_EQ(p->get_count(), 4);
    const auto drill = query<IDrillCNC>(p->get_item(0));
    EXPECT_EQ(drill->get_speed_immersion(), siSF);  // 0 reads as siSF
    EXPECT_EQ(drill->get_tool().tool_indx, 3);      // no index: found by its identifier
    EXPECT_EQ(drill->get_tool().tool_name, "Drill 10");
    const auto line = query<ILineCNC>(p->get_item(1));
    EXPECT_FALSE(line->get_exportToCnc());
    EXPECT_FALSE(line->get_force_inherited());
    EXPECT_EQ(line->get_name(), "");
    EXPECT_TRUE(line->get_serie().quantityExp.empty());
    // A tool the table no longer has keeps its reference for the next save.
    const TTool missing = query<IDrillCNC>(p->get_item(2))->get_tool();
    EXPECT_EQ(missing.tool_indx, 77);
    EXPECT_EQ(missing.tool_idt, "X77");
    // An element without id gets a new GUID.
    EXPECT_TRUE(try_parse_guid(p->get_item(3)->get_id()).has_value());
}

// A value's text is the element's first text, however the element holds it.
TEST_F(CncXml, AValueReadsTheFirstTextOfItsElement) {
    struct Case {
        const char* xml;
        const char* comment;
    };
    // An entity is decoded, CDATA is taken as written, a child element before the text is passed
    // over, an XML comment ends the first text, and an empty element reads as an empty string.
    const Case cases[] = {
        {"<comment>plain</comment>", "plain"},
        {"<comment>  </comment>", "  "},
        {"<comment>a &amp; b</comment>", "a & b"},
        {"<comment><![CDATA[a<b]]>after</comment>", "a<b"},
        {"<comment><x/>late</comment>", "late"},
        {"<comment>first<!-- note -->second</comment>", "first"},
        {"<comment/>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto p = empty_program();
        cnc_from_xml_text(p, std::string("<cnc><fileVersion>6</fileVersion><helper>") + c.xml + "</helper></cnc>");
        ASSERT_EQ(p->get_count(), 1);
        EXPECT_EQ(p->get_item(0)->get_comment(), c.comment);
    }
}

TEST_F(CncXml, EachVersionReadsOnlyItsOwnVocabulary) {
    // The same body is read under each version; cut, setup_group and helper belong to one
    // vocabulary but not the other.
    const std::string body = "<cut/><line/><setup_group/><helper/><drill/><outline/><arc/><bezier/><group/>";
    struct Case {
        std::string document;
        std::vector<std::string> kinds;
    };
    auto kinds_of = [](const ComPtr<IProgramCNC>& p) {
        std::vector<std::string> kinds;
        for (int i = 0; i < p->get_count(); ++i) {
            const auto e = p->get_item(i);
            kinds.push_back(supports<IOutlineGroupCNC>(e) ? "outline"
                            : supports<ISetupGroupCNC>(e) ? "setup_group"
                            : supports<IHelperCNC>(e)     ? "helper"
                            : supports<IDrillCNC>(e)      ? "drill"
                            : supports<ILineCNC>(e)       ? "line"
                            : supports<IArcCNC>(e)        ? "arc"
                            : supports<IBezierCNC>(e)     ? "bezier"
                                                          : "group");
        }
        return kinds;
    };
    // Version 5 reads cut as a line and skips setup_group and helper; version 6 skips cut; version
    // 7 reads no element; a root without a version reads as version 5.
    const Case cases[] = {
        {"<cnc><fileVersion>5</fileVersion>" + body + "</cnc>",
         {"line", "line", "drill", "outline", "arc", "bezier", "group"}},
        {"<cnc><fileVersion>6</fileVersion>" + body + "</cnc>",
         {"line", "setup_group", "helper", "drill", "outline", "arc", "bezier", "group"}},
        {"<cnc><fileVersion>7</fileVersion>" + body + "</cnc>", {}},
        {"<cnc>" + body + "</cnc>", {"line", "line", "drill", "outline", "arc", "bezier", "group"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const auto p = empty_program();
        cnc_from_xml_text(p, c.document);
        EXPECT_EQ(kinds_of(p), c.kinds);
    }
    // Below a root group, the group's own version decides.
    for (const auto& [version, version5] : {std::pair{"", true}, std::pair{"<fileVersion>5</fileVersion>", true},
                                            std::pair{"<fileVersion>6</fileVersion>", false}}) {
        SCOPED_TRACE(version);
        const auto p = empty_program();
        // A group root is a template: it joins the program as one child, and the returned group
        // holds what was read.
        const auto result = cnc_from_xml_text(p, std::string("<group>") + version + "<cut/><helper/></group>");
        ASSERT_TRUE(result);
        EXPECT_EQ(p->get_count(), 1);
        ASSERT_EQ(result->get_count(), 1);
        // The group's own version decides, so cut becomes a line under version 5 or no version,
        // and helper is read under version 6.
        EXPECT_EQ(supports<ILineCNC>(result->get_item(0)), version5);
        EXPECT_EQ(supports<IHelperCNC>(result->get_item(0)), !version5);
    }
}

TEST_F(CncXml, AVersionFiveProgramRoundTripsThroughVersionSix) {
    const auto p = empty_program();
    // Loads the stored version 5 program from the directory in MP_TEST_DATA.
    load_cnc_file(p, std::string(MP_TEST_DATA) + "/version5.xml");
    ASSERT_EQ(p->get_xml_file_version(), 5);
    ASSERT_EQ(p->get_count(), 3);
    EXPECT_TRUE(supports<ILineCNC>(p->get_item(0)));  // "cut"
    EXPECT_EQ(p->get_dimensions()->get_count(), 1);
    // Once written again, the text must read and write back unchanged.
    const std::string first = cnc_to_xml_text(p);
    const auto again = empty_program();
    cnc_from_xml_text(again, first);
    EXPECT_EQ(cnc_to_xml_text(again), first);
}

// Every value an element does not store reads as its default: each kind, at the top, in a path,
// in an outline and in a group, written back as reviewed.
TEST_F(CncXml, ElementsWithoutValuesReadWithTheirDefaults) {
    // Every kind with an id and no values, also inside a setup group, an outline and a group, plus
    // a grouped drill with only its side set.
    const auto p = empty_program();
    cnc_from_xml_text(p,
                      "<cnc><fileVersion>6</fileVersion><line><id>l</id></line>"
                      "<setup_group><id>s</id><line><id>sl</id></line><arc><id>sa</id></arc></setup_group>"
                      "<helper><id>h</id></helper><drill><id>d</id></drill>"
                      "<outline><id>o</id><bezier><id>ob</id></bezier></outline><arc><id>a</id></arc>"
                      "<bezier><id>b</id></bezier><group><id>g</id><drill><id>gd</id><side>3</side></drill></group>"
                      "</cnc>");
    // The expected text is a stored file, so any change of a default shows as a difference from
    // it.
    EXPECT_EQ(cnc_to_xml_text(p), rt::read_file_bytes(std::string(MP_TEST_DATA) + "/elements_without_values.xml"));
}

TEST_F(CncXml, ATemplateJoinsTheProgramWithNewIdsAndKeepsItsDimensions) {
    const auto p = rich_program();
    const auto holes = p->get_item(1);
    const std::string file = (home / "holes.txml").string();
    // Saving with an element writes a template: its root is that group and its fileVersion comes
    // last.
    save_cnc_file(p, file, holes);
    const auto doc = parsed(rt::read_file_bytes(file));
    EXPECT_EQ(std::string(doc.document_element().name()), "group");
    EXPECT_EQ(std::string(doc.document_element().last_child().name()), "fileVersion");

    const int children = p->get_count();
    // Loading the same template twice adds two groups, each with fresh ids down to their children.
    const auto first = load_cnc_file(p, file);
    const auto second = load_cnc_file(p, file);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(p->get_count(), children + 2);
    EXPECT_EQ(first->get_name(), "Holes");
    EXPECT_NE(first->get_id(), holes->get_id());
    EXPECT_NE(first->get_id(), second->get_id());
    EXPECT_NE(first->get_item(0)->get_id(), second->get_item(0)->get_id());
    // The program's own dimensions stay bound where they were.
    ASSERT_EQ(p->get_dimensions()->get_count(), 2);
    // The first dimension still ties to the original drill rather than to a loaded copy's, and the
    // template adds no dimensions.
    EXPECT_TRUE(same_entity(p->get_dimensions()->get_item(0)->get_start()->get_entity(), holes->get_item(0)));

    // So does an outline group saved as a template.
    save_cnc_file(p, file, p->get_item(0));
    EXPECT_TRUE(supports<IOutlineGroupCNC>(load_cnc_file(p, file)));
    EXPECT_EQ(p->get_dimensions()->get_count(), 2);
}

TEST_F(CncXml, DimensionsThatCannotBeBoundAreDropped) {
    const auto p = empty_program();
    auto inherited = add(p, p->new_drill());
    inherited->set_is_inherited(true);
    auto dims = p->get_dimensions();
    // A dimension tied to an inherited element is left out of the written text.
    dims->new_dimension()->get_start()->tie_to_entity(inherited, dc_drill);  // never written
    const auto doc = parsed(cnc_to_xml_text(p));
    EXPECT_FALSE(doc.child("cnc").child("dimensions").child("dimension"));

    // Five dimensions: the first ties drill A to the plate, the next three cannot be bound and are
    // dropped, and the last needs no element.
    cnc_from_xml_text(p, R"(<cnc><fileVersion>6</fileVersion><drill><id>A</id></drill><dimensions>
      <dimension><tie_start><contact>7</contact><entity_id>A</entity_id></tie_start>
                 <tie_koniec><contact>12</contact><entity_id>plate</entity_id></tie_koniec></dimension>
      <dimension><tie_start><entity_id>GONE</entity_id></tie_start></dimension>
      <dimension><tie_start><contact>1</contact><entity_id></entity_id></tie_start></dimension>
      <dimension><tie_start><value><x>~_N_a_N_~</x><y>1</y><z>2</z></value></tie_start></dimension>
      <dimension><offset><x>5</x><y>0</y><z>0</z></offset><tie_koniec><value><x>100</x><y>1</y><z>2</z></value></tie_koniec></dimension>
    </dimensions></cnc>)");
    ASSERT_EQ(dims->get_count(), 2);
    const auto first = dims->get_item(0);
    EXPECT_TRUE(same_entity(first->get_start()->get_entity(), p->get_item(0)));
    EXPECT_EQ(first->get_start()->get_contact(), dc_drill);
    EXPECT_TRUE(same_object(first->get_koniec()->get_entity().get(), p->get_plate().get()));
    EXPECT_EQ(first->get_koniec()->get_contact(), dc_none);  // out of range
    // Stored lengths read divided by 1000: the value 100 as 0.1 and the offset 5 as 0.005.
    EXPECT_DOUBLE_EQ(dims->get_item(1)->get_koniec()->get_value().x, 0.1);
    EXPECT_DOUBLE_EQ(dims->get_item(1)->get_offset().x, 0.005);

    // A newer program: only its root values and the dimensions that need no element are read.
    cnc_from_xml_text(p, R"(<cnc><fileVersion>7</fileVersion><comment>new</comment><drill><id>A</id></drill>
      <dimensions><dimension><tie_start><entity_id>A</entity_id></tie_start></dimension>
      <dimension><tie_start><entity_id>plate</entity_id></tie_start></dimension></dimensions></cnc>)");
    EXPECT_EQ(p->get_comment(), "new");
    EXPECT_EQ(p->get_count(), 0);
    // Element A is not read under version 7, so only the dimension tied to the plate remains.
    EXPECT_EQ(dims->get_count(), 1);
}

// A refused document leaves the program exactly as it was: its own values, elements and
// dimensions. An undo step or a stored program that cannot
// be read must not cost the user the program in hand.
TEST_F(CncXml, ARefusedDocumentLeavesTheProgramAsItWas) {
    // Version 5 is set so that a read changing the version before failing would show.
    const auto p = rich_program();
    p->set_comment("mine");
    p->set_xml_file_version(5);
    const std::string before = cnc_to_xml_text(p);
    const int dimensions = p->get_dimensions()->get_count();
    const std::string six = "<cnc><fileVersion>6</fileVersion>";
    // Each text fails at a different stage of the read; the second of each pair is a piece of the
    // error message that shows where it failed.
    const std::pair<std::string, std::string> cases[] = {
        {six + "<drill>", "XML error"},
        {"<cnc><fileVersion>six</fileVersion></cnc>", "six"},
        // The root's values stand after its elements or among them.
        {"<cnc><export>maybe</export><drill/></cnc>", "maybe"},
        {six + "<comment>new</comment><drill/><plate><rotateInCnc>sideways</rotateInCnc></plate></cnc>", "sideways"},
        {six + "<drill/><camera><view_from>1</view_from><scene_scale></scene_scale></camera></cnc>", "\"\""},
        {six + "<group><drill><through>maybe</through></drill></group></cnc>", "maybe"},
        // A program inside the program, read after the outer one's elements.
        {six + "<drill/><cnc><comment>inner</comment><export>maybe</export></cnc></cnc>", "maybe"},
        // Dimensions are read once the elements are in place; their values are read before.
        {six + "<drill><id>A</id></drill><dimensions><dimension><offset><x>a</x><y>0</y><z>0</z></offset>"
               "</dimension></dimensions></cnc>",
         "a"},
        {six + "<dimensions><dimension><tie_start><entity_id>plate</entity_id><value><x>1</x><y>x</y><z>0</z>"
               "</value></tie_start></dimension></dimensions></cnc>",
         "x"},
        {six + "<drill><id>A</id></drill><dimensions><dimension><tie_start><entity_id>GONE</entity_id></tie_start>"
               "<visible>maybe</visible></dimension></dimensions></cnc>",
         "maybe"},
        // Templates and elements found below a root of no program join nothing.
        {"<group><fileVersion>6</fileVersion><drill/><drill><side>x</side></drill></group>", "x"},
        {"<library><group/><folder><drill><through>maybe</through></drill></folder></library>", "maybe"},
    };
    // Every failure must leave the written text, the version and the dimension count as they were.
    for (const auto& [text, told] : cases) {
        SCOPED_TRACE(text);
        try {
            cnc_from_xml_text(p, text);
            ADD_FAILURE() << "read";
        } catch (const Exception& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(told));
        }
        EXPECT_EQ(cnc_to_xml_text(p), before);
        EXPECT_EQ(p->get_xml_file_version(), 5);
        EXPECT_EQ(p->get_dimensions()->get_count(), dimensions);
    }
    // The way an undo step reads its snapshot.
    TMemoryUndoItem item;
    {
        TMemoryUndoStream stream(item);
        const std::string text = cases[2].first;
        // The text puts a root value after an element; the writing stream ends with its scope
        // before a second stream over the same item reads it back.
        stream.write(text.data(), static_cast<int64_t>(text.size()));
    }
    TMemoryUndoStream stream(item);
    EXPECT_THROW(load_cnc_stream(p, stream), EConvertError);
    EXPECT_EQ(cnc_to_xml_text(p), before);

    // A blank text is an empty program, not an error.
    const auto empty = empty_program();
    EXPECT_TRUE(same_entity(cnc_from_xml_text(empty, " \r\n"), empty));
    EXPECT_EQ(empty->get_count(), 0);
}

// A program read resets what the document read before it; what follows it joins it.
TEST_F(CncXml, AProgramInTheDocumentReplacesWhatWasReadBeforeIt) {
    // The inner cnc resets the comment and drops drill a read before it, while line c after it
    // joins, leaving b and c.
    const auto p = empty_program();
    cnc_from_xml_text(p, "<cnc><fileVersion>6</fileVersion><comment>outer</comment><drill><id>a</id></drill>"
                         "<cnc><fileVersion>6</fileVersion><comment>inner</comment><helper><id>b</id></helper></cnc>"
                         "<line><id>c</id></line></cnc>");
    EXPECT_EQ(p->get_comment(), "inner");
    ASSERT_EQ(p->get_count(), 2);
    EXPECT_EQ(p->get_item(0)->get_id(), "b");
    EXPECT_EQ(p->get_item(1)->get_id(), "c");

    // Below a root of no program, elements get new ids: they are told by their comments.
    cnc_from_xml_text(p, "<library><group><comment>g</comment></group><cnc><fileVersion>6</fileVersion>"
                         "<comment>c</comment><drill><comment>d</comment></drill></cnc>"
                         "<arc><comment>e</comment></arc></library>");
    // The group before the inner cnc is dropped by it; the drill inside it and the arc after it
    // stay.
    EXPECT_EQ(p->get_comment(), "c");
    ASSERT_EQ(p->get_count(), 2);
    EXPECT_EQ(p->get_item(0)->get_comment(), "d");
    EXPECT_EQ(p->get_item(1)->get_comment(), "e");
}

// A value of an enumeration outside its range would be kept by the model and index past what
// dialogs and writers hold per value: the read names it and fails.
TEST_F(CncXml, EnumerationsOutsideTheirRangeAreRefusedNamingTheElement) {
    // Each message names the value's element, the ordinal, the holder and its name attribute where
    // one is given, and the last ordinal of the range.
    const std::pair<const char*, const char*> cases[] = {
        {"<drill name=\"Cup\"><side>7</side></drill>", "The <side> 7 of <drill> \"Cup\" is outside 0 to 5"},
        {"<drill><side>-1</side></drill>", "The <side> -1 of <drill> is outside 0 to 5"},
        {"<line name=\"L\"><attachment>9</attachment></line>", "The <attachment> 9 of <line> \"L\" is outside 0 to 3"},
        {"<arc><alignment>3</alignment></arc>", "The <alignment> 3 of <arc> is outside 0 to 2"},
        {"<outline><mode>3</mode></outline>", "The <mode> 3 of <outline> is outside 0 to 2"},
        {"<drill><immersion>5</immersion></drill>", "The <immersion> 5 of <drill> is outside 0 to 4"},
        {"<helper><side>6</side></helper>", "The <side> 6 of <helper> is outside 0 to 5"},
        {"<bezier><tool><kind>4</kind></tool></bezier>", "The <kind> 4 of <tool> is outside 0 to 3"},
        {"<camera><view_from>7</view_from></camera>", "The <view_from> 7 of <camera> is outside 0 to 6"},
        {"<drill><side>99999999999</side></drill>", "The <side> 2147483647 of <drill> is outside 0 to 5"},
    };
    for (const auto& [element, message] : cases) {
        try {
            cnc_from_xml_text(empty_program(), std::string("<cnc><fileVersion>6</fileVersion>") + element + "</cnc>");
            ADD_FAILURE() << element << " was read";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), message);
        }
    }
    // The kind of a cut is carried as it is: stored programs hold 104 there.
    const auto p = empty_program();
    cnc_from_xml_text(p, "<cnc><fileVersion>6</fileVersion><line><kind>104</kind></line></cnc>");
    EXPECT_EQ(query<ICutParametersCNC>(p->get_item(0))->get_typeOfCut(), 104);
}

TEST_F(CncXml, NestingDeeperThanAnyProgramIsRefusedBeforeAnythingIsRead) {
    // Groups in a program and in a template, and elements no program has around a program's
    // (they are searched for elements).
    const auto nested = [](const char* root, const char* element, int levels) {
        std::string text = std::string("<") + root + "><fileVersion>6</fileVersion>";
        for (int i = 0; i < levels; ++i) text += std::string("<") + element + "><id>" + rt::int_to_str(i) + "</id>";
        text += "<drill/>";
        for (int i = 0; i < levels; ++i) text += std::string("</") + element + ">";
        return text + "</" + root + ">";
    };
    const auto p = rich_program();
    const std::string before = cnc_to_xml_text(p);
    const std::pair<const char*, const char*> cases[] = {
        {"cnc", "group"}, {"cnc", "setup_group"}, {"group", "group"}, {"library", "folder"}, {"library", "group"}};
    for (const auto& [root, element] : cases) {
        // Both the first refused depth and a very deep text must fail with the depth error and
        // leave the program's text unchanged.
        for (int levels : {max_cnc_xml_depth, 30000}) {
            try {
                cnc_from_xml_text(p, nested(root, element, levels));
                ADD_FAILURE() << root << " " << element << " " << levels << " levels read";
            } catch (const EXmlError& e) {
                EXPECT_STREQ(e.what(), "The program is nested deeper than 256 levels");
            }
            EXPECT_EQ(cnc_to_xml_text(p), before) << root << " " << element;
        }
    }
    // An element found before the depth is passed joins nothing either.
    std::string found_first = "<library><group/>";
    // 301 folders put the text past the depth after the group before them has already been found.
    for (int i = 0; i < 301; ++i) found_first += "<folder>";
    for (int i = 0; i < 301; ++i) found_first += "</folder>";
    EXPECT_THROW(cnc_from_xml_text(p, found_first + "</library>"), EXmlError);
    EXPECT_EQ(cnc_to_xml_text(p), before);

    const auto deepest = empty_program();
    // Two levels fewer than the refused count: the program and its max_cnc_xml_depth - 2 groups
    // all have a first child, so walking down first children counts max_cnc_xml_depth - 1
    // entities.
    cnc_from_xml_text(deepest, nested("cnc", "group", max_cnc_xml_depth - 2));
    int levels = 0;
    for (ComPtr<IEntityCNC> e = deepest; e->get_count() > 0; e = e->get_item(0)) ++levels;
    EXPECT_EQ(levels, max_cnc_xml_depth - 1);
}

TEST_F(CncXml, UndoSnapshotsLeaveOutGeneratedElements) {
    const auto p = rich_program();
    TMemoryUndoItem item;
    {
        TMemoryUndoStream stream(item);
        // Writes the undo snapshot into the item's bytes through the stream.
        save_cnc_stream(p, stream);
    }
    const std::string snapshot(item.bytes().begin(), item.bytes().end());
    // The snapshot holds no resultant mark while the text form does, so generated copies are left
    // out of the snapshot.
    EXPECT_EQ(snapshot.find("resultant"), std::string::npos);
    EXPECT_NE(cnc_to_xml_text(p).find("resultant=\"true\""), std::string::npos);

    const auto restored = empty_program();
    TMemoryUndoStream stream(item);
    load_cnc_stream(restored, stream);
    // Restoring gives the same text as the source, so the copies are made again when the snapshot
    // is read.
    EXPECT_EQ(cnc_to_xml_text(restored), cnc_to_xml_text(p));
}

TEST_F(CncXml, TheExportFileHoldsTheVersionFirstAndLast) {
    const auto p = rich_program();
    const std::string file = (home / "p.xml").string();
    // In the export file, fileVersion is the root's first and last child, and the file loads back
    // into the same program.
    save_cnc_xml_file(file, p);
    const auto doc = parsed(rt::read_file_bytes(file));
    EXPECT_EQ(std::string(doc.child("cnc").first_child().name()), "fileVersion");
    EXPECT_EQ(std::string(doc.child("cnc").last_child().name()), "fileVersion");
    const auto copy = empty_program();
    load_cnc_file(copy, file);
    EXPECT_EQ(cnc_to_xml_text(copy), cnc_to_xml_text(p));
}

TEST_F(CncXml, AnEncipheredFileIsDecipheredBeforeReading) {
    const auto p = rich_program();
    // The plain text is in the Windows-1250 code page, so the read must decipher it and convert it
    // to UTF-8 for the comment to match.
    const std::string plain = rt::utf8_to_code_page(
        "<cnc><fileVersion>6</fileVersion><comment>Półka</comment><drill/></cnc>", rt::CodePage::windows_1250);
    // Enciphers with NewDes in ciphertext-stealing mode under the key made from old_cnc_key, so
    // load_cnc_file must decipher the file before reading.
    const NewDes des(NewDes::key_from_text(old_cnc_key));
    const std::string file = (home / "old.cnc").string();
    rt::write_file_bytes(file, des.encipher_cts(plain));
    load_cnc_file(p, file);
    EXPECT_EQ(p->get_comment(), "Półka");
    EXPECT_EQ(p->get_count(), 1);
}

}  // namespace
