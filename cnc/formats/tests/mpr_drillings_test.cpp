/*
 * Checks the MPR writer's drillings on the drillings fixture: golden files for the layout where
 * reverse-face drillings stay in the main program and for the layout where they form their own
 * program. A further test sets off_corner_base and checks single macros rather than whole files.
 * Each panel is read through a part of 600 x 400 x 18, so coordinates are measured on that plate.
 * macro_of cuts one macro out of a written text by its name line, so that an expectation covers
 * only that macro.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mpr_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using formats_test::expect_golden;
using mpr_test::MprTest;

// Without the separate setting the reverse-face drillings are written into the main text, so the
// reverse text comes back empty.
TEST_F(MprTest, DrillingsOnEveryFaceWithTheReverseFaceAtTheEnd) {
    const auto program = panel("mpr_drillings.xml");
    expect_golden(main_text(program), "mpr_drillings.mpr");
    EXPECT_EQ(reverse_text(program), "");
}

TEST_F(MprTest, ReverseFaceDrillingsFormTheirOwnProgram) {
    set_reverse_separate(true);
    const auto program = panel("mpr_drillings.xml");
    expect_golden(main_text(program), "mpr_drillings_separate.mpr");
    expect_golden(reverse_text(program), "mpr_drillings_separate_R.mpr");
}

// The lines of the macro whose name line is MNM="name": macros stand between empty lines.
std::string macro_of(const std::string& text, const std::string& name) {
    // The closing quote and the line break after the name make the match exact, and "Right 1"
    // cannot match a longer name. A missing name gives an empty string, on which any HasSubstr
    // expectation fails.
    const std::size_t at = text.find("MNM=\"" + name + "\"\r\n");
    if (at == std::string::npos) return {};
    // The macro begins just after the blank line that precedes its name line; the +4 skips that
    // blank line's two line breaks.
    const std::size_t begin = text.rfind("\r\n\r\n", at) + 4;
    // The length runs to the first blank line after the name and keeps the macro's own last line
    // break (+2). For example, a macro ending "ZA=\"9\"\r\n\r\n" is cut after "ZA=\"9\"\r\n".
    return text.substr(begin, text.find("\r\n\r\n", at) + 2 - begin);
}

// One expectation: the lines must stand together in the macro called name. A name may appear in
// several cases so that more than one spot of a macro is checked.
struct TPlateOriginCase {
    const char* name;
    const char* lines;  // consecutive lines of its macro
};

// The off_corner_base line is put in front of the example scheme and overrides its own key.
// Coordinates are then measured from the plate origin: "Right 1" lies on the right edge at XA 600,
// the plate's length, and "Up 1" lies on the top edge at YA 400, its width.
TEST_F(MprTest, FromThePlateOriginEveryPointIsMirroredByItsCornerAndEveryCornerIsZero) {
    use_scheme_with("off_corner_base=1\r\n");
    set_reverse_separate(true);
    const auto program = panel("mpr_drillings.xml");
    const std::string text = main_text(program);
    const std::string reverse = reverse_text(program);
    const TPlateOriginCase cases[] = {
        {"Corner RT", "<102 \\BohrVert\\\r\nXA=\"580\"\r\nYA=\"370\"\r\n"},
        {"Right 1", "XA=\"600\"\r\nYA=\"120\"\r\nZA=\"9\"\r\n"},
        {"Right 1", "BM=\"XM\"\r\n"},
        {"Up 1", "XA=\"450\"\r\nYA=\"400\"\r\nZA=\"9\"\r\n"},
        {"Up 1", "BM=\"YM\"\r\n"},
        {"Down 1", "BM=\"YP\"\r\n"},
    };
    for (const TPlateOriginCase& c : cases) EXPECT_THAT(macro_of(text, c.name), HasSubstr(c.lines)) << c.name;
    // Turned over for the reverse program, a drilling 100 from the origin lies 100 from the
    // other end.
    EXPECT_THAT(macro_of(reverse, "Hinge cup"), HasSubstr("XA=\"500\"\r\nYA=\"22.5\"\r\n"));
    // On the 600 plate the hinge cup at 100 and the "RB" one at 500 swap places: 600 - 100 = 500
    // and 600 - 500 = 100.
    EXPECT_THAT(macro_of(reverse, "Hinge cup RB"), HasSubstr("XA=\"100\"\r\nYA=\"22.5\"\r\n"));
    // Neither text may hold a KO value of 0, 1, 2 or 3.
    for (const std::string& program_text : {text, reverse}) {
        EXPECT_THAT(program_text, Not(HasSubstr("KO=\"0\"")));
        EXPECT_THAT(program_text, Not(HasSubstr("KO=\"1\"")));
        EXPECT_THAT(program_text, Not(HasSubstr("KO=\"2\"")));
        EXPECT_THAT(program_text, Not(HasSubstr("KO=\"3\"")));
    }

    // The same program is built again in the combined layout: the hinge cup, which the reverse
    // text held, now comes out in the main text as a 131 macro at XA 500.
    set_reverse_separate(false);
    EXPECT_THAT(macro_of(main_text(program), "Hinge cup"), HasSubstr("<131 \\UfluBohr\\\r\nXA=\"500\"\r\n"));
}

}  // namespace
