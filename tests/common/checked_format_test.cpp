/*
 * Checks that FormatChecked fills a format from a typed list of values, and copies conversions it
 * does not know, or has no value left for, as plain text.
 */
#include "common/boxes/checked_format.h"

#include <gtest/gtest.h>

TEST(CheckedFormat, OnlyKnownConversionsTakeArguments) {
    struct Case {
        const wchar_t* format;
        const wchar_t* expected;
    };
    // Each case gets the same three values. An unknown conversion uses none up, so the %s after
    // "%n%p%x" still gets the first.
    const Case cases[] = {
        {L"%s %s (%s)", L"1.2.2030 10:00 (older)"},
        {L"%ls, %ls and %s", L"1.2.2030, 10:00 and older"},
        {L"100 %% of %s", L"100 % of 1.2.2030"},
        {L"%n%p%x %s", L"%n%p%x 1.2.2030"},       // never read
        {L"%s %s %s %s %s", L"1.2.2030 10:00 older %s %s"},  // more conversions than values
        {L"%5s|%-s|%", L"%5s|%-s|%"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.expected), FormatChecked(c.format, {L"1.2.2030", L"10:00", L"older"})) << c.format;
}

TEST(CheckedFormat, NumbersInEveryWidthAndSign) {
    EXPECT_EQ(L"(4294967295 empty lines)", FormatChecked(L"(%u empty lines)", {0xFFFFFFFFu}));
    EXPECT_EQ(L"-5 and 7 and 0", FormatChecked(L"%d and %lu and %I64u", {-5, 7ul, uint64_t{0}}));
    EXPECT_EQ(L"-9223372036854775808", FormatChecked(L"%lld", {INT64_MIN}));
    // The value's own type decides how it is written, not the letter in the format.
    EXPECT_EQ(L"3 words", FormatChecked(L"%s words", {3}));    // a number for a text conversion
    EXPECT_EQ(L"many files", FormatChecked(L"%u files", {L"many"}));
}
