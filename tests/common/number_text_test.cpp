#include "common/dialogs/number_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct TypedCase {
    const wchar_t* locale;
    const wchar_t* text;
    bool ok;
    int64_t value;
};

// Each case names its locale, so the table holds whatever the prefix's user locale is.
TEST(NumberText, FieldsReadTheWholeTextAsTheLocaleWritesNumbers) {
    const TypedCase cases[] = {
        {L"en-US", L"1,234", true, 1234},
        {L"en-US", L" 7 ", true, 7},
        {L"en-US", L"\t+7\t", true, 7},
        {L"en-US", L"1 234", false, 0},  // a blank is no separator here
        {L"en-US", L"12abc", false, 0},
        {L"en-US", L"1,23", false, 0},   // groups of three
        {L"en-US", L"1,,234", false, 0},
        {L"en-US", L",123", false, 0},
        {L"en-US", L"123,", false, 0},
        {L"en-US", L"- 5", false, 0},
        {L"en-US", L"+", false, 0},
        {L"en-US", L"", false, 0},
        {L"en-US", L"\x0661\x0662\x0663", true, 123},  // Arabic-Indic digits
        {L"en-US", L"\x06F4\x06F5", true, 45},         // extended Arabic-Indic digits
        {L"en-US", L"\xFF11\xFF0C\xFF12\xFF13\xFF14", true, 1234},  // full width, comma included
        {L"en-US", L"-9223372036854775808", true, INT64_MIN},
        {L"en-US", L"9223372036854775808", false, INT64_MAX},
        {L"de-DE", L"1.234", true, 1234},
        {L"de-DE", L"1,234", false, 0},
        {L"de-DE", L"1.234.567", true, 1234567},
        {L"de-DE", L"1.5", false, 0},
        // A no-break space separates (fr-CH, fr-FR); users type a plain space or an apostrophe.
        {L"fr-CH", L"1 234", true, 1234},
        {L"fr-CH", L"1 234 567", true, 1234567},
        {L"fr-CH", L"1\x00A0" L"234", true, 1234},
        {L"fr-CH", L"1'234", true, 1234},
        {L"fr-CH", L"1.234", false, 0},
        {L"de-CH", L"1\x2019" L"234", true, 1234},  // a typographic apostrophe
        {L"de-CH", L"1'234'567", true, 1234567},
        {L"de-CH", L"1 234", true, 1234},
        {L"hi-IN", L"12,34,567", true, 1234567},  // three, then twos
        {L"hi-IN", L"1,234,567", false, 0},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.locale)) << " "
                                        << testing::PrintToString(std::wstring(c.text)));
        int64_t v = -1;
        EXPECT_EQ(c.ok, ReadTypedInteger(c.text, c.locale, &v));
        EXPECT_EQ(c.value, v);
    }
}

// The count a dialog writes with grouping reads back whole in the same locale.
TEST(NumberText, GroupedCountsReadBack) {
    for (const wchar_t* locale : {L"en-US", L"de-DE", L"fr-CH", L"de-CH", L"hi-IN", L"ar-SA"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(locale)));
        CNumberFieldLocale pinned(locale);
        wchar_t text[64];
        FormatCountGrouped(1234567, text, 64);
        int64_t v = 0;
        EXPECT_TRUE(ReadTypedInteger(text, locale, &v)) << testing::PrintToString(std::wstring(text));
        EXPECT_EQ(1234567, v);
    }
}

}  // namespace
