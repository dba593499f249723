/*
 * Checks how LoadMprScheme fills a TExportMprScheme: from a scheme with no keys, and from one
 * whose keys override the defaults.
 */
#include <gtest/gtest.h>

#include "cnc/formats/mpr_scheme.h"
#include "mpr_fixture.h"

namespace {

using mpr_test::MprTest;

TEST_F(MprTest, SchemeWithoutKeysGivesEmptyTemplatesAndTheMeasuringDefaults) {
    use_scheme_text("[General]\r\n");
    TExportMprScheme scheme;
    // The flag is set to true first, to show that a load without the key resets it to false.
    scheme.esOff_corner_base = true;
    LoadMprScheme(scheme);
    EXPECT_EQ(scheme.esDecimalSeparator, ",");
    EXPECT_EQ(scheme.esFormatFloat, "0.##");
    EXPECT_FALSE(scheme.esHide_Generated_in || scheme.esHide_Project_name || scheme.esHide_Generate_time ||
                 scheme.esOff_corner_base);
    EXPECT_EQ(scheme.esHeadVERSION, "empty\r\n");
    EXPECT_EQ(scheme.es001l, "empty\r\n");
    EXPECT_EQ(scheme.es_100AY, "empty\r\n");
    EXPECT_EQ(scheme.esDrillF_, "empty\r\n");
    EXPECT_EQ(scheme.esMillKO, "empty\r\n");
    // The Messen templates keep built-in defaults where the other templates turn to "empty".
    EXPECT_EQ(scheme.esMessen, "<129 \\Messen\\\r\n");
    EXPECT_EQ(scheme.esMessenXA, "XA=\"l+20\"\r\n");
    EXPECT_EQ(scheme.esMessenMMK, "MMK=\"\"\r\n");
    EXPECT_EQ(scheme.esMessenKO, "KO=\"00\"\r\n");
}

TEST_F(MprTest, SchemeKeysReplaceTheirDefaults) {
    // Each loaded value gets a line break added. A key that is present but empty, such as
    // Head_BSX, is therefore kept as a bare line break instead of becoming "empty".
    use_scheme_text("[General]\r\nFormatFloat=0.000\r\noff_corner_base=1\r\nCutKO=KO=\"%s\"\r\nMessenYA=YA=\"250\"\r\n"
                    "Head_BSX=\r\n");
    TExportMprScheme scheme;
    LoadMprScheme(scheme);
    EXPECT_EQ(scheme.esFormatFloat, "0.000");
    EXPECT_TRUE(scheme.esOff_corner_base);
    EXPECT_EQ(scheme.esCutKO, "KO=\"%s\"\r\n");
    EXPECT_EQ(scheme.esMessenYA, "YA=\"250\"\r\n");
    EXPECT_EQ(scheme.esHead_BSX, "\r\n");
}

}  // namespace
