// The command tail: its words in the host's order, the argument quoting, and the host's
// parser reading back every switch and every awkward text.
#include "grep_tail.h"
#include "search/find_in_files/command_tail.h"
#include "search/find_in_files/time_zones.h"

#include <gtest/gtest.h>

namespace {

// Fills a GrepTailInput, turns it into text with BuildGrepTail and checks the result in one of two
// ways. Tests of order and switches compare the text itself, blanks included; the others pass it
// to ParseGrepTail and compare the fields that come back. FindRun supplies the common starting
// input, and a test changes just the fields it is about. Where dates are involved, a time zone is
// pinned before a local day is turned into a file time.
constexpr SearchFlags kDisplay6 = FIND_OPTION_1518;

// The fields not set here keep their defaults, which show in the tail as "/max 0" and as missing
// date and /fu words.
GrepTailInput FindRun(const wchar_t* find = L"abc") {
    GrepTailInput in;
    in.kind = GREP_RUN_FIND;
    in.flags = kDisplay6;
    in.find = find;
    in.pathPattern = L"C:\\dir\\*.txt";
    in.codePage = 66307;
    return in;
}

}  // namespace

TEST(GrepTail, FindAndReplaceRunsInTheHostsOrder) {
    EXPECT_EQ(BuildGrepTail(FindRun()), L" /fi \"abc\" /fn6 /cp 66307 \"C:\\dir\\*.txt\" /max 0");

    GrepTailInput r = FindRun();
    r.kind = GREP_RUN_REPLACE;
    // Or-ed in, so the /fn6 choice stays set and its absence from the tail comes from the run
    // kind. Match case turns /fi into /fc. /fr stands for the subfolders, not for the replacement,
    // which is /rw.
    r.flags |= FIND_MATCH_CASE | GREP_SUBFOLDERS;
    r.replace = L"b";
    // The file-name display has no word in a replace run; two blanks precede /max.
    EXPECT_EQ(BuildGrepTail(r), L" /fc \"abc\" /fr /cp 66307 \"C:\\dir\\*.txt\" /rw \"b\"  /max 0");
    // /bk comes after the two blanks that follow /rw, so the blanks stay whether or not a backup
    // is asked for.
    r.flags |= GREP_BACKUP;
    r.backupFolder = L"D:\\bak";
    EXPECT_EQ(BuildGrepTail(r), L" /fc \"abc\" /fr /cp 66307 \"C:\\dir\\*.txt\" /rw \"b\"  /bk \"D:\\bak\" /max 0");
    r.flags |= GREP_SWITCH_KO;  // keeping the files open makes no backup
    EXPECT_EQ(BuildGrepTail(r), L" /fc \"abc\" /fr /ko /cp 66307 \"C:\\dir\\*.txt\" /rw \"b\"  /max 0");

    GrepTailInput all = FindRun();
    // Assigned, not or-ed: /fn6 is gone and /fn comes from GREP_FILE_NAME_DISPLAY_A. The number in
    // the bits from 33 up names the engine, here 1 for /rboost. /fzy is written last, behind /max.
    all.flags = FIND_WHOLE_WORD | FIND_SEPARATE_CRLF | FIND_REGEX | (1ull << 33) | GREP_FILE_NAME_DISPLAY_A |
                EXTRACT_DEST_A | FIND_OPTION_1116 | GREP_SWITCH_GCF | GREP_IGNORE_FILES | FIND_FUZZY;
    all.ignorePattern = L"_*;*.bak";
    all.maxMatches = 500;
    EXPECT_EQ(BuildGrepTail(all), L" /fi \"abc\" /fw /fcrlf /x /rboost /fn /uob /gib /gcf /fu \"_*;*.bak\" /cp 66307 "
                                  L"\"C:\\dir\\*.txt\" /max 500 /fzy");
}

TEST(GrepTail, ModeEngineAndExtractWords) {
    // An engine word needs FIND_REGEX: engine 3 alone writes nothing, and FIND_REGEX with engine 0
    // writes a bare /x. A number range wins over FIND_REGEX, giving /xnr instead of /x.
    const struct {
        SearchFlags flags;
        const wchar_t* words;
    } modes[] = {
        {FIND_REGEX | (1ull << 33), L" /x /rboost"},
        {FIND_REGEX | (2ull << 33), L" /x /ronigmo"},
        {FIND_REGEX | (3ull << 33), L" /x /ronigmoperl"},  // the engine the user chose
        {FIND_REGEX, L" /x"},
        {3ull << 33, L""},
        {FIND_NUMBER_RANGE | FIND_REGEX, L" /xnr"},
    };
    for (const auto& m : modes) {
        GrepTailInput in = FindRun();
        in.flags = m.flags;
        EXPECT_EQ(BuildGrepTail(in), std::wstring(L" /fi \"abc\"") + m.words + L" /cp 66307 \"C:\\dir\\*.txt\" /max 0")
            << std::hex << m.flags;
    }
    GrepTailInput x = FindRun();
    x.kind = GREP_RUN_EXTRACT;
    x.linesAbove = 2;
    x.extractSeparator = L"-----";
    x.flags |= FIND_FUZZY;
    const std::wstring tail = BuildGrepTail(x);
    // Compares just the end of the tail. linesBelow was left at its default and is still written
    // as /extlb 0, and /fzy follows the extract words.
    EXPECT_EQ(tail.substr(tail.find(L" /max 0")), L" /max 0 /extla 2 /extlb 0 /extsep \"-----\" /fzy");
}

TEST(GrepTail, DatesAreTheLocalDayWithoutLeadingZeros) {
    for (const PinnedZone& zone : kZonesAroundUtc) {
        // Has to be pinned before Local is called, because both Local and the formatting depend on
        // the current zone.
        CPinnedTimeZone pinned(zone);
        // A date of 0 means no limit, and then the switch word is left out together with the date.
        EXPECT_EQ(FormatFileDateOption(0, L" /ffminmd "), L"");
        EXPECT_EQ(FormatFileDateOption(pinned.Local(2024, 3, 7), L" /ffminmd "), L" /ffminmd 2024-3-7") << zone.name;
        // Late in the local day, when UTC has the next one already (behind UTC).
        EXPECT_EQ(FormatFileDateOption(pinned.Local(2024, 3, 7, 22), L" /ffminmd "), L" /ffminmd 2024-3-7") << zone.name;
        GrepTailInput in = FindRun();
        in.earliestDate = pinned.Local(2024, 6, 1);
        in.latestDate = pinned.Local(2024, 12, 31);
        const std::wstring tail = BuildGrepTail(in);
        EXPECT_EQ(tail.substr(tail.find(L" /max")), L" /max 0 /ffminmd 2024-6-1 /ffmaxmd 2024-12-31") << zone.name;
    }
}

TEST(GrepTail, QuotingKeepsEveryArgumentWhole) {
    // The result leaves out the surrounding quotes but allows for them: a backslash at the end is
    // doubled, or it would escape the closing quote. Backslashes before a quote are doubled and
    // the quote gets one more, so a\"b becomes a\\\"b. A backslash before another character stays
    // single.
    const struct {
        const wchar_t* text;
        const wchar_t* quoted;
    } cases[] = {
        {L"say \"hi\"", L"say \\\"hi\\\""},
        {L"C:\\dir\\", L"C:\\dir\\\\"},
        {L"a\\\"b", L"a\\\\\\\"b"},
        {L"a\\b", L"a\\b"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteCommandArgument(c.text), c.quoted) << c.text;

    // Texts that would end an argument or add a switch come back as they were.
    const wchar_t* awkward[] = {L"\" /fr /x \"", L"C:\\dir\\", L"\\\\\"", L"a b\tc", L"/fc", L"end\\"};
    for (const wchar_t* text : awkward) {
        GrepTailInput in = FindRun(text);
        in.kind = GREP_RUN_EXTRACT;
        in.flags |= GREP_IGNORE_FILES;
        in.ignorePattern = text;
        in.pathPattern = text;
        in.extractSeparator = text;
        GrepRun run = ParseGrepTail(BuildGrepTail(in));
        ASSERT_TRUE(run.ok) << run.error;
        EXPECT_EQ(run.find, text);
        EXPECT_EQ(run.ignorePattern, text);
        EXPECT_EQ(run.pathPattern, text);
        EXPECT_EQ(run.separator, text);
        // The first awkward text contains /fr and /x. If its quote ended the argument early, the
        // parser would read them as switches and set these two fields.
        EXPECT_FALSE(run.subfolders);
        EXPECT_FALSE(run.regex);

        GrepTailInput r = FindRun(text);
        r.kind = GREP_RUN_REPLACE;
        r.flags = GREP_BACKUP;
        r.replace = text;
        r.backupFolder = text;
        run = ParseGrepTail(BuildGrepTail(r));
        ASSERT_TRUE(run.ok) << run.error;
        EXPECT_EQ(run.replaceWith, text);
        EXPECT_EQ(run.backupFolder, text);
    }
}

TEST(GrepTail, TheHostReadsEverySwitch) {
    GrepTailInput in = FindRun(L"needle");
    in.kind = GREP_RUN_EXTRACT;
    in.flags = FIND_MATCH_CASE | GREP_SUBFOLDERS | FIND_WHOLE_WORD | FIND_SEPARATE_CRLF | FIND_REGEX | (3ull << 33) |
               GREP_FILE_NAME_DISPLAY_B | EXTRACT_DEST_A | FIND_OPTION_1116 | GREP_SWITCH_GCF | GREP_IGNORE_FILES |
               FIND_FUZZY;
    in.ignorePattern = L"*.bak";
    in.codePage = 65001;
    in.maxMatches = 42;
    CPinnedTimeZone pinned(kZonesAroundUtc[0]);
    in.earliestDate = pinned.Local(2023, 1, 2);
    in.linesAbove = 3;
    in.linesBelow = 4;
    in.extractSeparator = L"--";
    const GrepRun r = ParseGrepTail(BuildGrepTail(in));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.matchCase && r.subfolders && r.wholeWord && r.separateCrLf && r.regex && r.outputBar && r.gib &&
                r.gcf && r.ignoreFiles && r.fuzzy && r.extract);
    EXPECT_EQ(r.engine, L"onigmoperl");
    // GREP_FILE_NAME_DISPLAY_B is the display with index 4, so the number is read back from a word
    // such as /fn4.
    EXPECT_EQ(r.fileNameDisplay, 4);
    EXPECT_EQ(r.codePage, 65001u);
    EXPECT_EQ(r.maxMatches, 42u);
    EXPECT_EQ(r.minDate, L"2023-1-2");
    EXPECT_EQ(r.linesAbove, 3);
    EXPECT_EQ(r.linesBelow, 4);
    // An unknown switch makes the parser fail, so run.ok in the tests above does tell a good tail
    // from a bad one.
    EXPECT_EQ(ParseGrepTail(L" /fi \"a\" /zz \"C:\\\\x\\\\*\" /max 0").ok, false);
}

TEST(GrepTail, FileNameDisplayIndexAndBitsAgree) {
    for (int i = 0; i < kFileNameDisplayCount; ++i) EXPECT_EQ(FileNameDisplayIndex(FileNameDisplayBits(i)), i);
    // With two display bits set at once, index 4 wins over index 6.
    EXPECT_EQ(FileNameDisplayIndex(GREP_FILE_NAME_DISPLAY_B | FIND_OPTION_1518), 4);
    EXPECT_EQ(FileNameDisplayIndex(0x8200), 6);  // the default "GrepFlag"
}
