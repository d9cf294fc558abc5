/*
 * Loads the macro list from stored files built byte by byte, then compares both the entries in
 * memory and the bytes left on disk. Loading reads the stored entries, adds the built-in macros
 * newer than the stored generation, refreshes each entry from its macro file's header and writes
 * the result back as generation 5. A file that cannot be read properly leads to the built-in
 * macros in memory while the disk stays untouched. The second half covers how stored paths and the
 * macro folder are resolved, using an environment variable that each test clears again because it
 * belongs to the whole process.
 */
#include "common/files/data_folders.h"
#include "common/formats/macro_folder.h"
#include "common/formats/macro_list.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "formats_fixtures.h"
#include "harness/clean_state.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The order matters: entries are compared by position, and the last two are those that a
// generation 2 list lacks.
const wchar_t* const kDefaultFiles[] = {L"Sum",           L"ValidateXml",      L"WrapTags",
                                        L"SymbolList",    L"GotoDefinition",   L"PopBrowseContext",
                                        L"ParameterInfo", L"AutoCopy",         L"AI"};

std::wstring MacrosPath() { return CDataFile(kDataMacros, true).Path(); }

// AppDir() ends with a backslash, which is removed here so that paths can be joined with their
// own.
std::wstring AppFolder() {
    std::wstring dir = AppDir();
    dir.pop_back();
    return dir;
}

// The preset accelerator and tag are those of a built-in macro that the user has not changed.
struct StoredEntry {
    std::wstring path, title, tooltip, icon;
    uint32_t accelerator = 0, tag = 0xFFFFFFFF;
    uint16_t status = 0;
};

// "Macros" as the list writes it.
std::string MacrosImage(int32_t generation, uint32_t count, const std::vector<StoredEntry>& entries, uint32_t mask) {
    DataImage image;
    image.magic = DataFileTable[kDataMacros].magic;
    // Numbers, strings and 16-bit words are collected in separate sequences, so the order within
    // each is what must match the reader: generation, count, two numbers per entry, then the mask.
    // The count is passed separately from the entries so that a test can store one that does not
    // match.
    image.dwords = {static_cast<uint32_t>(generation), count};
    for (const StoredEntry& e : entries) {
        image.dwords.push_back(e.accelerator);
        image.dwords.push_back(e.tag);
        image.strings.insert(image.strings.end(), {e.path, e.title, e.tooltip, e.icon});
        image.words.push_back(e.status);
    }
    image.dwords.push_back(mask);
    return image.Build();
}

// Defaults(0) gives all nine and Defaults(7) just AutoCopy and AI. The title and tooltip are the
// bare file name, as for a macro whose file is missing.
std::vector<StoredEntry> Defaults(size_t from) {
    std::vector<StoredEntry> out;
    for (size_t i = from; i < 9; ++i) {
        StoredEntry e;
        e.path = std::wstring(L"$(AppDir)\\Macros\\") + kDefaultFiles[i] + L".jsqv";
        e.title = e.tooltip = kDefaultFiles[i];
        out.push_back(e);
    }
    return out;
}

// A failed ASSERT leaves only this helper, so the calling test continues with the failure
// recorded.
void StoreMacros(const std::string& bytes) {
    ASSERT_TRUE(WriteFileBytes(CDataFile(kDataMacros, false).Path(), bytes.data(), bytes.size()));
}

class MacroList : public ::testing::Test {
protected:
    // A macro file left behind would give its header to the built-in entry of the same name in a
    // later test.
    void TearDown() override { RemoveTree(AppFile(L"Macros")); }
    CEnglishUi english_;
};

TEST_F(MacroList, WithoutAFileTheBuiltInMacrosAreWrittenAndReadWithTheirHeaders) {
    ASSERT_TRUE(CreateDirectoryW(AppFile(L"Macros").c_str(), nullptr));
    // Only this macro has a file; the other eight stay in the list and are marked as missing.
    ASSERT_TRUE(WriteFileText(AppFile(L"Macros\\Sum.jsqv"), "#title=Sum up\n#tooltip=Adds numbers\n#status=12\n"));
    CMacroList list;
    list.Load(false, false);
    ASSERT_EQ(list.GetCount(), 9u);
    std::vector<StoredEntry> expected = Defaults(0);
    expected[0].title = L"Sum up";
    expected[0].tooltip = L"Adds numbers";
    expected[0].status = 12;
    EXPECT_EQ(ReadFileBytes(MacrosPath()), MacrosImage(5, 9, expected, 0));

    EXPECT_EQ(list.entries[0].fullPath, AppFolder() + L"\\Macros\\Sum.jsqv");
    EXPECT_EQ(list.entries[0].fileMissing, 0);
    EXPECT_EQ(list.entries[8].title, L"AI");
    EXPECT_EQ(list.entries[8].fileMissing, 1);
    EXPECT_EQ(list.entries[8].tag, 0xFFFFFFFFu);
    wchar_t name[16];
    // A cut name still counts as success: 15 characters and the terminator fill the buffer. An
    // index past the end fails and empties the buffer.
    EXPECT_TRUE(list.GetName(1, name, 16));
    EXPECT_STREQ(name, L"$(AppDir)\\Macro");  // cut to the buffer
    EXPECT_FALSE(list.GetName(9, name, 16));
    EXPECT_STREQ(name, L"");
}

TEST_F(MacroList, AnOlderGenerationGainsTheNewerMacrosOnce) {
    std::vector<StoredEntry> mine(3);
    mine[0] = {L"C:\\m\\one.jsqv", L"One", L"First", L"one.ico", 0x80000141u, 7, 3};
    mine[1] = {L"two.jsqv", L"Two", L"", L"", 0x00000042u, 8, 0};
    mine[2] = {L"%TEMP%\\three.jsqv", L"Three", L"", L"", 0x80010043u, 9, 0};
    // The stored mask is 0 on purpose, so the mask expected below can only come from the entries.
    StoreMacros(MacrosImage(2, 3, mine, 0));
    CMacroList list;
    list.Load(false, false);
    // Three stored entries plus the two newer built-in ones. The seven older ones are not put
    // back, although this list has none of them.
    ASSERT_EQ(list.GetCount(), 5u);
    EXPECT_EQ(list.entries[3].storedPath, L"$(AppDir)\\Macros\\AutoCopy.jsqv");
    EXPECT_EQ(list.entries[4].storedPath, L"$(AppDir)\\Macros\\AI.jsqv");
    // The mask is the OR of all accelerators: 0x80000141 | 0x00000042 | 0x80010043 = 0x80010143.
    // The added macros have no accelerator and change nothing.
    EXPECT_EQ(list.acceleratorMask, 0x80010143u);
    EXPECT_EQ(list.entries[0].accelerator, 0x80000141u);
    EXPECT_EQ(list.entries[1].tag, 8u);

    // Written back as generation 5, each entry's header read again (the files are missing).
    std::vector<StoredEntry> saved = mine;
    // Just the fields that come from the header are replaced. Path, accelerator and tag keep their
    // stored values, since a macro file cannot supply them.
    saved[0].title = saved[0].tooltip = L"one";
    saved[0].icon = L"";
    saved[0].status = 0;
    saved[1].title = saved[1].tooltip = L"two";
    saved[2].title = saved[2].tooltip = L"three";
    for (const StoredEntry& e : Defaults(7)) saved.push_back(e);
    const std::string image = MacrosImage(5, 5, saved, 0x80010143u);
    EXPECT_EQ(ReadFileBytes(MacrosPath()), image);

    wchar_t macros[MAX_PATH];
    GetMacroFolder(macros, MAX_PATH);
    // A relative path is resolved against the macro folder, and variables are expanded in
    // fullPath; the image above shows that the file keeps the unexpanded form.
    EXPECT_EQ(list.entries[1].fullPath, std::wstring(macros) + L"\\two.jsqv");
    EXPECT_EQ(list.entries[2].fullPath.find(L'%'), std::wstring::npos);

    CMacroList again;  // generation 5: nothing more is added and nothing written
    again.Load(false, false);
    EXPECT_EQ(again.GetCount(), 5u);
    EXPECT_EQ(ReadFileBytes(MacrosPath()), image);
}

TEST_F(MacroList, ADamagedOrUnreadableListIsNeverOverwritten) {
    const std::string good = MacrosImage(5, 1, {{L"a.jsqv", L"A", L"", L"", 0, 1, 0}}, 0);
    // One byte too few, one byte too many and a wrong magic are each enough to reject the whole
    // file.
    const std::string damaged[] = {
        good.substr(0, good.size() - 1),
        good + "x",
        MacrosImage(5, 1, {}, 0).replace(0, 4, "\x00\x23\xFF\x00", 4),  // another kind's magic
    };
    for (const std::string& bytes : damaged) {
        StoreMacros(bytes);
        CMacroList list;
        list.Load(true, false);
        EXPECT_EQ(list.GetCount(), 9u);  // the built-in macros, in memory
        EXPECT_EQ(list.entries[0].title, L"Sum");
        EXPECT_EQ(ReadFileBytes(MacrosPath()), bytes);
    }

    StoreMacros(good);
    // Share mode 0 makes every other open fail, so a valid file becomes unreadable. It must be
    // closed before the bytes are read back.
    HANDLE locked = CreateFileW(MacrosPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    CMacroList list;
    list.Load(false, false);
    EXPECT_EQ(list.GetCount(), 9u);
    CloseHandle(locked);
    EXPECT_EQ(ReadFileBytes(MacrosPath()), good);
}

TEST_F(MacroList, CountsBeyondTheStoredEntriesReadOnlyWhatIsThere) {
    const std::vector<StoredEntry> one = {{L"a.jsqv", L"A", L"tip", L"", 0, 1, 4}};
    // A count that is too high is not treated as damage: reading stops when the stored entries run
    // out. With 0xFFFFFFFF, memory reserved by count alone would be enormous.
    for (uint32_t count : {2u, 1000u, 0xFFFFFFFFu}) {
        StoreMacros(MacrosImage(5, count, one, 0));
        CMacroList list;
        list.Load(false, false);
        ASSERT_EQ(list.GetCount(), 1u) << count;
        EXPECT_EQ(list.entries[0].title, L"A");
        EXPECT_EQ(list.entries[0].statusNumber, 4);
    }
    // An empty list of the current generation is a valid state, so the built-in macros do not come
    // back.
    StoreMacros(MacrosImage(5, 0, {}, 0));
    CMacroList empty;  // the user removed every macro
    empty.Load(false, false);
    EXPECT_EQ(empty.GetCount(), 0u);

    CDataFile file(kDataMacros, true);
    // The generation is signed. ReadEntries returns it, and AddDefaults takes it to decide what is
    // missing: -3 predates all nine built-in macros, so 1 + 9 = 10, while 5 adds nothing and
    // returns false.
    const std::string image = MacrosImage(-3, 1, one, 0);
    ASSERT_EQ(file.LoadFromMemory(image.data(), image.size()), kDataLoaded);
    CMacroList fromMemory;
    EXPECT_EQ(fromMemory.ReadEntries(file, false), -3);
    EXPECT_EQ(fromMemory.GetCount(), 1u);
    EXPECT_TRUE(fromMemory.AddDefaults(-3));
    EXPECT_EQ(fromMemory.GetCount(), 10u);
    EXPECT_FALSE(fromMemory.AddDefaults(5));
}

TEST(MacroPaths, StoredPathsResolveAgainstTheAppAndTheMacroFolder) {
    SetEnvironmentVariableW(L"QZX_MACROS", L"C:\\shared");
    const std::wstring app = AppFolder();
    struct Case {
        const wchar_t* path;
        const wchar_t* base;
        std::wstring resolved;
    };
    // "$(AppDir)" is replaced wherever it occurs, but only in this exact case; "$(appdir)" is an
    // ordinary relative name and lands under the base. Joining with a base also resolves "..", so
    // "sub\..\m.jsqv" becomes "C:\base\m.jsqv". Absolute paths and web addresses ignore the base.
    const Case cases[] = {
        {L"$(AppDir)\\Macros\\Sum.jsqv", nullptr, app + L"\\Macros\\Sum.jsqv"},
        {L"$(AppDir)\\..\\$(AppDir)", nullptr, app + L"\\..\\" + app},  // not canonicalized
        {L"$(appdir)\\x.jsqv", L"C:\\base", L"C:\\base\\$(appdir)\\x.jsqv"},
        {L"%QZX_MACROS%\\m.jsqv", nullptr, L"C:\\shared\\m.jsqv"},
        {L"sub\\..\\m.jsqv", L"C:\\base", L"C:\\base\\m.jsqv"},
        {L"D:\\abs\\m.jsqv", L"C:\\base", L"D:\\abs\\m.jsqv"},
        {L"https://example.com/m.jsqv", L"C:\\base", L"https://example.com/m.jsqv"},
    };
    for (const Case& c : cases) {
        // The path is expanded in place, so the constant text is first copied into a writable
        // buffer.
        wchar_t path[kLongPathChars];
        wcscpy(path, c.path);
        EXPECT_TRUE(ExpandMacroPath(path, kLongPathChars, c.base)) << c.path;
        EXPECT_EQ(path, c.resolved) << c.path;
    }
    wchar_t folder[MAX_PATH], path[MAX_PATH] = L"m.jsqv";
    GetMacroFolder(folder, MAX_PATH);
    // A null base stands for the macro folder.
    EXPECT_TRUE(ExpandMacroPath(path, MAX_PATH, nullptr));
    EXPECT_EQ(std::wstring(path), std::wstring(folder) + L"\\m.jsqv");

    // A result that does not fit the caller's buffer leaves the path as it was.
    wchar_t small[16] = L"$(AppDir)\\x";
    EXPECT_FALSE(ExpandMacroPath(small, 16, nullptr));
    EXPECT_STREQ(small, L"$(AppDir)\\x");
    // 300 characters exceed MAX_PATH, which is 260, so the expansion of the variable itself fails.
    SetEnvironmentVariableW(L"QZX_MACROS", std::wstring(300, L'v').c_str());
    wchar_t env[MAX_PATH] = L"%QZX_MACROS%\\m";
    EXPECT_FALSE(ExpandMacroPath(env, MAX_PATH, nullptr));
    EXPECT_STREQ(env, L"%QZX_MACROS%\\m");
    // The path takes 11 characters with its terminator and fits, but "C:\base\sub\m.jsqv" needs
    // 19.
    wchar_t relative[12] = L"sub\\m.jsqv";
    EXPECT_FALSE(ExpandMacroPath(relative, 12, L"C:\\base"));
    EXPECT_STREQ(relative, L"sub\\m.jsqv");
    SetEnvironmentVariableW(L"QZX_MACROS", nullptr);
}

TEST(MacroPaths, TheMacroFolderAndTheMacroSettings) {
    wchar_t documents[MAX_PATH], folder[MAX_PATH];
    GetKnownFolder(documents, MAX_PATH, FOLDERID_Documents);
    GetMacroFolder(folder, MAX_PATH);
    EXPECT_EQ(std::wstring(folder), std::wstring(documents) + L"\\My Macros");

    SetEnvironmentVariableW(L"QZX_MACROS", L"C:\\shared");
    SetCommonString(L"MacroFolder", L"%QZX_MACROS%\\Macros");
    GetMacroFolder(folder, MAX_PATH);
    EXPECT_STREQ(folder, L"C:\\shared\\Macros");
    // A relative folder setting is resolved against the application folder, not against the
    // documents folder used by default.
    SetCommonString(L"MacroFolder", L"Mine");
    GetMacroFolder(folder, MAX_PATH);
    EXPECT_EQ(std::wstring(folder), AppDir() + L"Mine");
    wchar_t small[8];
    GetMacroFolder(small, 8);
    EXPECT_STREQ(small, L"");  // does not fit: no cut folder
    SetEnvironmentVariableW(L"QZX_MACROS", nullptr);

    // The file must exist before the storage is initialised; from then on the default macro folder
    // is the application folder.
    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
    InitSettingsStorage();
    GetDefaultMacroFolder(folder, MAX_PATH);
    EXPECT_EQ(std::wstring(folder), AppFolder());

    EXPECT_FALSE(GetDefMacroLang());
    SetSchemaValue(kRowDefMacroLang, 1);
    EXPECT_TRUE(GetDefMacroLang());
    // The argument is the fallback for a value that was never stored. A stored 0 is a real value
    // and must win over it.
    EXPECT_EQ(GetMFIndex(3), 3u);
    SetMFIndex(0);
    EXPECT_EQ(GetMFIndex(3), 0u);
    CSettingsKey common(OpenCommonKey(kKeyRead));
    EXPECT_TRUE(SettingValueExists(common, L"MFIndex"));  // written even as 0
}

}  // namespace
