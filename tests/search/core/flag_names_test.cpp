/*
 * Spot-checks the table of find flag names: it must report being built after the framework, and
 * selected rows must have the expected name, value or description at their index.
 */
#include "search/core/flag_names.h"

#include <gtest/gtest.h>

namespace {

TEST(FindFlagNames, BuiltAtLoadAfterTheFramework) {
    const CFindFlagNames& table = FindFlagNames();
    EXPECT_TRUE(table.BuiltAfterFramework());
    const FindFlagName* rows = table.Rows();
    EXPECT_EQ(rows[0].name, "qvFindAround");
    EXPECT_EQ(rows[0].value, 0x80000);
    EXPECT_EQ(rows[4].name, "qvFindReplaceCase");
    EXPECT_EQ(rows[4].value, 64);
    EXPECT_EQ(rows[5].value, 0x8000);
    EXPECT_EQ(rows[8].name, "qvFindReplaceSelOnly");
    EXPECT_EQ(rows[8].description, "Searches only in the selection.");
    EXPECT_EQ(rows[8].value, 0);
}

}  // namespace
