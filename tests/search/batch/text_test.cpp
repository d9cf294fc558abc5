// The batch text formats: row lines written and read back byte for byte, damaged and foreign
// text, the decoding of imported files and the macro lines of an export.
#include "search/batch/text.h"
#include "box_catcher.h"
#include "common/settings/settings_schema.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Gives the text as a UTF-16 little-endian file: the mark FF FE, then the low byte of each unit
// before the high one. "a" becomes FF FE 61 00.
std::string Utf16Bytes(const std::wstring& text) {
    std::string bytes("\xFF\xFE", 2);
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// Parses into a new list and passes the length explicitly, so the end of the text comes from the
// count and not from a terminator.
BatchRowList Parse(const std::wstring& text) {
    BatchRowList rows;
    ParseBatchRowsText(rows, text.data(), static_cast<ptrdiff_t>(text.size()));
    return rows;
}

// Returns whatever text was decoded, even after a failure; a test that expects a refusal has to
// pass ok and look at it.
std::wstring Decode(const std::string& bytes, bool* ok = nullptr) {
    std::wstring out;
    const bool decoded = DecodeTextToUtf16(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &out);
    if (ok) *ok = decoded;
    return out;
}

TEST(BatchTextFormat, FullRowsExportExactlyAndReadBack) {
    BatchRowList rows;
    rows.emplace_back(L"find", L"with", FIND_MATCH_CASE | FIND_REGEX, L"First");  // unchecked
    rows.emplace_back(L"C:\\new", L"", FIND_WHOLE_WORD | FIND_FUZZY | BATCH_ROW_FILE | BATCH_ROW_CHECKED, L"");
    // The fourth column has seven fixed places, with a space for each flag that is off: C stands
    // in the second, R in the third, W, F and @ in the last three. The first row, with C and R,
    // therefore gives a space, "CR" and four spaces.
    const std::wstring text = BuildBatchExportText(rows, kBatchExportRows, true);
    EXPECT_EQ(text, L"off\tfind\twith\t CR    \tFirst\r\n"
                    L"on\tC:\\new\t\t    WF@\t\r\n");
    EXPECT_EQ(BuildBatchExportText(rows, kBatchExportFindTexts, true), L"find\r\nC:\\new\r\n");
    // An index that names no format loses nothing: the full rows.
    EXPECT_EQ(BatchExportFormatFromIndex(0), kBatchExportRows);
    EXPECT_EQ(BatchExportFormatFromIndex(7), kBatchExportRows);

    const BatchRowList back = Parse(text);
    ASSERT_EQ(back.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].Find(), rows[i].Find());
        EXPECT_EQ(back[i].Replace(), rows[i].Replace());
        EXPECT_EQ(back[i].Title(), rows[i].Title());
        EXPECT_EQ(back[i].flags, rows[i].flags);
        // The text has no column for the count, so a parsed row holds -1 like a loaded one.
        EXPECT_EQ(back[i].count, -1);
    }
}

// The parser is looser than the writer. Flag letters count wherever they stand in their column and
// unknown ones are skipped, so "zz#E?@" gives number range, escape sequences and file. A row is
// checked unless its first field is "off"; a first field that is neither word is the find text,
// with the replacement right after it.
TEST(BatchTextFormat, ParserReadsWhatUsersPaste) {
    const struct {
        const wchar_t* text;
        size_t rows;
        const wchar_t* find;     // of the last row
        SearchFlags flags;       // of the last row
        const wchar_t* title;
    } cases[] = {
        {L"One\tb", 1, L"One", BATCH_ROW_CHECKED, L""},              // not "on": the find text
        {L"off\tx\t\tCW", 1, L"x", FIND_MATCH_CASE | FIND_WHOLE_WORD, L""},
        {L"on\tx\t\tzz#E?@\tT", 1, L"x", BATCH_ROW_CHECKED | FIND_NUMBER_RANGE | FIND_ESCAPE_SEQ | BATCH_ROW_FILE, L"T"},
        {L"a\r\n\r\nb\n", 3, L"b", BATCH_ROW_CHECKED, L""},          // an empty line is a row, the last LF none
        {L"a\rb\nc", 2, L"c", BATCH_ROW_CHECKED, L""},               // a lone CR ends no line
        {L"a\tb\tC\tt\t12,345\textra\nz", 2, L"z", BATCH_ROW_CHECKED, L""},  // the count is ignored
        {L"\n", 1, L"", BATCH_ROW_CHECKED, L""},
    };
    for (const auto& c : cases) {
        const BatchRowList rows = Parse(c.text);
        // PrintToString shows tabs and line ends as escapes, so a failing case can be told from
        // the others.
        ASSERT_EQ(rows.size(), c.rows) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(rows.back().Find(), c.find);
        EXPECT_EQ(rows.back().flags, c.flags);
        EXPECT_EQ(rows.back().Title(), c.title);
    }
    EXPECT_TRUE(Parse(L"").empty());
}

TEST(BatchTextFormat, OverlongFieldsAreCutAndNeverSpillIntoTheNextField) {
    const std::wstring longTitle(100, L't'), longFind(50001, L'f');
    // The parser has to drop the rest of a cut field up to its tab. If it went on reading at the
    // cut, the 50,001st "f" would become the replacement and "with", "R" and "T" would each move
    // one column on. The first row also has a sixth column, which is ignored.
    const BatchRowList rows = Parse(L"on\tx\ty\tC\t" + longTitle + L"\tafter\n" + L"on\t" + longFind + L"\twith\tR\tT\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Title(), std::wstring(79, L't'));
    EXPECT_EQ(rows[1].Find(), std::wstring(50000, L'f'));
    EXPECT_EQ(rows[1].Replace(), L"with");
    EXPECT_EQ(rows[1].flags, BATCH_ROW_CHECKED | FIND_REGEX);
    EXPECT_EQ(rows[1].Title(), L"T");
}

TEST(BatchTextFormat, HundredThousandRowsParse) {
    std::wstring text;
    // No time limit is set here, but a parser whose cost grows with the square of the rows would
    // stand out by its running time.
    for (int i = 0; i < 100000; ++i) text += L"on\tword" + std::to_wstring(i) + L"\twith\t C     \t\r\n";
    const BatchRowList rows = Parse(text);
    ASSERT_EQ(rows.size(), 100000u);
    EXPECT_EQ(rows.back().Find(), L"word99999");
}

TEST(BatchTextFormat, FilesDecodeByTheirMarkOrTheUsersChoice) {
    // The test needs the default settings, since the UTF-8 setting it turns on at the end would
    // suppress the question expected in the middle.
    ResetSettingsState();
    bool ok = false;
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \xBF escape.
    EXPECT_EQ(Decode("\xEF\xBB\xBF" "a\xC3\xA9", &ok), L"a\u00E9");
    EXPECT_TRUE(ok);
    EXPECT_EQ(Decode(Utf16Bytes(L"ab")), L"ab");
    // The length is given because the bytes contain zeros, at which a plain literal would end. FE
    // FF marks big-endian text.
    EXPECT_EQ(Decode(std::string("\xFE\xFF\x00\x61\x00\x62\x00", 7)), L"ab");  // the odd last byte goes
    EXPECT_EQ(Decode("plain 7-bit"), L"plain 7-bit");                           // no question
    // A mark with nothing after it counts as a failure, not as an empty text.
    Decode("\xFF\xFE", &ok);
    EXPECT_FALSE(ok);
    // C3 opens a two-byte UTF-8 sequence whose second byte is absent; after a UTF-8 mark that is
    // an error and not a reason to try another encoding.
    Decode("\xEF\xBB\xBF\xC3", &ok);  // a broken sequence
    EXPECT_FALSE(ok);

    {
        // High bytes without a mark ask; Cancel decodes nothing.
        CBoxCatcher boxes(IDCANCEL);
        Decode("caf\xC3\xA9", &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
    }
    // The same bytes, still without a mark, are now taken as UTF-8: C3 A9 becomes the single
    // character U+00E9.
    SetSchemaValue(kRowAlwaysUTF8Batch, 1);
    EXPECT_EQ(Decode("caf\xC3\xA9"), L"caf\u00E9");
}

TEST(BatchTextFormat, DamagedAndMissingFilesGiveNoRows) {
    ResetSettingsState();
    const std::wstring dir = MakeTempDir(L"btx");
    // One list serves all the reads below, so the single row at the end also shows that the
    // refused files added nothing.
    BatchRowList rows;
    EXPECT_TRUE(FAILED(ReadBatchRowsFile(rows, (dir + L"\\missing.tsv").c_str())));
    ASSERT_TRUE(WriteFileBytes(dir + L"\\empty.tsv", "", 0));
    EXPECT_TRUE(FAILED(ReadBatchRowsFile(rows, (dir + L"\\empty.tsv").c_str())));
    // Unlike a bare mark, this file is accepted: the odd byte is dropped, and the empty text that
    // is left gives no rows.
    ASSERT_TRUE(WriteFileBytes(dir + L"\\mark.tsv", "\xFF\xFE\x61", 3));  // a mark and half a character
    EXPECT_EQ(ReadBatchRowsFile(rows, (dir + L"\\mark.tsv").c_str()), S_OK);
    EXPECT_TRUE(rows.empty());

    // Larger than any list: refused before anything is read.
    const std::wstring huge = dir + L"\\huge.tsv";
    HANDLE h = CreateFileW(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size{};
    // One byte over the limit, set by moving the end of the file, so the test need not write the
    // content itself.
    size.QuadPart = static_cast<LONGLONG>(kBatchImportMaxBytes) + 1;
    SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    CloseHandle(h);
    EXPECT_EQ(ReadBatchRowsFile(rows, huge.c_str()), HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
    EXPECT_TRUE(rows.empty());

    const std::string good = Utf16Bytes(L"on\ta\tb\tC\tT\r\n");
    ASSERT_TRUE(WriteFileBytes(dir + L"\\good.tsv", good.data(), good.size()));
    EXPECT_EQ(ReadBatchRowsFile(rows, (dir + L"\\good.tsv").c_str()), S_OK);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Title(), L"T");
    RemoveTree(dir);
}

// JavaScript strings take escapes: \r and \n for line ends, \xNN for other control characters and
// the apostrophe. VBScript literals have none, so such characters become Chr(n) joined with &. A
// text that starts with a quote begins with Chr(34) and gets no empty literal in front, but an
// empty text still needs a pair of quotes.
TEST(BatchTextFormat, MacroStringsQuoteEverySpecialCharacter) {
    const struct {
        const wchar_t* text;
        const wchar_t* js;
        const wchar_t* vbs;
    } cases[] = {
        {L"a\"b", L"\"a\\\"b\"", L"\"a\" & Chr(34) & \"b\""},
        {L"\t", L"\"\\x09\"", L"Chr(9)"},
        {L"a\r\nb", L"\"a\\r\\nb\"", L"\"a\" & Chr(13) & Chr(10) & \"b\""},
        {L"", L"\"\"", L"\"\""},
        {L"it's C:\\x\x7F", L"\"it\\x27s C:\\\\x\\x7f\"", L"\"it's C:\\x\" & Chr(127)"},
        {L"\"q", L"\"\\\"q\"", L"Chr(34) & \"q\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteMacroString(c.text, true), c.js);
        EXPECT_EQ(QuoteMacroString(c.text, false), c.vbs);
    }
}

TEST(BatchTextFormat, MacroLinesRepeatEachSearch) {
    // The engine number is a field inside the flag word, not a flag of its own; the suffix keeps
    // the shift in 64 bits. Engine 2 appears in the macro's last argument as qvExFindRegexOnigmo.
    SearchFlags engine2 = 2ull << kRegexEngineShift;
    CBatchRow replaceRow(L"a", L"b", FIND_MATCH_CASE | FIND_REGEX | engine2, L"");
    // The first bool picks JavaScript or VBScript, the second replace or find. The escape-sequence
    // flag is in every exported search, even though this row does not have it set.
    EXPECT_EQ(BuildBatchMacroLine(replaceRow, true, true),
              L"document.selection.Replace(\"a\",\"b\",qvReplaceAll | qvFindReplaceEscSeq | qvFindReplaceQuiet | "
              L"qvFindReplaceCase | qvFindReplaceRegExp,qvExFindRegexOnigmo);\r\n");
    EXPECT_EQ(BuildBatchMacroLine(replaceRow, false, true),
              L"document.selection.Replace \"a\",\"b\",qvReplaceAll Or qvFindReplaceEscSeq Or qvFindReplaceQuiet Or "
              L"qvFindReplaceCase Or qvFindReplaceRegExp,qvExFindRegexOnigmo\r\n");
    // A plain row searches its text as typed: its backslash survives the escape sequences.
    CBatchRow plain(L"C:\\new", L"", 0, L"");
    // VBScript leaves backslashes alone, so both reach the search, which reads the pair as one.
    // With a single backslash, "\n" in "C:\new" would be searched as a line break.
    EXPECT_EQ(BuildBatchMacroLine(plain, false, false),
              L"document.selection.Find \"C:\\\\new\",qvFindReplaceEscSeq Or qvFindReplaceQuiet,0\r\n");
    CBatchRow dotNl(L"x", L"", FIND_REGEX | FIND_DOT_MATCHES_NEWLINE | FIND_SEPARATE_CRLF | FIND_EMBEDDED_NEWLINE, L"");
    // FIND_SEPARATE_CRLF goes to the last argument, the other flags to the one before it; without
    // such an extra flag the last argument is 0, as in the plain row.
    EXPECT_EQ(BuildBatchMacroLine(dotNl, true, false),
              L"document.selection.Find(\"x\",qvFindReplaceEscSeq | qvFindReplaceQuiet | qvFindReplaceRegExp | "
              L"qvFindMatchDotNL | qvFindReplaceEmbeddedNL,qvExFindSeparateCRLF);\r\n");
    // What no macro line can say is marked, not exported as another search.
    for (SearchFlags f : {FIND_NUMBER_RANGE, FIND_FUZZY, BATCH_ROW_FILE}) {
        // The line turns into a comment in the macro's language, "//" or an apostrophe, and keeps
        // the quoted search text at its end, so the user can see which row was left out.
        const std::wstring line = BuildBatchMacroLine(CBatchRow(L"1-5", L"", f, L""), true, false);
        EXPECT_EQ(line.rfind(L"// ", 0), 0u) << line;
        EXPECT_NE(line.find(L"\"1-5\"\r\n"), std::wstring::npos) << line;
        EXPECT_EQ(line.find(L"document."), std::wstring::npos);
        EXPECT_EQ(BuildBatchMacroLine(CBatchRow(L"1-5", L"", f, L""), false, false).rfind(L"' ", 0), 0u);
    }
}

TEST(BatchTextFormat, MacroFlagListsStayWithinTheirLength) {
    std::string list;
    // Forty names of 17 characters come to 680 even without separators, so the list has to stop
    // growing long before the loop ends.
    for (int i = 0; i < 40; ++i) AppendMacroFlagName(list, "qvFindReplaceCase");
    EXPECT_LE(list.size(), 255u);
    EXPECT_EQ(JoinMacroFlagNames("a | b", false), "a Or b");
    EXPECT_EQ(BuildMacroFlagNames(0, true, false).extra, "0");
    EXPECT_EQ(BuildMacroFlagNames(FIND_SEPARATE_CRLF, true, false).extra, "0");  // only with regular expressions
}

}  // namespace
