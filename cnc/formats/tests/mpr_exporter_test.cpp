/*
 * Checks the MPR text as a whole: the three header comment lines, a program without works, a
 * scheme without keys, and a template that cannot take its value. These tests use the fixture's
 * program as it stands, without reading a fixture.
 */
#include <gtest/gtest.h>

#include "mpr_fixture.h"

namespace {

using mpr_test::MprTest;

TEST_F(MprTest, HeaderCommentsNameTheProgramAndTheTime) {
    // The time line comes from the fixture's fixed clock, so the header is the same on every run.
    const std::string text = main_text(program);
    EXPECT_TRUE(text.starts_with("\\Generated in Tarvik-CNC\\\r\n\\Project name=Drills and cuts\\\r\n"
                                 "\\Generate time=2024-05-07 06:00:00\\\r\n[H\r\n"))
        << text.substr(0, 200);
}

TEST_F(MprTest, ProgramWithoutWorksIsTheHeaderThreeLineBreaksAndTheEnd) {
    // The three Hide keys drop the comment lines, so the text starts straight at the "[H" section.
    use_scheme_with("Hide_Generated_in=1\r\nHide_Project_name=1\r\nHide_Generate_time=1\r\n");
    const std::string text = main_text(program);
    EXPECT_TRUE(text.starts_with("[H\r\nVERSION=\"4.0\"\r\n")) << text.substr(0, 100);
    EXPECT_TRUE(text.ends_with("<100 \\WerkStck\\\r\nLA=\"l\"\r\nBR=\"w\"\r\nDI=\"t\"\r\nFNX=\"0\"\r\nFNY=\"0\"\r\n"
                               "AX=\"0\"\r\nAY=\"0\"\r\n\r\n\r\n\r\n\r\n!"));
    EXPECT_EQ(reverse_text(program), "");
}

TEST_F(MprTest, SchemeWithoutKeysWritesEmptyForEveryTemplate) {
    use_scheme_text("[General]\r\nHide_Generated_in=1\r\nHide_Project_name=1\r\nHide_Generate_time=1\r\n");
    const std::string text = main_text(program);
    std::string head = "[H\r\n";
    // Each of the 31 header templates that the scheme lacks is written as the line "empty".
    for (int i = 0; i < 31; ++i) head += "empty\r\n";
    head += "\r\n[001\r\n";
    EXPECT_TRUE(text.starts_with(head)) << text.substr(0, 300);
}

TEST_F(MprTest, TemplateThatCannotTakeItsValueFailsTheBuild) {
    use_scheme_with("Head_BSX=_BSX=%s %s\r\n");
    // The text is filled beforehand so that the test shows a failed build clearing it. The
    // template has two %s but receives one value.
    std::string text = "left over";
    EXPECT_FALSE(writer->ExportToText(program, text));
    EXPECT_EQ(text, "");
}

}  // namespace
