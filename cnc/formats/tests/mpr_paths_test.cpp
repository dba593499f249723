/*
 * Checks how the MPR writer writes paths: golden files for single grooves, lines, arcs and curves,
 * and for setup and outline groups. It also covers the arc direction codes and how they flip when
 * coordinates are taken from the plate origin. Finally it checks that paths off the top face, or
 * on the reverse face, are only named in the text and reported in the message list.
 * program_from_text and stored_program fill the fixture's program without a part, which keeps the
 * outline groups that a read from a part would replace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "cnc/formats/mpr_codes.h"
#include "mpr_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using formats_test::expect_golden;
using mpr_test::MprTest;

TEST_F(MprTest, SingleGroovesLinesArcsAndCurves) {
    use_scheme_with("Hide_Generated_in=1\r\nHide_Project_name=1\r\nHide_Generate_time=1\r\n");
    expect_golden(main_text(panel("mpr_cuts.xml")), "mpr_cuts.mpr");
}

TEST_F(MprTest, SetupGroupsAndOutlineGroups) {
    use_scheme_with("Hide_Generated_in=1\r\nHide_Project_name=1\r\nHide_Generate_time=1\r\n");
    expect_golden(main_text(stored_program("mpr_paths.xml")), "mpr_paths.mpr");
}

TEST_F(MprTest, ArcDirectionCodesFollowTheSignAndSizeOfTheAngle) {
    const struct {
        double angle;
        const char* code;
    } cases[] = {{90, "1"}, {180, "1"}, {-90, "0"}, {-180, "0"}, {270, "3"}, {-270, "2"}, {0, ""}, {NAN, ""}};
    for (const auto& c : cases) EXPECT_EQ(mpr_arc_direction_code(c.angle), c.code) << c.angle;
}

// An arc of 90 degrees at the right-bottom corner, as written from the plate's origin: its
// direction is mirrored with it.
constexpr const char* mirrored_arc = R"(<cnc><fileVersion>6</fileVersion><export>true</export>
  <arc name="Mirrored"><side>0</side><attachment>1</attachment><tool><indx>7</indx><kind>3</kind></tool>
    <depth expression="5"/><start><x expression="40"/><y expression="30"/></start>
    <center><x expression="40"/><y expression="60"/></center><angle expression="90"/></arc></cnc>)";

TEST_F(MprTest, FromThePlateOriginAnArcAtARightCornerTurnsTheOtherWay) {
    // The fixture's program member is filled here, and every later main_text call in this test
    // reads that same program.
    program_from_text(mirrored_arc);
    // With the default scheme the 90-degree arc is written with DS=1. Once off_corner_base is on,
    // its start X of 40 becomes 600 - 40 = 560, and its direction flips to DS=0. Z=13 is the
    // plate's 18 minus the depth of 5.
    EXPECT_THAT(main_text(program), HasSubstr("\r\nDS=1\r\n"));
    use_scheme_with("off_corner_base=1\r\n");
    EXPECT_THAT(main_text(program), HasSubstr("\r\nX=560\r\nY=30\r\nZ=13\r\nKO=00\r\n"));
    EXPECT_THAT(main_text(program), HasSubstr("\r\nDS=0\r\n"));
}

TEST_F(MprTest, SegmentsOffTheTopFaceAreNamedInsteadOfMachined) {
    const std::string text = main_text(panel("mpr_cuts.xml"));
    // Only a name comment is written for each path that is not on the top face.
    EXPECT_THAT(text, HasSubstr("\\work name On the left edge\\\r\n\\work name Arc 90\\"));
    // Two messages are expected, in this order: the zero-length line first, then the error for the
    // off-top path, which carries both its entity and the plate's name.
    ASSERT_EQ(message_list->Infos().size(), 2u);
    EXPECT_EQ(message_list->Infos()[0].i_tekst, "zero-length line not machined");
    const TInfo& info = message_list->Infos()[1];
    EXPECT_EQ(info.i_tekst, "MPR - path on a face other than the top not machined");
    EXPECT_EQ(info.i_state, isError_);
    EXPECT_EQ(info.i_entityCNC->get_name(), "On the left edge");
    EXPECT_EQ(info.i_plateName, "Side panel L");
}

// A groove on the reverse face: the reverse program holds drillings only.
constexpr const char* reverse_groove = R"(<cnc><fileVersion>6</fileVersion><export>true</export>
  <line name="Under"><side>5</side><tool><indx>6</indx><kind>2</kind></tool><depth expression="8"/>
    <start><x expression="10"/><y expression="20"/></start><end><x expression="110"/><y expression="20"/></end></line>
  </cnc>)";

TEST_F(MprTest, ReverseFaceGrooveIsNamedAndMakesNoReverseProgram) {
    set_reverse_separate(true);
    program_from_text(reverse_groove);
    // The groove is left out of the main text. Even with the separate setting on, no reverse text
    // is made, because a reverse program only takes drillings; the groove is reported once under
    // its name.
    EXPECT_THAT(main_text(program), Not(HasSubstr("<109 \\Nuten\\")));
    EXPECT_EQ(reverse_text(program), "");
    ASSERT_EQ(message_list->Infos().size(), 1u);
    EXPECT_EQ(message_list->Infos()[0].i_entityCNC->get_name(), "Under");
}

}  // namespace
