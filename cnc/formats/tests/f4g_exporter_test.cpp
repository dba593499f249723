/*
 * Checks the F4G writer through a fixture that reads its scheme from a data file or from text a
 * test writes. Whole programs are compared with golden files, along with reverse-face handling,
 * labels and header templates. Tag, template and point-template functions are checked on a panel
 * of six works. Tag tests first load the scheme into the shared f4g_scheme_record, then resolve
 * tags against the panel's program and a work found by name. A missing value comes back as
 * f4g_deletion_marker, and template expansion drops the brace group that holds it.
 */
#include <gtest/gtest.h>

#include "cnc/formats/f4g_exporter.h"
#include "cnc/formats/f4g_scheme.h"
#include "cnc/formats/f4g_tag_values.h"
#include "cnc/formats/f4g_templates.h"
#include "machine_writer_fixture.h"

namespace {

using writer_test::TextWriterTest;

class F4gTest : public TextWriterTest<CF4G> {
protected:
    F4gTest() : TextWriterTest(&IConfigCNC::set_file_f4g_scheme, "f4g_scheme.ini") {}

    // The records of the "TOP" section.
    std::string top_section(const ComPtr<IProgramCNC>& program) {
        const std::string text = main_text(program);
        const std::size_t top = text.find("\r\nTOP\r\n");
        const std::size_t left = text.find("\r\nLEFT\r\n");
        // "\r\nTOP\r\n" is 7 characters, so the slice starts just after it and stops before the
        // "\r\n" that opens "\r\nLEFT\r\n". For records "A\r\n", a blank line, then LEFT, the
        // slice is "A\r\n".
        return text.substr(top + 7, left - top - 7);
    }
};

// With reverse export off, the reverse text is empty and a single message reports the reverse
// drilling that was left out.
TEST_F(F4gTest, WorksOfEveryKindInTheFaceSections) {
    const auto program = program_from("writer_works.xml");
    expect_golden(main_text(program), "f4g_works.f4g");
    EXPECT_EQ(reverse_text(program), "");
    // The format has no section for the reverse face: its drilling is in no file.
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "F4G - drilling on the reverse face not machined; export the reverse side separately"});
}

TEST_F(F4gTest, ReverseDrillingsGetAProgramOfTheirOwn) {
    config->set_reverse_export_as_separate(true);
    const auto program = panel("writer_works.xml");
    main_text(program);
    expect_golden(reverse_text(program), "f4g_works_reverse.f4g");
    EXPECT_TRUE(messages().empty());
    // The test expects reverse_text to follow the latest main build, not its argument, so building
    // an empty panel leaves the first program's reverse text empty.
    main_text(panel_with(""));
    EXPECT_EQ(reverse_text(program), "");
}

// A scheme of no keys is a scheme of defaults: the program is written from them.
TEST_F(F4gTest, ASchemeWithoutKeysWritesTheDefaults) {
    write_scheme("[General]\r\n");
    std::string text;
    EXPECT_TRUE(writer->ExportToText(panel_with(""), text));
    // The missing Through key takes the default "empty" in the shared record.
    EXPECT_EQ(f4g_scheme_record.esThrough_true, "empty");
    const std::string file = (home / "panel.f4g").string();
    // Writing to a file gives the same bytes as the text export of the same panel.
    EXPECT_TRUE(writer->ExportToFile(file, panel_with("")));
    EXPECT_EQ(rt::read_file_bytes(file), text);
}

TEST_F(F4gTest, LabelsAreCounterPlusOneAtMostTwentyWithTheirBracesKept) {
    std::string scheme = "[General]\r\nLabelCounter=25\r\n";
    // Twenty-one labels against a counter of 25. The count written is the counter plus one, capped
    // at twenty: 26 becomes 20, so L21 is left out.
    for (int i = 1; i <= 21; ++i)
        scheme += "Label" + std::to_string(i) + "=L" + std::to_string(i) +
                  (i == 3 ? "{ [TRVKPart.Name]}{[TRVKPart.VeneerTopMaterial]}{[Comment]}" : "") + "\r\n";
    write_scheme(scheme);
    const std::string text = main_text(panel_with(""));
    // In L3 the part-name group keeps its braces and leading space, and the empty veneer value
    // leaves "{}". The Comment group resolves to the deletion marker, so it is dropped whole.
    EXPECT_NE(text.find("[/header]\r\nL1\r\nL2\r\nL3{ Side panel L}{}\r\nL4\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("L20\r\n\r\nTOP"), std::string::npos);
    EXPECT_EQ(text.find("L21"), std::string::npos);

    // A counter of 0 gives 0 + 1 = 1 label, so only ONE comes before the blank line and TOP.
    write_scheme("[General]\r\nLabelCounter=0\r\nLabel1=ONE\r\nLabel2=TWO\r\n");
    EXPECT_NE(main_text(panel_with("")).find("[/header]\r\nONE\r\n\r\nTOP"), std::string::npos);
}

TEST_F(F4gTest, HeaderTakesThePlateSizesAndThePartName) {
    // header_l's %s takes the plate length 600 and header_comment's the part name. [Name] in
    // header_area stays unresolved, and every header key left out writes "empty".
    write_scheme("[General]\r\nheader_l=L=%s\r\nheader_comment=C=%s\r\nheader_area=A=[Name]\r\n");
    const std::string text = main_text(panel_with(""));
    EXPECT_NE(text.find("[header]\r\nL=600\r\nempty\r\nempty\r\nempty\r\nA=[Name]\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("C=Side panel L\r\nempty\r\n[/header]"), std::string::npos);

    write_scheme("[General]\r\nheader_t=T=%d\r\n");
    std::string failed = "kept?";
    // A %d conversion in a header template fails the export and empties the output string.
    EXPECT_FALSE(writer->ExportToText(panel_with(""), failed));
    EXPECT_EQ(failed, "");
}

// A drilling, a line with a tool, a line with a feed speed but no tool, a setup group of one line
// with start and end depths, and two arcs of +90 and −90 degrees, each 10 from its centre.
constexpr const char* tag_works = R"(
    <drill name="Dowel"><side>0</side><tool><indx>2</indx><kind>1</kind></tool><depth expression="12"/>
        <immersion>1</immersion><center><x expression="30"/><y expression="50"/><z expression="LPZ"/></center>
        <diameter expression="8"/></drill>
    <line name="Diagonal"><side>0</side><tool><indx>7</indx><kind>3</kind></tool><depth expression="3"/>
        <start><x expression="0"/><y expression="0"/></start><end><x expression="10"/><y expression="10"/></end></line>
    <line name="Back"><side>0</side><feedSpeed expression="1200"/>
        <start><x expression="10"/><y expression="0"/></start><end><x expression="0"/><y expression="0"/></end></line>
    <setup_group name="Path"><side>0</side><tool><indx>8</indx><kind>3</kind></tool>
        <line name="First"><side>0</side><depth expression="4"/><depthEnd expression="5"/>
            <start><x expression="10"/><y expression="10"/></start>
            <end><x expression="50"/><y expression="20"/></end></line>
        </setup_group>
    <arc name="Left turn"><side>0</side><start><x expression="0"/><y expression="0"/></start>
        <center><x expression="10"/><y expression="0"/></center><angle expression="90"/></arc>
    <arc name="Right turn"><side>0</side><start><x expression="0"/><y expression="0"/></start>
        <center><x expression="10"/><y expression="0"/></center><angle expression="-90"/></arc>)";

TEST_F(F4gTest, TagValuesByKindOfWork) {
    const auto program = panel_with(tag_works);
    LoadF4gScheme(f4g_scheme_record);
    const std::vector<std::string> names = {"Dowel", "Diagonal", "Back", "Path", "Left turn", "Right turn"};
    std::vector<ComPtr<IEntityCNC>> works;
    for (const std::string& name : names) works.push_back(find_work(*program, name));
    const auto item = [&](int i) { return works[static_cast<std::size_t>(i)].get(); };
    const std::string marker(f4g_deletion_marker);
    // Tags match in any letter case, but a space inside the brackets makes a tag unknown. An
    // unknown tag, or a tag of another kind of work (PointX on a line), returns the tag plus " -
    // NoFoundThisTAG_edit". A missing value returns the marker.
    const struct {
        IEntityCNC* work;
        const char* tag;
        std::string value;
    } cases[] = {
        {item(0), "[PointX]", "30"},
        {item(0), "[pointx]", "30"},
        {item(0), "[POINTX]", "30"},
        {item(0), "[PointX ]", "[PointX ] - NoFoundThisTAG_edit"},
        {item(0), "[FinalPointRevX]", "570"},
        {item(0), "[Diameter]", "8"},
        {item(0), "[Depth]", "12"},
        {item(0), "[speed_immersion]", "SF"},
        {item(0), "[Through]", "0"},
        {item(0), "[WorkingSide]", "Front"},
        {item(0), "[TollID]", "102"},
        {item(0), "[Name]", "Dowel"},
        {item(0), "[Comment]", marker},
        {item(0), "[CNCProgram.Has_revers]", "0"},
        {item(0), "[cncprogram.HAS_REVERS]", "0"},
        {item(0), "[TRVKPart.Name]", "Side panel L"},
        {item(0), "[TRVKPart.VeneerTopMaterial]", ""},
        {item(1), "[CutAngle]", "45"},
        {item(1), "[CutLength]", "14.14"},
        {item(1), "[FinalPointEndY]", "10"},
        {item(1), "[FinalPointEndtY]", "[FinalPointEndtY] - NoFoundThisTAG_edit"},
        {item(1), "[PointX]", "[PointX] - NoFoundThisTAG_edit"},
        {item(1), "[FeedSpeed]", marker},
        {item(1), "[WorkingCorrection]", "40"},
        {item(2), "[CutAngle]", "180"},
        {item(2), "[FeedSpeed]", "1200"},
        {item(2), "[TollID]", marker},
        {item(3), "[FinalPointEndtY]", "20"},
        {item(3), "[FinalPointEndY]", "[FinalPointEndY] - NoFoundThisTAG_edit"},
        {item(3), "[Depth]", "4"},
        {item(3), "[DepthEnd]", "5"},
        {item(3), "[TollID]", "302"},
        {item(4), "[Rotation]", "CCW"},
        {item(4), "[Radius]", "10"},
        {item(5), "[Rotation]", "CW"},
    };
    // Worked values: FinalPointRevX is 600 − 30 = 570. The diagonal (0,0)→(10,10) has angle 45 and
    // length √200 ≈ 14.14. Back runs toward −x, angle 180.
    for (const auto& c : cases)
        EXPECT_EQ(ResolveTagF4G(c.tag, program.get(), c.work, f4g_scheme_record), c.value)
            << c.work->get_name() << c.tag;

    // A part tag without a program is unknown. A CNCProgram tag resolves even with no program or
    // work, and a work tag with no work gives the marker.
    EXPECT_EQ(ResolveTagF4G("[TRVKPart.Name]", nullptr, item(0), f4g_scheme_record),
              "[TRVKPart.Name] - NoFoundThisTAG_edit");
    EXPECT_EQ(ResolveTagF4G("[CNCProgram.LPX]", nullptr, nullptr, f4g_scheme_record), "600");
    EXPECT_EQ(ResolveTagF4G("[Name]", program.get(), nullptr, f4g_scheme_record), marker);
}

// A group holding the exact upper-case marker is cut from the first still-open "{" before it to
// the "}" closing the marker's group, so "{x{…}" goes and "y}" stays. A marker outside braces, in
// an unclosed group or in lower case is kept.
TEST(F4gTemplates, MarkedGroupsAreDroppedAndBracesRemoved) {
    const struct {
        const char* text;
        const char* dropped;
    } cases[] = {
        {"plain text", "plain text"},
        {"a{ F=_D_E_L_E_T_E_}b{ S=5}c", "ab{ S=5}c"},
        {"{x{_D_E_L_E_T_E_}y}", "y}"},
        {"a_D_E_L_E_T_E_b", "a_D_E_L_E_T_E_b"},
        {"{open _D_E_L_E_T_E_", "{open _D_E_L_E_T_E_"},
        {"}{_d_e_l_e_t_e_}", "}{_d_e_l_e_t_e_}"},
    };
    for (const auto& c : cases) EXPECT_EQ(DropMarkedGroups(c.text), c.dropped) << c.text;
    EXPECT_EQ(StripBraces("{a}}b{"), "ab");
    // A tag runs from a "[" to the next "]", so "[[B]" is one tag. Repeats stay in order, and the
    // unclosed "[C" is no tag.
    EXPECT_EQ(ExtractTagsF4G("[A] [[B] x] [A] [C"), (std::vector<std::string>{"[A]", "[[B]", "[A]"}));
}

TEST_F(F4gTest, TemplatesExpandWithTheirGroups) {
    const auto program = panel_with(tag_works);
    LoadF4gScheme(f4g_scheme_record);
    IEntityCNC& diagonal = *find_work(*program, "Diagonal");
    IEntityCNC& back = *find_work(*program, "Back");
    const TExportF4gScheme& scheme = f4g_scheme_record;
    // A group whose value is missing is dropped; otherwise only its braces go.
    EXPECT_EQ(ExpandWorkTemplateF4G("LINE{ F=[FeedSpeed]}\r\n", diagonal, scheme), "LINE\r\n");
    EXPECT_EQ(ExpandWorkTemplateF4G("LINE{ F=[FeedSpeed]}\r\n", back, scheme), "LINE F=1200\r\n");
    EXPECT_EQ(ExpandWorkTemplateF4G("[Name]/[NAME]", back, scheme), "Back/Back");
    EXPECT_EQ(ExpandWorkTemplateF4G("a[Comment]b", back, scheme), "a_D_E_L_E_T_E_b");
    // The nested group drops as in DropMarkedGroups, then the leftover "}" is stripped.
    EXPECT_EQ(ExpandWorkTemplateF4G("{x{[Comment]}y}", back, scheme), "y");
    EXPECT_EQ(ExpandTemplateF4G("{[TRVKPart.Name]}", program.get(), nullptr, scheme, false), "{Side panel L}");
    // The last argument decides whether braces are stripped.
    EXPECT_EQ(ExpandTemplateF4G("{[TRVKPart.Name]}", program.get(), nullptr, scheme, true), "Side panel L");

    const float3 point(12.5, 20, 3);
    EXPECT_EQ(
        ExpandPointTemplateF4G("P{ X=[FinalPointEndX]} Y=[FinalPointEndY] Z=[DepthEnd] N=[Count]", point, 3, scheme),
        "P X=12.5 Y=20 Z=3 N=3");
    // Point templates take X and Y from the point, DepthEnd from z and Count from the count
    // argument. Here tags match in exact case only, and unknown ones expand to nothing.
    EXPECT_EQ(ExpandPointTemplateF4G("N=[count] X=[PointX]", point, 3, scheme), "N= X=");
}

// Two one-outline groups each with their own setup record; the inactive group is skipped.
TEST_F(F4gTest, EveryOneOutlineGroupStartsItsOwnPath) {
    write_scheme("[General]\r\nMillUniSetup=SETUP [Name]\r\nMillLinePointEnd=LINE [Name]\r\n");
    const std::string outline = R"(<outline name="%s"><one_outline>true</one_outline><side>0</side>
        <tool><indx>9</indx><kind>3</kind></tool><depth expression="2"/>
        <line name="%s 1"><side>0</side><start><x expression="0"/><y expression="0"/></start>
            <end><x expression="50"/><y expression="0"/></end></line>
        <line name="%s 2"><side>0</side><end><x expression="50"/><y expression="50"/></end></line></outline>)";
    // The group's side element replaced by head.
    const auto named = [&](const std::string& name, const std::string& head = "<side>0</side>") {
        std::string text = outline;
        for (std::size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, name);
        // 14 is the length of "<side>0</side>". Only the first, the group's own, is replaced, so
        // the flag or face applies to the group alone.
        return text.replace(text.find("<side>0</side>"), 14, head);
    };
    // The inactive group writes nothing. Each active group opens with its own setup record, whose
    // [Name] resolves to the first line's name.
    EXPECT_EQ(top_section(panel_with(
                  named("A") + named("Off", R"(<active expression="0">false</active><side>0</side>)") + named("B"))),
              "SETUP A 1\r\nLINE A 1\r\nLINE A 2\r\nSETUP B 1\r\nLINE B 1\r\nLINE B 2\r\n");
    EXPECT_TRUE(messages().empty());

    // A group on face 1 writes nothing and gives a single message.
    EXPECT_EQ(top_section(panel_with(named("E", "<side>1</side>"))), "");
    EXPECT_EQ(messages(), std::vector<std::string>{"F4G - path on a face other than the top not machined"});
}

TEST_F(F4gTest, TheExampleSchemeHasEveryKey) {
    // With the example scheme, no default "empty" and no unresolved tag may appear.
    config->load_config();  // the example settings, with the example scheme
    const std::string text = main_text(program_from("writer_works.xml"));
    EXPECT_EQ(text.find("empty"), std::string::npos);
    EXPECT_EQ(text.find("NoFoundThisTAG"), std::string::npos);
}

}  // namespace
