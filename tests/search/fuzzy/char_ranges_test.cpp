/*
 * Checks how a character range entry moves between its forms: a list of script and category names
 * becomes flag arrays, an entry becomes the text shown for it, and a whole entry becomes one
 * tab-separated line that is read back. The name tables come first because the later tests use
 * their order, such as category 12 being Nd. The text tests pin exact buffer sizes and cuts, and
 * the line tests end with input that is malformed, very long or empty.
 */
#include "search/fuzzy/char_ranges.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

// Compares names exactly, case included, and gives -1 for a name the table lacks. The result
// doubles as the index into an entry's script flags.
int ScriptIndex(const char* name) {
    for (int i = 0; i < kScriptCount; ++i)
        if (strcmp(kScriptTable[i].shortName, name) == 0) return i;
    return -1;
}

TEST(CharRangeTables, ScriptsAreSortedAndCategoriesInFlagOrder) {
    EXPECT_STREQ("Adlm", kScriptTable[0].shortName);
    EXPECT_STREQ("Zzzz", kScriptTable[kScriptCount - 1].shortName);
    // Strictly less, so a repeated short name fails as well as one out of order.
    for (int i = 1; i < kScriptCount; ++i) EXPECT_LT(strcmp(kScriptTable[i - 1].shortName, kScriptTable[i].shortName), 0);
    for (const char* s : {"Hrkt", "Zinh", "Zyyy", "Latn", "Grek", "Kawi", "Nagm"}) EXPECT_GE(ScriptIndex(s), 0) << s;
    EXPECT_STREQ("Katakana_Or_Hiragana", kScriptTable[ScriptIndex("Hrkt")].longName);
    EXPECT_STREQ("Cc", kCategoryTable[0].shortName);
    // Positions matter here, since the flags of an entry are indexed by them: Nd must stay at 12.
    EXPECT_STREQ("Nd", kCategoryTable[12].shortName);
    EXPECT_STREQ(L"Space Separator", kCategoryTable[28].shown);
    for (const CategoryName& c : kCategoryTable) EXPECT_STRNE("Cs", c.shortName);
}

TEST(CharRangeNames, MatchExactlyAndIgnoreTheUnknown) {
    // Of the five pieces only two count: "Latn" is a script and "Nd" a category. "latn" differs in
    // case, "Foo" is in neither table and the piece between the two commas is empty.
    CharRangeEntry e = CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, "Latn,latn,Foo,,Nd", L"", L"", true, true);
    int scripts = 0, categories = 0;
    for (bool b : e.scripts) scripts += b;
    for (bool b : e.categories) categories += b;
    EXPECT_EQ(1, scripts);
    EXPECT_TRUE(e.scripts[ScriptIndex("Latn")]);
    EXPECT_EQ(1, categories);
    EXPECT_TRUE(e.categories[12]);
    EXPECT_EQ(1, e.anyScript);
    EXPECT_EQ(1, e.anyCategory);
    // Joining the flags again puts scripts before categories and leaves out the pieces that
    // matched nothing.
    EXPECT_EQ("Latn,Nd", JoinCharRangeNames(e.scripts, e.categories));
    ScriptCategoryFilter f;
    f.names = "Grek";
    ParseScriptFilter(f);
    EXPECT_TRUE(f.scripts[ScriptIndex("Grek")]);
    EXPECT_EQ(0, f.anyCategory);
    // Input longer than the limit is cut to exactly kMaxCharRangeNames characters, not refused.
    EXPECT_EQ(kMaxCharRangeNames, CharRangeNamesFromWide(std::wstring(5000, L'a')).size());
}

TEST(CharRangeText, RangeTextsAndTheirCuts) {
    const CharRangeEntry names = CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, "Latn,Grek", L"", L"", true, true);
    const CharRangeEntry span = CharRangeEntry::Make(0x41, 0x5A, "", L"", L"", true, true);
    const CharRangeEntry both = CharRangeEntry::Make(0x41, 0x1F600, "Latn", L"", L"", true, true);
    const CharRangeEntry text = CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, "", L"abc%s%n", L"", false, true);
    EXPECT_EQ(L"Latn,Grek", CharRangeEntryText(names));
    EXPECT_EQ(L"U+0041-U+005a", CharRangeEntryText(span));
    EXPECT_EQ(L"Latn,U+0041-U+1f600", CharRangeEntryText(both));
    EXPECT_EQ(L"abc%s%n", CharRangeEntryText(text));  // never a format
    // With no buffer the call returns a size, which is the text length plus 4. "Latn,Grek" has 9
    // characters, giving 13; "Latn,U+0041-U+1f600" has 4 + 1 + 14, giving 23.
    EXPECT_EQ(9u + 4, FormatCharRangeEntry(names, nullptr, 0));
    EXPECT_EQ(4u + 14 + 5, FormatCharRangeEntry(both, nullptr, 0));
    wchar_t buf[14];
    wmemset(buf, L'#', 14);
    // Twelve places hold "...", a comma, the seven characters "U+0041-" and the terminator. The
    // element at index 12 lies past the size passed in and must keep its mark.
    FormatCharRangeEntry(both, buf, 12);  // the names give way to the span
    EXPECT_STREQ(L"...,U+0041-", buf);
    EXPECT_EQ(L'#', buf[12]);
    const CharRangeEntry longNames = CharRangeEntry::Make(0x100, 0x17F, "Latn,Grek,Cyrl,Armn", L"", L"", true, true);
    wchar_t mid[24];
    // The span takes 13 of the 24 places, its comma 1 and the terminator 1. That leaves 9 for the
    // names: "Latn,G" and three dots.
    FormatCharRangeEntry(longNames, mid, 24);
    EXPECT_STREQ(L"Latn,G...,U+0100-U+017f", mid);
    wchar_t one[1] = {L'#'};
    // A buffer of one element has room for the terminator alone.
    FormatCharRangeEntry(longNames, one, 1);
    EXPECT_EQ(0, one[0]);
}

TEST(CharRangeLines, WrittenLinesReadBackIntoEqualEntries) {
    const CharRangeEntry entries[] = {
        CharRangeEntry::Make(0x41, 0x5A, "Latn", L"", L"", true, true),
        CharRangeEntry::Make(0x41, 0x5A, "", L"", L"xyz", true, false),
        CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, "Grek,Lu", L"", L"U+0391 and\tmore", true, true),
        CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, "", L"tab\there\r\nC:\\new", L"a\\tb", false, false),
        CharRangeEntry::Make(kNoCodePoint, kNoCodePoint, "", L"", L"", true, true),
    };
    // The last tab stays even when the exceptions are empty; the reader refuses a CR line without
    // it.
    EXPECT_EQ(L"on\tCR\tLatn,U+0041-U+005a\t", CharRangeEntryLine(entries[0]));
    for (const CharRangeEntry& e : entries) {
        const std::wstring line = CharRangeEntryLine(e);
        // Pasted text is split at line ends, so a line break inside a text, as in the fourth
        // entry, has to be written escaped.
        EXPECT_EQ(std::wstring::npos, line.find_first_of(L"\r\n"));
        std::optional<CharRangeEntry> back = ReadCharRangeLine(line);
        ASSERT_TRUE(back.has_value()) << testing::PrintToString(line);
        EXPECT_TRUE(back->SameValues(e)) << testing::PrintToString(line);
    }
    // The size returned for a null buffer counts the terminator.
    EXPECT_EQ(CharRangeEntryLine(entries[3]).size() + 1, CharRangeEntryToLine(entries[3], nullptr, 0));
}

TEST(CharRangeLines, PastedLinesOfEveryShape) {
    std::optional<CharRangeEntry> x = ReadCharRangeLine(L"x");
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(0, x->isRange);
    EXPECT_EQ(1, x->on);
    EXPECT_EQ(L"x", x->text);
    EXPECT_EQ(L"", x->exceptions);
    std::optional<CharRangeEntry> two = ReadCharRangeLine(L"word\tbut not this");
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(L"but not this", two->exceptions);
    // Once a line starts with a state and a tab it must be complete: an unknown kind or a missing
    // last tab rejects it, and it is not taken as a plain string.
    EXPECT_FALSE(ReadCharRangeLine(L"on\tXY\tLatn\t").has_value());
    EXPECT_FALSE(ReadCharRangeLine(L"on\tStr\tno tab after").has_value());
    EXPECT_FALSE(ReadCharRangeLine(L"off\tCR\tLatn").has_value());
    std::optional<CharRangeEntry> single = ReadCharRangeLine(L"on\tCR\tLatn,U+0041\t");
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(kNoCodePoint, single->first);  // no "-U+": no span
    EXPECT_EQ("Latn", single->names);
    // "zz" is not hexadecimal, so the span is dropped while the line still yields an entry.
    std::optional<CharRangeEntry> bad = ReadCharRangeLine(L"on\tCR\tU+zz-U+41\t");
    ASSERT_TRUE(bad.has_value());
    EXPECT_EQ(kNoCodePoint, bad->first);
    // Garbage of any length reads as a string or not at all, never past its end.
    const std::wstring garbage(100000, L'\x2603');
    std::optional<CharRangeEntry> g = ReadCharRangeLine(garbage);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(garbage.size(), g->text.size());
    EXPECT_TRUE(ReadCharRangeLine(L"").has_value());
    EXPECT_TRUE(ReadCharRangeLine(L"\\").has_value());
}

}  // namespace
