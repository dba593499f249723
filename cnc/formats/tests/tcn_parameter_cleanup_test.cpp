#include "cnc/formats/tcn_parameter_cleanup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CleanupCase {
    const char* text;
    const char* cleaned;
};

class DropEmptyParameters : public ::testing::TestWithParam<CleanupCase> {};

TEST_P(DropEmptyParameters, TakesOutNamesWithoutValues) {
    EXPECT_EQ(drop_empty_parameters(GetParam().text), GetParam().cleaned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropEmptyParameters,
    ::testing::Values(
        CleanupCase{"W{ a=1 b=2 }W\r\n", "W{ a=1 b=2 }W\r\n"},
        // The name and its "=" go, the blanks left behind become one.
        CleanupCase{"W{ a= b=2 }W\r\n", "W{ b=2 }W\r\n"},
        CleanupCase{"W{ a=1 b= c= }W\r\n", "W{ a=1 }W\r\n"},
        // A name at the start of a line stops at the line break: the record before stays whole.
        CleanupCase{"W{ a=1 }W\r\nb= c=2\r\n", "W{ a=1 }W\r\n c=2\r\n"},
        CleanupCase{"x=1\nb= c=2", "x=1\n c=2"},
        // No blank and no line break before: the name starts the text.
        CleanupCase{"#1= #2=5", " #2=5"},
        // Only "=" followed by a blank is an empty value; a "=" at the very end stays.
        CleanupCase{"a=b c=", "a=b c="},
        CleanupCase{"a=\tb", "a=\tb"},
        CleanupCase{"x = y", "x y"},
        // Runs of blanks become single blanks everywhere.
        CleanupCase{"a   b\r\n  c", "a b\r\n c"},
        CleanupCase{"", ""}));

}  // namespace
