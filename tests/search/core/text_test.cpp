/*
 * Tests the text conversions of the search fields: escaping for display and back, line break
 * forms, cuts at a length limit, and conversion to and from a code page. Most checks are tables of
 * input and expected output. Escape and unescape are also run against each other on generated
 * strings, and the buffer version of unescape is checked for its bounds.
 */
#include "search/core/text.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

TEST(EscapeForDisplay, Cases) {
    struct Case {
        std::wstring in;
        // brackets escapes only round and square brackets, while specials covers the wider set of
        // regex characters. Control characters and backslashes are escaped with both off.
        bool brackets, specials;
        std::wstring out;
    } cases[] = {
        {L"a\tb", false, false, L"a\\tb"},
        {L"\\", false, false, L"\\\\"},
        {L"\x200B", false, false, L"\\u200b"},
        {L"\a\b\t\n\v\f\r", false, false, L"\\a\\b\\t\\n\\v\\f\\r"},
        // Fixed width: the "a" after U+0001 is not read as a digit of its escape.
        {L"\x01" L"a", false, false, L"\\u0001a"},
        {L"\x1F", false, false, L"\\u001f"},
        {L"(a)[b]", true, false, L"\\(a\\)\\[b\\]"},
        {L"$()*+.?[]^{|}x", false, true, L"\\$\\(\\)\\*\\+\\.\\?\\[\\]\\^\\{\\|\\}x"},
        {L"C:\\new", false, false, L"C:\\\\new"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeSearchTextForDisplay(c.in, c.brackets, c.specials), c.out) << c.out;
    // Unlike the display form, this one leaves a backslash single, so its result cannot always be
    // turned back into the input.
    EXPECT_EQ(EscapeControlChars(L"a\\b\tc\x02"), L"a\\b\\tc\\u0002");
    EXPECT_TRUE(HasControlChar(L"a\x1F"));
    EXPECT_FALSE(HasControlChar(L"a b\x7F"));
}

TEST(Unescape, Cases) {
    // An escape ends at the first character that is no digit of its base: \0618 is octal 61, the
    // character 1, followed by a plain 8. \x1F600 lies above U+FFFF and becomes two units, D83D
    // and DE00. \7777777 is 0x1FFFFF, beyond the last code point 0x10FFFF, so it stays as typed.
    struct Case {
        std::wstring in;
        bool keepCR;
        std::wstring out;
    } cases[] = {
        {L"\\u0041", false, L"A"},
        {L"\\x1F600", false, L"\xD83D\xDE00"},
        {L"\\X41z", false, L"Az"},
        {L"a\\rb", false, L"ab"},
        {L"a\\rb", true, L"a\rb"},
        {L"\\q", false, L"q"},
        {L"\\\\", false, L"\\"},
        {L"end\\", false, L"end"},
        {L"\\a\\b\\f\\n\\t\\v", false, L"\a\b\f\n\t\v"},
        {L"\\101\\0618", false, L"A18"},
        {L"\\u00411", false, L"A1"},              // at most four digits
        // Empty, zero and out-of-range escapes stay as typed.
        {L"\\u", false, L"\\u"},
        {L"\\xg", false, L"\\xg"},
        {L"\\0", false, L"\\0"},
        {L"\\x0000", false, L"\\x0000"},
        {L"\\x110000", false, L"\\x110000"},
        {L"\\xD800", false, L"\\xD800"},
        {L"\\7777777", false, L"\\7777777"},
        {L"\\uD83D\\uDE00", false, L"\xD83D\xDE00"},  // halves of a pair by code unit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnescapeSearchTextToString(c.in, c.keepCR), c.out) << c.in;
        wchar_t buf[32];
        EXPECT_TRUE(UnescapeSearchText(buf, 32, c.in, c.keepCR));
        EXPECT_EQ(std::wstring(buf), c.out) << c.in;
    }
}

TEST(Unescape, NeverWritesPastTheBuffer) {
    struct Case {
        std::wstring in;
        // Capacity counts the terminator. With 4 there is room for three units, so ab plus a
        // surrogate pair stops after ab; with 5 the pair fits.
        int capacity;
        std::wstring out;
        bool whole;
    } cases[] = {
        {L"abc", 4, L"abc", true},
        {L"abcd", 4, L"abc", false},
        {L"ab\\x1F600", 4, L"ab", false},      // a pair does not fit the last slot
        {L"ab\\x1F600", 5, L"ab\xD83D\xDE00", true},
        {L"ab\xD83D\xDE00", 4, L"ab", false},  // a literal pair neither
        {L"x", 1, L"", false},
        {L"", 1, L"", true},
    };
    for (const Case& c : cases) {
        // Four extra units filled with # lie behind the stated capacity, and any write past it
        // would change one of them.
        std::vector<wchar_t> buf(c.capacity + 4, L'#');
        EXPECT_EQ(UnescapeSearchText(buf.data(), c.capacity, c.in, false), c.whole) << c.in;
        EXPECT_EQ(std::wstring(buf.data()), c.out) << c.in;
        for (int i = c.capacity; i < c.capacity + 4; ++i) EXPECT_EQ(buf[i], L'#') << c.in;
    }
    wchar_t one = L'#';
    // With capacity 0 not even a terminator may be written.
    EXPECT_FALSE(UnescapeSearchText(&one, 0, L"abc", false));
    EXPECT_EQ(one, L'#');
}

TEST(Unescape, IsTheInverseOfEscape) {
    std::mt19937 rng(7);
    // The pool mixes letters and digits that could be mistaken for part of an escape, control
    // characters, and surrogate halves that may end up alone or in the wrong order.
    const wchar_t pool[] = {L'a', L'F', L'0', L'7', L'x', L'u', L'n', L'\\', L'\t', L'\n', L'\r', 0x01, 0x1F,
                            0x200B, L'(', L'$', 0xD83D, 0xDE00, 0xE9};
    for (int round = 0; round < 2000; ++round) {
        std::wstring s;
        int n = rng() % 12;
        for (int i = 0; i < n; ++i) s += pool[rng() % (sizeof(pool) / sizeof(pool[0]))];
        // Carriage returns must be kept here: the pool contains one, and unescaping with false
        // would drop it.
        EXPECT_EQ(UnescapeSearchTextToString(EscapeSearchTextForDisplay(s, false, false), true), s);
    }
}

TEST(LineBreaks, ConversionsBothWays) {
    EXPECT_EQ(LineBreaksToEscapes(L"a\r\nb\nc\r"), L"a\\nb\\nc");
    // With true, a typed \n also becomes a line break, but \t and a trailing backslash stay. An
    // existing CR LF is not doubled.
    EXPECT_EQ(NormalizeNewlinesToCrLf(L"a\\nb\nc\r\nd\\te\\", true), L"a\r\nb\r\nc\r\nd\\te\\");
    // A path in a normal-mode text keeps its "\n".
    EXPECT_EQ(NormalizeNewlinesToCrLf(L"C:\\new\\n\nx\\", false), L"C:\\new\\n\r\nx\\");
    EXPECT_EQ(RemoveCarriageReturns(L"a\r\nb\r"), L"a\nb");
    EXPECT_TRUE(FindTextHasCR(L"a\\rb"));
    EXPECT_TRUE(FindTextHasCR(L"a\rb"));
    // The text holds two backslashes and then r: an escaped backslash followed by a letter, so a
    // search for the bare sequence \r would be wrong here.
    EXPECT_FALSE(FindTextHasCR(L"a\\\\rb"));
}

TEST(CutAtWholeEscape, NeverSplitsAnEscapeOrAPair) {
    EXPECT_EQ(CutAtWholeEscape(L"abc", 5), L"abc");
    // The escape takes units 2 to 7, so a limit of 5 falls inside it and the cut moves back to 2.
    // A limit of 8 ends exactly behind it.
    EXPECT_EQ(CutAtWholeEscape(L"ab\\u0041", 5), L"ab");
    EXPECT_EQ(CutAtWholeEscape(L"ab\\u0041", 8), L"ab\\u0041");
    EXPECT_EQ(CutAtWholeEscape(L"ab\\\\c", 3), L"ab");
    EXPECT_EQ(CutAtWholeEscape(L"a\xD83D\xDE00", 2), L"a");
    std::wstring big(kMaxSearchText + 1, L'x');
    EXPECT_EQ(CutAtWholeEscape(big, kMaxSearchText).size(), kMaxSearchText);
    EXPECT_EQ(CutAtWholeEscape(std::wstring(kMaxSearchText, L'x'), kMaxSearchText).size(), kMaxSearchText);
}

TEST(AnsiConversion, IsSizedByTheConverter) {
    // In UTF-8 one unit can take three bytes: a buffer of one byte per unit would overflow.
    std::wstring wide(1000, 0x20AC);
    std::string utf8 = WideToAnsi(wide, CP_UTF8);
    EXPECT_EQ(utf8.size(), 3000u);
    EXPECT_EQ(AnsiToWide(utf8, CP_UTF8), wide);
    EXPECT_EQ(WideToAnsi(L"abc"), "abc");
    EXPECT_EQ(AnsiToWide("abc"), L"abc");
    EXPECT_EQ(WideToAnsi(L""), "");
}

TEST(AnsiConversion, ACutKeepsWholeCharacters) {
    // A byte limit that falls inside a double-byte character or a four-byte UTF-8 form.
    const struct {
        const wchar_t* text;
        // The limit is in bytes. In code page 932 the text is 1 + 1 + 2 + 2 = 6 bytes, so 3 cuts
        // into the first kanji and 4 ends behind it. In UTF-8 the emoji takes four bytes, so it
        // needs a limit of 5 after the a.
        size_t max;
        UINT codePage;
        const wchar_t* kept;
    } cases[] = {
        {L"ab日本", 3, 932, L"ab"},
        {L"ab日本", 4, 932, L"ab日"},
        {L"ab日本", 9, 932, L"ab日本"},
        {L"a😀b", 4, CP_UTF8, L"a"},
        {L"a😀b", 5, CP_UTF8, L"a😀"},
        {L"abc", 0, 1252, L""},
    };
    for (const auto& c : cases) {
        const std::string cut = WideToAnsiWithin(c.text, c.max, c.codePage);
        EXPECT_LE(cut.size(), c.max) << c.max;
        EXPECT_EQ(AnsiToWide(cut, c.codePage), c.kept) << c.max;
    }
}

}  // namespace
