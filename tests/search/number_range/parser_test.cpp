#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "search/number_range/parser.h"

#include <gtest/gtest.h>
#include <cfloat>
#include <clocale>
#include <string>

namespace {

NumberRangeLocale Locale(wchar_t dec = L'.', wchar_t group = 0, const wchar_t* name = L"en-US") {
    NumberRangeLocale l;
    l.decimalSeparator = dec;
    l.groupSeparator = group;
    wcsncpy(l.localeName, name, LOCALE_NAME_MAX_LENGTH);
    return l;
}

struct Parsed {
    uint8_t result;
    NumberRangeContext c;
    NumberRangeTexts t;
};

Parsed Parse(const std::wstring& e, const NumberRangeLocale& l = Locale()) {
    Parsed p;
    p.result = ParseNumberRange(p.c, e, l, p.t.Outputs());
    return p;
}

struct Case {
    const wchar_t* expression;
    uint8_t result;
    const wchar_t* lower;  // texts as written; null: not checked
    const wchar_t* upper;
    int kind;              // NumberRangeKind, -1: not checked
};

// Checks what holds for all rows: valid must agree with the result, and the kind is compared only
// for accepted expressions. The trace names the expression, without which a failure in the loop
// would not tell its row.
void RunTable(const Case* cases, size_t n, const NumberRangeLocale& l) {
    for (size_t i = 0; i < n; ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(testing::Message() << "expression " << testing::PrintToString(std::wstring(k.expression)));
        Parsed p = Parse(k.expression, l);
        EXPECT_EQ(k.result, p.result);
        EXPECT_EQ(k.result != 0, p.c.valid != 0);
        if (k.lower) {
            EXPECT_STREQ(k.lower, p.t.lower);
        }
        if (k.upper) {
            EXPECT_STREQ(k.upper, p.t.upper);
        }
        if (k.kind >= 0 && k.result) {
            EXPECT_EQ(k.kind, RangeKindOf(p.c));
        }
    }
}

TEST(NumberRangeParser, NumbersWithThePointAsDecimalSeparator) {
    // The way a bound is written decides the kind: 15e2 is 1500 but decimal. An exponent is taken
    // only after whole digits, so 1.5e3 stops before the e. A minus sign counts toward the 18
    // characters: with 17 digits it passes, with 18 it fails. A "+" is dropped from the text.
    const Case cases[] = {
        {L"[,]", 1, L"", L"", kRangeWhole},
        {L"[5,1]", 0, nullptr, nullptr, -1},
        {L"(5,5)", 1, L"5", L"5", kRangeWhole},  // bracket kinds play no part in the numeric test
        {L"[1,5", 0, nullptr, nullptr, -1},
        {L"1,5]", 0, nullptr, nullptr, -1},
        {L"[15e2, 2000]", 1, L"15e2", L"2000", kRangeDecimal},
        {L"[1.5e3, 2000]", 0, nullptr, nullptr, -1},  // the e3 stands where the comma must
        {L"[1.2.3, 5]", 1, L"1.2.3", L"5", kRangeDecimal},
        {L"[, 5]", 1, L"", L"5", kRangeWhole},         // no lower bound: still whole numbers
        {L"[0.5, 9.99)", 1, L"0.5", L"9.99", kRangeDecimal},
        {L"[-3, -1]", 1, L"-3", L"-1", kRangeWhole},
        {L"[+5, 10]", 1, L"5", L"10", kRangeWhole},
        {L"[1, +5]", 1, L"1", L"5", kRangeWhole},  // a "+" may stand before either bound
        {L"[ 1 , 2 ]", 1, L"1", L"2", kRangeWhole},
        {L"[abc, 5]", 0, nullptr, nullptr, -1},
        {L"[-, 5]", 0, nullptr, nullptr, -1},
        {L"[1e999, 2]", 0, nullptr, nullptr, -1},
        // 18 characters is the most a whole bound may convert over, sign included.
        {L"[123456789012345678, 123456789012345679]", 1, nullptr, nullptr, kRangeWhole},
        {L"[1234567890123456789, 1234567890123456790]", 0, nullptr, nullptr, -1},
        {L"[-12345678901234567, 0]", 1, nullptr, nullptr, kRangeWhole},
        {L"[-123456789012345678, 0]", 0, nullptr, nullptr, -1},
        {L"[0, 1234567890123456789]", 0, nullptr, nullptr, -1},
        {L"[0.5, 1234567890123456789]", 1, nullptr, nullptr, kRangeDecimal},  // fractions are not limited
        {L"[1.5, 12345678901234567890123]", 1, nullptr, nullptr, kRangeDecimal},
        // Without a lower bound no whole number is promised: a long upper bound makes it decimal.
        {L"[, 99999999999999999999]", 1, L"", L"99999999999999999999", kRangeDecimal},
        {L"[, 999999999999999999]", 1, L"", L"999999999999999999", kRangeWhole},
    };
    RunTable(cases, std::size(cases), Locale());
    Parsed p = Parse(L"[15e2, 2000]");
    EXPECT_EQ(1500.0, p.c.lowerValue);
    p = Parse(L"[1.2.3, 5]");
    EXPECT_DOUBLE_EQ(1.2, p.c.lowerValue);
    p = Parse(L"[,]");
    // A bound left out is stored as the largest double of either sign, so an empty side sets no
    // limit.
    EXPECT_EQ(-DBL_MAX, p.c.lowerValue);
    EXPECT_EQ(DBL_MAX, p.c.upperValue);
    p = Parse(L"(0.5, 9.99)");
    // For numbers the round brackets are reported as flags; for addresses and dates the bound
    // itself changes, as the tests further down show.
    EXPECT_EQ(0, p.c.lowerIncluded);
    EXPECT_EQ(0, p.c.upperIncluded);
}

TEST(NumberRangeParser, TheCRuntimeLocaleTakesNoPart) {
    // setlocale returns a pointer to storage that the next call may overwrite, so the name is
    // copied before the locale changes.
    const std::string saved = setlocale(LC_ALL, nullptr);
    ASSERT_NE(nullptr, setlocale(LC_ALL, "German_Germany.1252"));
    // Proves that the German locale is in force; otherwise the parse below would succeed without
    // testing anything.
    EXPECT_EQ(',', *localeconv()->decimal_point);
    Parsed p = Parse(L"[1.5, 2.25]");
    // Restored before the checks on p, so the German locale does not reach later tests.
    setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(1, p.result);
    EXPECT_DOUBLE_EQ(1.5, p.c.lowerValue);
    EXPECT_DOUBLE_EQ(2.25, p.c.upperValue);
}

TEST(NumberRangeParser, CommaAsDecimalOrGroupSeparator) {
    // A grouping comma belongs to the number only when a group of three digits follows, so [1,5]
    // is two bounds. 1,000,000 is one number and is refused for lying above 2. In the last row 12
    // ends at its comma, 34,567 becomes the upper bound and the 2 is left as the step.
    const Case grouped[] = {
        {L"[1,000, 2,000]", 1, L"1,000", L"2,000", kRangeWhole},
        {L"[1,5]", 1, L"1", L"5", kRangeWhole},
        {L"[,5]", 1, L"", L"5", kRangeWhole},
        {L"[1,000,000, 2]", 0, nullptr, nullptr, -1},
        {L"[12,34,567, 2]", 1, L"12", L"34,567", kRangeWhole},  // a misplaced separator ends the token
    };
    RunTable(grouped, std::size(grouped), Locale(L'.', L','));
    Parsed p = Parse(L"[1,000, 2,000]", Locale(L'.', L','));
    EXPECT_EQ(1000.0, p.c.lowerValue);
    EXPECT_EQ(2000.0, p.c.upperValue);

    // The comma now does both jobs. One directly before a digit is taken into the number, so a
    // blank must follow the comma that is to separate the bounds.
    const Case decimalComma[] = {
        {L"[,5]", 0, nullptr, nullptr, -1},  // 0,5 and then no comma between the bounds
        {L"[, 5]", 1, L"", L"5", kRangeWhole},
        {L"[0,5 , 1,5]", 1, L"0,5", L"1,5", kRangeDecimal},
        {L"[, 99999999999999999999]", 0, nullptr, nullptr, -1},  // a lone comma stands for a whole bound
    };
    RunTable(decimalComma, std::size(decimalComma), Locale(L','));
    p = Parse(L"[0,5 , 1,5]", Locale(L','));
    EXPECT_DOUBLE_EQ(0.5, p.c.lowerValue);
    EXPECT_DOUBLE_EQ(1.5, p.c.upperValue);
}

TEST(NumberRangeParser, StepsAndQuotedFormats) {
    // A step must be a whole number above 0 and needs a lower bound; 0.5 and -0.5 are refused as
    // that bound, 0.0 and 1e2 are not. A single quoted character is the decimal separator, but a
    // digit, an e or the non-ASCII \x00e9 is refused as one. Empty quotes change nothing.
    const Case cases[] = {
        {L"[0, 100, 5]", 1, L"0", L"100", kRangeWhole},
        {L"[0.5, 10, 2]", 0, nullptr, nullptr, -1},
        {L"[, 10, 2]", 0, nullptr, nullptr, -1},
        {L"[0, 10, 0]", 0, nullptr, nullptr, -1},
        {L"[0, 10, -2]", 0, nullptr, nullptr, -1},
        {L"[0, 10, 2.5]", 0, nullptr, nullptr, -1},
        {L"[0.0, 10, 2]", 1, L"0.0", L"10", kRangeDecimal},  // the step looks at the value 0
        {L"[1e2, 1000, 5]", 1, L"1e2", L"1000", kRangeDecimal},
        {L"[-0.5, 10, 2]", 0, nullptr, nullptr, -1},
        {L"[0, 10, 1234567890123456789]", 0, nullptr, nullptr, -1},
        {L"[1,5] \"xy\"", 0, nullptr, nullptr, -1},  // the first quoted text after the bracket is the format
        {L"[1,5] \",\"", 0, nullptr, nullptr, -1},   // a decimal comma: 1,5 is one bound
        {L"[1;5, 2 \";\"]", 1, L"1;5", L"2", kRangeDecimal},
        {L"[1, 2 \"5\"]", 0, nullptr, nullptr, -1},
        {L"[1, 2 \"e\"]", 0, nullptr, nullptr, -1},
        {L"[1, 2 \"\x00e9\"]", 0, nullptr, nullptr, -1},
        {L"[1, 2 \"\"]", 1, nullptr, nullptr, kRangeWhole},
    };
    RunTable(cases, std::size(cases), Locale());
    Parsed p = Parse(L"[0, 100, 5]");
    EXPECT_EQ(5, p.c.step);
    EXPECT_STREQ(L"5", p.t.step);
    p = Parse(L"[1;5, 2 \";\"]");
    EXPECT_STREQ(L";", p.t.format);
    EXPECT_DOUBLE_EQ(1.5, p.c.lowerValue);
}

TEST(NumberRangeParser, PrefixAndSuffixText) {
    NumberRangeContext c;
    NumberRangeTexts t;
    wchar_t prefix[260], suffix[260];
    NumberRangeOutputs o = t.Outputs();
    o.prefixDisplay = prefix, o.prefixDisplayCapacity = 260;
    o.suffixDisplay = suffix, o.suffixDisplayCapacity = 260;
    ASSERT_EQ(1, ParseNumberRange(c, L"id\\[\\t[1,9] kg\\\\", Locale(), o));
    // The context gets the text with its escapes resolved, a real tab included. The display text
    // keeps \t and the doubled backslash as escapes but shows the bracket bare.
    EXPECT_EQ(L"id[\t", c.prefix);  // escaped brackets are ordinary characters
    EXPECT_EQ(L" kg\\", c.suffix);
    EXPECT_STREQ(L"id[\\t", prefix);
    EXPECT_STREQ(L" kg\\\\", suffix);
    // A format after the range is not part of the suffix.
    ASSERT_EQ(1, ParseNumberRange(c, L"[1;5, 9]  \";\" kg", Locale(), o));
    // Blanks between the bracket and the format are dropped, while in the next expression the
    // blanks around mm stay, since other text comes before the format.
    EXPECT_EQ(L" kg", c.suffix);
    ASSERT_EQ(1, ParseNumberRange(c, L"[1;5, 9] mm \";\"", Locale(), o));
    EXPECT_EQ(L" mm ", c.suffix);
    EXPECT_EQ(0, ParseNumberRange(c, L"a\\nb[1,9]", Locale(), o));
    EXPECT_EQ(0, ParseNumberRange(c, L"[1,9]a\\nb", Locale(), o));
    // Outputs are cut to their capacity, never overrun.
    wchar_t small[4] = {L'x', L'x', L'x', L'x'};
    // The capacity counts the terminator: 3 leaves room for "ab", and small[3] must keep its x.
    o.prefixDisplay = small, o.prefixDisplayCapacity = 3;
    ASSERT_EQ(1, ParseNumberRange(c, L"abcdef[1,9]", Locale(), o));
    EXPECT_STREQ(L"ab", small);
    EXPECT_EQ(L'x', small[3]);
}

TEST(NumberRangeParser, AddressesAndCidrBlocks) {
    const Case cases[] = {
        {L"10.0.0.0/8", 2, L"10.0.0.0", L"10.255.255.255", kRangeAddress},
        {L"10.0.0.5/32", 2, L"10.0.0.5", L"10.0.0.5", kRangeAddress},
        {L"::1/128", 2, L"::1", L"::1", kRangeAddress},
        {L"0.0.0.0/0  ", 2, L"0.0.0.0", L"255.255.255.255", kRangeAddress},
        {L"::0/0", 2, L"::", L"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", kRangeAddress},
        {L"2001:db8::/32", 2, L"2001:db8::", L"2001:db8:ffff:ffff:ffff:ffff:ffff:ffff", kRangeAddress},
        {L"10.0.0.0/33", 0, nullptr, nullptr, -1},
        {L"10.0.0.0 /8", 0, nullptr, nullptr, -1},
        {L"10.0.0.0/8 x", 0, nullptr, nullptr, -1},
        {L"10.0.0.0", 0, nullptr, nullptr, -1},
        {L"::/0", 0, nullptr, nullptr, -1},  // too short to be an address
        {L"::", 0, nullptr, nullptr, -1},
        {L"010.0.0.0/8", 0, nullptr, nullptr, -1},
        {L"2001:0db8::/32", 0, nullptr, nullptr, -1},
        {L"1:2:3:4:5:6:7:/64", 0, nullptr, nullptr, -1},  // the system's conversion rejects it
        {L"[10.0.0.0, 10.0.0.255]", 1, L"10.0.0.0", L"10.0.0.255", kRangeAddress},
        {L"[10.0.0.1, 10.0.0.1]", 1, nullptr, nullptr, kRangeAddress},
        {L"[10.0.0.1, ::1]", 0, nullptr, nullptr, -1},
        {L"[10.0.0.1, ]", 0, nullptr, nullptr, -1},
        {L"(255.255.255.255, 255.255.255.255]", 0, nullptr, nullptr, -1},
        // An excluded bound at either end of the IPv6 space leaves nothing.
        {L"(ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff, ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff]", 0, nullptr, nullptr, -1},
        {L"[::0, ::0)", 0, nullptr, nullptr, -1},
        {L"[0.0.0.0, 0.0.0.0)", 0, nullptr, nullptr, -1},
        {L"[10.0.0.9, 10.0.0.1]", 0, nullptr, nullptr, -1},
        {L"[10.0.0.1, 10.0.0.9, 2]", 0, nullptr, nullptr, -1},  // no step with addresses
        {L"[::0, ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff]", 1, nullptr, nullptr, kRangeAddress},
        {L"[1:2:3:4:5:6:7:, ::9]", 0, nullptr, nullptr, -1},
    };
    RunTable(cases, std::size(cases), Locale());
    const struct {
        const wchar_t* expression;
        const wchar_t* cidr;
    } blocks[] = {
        {L"10.0.0.0/8", L"10.0.0.0/8"},
        {L"[10.0.0.0, 10.0.0.255]", L"10.0.0.0/24"},
        {L"[10.0.0.1, 10.0.0.1]", L"10.0.0.1/32"},
        {L"(9.255.255.255, 10.0.1.0)", L"10.0.0.0/24"},
        {L"[10.0.0.1, 10.0.0.2]", L""},
        {L"[0.0.0.0, 255.255.255.255]", L"0.0.0.0/0"},
        {L"[::0, ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff]", L"::/0"},
        {L"[2001:db8::, 2001:db8::ff]", L"2001:db8::/120"},
    };
    for (const auto& b : blocks) {
        Parsed p = Parse(b.expression);
        EXPECT_STREQ(b.cidr, p.t.cidr) << testing::PrintToString(std::wstring(b.expression));
    }
    Parsed p = Parse(L"(9.255.255.255, 10.0.1.0)");
    // IPv4 bounds are numbers with the first part in the top byte, so 10 appears as 0x0A and a
    // plain integer comparison orders them.
    EXPECT_EQ(0x0A000000u, p.c.ipv4Lower);
    EXPECT_EQ(0x0A0000FFu, p.c.ipv4Upper);
    p = Parse(L"::1/128");
    EXPECT_EQ(1, p.c.ipv6);
    EXPECT_TRUE(p.c.ipv6Lower == 1 && p.c.ipv6Upper == 1);
}

TEST(NumberRangeParser, DatesWithAQuotedPattern) {
    // A quoted date pattern applies to both bounds, whether it stands inside or after the
    // brackets. Days must exist in the calendar, and an excluded lower date moves on one day, so
    // (2020-02-01, 2020-02-01] is empty. With patterns joined by | each bound may follow a
    // different one, but a list that reads one text two ways is refused. Some literals are split
    // because a hex escape swallows the hex digits behind it: \x5e74 joined to 01 would be one
    // longer escape.
    const Case cases[] = {
        {L"[2020-01-31, 2020-02-01 \"yyyy-MM-dd\"]", 1, L"2020-01-31", L"2020-02-01", kRangeDate},
        {L"(2020-01-31, 2020-02-01] \"yyyy-MM-dd\"", 1, nullptr, nullptr, kRangeDate},
        {L"(2020-12-31, 2021-01-01] \"yyyy-MM-dd\"", 1, nullptr, nullptr, kRangeDate},
        {L"(2020-02-01, 2020-02-01] \"yyyy-MM-dd\"", 0, nullptr, nullptr, -1},
        {L"[2020-02-30, 2020-03-01 \"yyyy-MM-dd\"]", 0, nullptr, nullptr, -1},
        {L"[2021-02-29, 2021-03-01 \"yyyy-MM-dd\"]", 0, nullptr, nullptr, -1},
        {L"[2020-02-29, 2020-03-01 \"yyyy-MM-dd\"]", 1, nullptr, nullptr, kRangeDate},
        {L"[2021-01-01, 2020-12-31 \"yyyy-MM-dd\"]", 0, nullptr, nullptr, -1},
        {L"[, 2020-12-31 \"yyyy-MM-dd\"]", 1, L"", nullptr, kRangeDate},
        {L"[+2020-01-01, 2020-12-31 \"yyyy-MM-dd\"]", 0, nullptr, nullptr, -1},
        {L"[2020-01-01, 2020-12-31, 2 \"yyyy-MM-dd\"]", 0, nullptr, nullptr, -1},
        // With a date format every given bound must be a date.
        {L"[1, 5 \"yyyy-MM-dd\"]", 0, nullptr, nullptr, -1},
        {L"[2020-01-01, 5 \"yyyy-MM-dd\"]", 0, nullptr, nullptr, -1},
        {L"[1,5] \"yyyy-MM-dd\"", 0, nullptr, nullptr, -1},
        {L"[20-5-1, 20-12-31 \"yy-M-d\"]", 1, nullptr, nullptr, kRangeDate},
        {L"[20-05-1, 20-12-31 \"yy-M-d\"]", 0, nullptr, nullptr, -1},  // M takes two digits only from 10
        {L"[2020-01-01 10:00, 2020-01-01 \"yyyy-MM-dd HH:mm\"]", 0, nullptr, nullptr, -1},
        {L"[1 march 2020, 2 April 2020 \"d MMMM yyyy\"]", 1, L"1 march 2020", L"2 April 2020", kRangeDate},
        {L"[1 Mar 2020, 2 apr 2020 \"d MMM yyyy\"]", 1, nullptr, nullptr, kRangeDate},
        {L"[1 Mars 2020, 2 apr 2020 \"d MMMM yyyy\"]", 0, nullptr, nullptr, -1},
        {L"[2020-01, 2020-05 \"yyyy-MM\"]", 1, nullptr, nullptr, kRangeDate},
        {L"[05/2020, 06/2020 \"MM/yyyy\"]", 1, nullptr, nullptr, kRangeDate},
        {L"[20200101, 20201231 \"yyyyMMdd\"]", 1, nullptr, nullptr, kRangeDate},
        {L"[2020/01/02, 02.01.2020 \"yyyy/MM/dd|dd.MM.yyyy\"]", 1, nullptr, nullptr, kRangeDate},
        {L"[1/2/2020, 1/3/2020 \"dd/MM/yyyy|MM/dd/yyyy\"]", 0, nullptr, nullptr, -1},
        // The literal after the last field belongs to the date: without it there is none.
        {L"[2020\x5e74" L"01\x6708" L"01\x65e5, 2020\x5e74" L"12\x6708" L"31\x65e5 \"yyyy\x5e74MM\x6708" L"dd\x65e5\"]", 1, nullptr, nullptr, kRangeDate},
        {L"[2020\x5e74" L"01\x6708" L"01, 2020\x5e74" L"12\x6708" L"31\x65e5 \"yyyy\x5e74MM\x6708" L"dd\x65e5\"]", 0, nullptr, nullptr, -1},
        {L"[2020\x5e74" L"05\x6708, 2020\x5e74" L"06\x6708 \"yyyy\x5e74MM\x6708\"]", 1, nullptr, nullptr, kRangeDate},
        {L"[2020\x5e74" L"05, 2020\x5e74" L"06\x6708 \"yyyy\x5e74MM\x6708\"]", 0, nullptr, nullptr, -1},
    };
    RunTable(cases, std::size(cases), Locale());
    Parsed p = Parse(L"(2020-01-31, 2020-02-01) \"yyyy-MM-dd\"");
    // The excluded lower bound steps from 31 January into the next month. The excluded upper bound
    // is marked by kBeforeThisSecond in its milliseconds, which CompareRangeTimes sorts below that
    // second.
    EXPECT_EQ(2, p.c.lowerTime.wMonth);
    EXPECT_EQ(1, p.c.lowerTime.wDay);
    EXPECT_EQ(kBeforeThisSecond, p.c.upperTime.wMilliseconds);
    EXPECT_STREQ(L"yyyy-MM-dd", p.t.format);
    p = Parse(L"[20-5-1, 20-12-31 \"yy-M-d\"]");
    EXPECT_EQ(2020, p.c.lowerTime.wYear);
    p = Parse(L"[1 march 2020, 2 April 2020 \"d MMMM yyyy\"]");
    EXPECT_EQ(3, p.c.lowerTime.wMonth);
    EXPECT_EQ(4, p.c.upperTime.wMonth);
}

TEST(NumberRangeParser, TimesAndDateTimes) {
    // With a time in the pattern the step is one second even if no seconds are shown: (10:00,
    // 10:00] on one day starts at 10:00:01 and is empty. With a date the step carries into the
    // next day; 23:59:59 alone has no next day and is refused. HH and ss want two digits.
    const Case cases[] = {
        {L"[10:00:00, 10:00:00 \"HH:mm:ss\"]", 1, L"10:00:00", L"10:00:00", kRangeDate},
        {L"[10:00:00, 10:00:00) \"HH:mm:ss\"", 0, nullptr, nullptr, -1},
        // An excluded lower bound with a time steps one second.
        {L"(10:00:00, 10:00:01] \"HH:mm:ss\"", 1, nullptr, nullptr, kRangeDate},
        {L"(23:59:59, 23:59:59] \"HH:mm:ss\"", 0, nullptr, nullptr, -1},
        {L"[24:00:00, 10:00:00 \"HH:mm:ss\"]", 0, nullptr, nullptr, -1},
        {L"[9:00:00, 10:00:00 \"HH:mm:ss\"]", 0, nullptr, nullptr, -1},
        {L"[09:00:0, 10:00:00 \"HH:mm:ss\"]", 0, nullptr, nullptr, -1},  // two second digits
        {L"[09:00, 10:30 \"HH:mm\"]", 1, nullptr, nullptr, kRangeDate},
        {L"(2020-01-01 23:59:59, 2020-01-02 00:00:00] \"yyyy-MM-dd HH:mm:ss\"", 1, nullptr, nullptr, kRangeDate},
        {L"(2020-01-01 10:00, 2020-01-01 10:00] \"yyyy-MM-dd HH:mm\"", 0, nullptr, nullptr, -1},
        {L"[2020-01-01 10:00, 2020-01-01 09:00 \"yyyy-MM-dd HH:mm\"]", 0, nullptr, nullptr, -1},
    };
    RunTable(cases, std::size(cases), Locale());
    Parsed p = Parse(L"(2020-12-31 23:59:59, 2021-01-01 00:00:00] \"yyyy-MM-dd HH:mm:ss\"");
    ASSERT_EQ(1, p.result);
    EXPECT_EQ(2021, p.c.lowerTime.wYear);
    EXPECT_EQ(0, p.c.lowerTime.wSecond);
    p = Parse(L"(2020-01-31, 2020-03-01] \"yyyy-MM-dd\"");
    EXPECT_EQ(2, p.c.lowerTime.wMonth);  // dates alone still step a day
    EXPECT_EQ(1, p.c.lowerTime.wDay);
}

// Month names that are not plain ASCII are compared without case too.
TEST(NumberRangeParser, MonthNamesOfTheLocaleInAnyCase) {
    // The month names come from the locale's name: mars, refused under en-US above, is March here.
    Parsed p = Parse(L"[1 F\x00c9VRIER 2020, 2 mars 2020 \"d MMMM yyyy\"]", Locale(L',', 0, L"fr-FR"));
    ASSERT_EQ(1, p.result);
    EXPECT_EQ(2, p.c.lowerTime.wMonth);
    EXPECT_EQ(3, p.c.upperTime.wMonth);
}

// Without a quoted pattern, bounds that are not numbers are read by the short date of the locale.
TEST(NumberRangeParser, DefaultDatePatternIsTheLocaleShortDate) {
    // en-US: M/d/yyyy.
    Parsed p = Parse(L"[1/31/2020, 2/1/2020]");
    EXPECT_EQ(1, p.result);
    EXPECT_EQ(kRangeDate, RangeKindOf(p.c));
    EXPECT_EQ(31, p.c.lowerTime.wDay);
    // Read by d.M.yyyy and dd.MM.yyyy alike.
    p = Parse(L"[30.11.2020, 31.12.2020]", Locale(L',', 0, L"de-DE"));
    EXPECT_EQ(1, p.result);
    EXPECT_EQ(kRangeDate, RangeKindOf(p.c));
    // A number lower bound keeps the upper bound from being read as a date.
    p = Parse(L"[1, 2/1/2020]");
    EXPECT_EQ(0, p.result);
}

TEST(NumberRangeParser, LimitsAndGarbage) {
    const std::wstring bound80(80, L'1');
    // Covers missing and doubled brackets and commas, an unclosed quote, a format before the
    // bounds, an escaped opening bracket, which starts no range, and a line break in the suffix.
    const wchar_t* bad[] = {L"", L"[", L"(", L"]", L"[,", L"[\"", L"[1,2\"", L"[\"yyyy\"1,2]", L"\\[1,2]",
                            L"[1,2,,3]", L"[1 2]", L"((1,2))", L"[1,2]]x\\n"};
    for (const wchar_t* e : bad) EXPECT_EQ(0, Parse(e).result) << testing::PrintToString(std::wstring(e));
    EXPECT_EQ(1, Parse(L"[1,2]]").result);  // the suffix is "]"
    Parsed p = Parse(L"[0." + bound80 + L", 1]");
    EXPECT_EQ(1, p.result);
    EXPECT_EQ(79u, wcslen(p.t.lower));  // cut to the field, read whole
    // Both bounds overflow a double, which refuses the range as with 1e999 above. The
    // 60,000-character suffix below shows that length alone is no reason to refuse.
    std::wstring huge = L"[" + std::wstring(100000, L'9') + L".5, 1e400]";
    EXPECT_EQ(0, Parse(huge).result);
    std::wstring longSuffix = L"[1,2]" + std::wstring(60000, L'x');
    EXPECT_EQ(1, Parse(longSuffix).result);
}

TEST(NumberRangeScanners, NumberTokensAndGroupedIntegers) {
    // Writes a scan as text: the token up to r.end, then |f for a fraction and |x for exponent
    // digits. An exponent sets the fraction flag too, and an e with no digits behind it is still
    // part of the token. In 1,000,00 the last group has two digits, so the token ends before its
    // comma.
    auto scan = [](const wchar_t* s, wchar_t dec, wchar_t group) {
        RangeNumberScan r = ScanRangeNumber(s, s + wcslen(s), dec, group);
        return std::wstring(s, static_cast<size_t>(r.end - s)) + (r.fraction ? L"|f" : L"") + (r.exponentDigits ? L"|x" : L"");
    };
    EXPECT_EQ(L"-12", scan(L"-12,", L'.', 0));
    EXPECT_EQ(L"1.2.3|f", scan(L"1.2.3e4", L'.', 0));
    EXPECT_EQ(L"15e+2|f|x", scan(L"15e+2]", L'.', 0));
    EXPECT_EQ(L"5e|f", scan(L"5e]", L'.', 0));
    EXPECT_EQ(L"1,000,000.5|f", scan(L"1,000,000.5", L'.', L','));
    EXPECT_EQ(L"1,000", scan(L"1,000,00", L'.', L','));
    EXPECT_EQ(L"12", scan(L"12,34", L'.', L','));
    bool ok = false;
    EXPECT_EQ(1234, ParseGroupedInteger(L"1,234", L',', &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(-5, ParseGroupedInteger(L"-5", 0, &ok));
    EXPECT_TRUE(ok);
    // ok is still true from the call before, so false here shows that a failure writes it.
    ParseGroupedInteger(L"-", 0, &ok);
    EXPECT_FALSE(ok);
    // The digits read come back despite the failure, while 19 digits give 0, so ok and not the
    // value tells whether the result can be used.
    EXPECT_EQ(12, ParseGroupedInteger(L"12x", 0, &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(0, ParseGroupedInteger(L"1234567890123456789", 0, &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(123456789012345678, ParseGroupedInteger(L"123456789012345678", 0, &ok));
    EXPECT_TRUE(ok);
}

TEST(NumberRangeScanners, AddressesTimesAndComparison) {
    // Gives the family and the matched text. 2 and 23 are the Windows values of AF_INET and
    // AF_INET6; 0 with no text means that the end returned is the start. A fifth part spoils the
    // whole IPv4 address, and without "::" IPv6 needs eight groups, which keeps the time 10:00:00
    // from passing as an address.
    auto ip = [](const wchar_t* s) {
        int family = 0;
        const wchar_t* e = IdentifyIpAddress(s, s + wcslen(s), &family);
        return std::to_wstring(family) + L":" + std::wstring(s, static_cast<size_t>(e - s));
    };
    EXPECT_EQ(L"2:255.255.255.255", ip(L"255.255.255.255,"));
    EXPECT_EQ(L"0:", ip(L"256.1.1.1"));
    EXPECT_EQ(L"0:", ip(L"1.2.3.4.5"));
    EXPECT_EQ(L"0:", ip(L"1.2.3"));
    EXPECT_EQ(L"2:249.25.0.199", ip(L"249.25.0.199"));
    EXPECT_EQ(L"23:fe80::1", ip(L"fe80::1]"));
    EXPECT_EQ(L"0:", ip(L"1:::2"));
    EXPECT_EQ(L"0:", ip(L"1::2::3"));
    EXPECT_EQ(L"0:", ip(L"1:2:3:4:5:6:7"));
    EXPECT_EQ(L"23:1:2:3:4:5:6:7:8", ip(L"1:2:3:4:5:6:7:8"));
    EXPECT_EQ(L"0:", ip(L"12345::1"));
    EXPECT_EQ(L"0:", ip(L"10:00:00"));

    // SYSTEMTIME puts the day of the week third, so 29 is the day. With 29 February, 1900 fails as
    // a century not divisible by 400, and 2000 passes.
    SYSTEMTIME a{2020, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_TRUE(IsValidRangeTime(a));
    a.wYear = 1900;
    EXPECT_FALSE(IsValidRangeTime(a));
    a.wYear = 2000;
    EXPECT_TRUE(IsValidRangeTime(a));
    SYSTEMTIME b = a;
    EXPECT_EQ(0, CompareRangeTimes(a, b));
    // The marker sorts below both 0 and 999 milliseconds of its own second but above the second
    // before: once b is at second 1, 0.999 is less than b.
    b.wMilliseconds = kBeforeThisSecond;
    EXPECT_EQ(1, CompareRangeTimes(a, b));
    EXPECT_EQ(-1, CompareRangeTimes(b, a));
    a.wMilliseconds = 999;
    EXPECT_EQ(1, CompareRangeTimes(a, b));
    b.wSecond = 1;
    EXPECT_EQ(-1, CompareRangeTimes(a, b));
}

TEST(NumberRangeLocale, SeparatorsComeFromTheSortLocale) {
    SetCommonString(L"SortLocaleName", L"de-DE");
    NumberRangeLocale l;
    LoadNumberRangeLocale(l);
    EXPECT_STREQ(L"de-DE", l.localeName);
    EXPECT_EQ(L',', l.decimalSeparator);
    EXPECT_EQ(0, l.groupSeparator);  // only with bit 0x40 of "SortOptions"
    SetSchemaValue(kRowSortOptions, GetSchemaValue(kRowSortOptions) | 0x40);
    // l holds the settings as they were at the last load, so it must be loaded again after a
    // change.
    LoadNumberRangeLocale(l);
    EXPECT_EQ(L'.', l.groupSeparator);
    NumberRangeContext c;
    EXPECT_EQ(1, CheckNumberRange(c, L"[1.000,5 , 2.000]", l));
    // Under de-DE the point groups three digits and the comma starts the fraction, so 1.000,5 is
    // 1000.5.
    EXPECT_DOUBLE_EQ(1000.5, c.lowerValue);
    SetCommonString(L"SortLocaleName", L"xx-NOWHERE");
    LoadNumberRangeLocale(l);
    // An unknown locale name falls back to the point, and grouping is off although bit 0x40 is
    // still set.
    EXPECT_EQ(L'.', l.decimalSeparator);
    EXPECT_EQ(0, l.groupSeparator);
    EXPECT_EQ(1, CheckNumberRange(c, L"[1.5, 2]", l));
}

}  // namespace
