/*
 * Checks how titles, tooltips, icons and status numbers are taken from the leading # lines of a
 * macro file. The tests go from the inside out: ParseMacroHeader on text in memory,
 * ReadMacroFileProps on files in several encodings, then MacroEntry, whose RefreshFromHeader reads
 * the file and picks the text for the UI language. Where a file gives no title or tooltip, its
 * name fills in. One test replaces the attribute query with one that hangs, to show that the
 * refresh does not wait for it to finish.
 */
#include "common/formats/macro_header.h"
#include "common/formats/macro_list.h"
#include "common/settings/settings_schema.h"
#include "common/system/seams.h"
#include "formats_fixtures.h"
#include "harness/clean_state.h"
#include "harness/system_texts.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// ParseMacroHeader gets bare pointers without sizes, so these arrays must keep the lengths that
// the constants give.
struct Header {
    wchar_t icon[kMacroIconChars], title[kMacroTitleChars], tooltip[kMacroTooltipChars], status[kMacroStatusChars];
};

// Title, tooltip and status start with the marker text, so a key that the header lacks can be told
// from one with an empty value. The icon has no marker and starts empty.
Header Parse(const std::wstring& text) {
    Header h;
    h.icon[0] = 0;
    wcscpy(h.title, kMacroValueNotGiven);
    wcscpy(h.tooltip, kMacroValueNotGiven);
    wcscpy(h.status, kMacroValueNotGiven);
    ParseMacroHeader(text.data(), text.size(), h.icon, h.title, h.tooltip, h.status);
    return h;
}

// The signature's length is given explicitly and the text is copied by byte count, because UTF-16
// text contains zero bytes that would end a C string. This relies on the two-byte little-endian
// wchar_t of Windows.
std::string Utf16Le(const std::wstring& text) {
    return std::string("\xFF\xFE", 2) + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Works in a temporary folder of its own for each test. path_ keeps the last file written, so a
// MacroEntry can be pointed at it.
class MacroHeader : public ::testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempDir(L"qzx-macro"); }
    void TearDown() override { RemoveTree(dir_); }
    // Writes a macro file and reads its header.
    int Read(const std::string& bytes, Header* h, const wchar_t* name = L"Sum Up.jsqv") {
        path_ = dir_ + L"\\" + name;
        EXPECT_TRUE(WriteFileBytes(path_, bytes.data(), bytes.size()));
        return ReadMacroFileProps(path_.c_str(), h->icon, h->title, h->tooltip, h->status);
    }
    std::wstring dir_, path_;
};

TEST(MacroHeaderLines, KeysValuesBlanksQuotesAndLineEnds) {
    struct Case {
        const wchar_t* text;
        const wchar_t* title;
    };
    // A key must follow the # directly, and its line must end in a line feed; a carriage return
    // also ends the value, so "a\rb" gives "a". Blanks around the value go, and quotes go only as
    // a pair. The first line that does not begin with # ends the header, and a repeated key takes
    // the later value.
    const Case cases[] = {
        {L"#title = \"Sum up\"  \r\n", L"Sum up"},
        {L"#title\t=\tplain\t \n", L"plain"},
        {L"#title=a\rb\n", L"a"},
        {L"# title=x\n", kMacroValueNotGiven},      // blank before the key
        {L"#Title=x\n", kMacroValueNotGiven},       // keys are case-sensitive
        {L"#title x\n", kMacroValueNotGiven},       // no "="
        {L"#title=no line feed", kMacroValueNotGiven},
        {L"// #title=x\n", kMacroValueNotGiven},    // no header at all
        {L"#language=JScript\n#title=second\n", L"second"},
        {L"#title=first\n#title=later\n", L"later"},
        {L"#title=\"half\n", L"\"half"},
        {L"#icon=x\nbody\n#title=after the body\n", kMacroValueNotGiven},
    };
    for (const Case& c : cases) EXPECT_STREQ(Parse(c.text).title, c.title) << c.text;

    Header h = Parse(L"#icon = \"a b.ico\",3 \n#tooltip=\"Adds\"\n#status=12\n");
    EXPECT_STREQ(h.icon, L"\"a b.ico\",3");  // the icon keeps its quotes
    EXPECT_STREQ(h.tooltip, L"Adds");
    EXPECT_STREQ(h.status, L"12");

    // Overlong values are cut to 2047 and 259 characters, and the icon line after the overlong
    // title is still found.
    h = Parse(L"#title=" + std::wstring(3000, L't') + L"\n#icon=" + std::wstring(400, L'i') + L"\n");
    EXPECT_EQ(std::wstring(h.title), std::wstring(2047, L't'));
    EXPECT_EQ(std::wstring(h.icon), std::wstring(259, L'i'));
}

TEST_F(MacroHeader, EveryEncodingTheFilesComeIn) {
    Header h;
    EXPECT_EQ(Read("\xEF\xBB\xBF#title=Summe \xC3\xBC\r\n#tooltip=T\xC3\xA9\r\n", &h), 0);
    EXPECT_STREQ(h.title, L"Summe \u00FC");
    EXPECT_STREQ(h.tooltip, L"T\u00E9");
    // A status that is not given comes back empty, while title and tooltip have the file name to
    // fall back on.
    EXPECT_STREQ(h.status, L"");

    EXPECT_EQ(Read(Utf16Le(L"#title=\u6F22\u5B57\n#status=7\n"), &h), 0);
    EXPECT_STREQ(h.title, L"\u6F22\u5B57");
    EXPECT_STREQ(h.status, L"7");

    EXPECT_EQ(Read("#title=" + AnsiBytes(AnsiCodePageWord()) + "\n", &h), 0);  // no signature: the ANSI code page
    EXPECT_EQ(h.title, AnsiCodePageWord());

    // Big endian is not read; a cut last line, an odd UTF-16 byte and an empty file give
    // the file-name defaults, and nothing else is lost.
    const std::string cut[] = {std::string("\xFE\xFF\0#\0t", 6), "#title=cut mid-li", Utf16Le(L"#title=x") + "\n",
                               ""};
    // The result is 0 even here, since the files could be read. The title falls back to the name
    // without its extension and the tooltip to the full name. In the third case the lone "\n" byte
    // is half a UTF-16 unit, so the line never ends.
    for (const std::string& bytes : cut) {
        EXPECT_EQ(Read(bytes, &h), 0);
        EXPECT_STREQ(h.title, L"Sum Up");
        EXPECT_STREQ(h.tooltip, L"Sum Up.jsqv");
        EXPECT_STREQ(h.icon, L"");
    }
    EXPECT_EQ(Read("\xEF\xBB\xBF#title=Bad \xC3(\n", &h), 0);  // broken UTF-8 is replaced, not fatal
    // Only the part before the broken byte is compared, so the test does not depend on what
    // replaces it.
    EXPECT_EQ(std::wstring(h.title).substr(0, 4), L"Bad ");

    // A missing file gives 1, but the names are filled in all the same.
    EXPECT_EQ(ReadMacroFileProps((dir_ + L"\\missing.jsqv").c_str(), h.icon, h.title, h.tooltip, h.status), 1);
    EXPECT_STREQ(h.title, L"missing");
    EXPECT_STREQ(h.tooltip, L"missing.jsqv");
}

TEST_F(MacroHeader, OnlyTheHeadOfAFileIsRead) {
    Header h;
    std::string big = "#title=Big\n";
    // The 4 MB after the title hold no line feed, so a reader looking for the next line end would
    // run through them all.
    big.append(4 * 1024 * 1024, 'x');
    EXPECT_EQ(Read(big, &h), 0);
    EXPECT_STREQ(h.title, L"Big");

    // The filler consists of valid # lines, so the late title is missed because of the size limit
    // and not because the header ended earlier.
    std::string late;
    while (late.size() < kMacroHeadBytes) late += "#x\n";
    late += "#title=Past the head\n";
    EXPECT_EQ(Read(late, &h), 0);
    EXPECT_STREQ(h.title, L"Sum Up");
}

// An attribute query that hangs like an unreachable server until released.
struct HangingServer {
    static inline HANDLE release = nullptr;
    // Counts the queries still inside Query. The interlocked calls are needed because the test
    // reads it while a query on another thread is waiting.
    static inline volatile LONG running = 0;
    static DWORD Query(const wchar_t* path) {
        InterlockedIncrement(&running);
        // The limit of 10 seconds lets the thread end even if the test never sets the event.
        WaitForSingleObject(release, 10000);
        InterlockedDecrement(&running);
        return GetFileAttributesW(path);
    }
};

TEST_F(MacroHeader, AnUnreachableShareCountsAsMissingWithoutWaitingForIt) {
    // A manual-reset event stays set, so it also releases a query that reaches its wait late.
    HangingServer::release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    {
        SeamOverride<DWORD (*)(const wchar_t*)> slow(GetSeams().slowFileAttributes, &HangingServer::Query);
        SetSchemaValue(kRowFileTimeout, 1);
        MacroEntry e(L"\\\\server\\share\\Tool.jsqv", 0);
        e.fullPath = e.storedPath;
        const DWORD start = GetTickCount();
        e.RefreshFromHeader();
        // The bound lies well under the 10 seconds that the query can hang, so waiting for it
        // would fail here.
        EXPECT_LT(GetTickCount() - start, 3000u);
        EXPECT_EQ(e.fileMissing, 1);
        EXPECT_EQ(e.title, L"Tool");
        EXPECT_EQ(HangingServer::running, 1);
        SetEvent(HangingServer::release);
        // Waits up to 2 seconds for the query to leave, because the event it uses is closed after
        // this block.
        for (int i = 0; i < 200 && HangingServer::running; ++i) Sleep(10);
        EXPECT_EQ(HangingServer::running, 0);
    }
    CloseHandle(HangingServer::release);
}

TEST_F(MacroHeader, EntriesTakeLocalizedTitlesAndTheirStatusNumber) {
    const std::string file = "\xEF\xBB\xBF#title=\"Summe\", 1031, \"Sum\",1033\n#tooltip=\"Hinweis\",1031\n";
    CEnglishUi german(1031);
    Header h;
    Read(file, &h);
    // The entry is read through fullPath, while the stored path with its variable supplies the
    // default name.
    MacroEntry e(L"%MACROS%\\Sum Up.jsqv", 0);
    e.fullPath = path_;
    e.RefreshFromHeader();
    EXPECT_EQ(e.title, L"Summe");
    EXPECT_EQ(e.tooltip, L"Hinweis");
    EXPECT_EQ(e.fileMissing, 0);
    // Both objects share one static language, so creating this one switches the interface to 1041
    // for the rest of the test.
    CEnglishUi japanese(1041);
    e.RefreshFromHeader();
    EXPECT_EQ(e.title, L"Sum");
    EXPECT_EQ(e.tooltip, L"Hinweis");  // no English item: the last one read

    struct Status {
        const char* text;
        uint16_t number;
    };
    // Reading stops at the first character that is not a digit, so "42 on" gives 42. 9215 and
    // 10240 are accepted, but 9300 between them becomes 0, as do negative numbers and plain words.
    const Status statuses[] = {{"12", 12}, {"9215", 9215}, {"9300", 0}, {"10240", 10240}, {"0", 0},
                               {"-5", 0},  {"abc", 0},     {"42 on", 42}};
    for (const Status& s : statuses) {
        Read(std::string("#status=") + s.text + "\n", &h);
        e.RefreshFromHeader();
        EXPECT_EQ(e.statusNumber, s.number) << s.text;
        EXPECT_EQ(e.title, L"Sum Up");  // the stored path's file name
    }
}

TEST(MacroTitles, LocalizedListsPickTheUiLanguageThenEnglishThenTheLast) {
    struct Case {
        LANGID ui;
        const wchar_t* text;
        const wchar_t* picked;
    };
    // Among several English items the last one counts, so A and B under 1033 give B. Text that
    // does not begin with a closed quoted item is returned whole.
    const Case cases[] = {
        {1031, L"\"Summe\",1031,\"Sum\",1033", L"Summe"},
        {1033, L"\"Summe\",1031,\"Sum\",1033", L"Sum"},
        {1041, L"\"Summe\" , 1031 , \"Sum\" , 1033", L"Sum"},
        {1041, L"\"A\",1033,\"B\",1033,\"C\",1031", L"B"},
        {1041, L"\"A\",1031,\"B\",2052", L"B"},
        {1041, L"\"A\",1031,\"B\"", L"B"},          // an item without id still counts as read
        {1041, L"\"A\",1031junk,\"B\",1041", L"B"},  // anything up to the next comma is passed over
        {1041, L"plain title", L"plain title"},
        {1041, L"\"unclosed", L"\"unclosed"},
        {1041, L"", L""},
    };
    for (const Case& c : cases) {
        CEnglishUi ui(c.ui);
        wchar_t out[64];
        PickLocalizedString(out, 64, c.text);
        EXPECT_STREQ(out, c.picked) << c.text;
    }
    // Four characters leave room for three and the terminator, so "Summe" is cut to "Sum".
    wchar_t small[4];
    PickLocalizedString(small, 4, L"\"Summe\",1033");
    EXPECT_STREQ(small, L"Sum");
}

}  // namespace
