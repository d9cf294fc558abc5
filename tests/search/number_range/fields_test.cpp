/*
 * Checks how the values typed for a range, held in NumberRangeFields, become one search
 * expression, and when they are refused. Build hands the fields to BuildExpression with a fixed
 * en-US locale and an empty pattern list; the tests compare the expression text, or look at ok and
 * the mark that tells which input was at fault. Fields are reused from check to check, so an
 * expectation can depend on assignments well above it. The last test calls ValidateBound directly.
 */
#include "search/number_range/fields.h"

#include <gtest/gtest.h>

namespace {

NumberRangeLocale EnglishLocale() {
    NumberRangeLocale l;
    // wcsncpy fills the rest of the count with zeros, so this short name is terminated; a name as
    // long as the count would not be.
    wcsncpy(l.localeName, L"en-US", LOCALE_NAME_MAX_LENGTH);
    return l;
}

NumberRangeBuild Build(const NumberRangeFields& f) {
    NumberRangeLocale l = EnglishLocale();
    DatePatternList p;
    return BuildExpression(f, l, p);
}

TEST(NumberRangeFields, BuildsEveryKind) {
    NumberRangeFields whole;
    whole.lower = L"1";
    whole.upper = L"100";
    whole.stepChecked = true;
    whole.step = L" 5 ";
    whole.upperIncluded = false;
    EXPECT_EQ(L"[1 , 100 , 5)", Build(whole).expression);
    whole.lowerIncluded = false;
    EXPECT_EQ(L"(1 , 100 , 5)", Build(whole).expression);

    NumberRangeFields decimal;
    decimal.kind = kRangeDecimal;
    decimal.lower = L"5";  // becomes 5.0, so the parser sees a decimal range
    decimal.upper = L"9,75";
    decimal.localeDecimal = false;
    // The typed comma replaces the locale's point: it goes into the added ",0" and is quoted at
    // the end, so the parser reads the bounds the same way. The blanks around the middle comma
    // keep it apart from the decimal commas.
    decimal.decimalText = L",";
    NumberRangeBuild b = Build(decimal);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(L"[5,0 , 9,75 \",\" ]", b.expression);

    NumberRangeFields address;
    address.kind = kRangeAddress;
    address.lower = L"10.0.0.0";
    address.upper = L"10.0.0.255";
    address.prefix = L"ip=";
    EXPECT_EQ(L"ip=[10.0.0.0 , 10.0.0.255]", Build(address).expression);
    // With the box ticked the block replaces the bounds, which stay set and come back into use
    // below once there is a prefix.
    address.cidrChecked = true;
    address.cidr = L"192.168.0.0/16";
    address.prefix.clear();
    EXPECT_EQ(L"192.168.0.0/16", Build(address).expression);
    address.prefix = L"ip=";  // text around a block: the bounds in brackets
    EXPECT_EQ(L"ip=[10.0.0.0 , 10.0.0.255]", Build(address).expression);
    address.prefix.clear();
    address.cidr = L"[10.0.0.0, 10.0.0.255]";  // the CIDR box takes a block only
    EXPECT_FALSE(Build(address).ok);

    NumberRangeFields date;
    date.kind = kRangeDate;
    date.localeDate = false;
    date.dateFormat = L"yyyy-MM-dd";
    date.lower = L"2020-01-01";
    date.upper = L"2020-12-31";
    date.prefix = L"(\\t";  // brackets in the text around the value are escaped
    date.suffix = L"]";
    EXPECT_EQ(L"\\(\\t[2020-01-01 , 2020-12-31 \"yyyy-MM-dd\" ]\\]", Build(date).expression);
    date.localeDate = true;  // en-US: M/d/yyyy, given by no format
    date.lower = L"1/2/2020";
    date.upper = L"";
    EXPECT_EQ(L"\\(\\t[1/2/2020 , ]\\]", Build(date).expression);
}

TEST(NumberRangeFields, RefusesWhatTheParserWouldNot) {
    NumberRangeFields f;
    f.lower = L"1";
    f.upper = L"5";
    f.stepChecked = true;
    for (const wchar_t* step : {L"", L"0", L"-2", L"2.5", L"x"}) {
        f.step = step;
        EXPECT_FALSE(Build(f).ok) << testing::PrintToString(std::wstring(step));
    }
    // f.step still holds "x" from the loop; unticked it is ignored, or the last check on f could
    // not succeed.
    f.stepChecked = false;
    f.lower = L"1.5";  // no whole number
    EXPECT_FALSE(Build(f).ok);
    f.lower = L"1234567890123456789";
    EXPECT_FALSE(Build(f).ok);
    f.lower = L"9";  // above the upper bound
    EXPECT_FALSE(Build(f).ok);
    f.lower = L"";   // no lower bound: still whole numbers
    EXPECT_TRUE(Build(f).ok);

    NumberRangeFields d;
    d.kind = kRangeDecimal;
    d.localeDecimal = false;
    for (const wchar_t* sep : {L"", L"ab", L"5", L"e", L" "}) {
        d.decimalText = sep;
        NumberRangeBuild b = Build(d);
        EXPECT_FALSE(b.ok);
        // d has no bounds, which is enough to fail a decimal build, so decimalMark is what shows
        // that the separator was refused.
        EXPECT_TRUE(b.decimalMark);
    }

    // A typed decimal separator that the locale groups digits with: the grouping gives way.
    NumberRangeLocale grouped = EnglishLocale();
    grouped.groupSeparator = L',';
    DatePatternList none;
    d.decimalText = L",";
    d.lower = L"1,5";
    EXPECT_EQ(L"[1,5 ,  \",\" ]", BuildExpression(d, grouped, none).expression);
    // Every kind must come out as chosen: decimals without bounds would be whole numbers.
    NumberRangeFields decimalEmpty;
    decimalEmpty.kind = kRangeDecimal;
    EXPECT_FALSE(Build(decimalEmpty).ok);

    NumberRangeFields a;
    a.kind = kRangeAddress;
    a.lower = L"10.0.0.1";
    a.upper = L"::1";  // families differ
    EXPECT_FALSE(Build(a).ok);

    NumberRangeFields t;
    t.kind = kRangeDate;
    t.localeDate = false;
    // The two patterns read one text as different days: 01/02/2020 is 1 February by the first and
    // 2 January by the second.
    t.dateFormat = L"dd/MM/yyyy|MM/dd/yyyy";
    NumberRangeBuild b = Build(t);
    EXPECT_FALSE(b.ok);
    EXPECT_TRUE(b.dateMark);

    // An expression longer than the find field takes is refused, not cut.
    NumberRangeFields big;
    big.lower = L"1";
    // With "[1 , ]" between them the two texts make 259 + 6 + 259 = 524 characters, which is
    // refused; with the suffix at 250 it is 515, which fits.
    big.prefix = std::wstring(259, L'a');
    big.suffix = std::wstring(259, L'b');
    b = Build(big);
    EXPECT_FALSE(b.ok);
    EXPECT_TRUE(b.lengthMark);
    big.suffix = std::wstring(250, L'b');
    b = Build(big);
    EXPECT_TRUE(b.ok);
    EXPECT_LE(b.expression.size(), kMaxRangeExpression);
}

TEST(NumberRangeFields, ValidateBoundPerKind) {
    NumberRangeLocale l = EnglishLocale();
    DatePatternList patterns;
    ASSERT_TRUE(SetDatePatterns(patterns, L"yyyy-MM-dd", L"en-US"));
    // A null "after" means the text is not compared, as ValidateBound may rewrite it. The decimal
    // rows show that ".0" goes right behind the number, before trailing blanks, and that an
    // exponent already counts as decimal. For whole numbers 18 digits pass even with a "+" in
    // front, and 19 fail.
    const struct {
        const wchar_t* text;
        int kind;
        bool ok;
        const wchar_t* after;
    } cases[] = {
        {L"", kRangeWhole, true, L""},
        {L" -12 ", kRangeWhole, true, L" -12 "},
        {L"+123456789012345678", kRangeWhole, true, nullptr},
        {L"1234567890123456789", kRangeWhole, false, nullptr},
        {L"1 2", kRangeWhole, false, nullptr},
        {L"5", kRangeDecimal, true, L"5.0"},
        {L"-5  ", kRangeDecimal, true, L"-5.0  "},
        {L"5.25", kRangeDecimal, true, L"5.25"},
        {L"1e3", kRangeDecimal, true, L"1e3"},
        {L"x", kRangeDecimal, false, nullptr},
        {L"5x", kRangeDecimal, false, nullptr},
        {L"10.0.0.1 ", kRangeAddress, true, nullptr},
        {L"10.0.0", kRangeAddress, false, nullptr},
        {L"2020-02-29", kRangeDate, true, nullptr},
        {L"2021-02-29", kRangeDate, false, nullptr},
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        EXPECT_EQ(c.ok, ValidateBound(text, c.kind, l, patterns)) << testing::PrintToString(std::wstring(c.text));
        if (c.after) {
            EXPECT_EQ(c.after, text);
        }
    }
    std::wstring full(78, L'1');  // no room left for ".0" in the 79-character field
    EXPECT_TRUE(ValidateBound(full, kRangeDecimal, l, patterns));
    EXPECT_EQ(78u, full.size());
    int family = 0;
    std::wstring v6 = L"fe80::1";
    EXPECT_TRUE(ValidateBound(v6, kRangeAddress, l, patterns, &family));
    EXPECT_EQ(kIpV6, family);
}

}  // namespace
