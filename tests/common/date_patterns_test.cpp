#include "common/formats/date_patterns.h"
#include "common/settings/settings_store.h"

#include <gtest/gtest.h>

namespace {

// Every test here reads the sort locale, so each pins it.
struct DatePatterns : testing::Test {
    // Runs again before each test, so the unknown locale stored by the last one does not reach
    // another.
    void SetUp() override { SetCommonString(L"SortLocaleName", L"en-US"); }
};

TEST_F(DatePatterns, FieldsSeparatorsAndTimeParts) {
    DatePattern p;
    ASSERT_TRUE(p.Parse(L"yyyy/MM/dd HH:mm"));
    EXPECT_EQ(kDateOrderYMD, p.order);
    EXPECT_EQ(L"/", p.separator1);
    EXPECT_EQ(L"/", p.separator2);
    EXPECT_EQ(L" ", p.dateTimeSeparator);
    EXPECT_EQ(kTimeAfterDateHm, p.timePart);
    EXPECT_EQ(kMonthTwoDigits, p.monthForm);
    EXPECT_EQ(1, p.fourDigitYear);
    EXPECT_EQ(1, p.twoDigitDay);

    // The order and time part are compared only when the pattern parses, so the zeros in the
    // failing rows mean nothing. A two-letter month has a fixed width and may touch the next
    // field, as in MMd/yyyy. A pattern with a time alone still reports the year-month-day order.
    const struct {
        const wchar_t* pattern;
        bool ok;
        uint32_t order;
        uint32_t timePart;
    } cases[] = {
        {L"yyyy.MM", true, kDateOrderYM, kTimeNone},
        {L"MM/yyyy", true, kDateOrderMY, kTimeNone},
        {L"d-M-yy", true, kDateOrderDMY, kTimeNone},
        {L"M/d/yyyy", true, kDateOrderMDY, kTimeNone},
        {L"MMd/yyyy", true, kDateOrderMDY, kTimeNone},
        {L"MMdd/yyyy", true, kDateOrderMDY, kTimeNone},
        {L"yyyyMMdd", true, kDateOrderYMD, kTimeNone},
        {L"dd.MM.yyyy HH:mm:ss", true, kDateOrderDMY, kTimeAfterDateHms},
        {L"yyyy-MM-ddTHH:mm", true, kDateOrderYMD, kTimeAfterDateHm},
        {L"yyyy-MM-dd s HH:mm", false, 0, 0},  // a field letter before the time
        {L"HH:mm", true, kDateOrderYMD, kTimeOnlyHm},
        {L"HH:mm:ss", true, kDateOrderYMD, kTimeOnlyHms},
        {L"y/M/d", false, 0, 0},
        {L"yyy/M/d", false, 0, 0},
        {L"Md/yyyy", false, 0, 0},   // a one-letter month needs a separator
        {L"MMMMM/yyyy", false, 0, 0},
        {L"ddd/MM/yyyy", false, 0, 0},
        {L"yyyy/yy/dd", false, 0, 0},
        {L"yyyy", false, 0, 0},
        {L"dd/MM/yyyy HH", false, 0, 0},
        {L"yyyy/MM HH:mm", false, 0, 0},  // two-field patterns have no time
        {L"-yyyy-MM-dd", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pattern)));
        // A new object per case, so the fallback values checked below cannot be left over from an
        // earlier pattern.
        DatePattern q;
        EXPECT_EQ(c.ok, q.Parse(c.pattern));
        if (c.ok) {
            EXPECT_EQ(c.order, q.order);
            EXPECT_EQ(c.timePart, q.timePart);
        } else {
            // A failed pattern falls back to a plain y-M-d.
            EXPECT_EQ(kDateOrderYMD, q.order);
            EXPECT_EQ(L"-", q.separator1);
            EXPECT_EQ(L"-", q.separator2);
            EXPECT_EQ(kMonthDigits, q.monthForm);
            EXPECT_TRUE(q.dateTimeSeparator.empty());
        }
    }
    DatePattern two;
    // The hex escapes end by themselves, since M is not a hex digit. With two fields the first
    // sign is separator1 and the trailing one separator2.
    ASSERT_TRUE(two.Parse(L"yyyy\x5e74MM\x6708"));
    EXPECT_EQ(L"\x6708", two.separator2);  // the text after the second field
}

TEST_F(DatePatterns, MonthNamesComeFromTheSortLocale) {
    DatePattern p;
    ASSERT_TRUE(p.Parse(L"d MMMM yyyy"));
    EXPECT_EQ(kDateOrderDMY, p.order);
    EXPECT_EQ(kMonthLongName, p.monthForm);
    // The names are kept in lower case, although the locale writes January.
    EXPECT_EQ(L"january", p.monthNames[0]);
    EXPECT_EQ(L"december", p.monthNames[11]);
    // Nine letters for september, three for may.
    EXPECT_EQ(9u, p.longestMonthName);
    EXPECT_EQ(3u, p.shortestMonthName);
    EXPECT_EQ(1, p.asciiMonthNames);
    ASSERT_TRUE(p.Parse(L"dd-MMM-yyyy"));
    EXPECT_EQ(L"jan", p.monthNames[0]);
    // The second argument takes the place of the stored sort locale for this call. One name with
    // an accent is enough to clear the ASCII flag.
    ASSERT_TRUE(p.Parse(L"d MMMM yyyy", L"fr-FR"));
    EXPECT_EQ(L"f\x00e9vrier", p.monthNames[1]);
    EXPECT_EQ(0, p.asciiMonthNames);
    // A locale that names no months cannot read names.
    EXPECT_FALSE(p.Parse(L"d MMMM yyyy", L"xx-NOWHERE"));
}

TEST_F(DatePatterns, ListsMustBeToldApart) {
    DatePatternList list;
    // A pattern with a time alone cannot share a list with a date, so the second piece is refused.
    EXPECT_FALSE(SetDatePatterns(list, L"HH:mm|yyyy/MM/dd"));
    EXPECT_EQ(1u, list.patterns.size());  // what was accepted so far stays
    // With the same separators, 03/04/2024 would fit both patterns with different meanings. In the
    // next list the dot and the slash decide.
    EXPECT_FALSE(SetDatePatterns(list, L"dd/MM/yyyy|MM/dd/yyyy"));
    EXPECT_TRUE(SetDatePatterns(list, L"dd.MM.yyyy|MM/dd/yyyy"));
    EXPECT_EQ(2u, list.patterns.size());
    // The list takes the order of its first pattern, not of the second, which is month first.
    EXPECT_EQ(kDateOrderDMY, list.order);
    EXPECT_TRUE(SetDatePatterns(list, L"d-M-yyyy|d-MMM-yyyy"));  // names tell them apart
    EXPECT_EQ(1, list.hasMonthNames);
    // Empty pieces are skipped and a repeated pattern is stored once, so four pieces leave one
    // pattern. The two patterns of the earlier call are gone as well.
    EXPECT_TRUE(SetDatePatterns(list, L"yyyy/MM/dd||yyyy/MM/dd|"));
    EXPECT_EQ(1u, list.patterns.size());
    EXPECT_EQ(1, list.hasDatePart);
    EXPECT_TRUE(SetDatePatterns(list, L"HH:mm:ss|HH:mm"));
    EXPECT_EQ(0, list.hasDatePart);
    EXPECT_FALSE(SetDatePatterns(list, L"yyyy-MM-dd|nonsense"));
}

// Right-to-left locales put direction marks between the fields; they are no separator.
TEST_F(DatePatterns, DirectionMarksAreNoPartOfASeparator) {
    DatePattern p;
    ASSERT_TRUE(p.Parse(L"\x200F" L"d\x200F/M\x200E/yyyy\x061C HH:mm"));
    EXPECT_EQ(kDateOrderDMY, p.order);
    EXPECT_EQ(L"/", p.separator1);
    EXPECT_EQ(L"/", p.separator2);
    EXPECT_EQ(L" ", p.dateTimeSeparator);
    DatePatternList list;
    // The same separators once the marks are gone: two orders that cannot be told apart.
    EXPECT_FALSE(SetDatePatterns(list, L"dd\x200F/MM\x200F/yyyy|MM/dd/yyyy"));
    // Arabic (Saudi Arabia): its short date carries the marks on Windows and under Wine.
    SetCommonString(L"SortLocaleName", L"ar-SA");
    ASSERT_TRUE(SetDatePatterns(list, L""));
    for (const std::wstring* sep : {&list.patterns[0].separator1, &list.patterns[0].separator2})
        for (wchar_t c : *sep) EXPECT_FALSE(c == 0x200E || c == 0x200F || c == 0x061C);
}

TEST_F(DatePatterns, AnEmptyListIsTheLocaleShortDate) {
    DatePatternList list;
    ASSERT_TRUE(SetDatePatterns(list, L""));
    ASSERT_EQ(1u, list.patterns.size());
    EXPECT_EQ(kDateOrderMDY, list.order);  // en-US: M/d/yyyy
    EXPECT_EQ(L"/", list.patterns[0].separator1);
    wchar_t shortDate[260];
    GetUserShortDateFormat(shortDate);
    EXPECT_STREQ(L"M/d/yyyy", shortDate);

    // A locale without a short date: the list still holds one pattern, the fallback.
    SetCommonString(L"SortLocaleName", L"xx-NOWHERE");
    GetUserShortDateFormat(shortDate);
    EXPECT_STREQ(L"", shortDate);
    // Falling back still counts as success here, while a pattern that was given and cannot be
    // parsed makes the call fail.
    EXPECT_TRUE(SetDatePatterns(list, L""));
    ASSERT_EQ(1u, list.patterns.size());
    EXPECT_EQ(kDateOrderYMD, list.patterns[0].order);
    EXPECT_EQ(L"-", list.patterns[0].separator1);
    EXPECT_EQ(1, list.hasDatePart);
}

}  // namespace
