/*
 * Checks the list of external tools from its stored bytes up to the message that announces a
 * change. The format tests spell out the expected value by hand with Header, GrepEntry and Value,
 * so the reader and the writer are each measured against a layout that neither of them produced.
 * The later tests work on the shared list behind Tools(), which LoadToolList and SetDefaultTools
 * fill and SaveToolList stores. A test that wants to prove what was stored has to clear that list
 * between saving and loading.
 */
#include "commands/tool_list.h"
#include "common/byte_builder.h"
#include "common/system/seams.h"
#include "harness/clean_state.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <string.h>
#include <string>
#include <thread>

namespace {

// Starts from NewToolRecord, so fields not named here keep their defaults. The copies are not
// bounded, so the texts passed in have to fit their fields.
ToolRecord Tool(const wchar_t* title, const wchar_t* command, const wchar_t* iconFile = L"") {
    ToolRecord t = NewToolRecord();
    wcscpy(t.title, title);
    wcscpy(t.command, command);
    wcscpy(t.iconFile, iconFile);
    return t;
}

// The entry of Tool(L"Grep", L"grep.exe") with the other fields below set.
Bytes GrepEntry(const wchar_t* title = L"Grep") {
    Bytes b;
    // Six texts in stored order: title, command, arguments, folder, icon file, input file. Each is
    // preceded by its length in four bytes, so the empty icon file still takes four.
    b.s16(title).s16(L"grep.exe").s16(L"-n \"$(Path)\"").s16(L"$(Dir)").s16(L"").s16(L"in.txt");
    // The icon index, the encoding, choice1655 and choice1656, in that order. The index -1 is
    // stored as 0xFFFFFFFF.
    b.u32(0xFFFFFFFF).u32(65001).u32(2).u32(3);
    // One byte for each field. The third is enabled, and the sixth is choice1684, which holds a
    // number and not just 0 or 1.
    const uint8_t flags[8] = {1, 0, 1, 1, 0, 7, 1, 0};
    b.raw(flags, 8);
    return b;
}
// The record that GrepEntry() spells out as bytes, so a change to one needs the same change in the
// other. enabled is not set here: NewToolRecord has to start it at 1 to agree with the third flag
// byte.
ToolRecord GrepTool() {
    ToolRecord t = Tool(L"Grep", L"grep.exe");
    wcscpy(t.arguments, L"-n \"$(Path)\"");
    wcscpy(t.folder, L"$(Dir)");
    wcscpy(t.inputFile, L"in.txt");
    t.iconIndex = -1;
    t.encoding = 65001;
    t.choice1655 = 2;
    t.choice1656 = 3;
    t.flag1374 = 1;
    t.flag1657 = 1;
    t.choice1684 = 7;
    t.flag1712Off = 1;
    return t;
}
// The count is free to disagree with the entries that follow, which the tests of damaged values
// rely on.
Bytes Header(uint32_t count) { return Bytes().u32(kToolsMagic).u32(count); }
std::string Value(const Bytes& header, std::initializer_list<Bytes> entries) {
    std::string s = header.str();
    for (const Bytes& e : entries) s += e.str();
    return s;
}
uint32_t Parse(const std::string& value, ToolList* list) {
    return ParseToolsValue(reinterpret_cast<const uint8_t*>(value.data()), value.size(), list);
}
// Compares the whole records as memory, so characters behind the end of a text count as well as
// the text itself. The image number is left out because it is not part of the stored entry.
bool SameTool(const ToolRecord& a, const ToolRecord& b) {
    ToolRecord x = a, y = b;
    x.imageIndex = y.imageIndex = 0;
    return memcmp(&x, &y, sizeof(x)) == 0;
}

TEST(ToolsValue, ReaderAndWriterAgreeByteForByte) {
    const std::string fixture = Value(Header(2), {GrepEntry(), GrepEntry(L"Second")});
    // The fixed 48 bytes are six lengths of 4, four numbers of 4 and 8 flag bytes. The texts add
    // 36 characters of two bytes, which makes 120 bytes for the entry.
    ASSERT_EQ(GrepEntry().size(), 48u + 2 * (4 + 8 + 12 + 6 + 0 + 6));
    ToolRecord second = GrepTool();
    wcscpy(second.title, L"Second");
    EXPECT_EQ(BuildToolsValue({GrepTool(), second}), fixture);
    ToolList read;
    EXPECT_EQ(Parse(fixture, &read), 1u);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(SameTool(read[0], GrepTool()));
    EXPECT_TRUE(SameTool(read[1], second));
    EXPECT_EQ(BuildToolsValue({}), Header(0).str());
    // read still holds two tools at this point, so the reader has to empty the list before it
    // fills it.
    EXPECT_EQ(Parse(Header(0).str(), &read), 1u);
    EXPECT_TRUE(read.empty());
}

TEST(ToolsValue, DamagedValuesKeepTheToolsBeforeTheDamage) {
    Bytes stored;  // any non-zero byte reads as 1, choice1684 as it stands
    stored.s16(L"T").s16(L"c").s16(L"").s16(L"").s16(L"").s16(L"").u32(1).u32(0).u32(0).u32(0);
    const uint8_t bytes[8] = {9, 9, 0, 9, 9, 200, 9, 9};
    stored.raw(bytes, 8);
    // Each text is exactly as long as its field, which leaves no room for the terminating zero.
    // Such a text is read as empty instead of being cut, and the arguments behind it must still
    // arrive as "a".
    const std::wstring title80(80, L't'), command260(260, L'c');
    Bytes longTexts;
    longTexts.s16(title80.c_str()).s16(command260.c_str()).s16(L"a").s16(L"").s16(L"").s16(L"").u32(0).u32(0).u32(0).u32(0).zeros(2);
    const std::string entry = GrepEntry().str();
    // A result of 0 reports damage, and tools is how many entries are kept all the same. One byte
    // too many after a good entry gives 0 with one tool, and a count of 3 over two entries gives 0
    // with two. A count of 0xFFFFFFFF with nothing behind it passes as an empty list.
    const struct {
        const char* name;
        std::string value;
        uint32_t result;
        size_t tools;
    } cases[] = {
        {"wrong magic", Bytes().u32(0x00FF0801).u32(1).str() + entry, 0, 0},
        {"no count", Bytes().u32(kToolsMagic).str(), 0, 0},
        {"count 0 with more bytes", Header(0).str() + "x", 0, 0},
        {"one byte too many", Value(Header(1), {GrepEntry()}) + "x", 0, 1},
        {"count larger than the entries", Value(Header(3), {GrepEntry(), GrepEntry()}), 0, 2},
        {"cut in the last text", Value(Header(2), {GrepEntry()}) + entry.substr(0, 10), 0, 1},
        {"cut in the fixed part", Value(Header(2), {GrepEntry()}) + entry.substr(0, entry.size() - 1), 0, 1},
        {"a length past the end", Header(1).str() + Bytes().u32(0x7FFFFFFF).str(), 0, 0},
        {"a length of 0xFFFFFFFF", Header(1).str() + Bytes().u32(0xFFFFFFFF).str() + std::string(64, 'x'), 0, 0},
        {"a negative count", Header(0xFFFFFFFF).str(), 1, 0},
        {"flags stored as bytes", Value(Header(1), {stored}), 1, 1},
        {"texts too long for their fields", Value(Header(1), {longTexts}), 1, 1},
    };
    for (const auto& c : cases) {
        ToolList list;
        EXPECT_EQ(Parse(c.value, &list), c.result) << c.name;
        EXPECT_EQ(list.size(), c.tools) << c.name;
    }
    ToolList list;
    Parse(Value(Header(1), {stored}), &list);
    EXPECT_EQ(list[0].flag1374, 1);
    EXPECT_EQ(list[0].enabled, 0);
    EXPECT_EQ(list[0].choice1684, 200);
    EXPECT_EQ(list[0].flag1740, 1);
    Parse(Value(Header(1), {longTexts}), &list);
    EXPECT_STREQ(list[0].title, L"");
    EXPECT_STREQ(list[0].command, L"");
    EXPECT_STREQ(list[0].arguments, L"a");
}

TEST(ToolList, StoredInBothSettingsFormsWithImageNumbers) {
    // The first pass uses the registry and the second the ini files. The marker file has to exist
    // before InitSettingsStorage runs, since that call picks the form.
    for (bool ini : {false, true}) {
        if (ini) {
            ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
            InitSettingsStorage();
        }
        bool damaged = true;
        // A missing value also returns 0, and only damaged tells it from a broken one. In the
        // second pass this shows as well that the list saved in the registry is not seen through
        // the ini form.
        EXPECT_EQ(LoadToolList(&damaged), 0u) << ini;  // nothing stored yet
        EXPECT_FALSE(damaged);
        Tools() = {Tool(L"A", L"a.exe", L"a.exe"), Tool(L"B", L"b.exe"), Tool(L"C", L"c.exe", L"%WinDir%\\c.dll")};
        ASSERT_EQ(SaveToolList(), 1u) << ini;
        Tools().clear();
        EXPECT_EQ(LoadToolList(&damaged), 1u) << ini;
        EXPECT_FALSE(damaged);
        ASSERT_EQ(Tools().size(), 3u) << ini;
        EXPECT_STREQ(Tools()[2].iconFile, L"%WinDir%\\c.dll");
        // Images are numbered over the tools that have an icon file, not by position: A gets 0, B
        // has none, and C gets 1 although it stands third.
        EXPECT_EQ(Tools()[0].imageIndex, 0u);
        EXPECT_EQ(Tools()[1].imageIndex, kNoToolImage);
        EXPECT_EQ(Tools()[2].imageIndex, 1u);
    }
}

// The value has the right name but the wrong type. Loading has to report damage and give an empty
// list without deleting or rewriting what it found, which the type read back at the end confirms.
TEST(ToolList, AForeignValueReadsAsDamagedAndIsLeftAlone) {
    CSettingsKey common(OpenCommonKey(kKeyWrite));
    const wchar_t text[] = L"not a tool list";
    ASSERT_EQ(RegSetValueExW(common, L"Tools", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text)), ERROR_SUCCESS);
    bool damaged = false;
    EXPECT_EQ(LoadToolList(&damaged), 0u);
    EXPECT_TRUE(damaged);
    EXPECT_TRUE(Tools().empty());
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(common, L"Tools", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
}

TEST(ToolList, AFailedSaveIsReported) {
    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
    InitSettingsStorage();
    // A folder that bears the ini file's name blocks the write. Once it is removed the same save
    // succeeds, so the failure came from the folder and not from the list.
    ASSERT_TRUE(CreateDirectoryW(AppFile(L"qvCommon.ini").c_str(), nullptr));  // no file can be written there
    Tools() = {Tool(L"A", L"a.exe")};
    EXPECT_EQ(SaveToolList(), 0u);
    RemoveDirectoryW(AppFile(L"qvCommon.ini").c_str());
    EXPECT_EQ(SaveToolList(), 1u);
}

// Points both Program Files variables at an empty temporary folder, so the browsers installed on
// the test machine do not change the default tools. The variables belong to the whole process and
// have to be put back for the tests that follow.
struct DefaultToolsTest : testing::Test {
    void SetUp() override {
        dir = MakeTempDir(L"tools");
        // The order matters: TearDown restores saved[0] as the x86 folder and saved[1] as the
        // other.
        for (const wchar_t* name : {L"ProgramFiles(x86)", L"ProgramFiles"}) {
            wchar_t value[MAX_PATH] = L"";
            GetEnvironmentVariableW(name, value, MAX_PATH);
            saved.push_back(value);
        }
        SetEnvironmentVariableW(L"ProgramFiles(x86)", (dir + L"\\x86").c_str());
        SetEnvironmentVariableW(L"ProgramFiles", (dir + L"\\x64").c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"ProgramFiles(x86)", saved[0].c_str());
        SetEnvironmentVariableW(L"ProgramFiles", saved[1].c_str());
        RemoveTree(dir);
    }
    // Creates the missing folders and a file of two bytes, since the tests only need the program
    // to exist. A failed ASSERT in here leaves this helper but not the test that called it.
    void Place(const wchar_t* relative) {
        std::wstring path = dir + relative;
        SHCreateDirectoryExW(nullptr, path.substr(0, path.find_last_of(L'\\')).c_str(), nullptr);
        ASSERT_TRUE(WriteFileText(path, "MZ"));
    }
    std::vector<std::wstring> Titles() {
        std::vector<std::wstring> titles;
        for (const ToolRecord& t : Tools()) titles.push_back(t.title);
        return titles;
    }
    std::wstring dir;
    std::vector<std::wstring> saved;
};

TEST_F(DefaultToolsTest, TheListFollowsTheBrowserAndThePackage) {
    SetDefaultTools();
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"Show in Explorer", L"Command Prompt", L"Windows PowerShell",
                                                   L"Open with Default Program"}));
    Place(L"\\x64\\Internet Explorer\\iexplore.exe");
    SetDefaultTools();
    ASSERT_EQ(Tools().size(), 5u);
    EXPECT_STREQ(Tools()[0].title, L"Internet Explorer");
    Place(L"\\x86\\Microsoft\\Edge\\Application\\msedge.exe");
    SetDefaultTools();
    // Still five: Edge takes the place of Internet Explorer when both are found, instead of being
    // added to it.
    ASSERT_EQ(Tools().size(), 5u);
    // This and the references below point into the shared list, so they are good only until
    // SetDefaultTools fills it again.
    const ToolRecord& edge = Tools()[0];
    EXPECT_STREQ(edge.title, L"Microsoft Edge");
    EXPECT_STREQ(edge.command, L"%ProgramFiles(x86)%\\Microsoft\\Edge\\Application\\msedge.exe");
    EXPECT_STREQ(edge.iconFile, edge.command);
    EXPECT_STREQ(edge.arguments, L"\"$(Path)\"");
    EXPECT_STREQ(edge.folder, L"$(Dir)");
    EXPECT_EQ(edge.flag1374, 1);
    const ToolRecord& explorer = Tools()[1];
    EXPECT_STREQ(explorer.arguments, L"/select,\"$(Path)\"");
    EXPECT_EQ(explorer.iconIndex, 1);
    const ToolRecord& prompt = Tools()[2];
    EXPECT_STREQ(prompt.command, L"%WinDir%\\system32\\cmd.exe");
    EXPECT_STREQ(prompt.arguments, L"/k cd /d \"$(Dir)\"");
    EXPECT_STREQ(prompt.folder, L"");
    EXPECT_EQ(prompt.flag1374, 0);
    const ToolRecord& open = Tools()[4];
    EXPECT_STREQ(open.command, L"$(Path)");
    EXPECT_STREQ(open.iconFile, L"");
    EXPECT_EQ(open.iconIndex, 0);
    for (const ToolRecord& t : Tools()) EXPECT_EQ(t.enabled, 1);

    SeamOverride<bool (*)(uint32_t)> win10(GetSeams().isWindows10Build, [](uint32_t) { return true; });
    // ERROR_INSUFFICIENT_BUFFER is how Windows answers a process that does have a package name
    // when it is asked without room for it, so this stands for running from a package.
    SeamOverride<LONG (*)()> packaged(GetSeams().queryPackageFamilyName, [] { return LONG(ERROR_INSUFFICIENT_BUFFER); });
    ASSERT_TRUE(WriteFileText(AppFile(L"AppxManifest.xml"), "<Package/>"));
    InitSettingsStorage();
    ASSERT_TRUE(GetSettingsStorage().packaged);
    SetDefaultTools();
    // In a package the two consoles are left out, and the entry for the default program moves to
    // icon 1.
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"Microsoft Edge", L"Show in Explorer", L"Open with Default Program"}));
    EXPECT_EQ(Tools()[2].iconIndex, 1);
}

// The callback that MakeUniqueToolTitle asks about each candidate. The comparison is exact, so
// titles that differ only in case are different titles.
bool TakenIn(const wchar_t* title, void* context) {
    for (const std::wstring& t : *static_cast<std::vector<std::wstring>*>(context))
        if (t == title) return true;
    return false;
}

TEST(ToolTitles, CopiesGetTheNextFreeNumber) {
    const std::wstring stem79(79, L'x'), stem77(77, L'y');
    // A number at the end of the title is counted up until the result is free, and gaps below it
    // are not filled: "Tool5" becomes "Tool6" with nothing taken. The original title is not handed
    // back even when it is free. When the number grows a digit the stem gives way: 77 letters and
    // "99" become 76 letters and "100", again 79 characters.
    const struct {
        std::wstring title;
        std::vector<std::wstring> taken;
        std::wstring expected;
    } cases[] = {
        {L"Grep", {L"Grep"}, L"Grep2"},
        {L"Grep2", {L"Grep", L"Grep2"}, L"Grep3"},
        {L"Grep2", {L"Grep2", L"Grep3"}, L"Grep4"},
        {L"Tool5", {}, L"Tool6"},
        {L"123", {}, L"124"},
        {L"Grep", {}, L"Grep2"},
        {stem79, {stem79}, std::wstring(78, L'x') + L"2"},  // shortened to fit 79 characters
        {stem77 + L"99", {}, std::wstring(76, L'y') + L"100"},
        {L"Max4294967295", {}, L"Max4294967296"},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> taken = c.taken;
        std::wstring made = MakeUniqueToolTitle(c.title.c_str(), &TakenIn, &taken);
        EXPECT_EQ(made, c.expected) << testing::PrintToString(c.title);
        EXPECT_LE(made.size(), 79u);
    }
    // Every short candidate taken: the loop still ends, past them.
    std::vector<std::wstring> taken;
    // Takes the numbers 2 to 99, each with the stem cut to make 79 characters: 78 letters before
    // one digit, 77 before two. The first free title is then 76 letters and "100".
    for (int i = 2; i < 100; ++i) taken.push_back(std::wstring(i < 10 ? 78 : 77, L'z') + std::to_wstring(i));
    std::wstring made = MakeUniqueToolTitle(std::wstring(79, L'z').c_str(), &TakenIn, &taken);
    EXPECT_EQ(made, std::wstring(76, L'z') + L"100");
}

TEST(ToolList, EveryHostFrameHearsOfTheChangeAndAHungOneIsGivenUp) {
    CTestHost host;
    ASSERT_TRUE(host.Create(true));
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A window gets its sent messages on the thread that created it. The second frame is therefore
    // made on a thread of its own, which then waits without handling messages, as a hung program
    // would.
    std::thread hung([&] {
        CTestHost other;
        other.Create(true, L"hung host");
        SetEvent(ready);
        WaitForSingleObject(release, 10000);  // never pumps its messages meanwhile
        other.Destroy();
    });
    // The notification must not start before the second frame exists, or there would be no hung
    // window to meet.
    WaitForSingleObject(ready, 5000);
    DWORD start = GetTickCount();
    NotifyToolsChanged();
    DWORD took = GetTickCount() - start;
    // Has to come before the join, which would otherwise last until the thread's own wait of ten
    // seconds runs out.
    SetEvent(release);
    hung.join();
    CloseHandle(release);
    CloseHandle(ready);
    // Well below the ten seconds for which the other thread is blocked, so the sender gave up on
    // it instead of waiting for it to wake.
    EXPECT_LT(took, 4000u);
    std::vector<HostMessage> changed = host.MessagesOf(HM_SETTINGS_CHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].wParam, 3u);
    EXPECT_EQ(changed[0].lParam, 0);
}

}  // namespace
