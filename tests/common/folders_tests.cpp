#include "common/files/data_folders.h"
#include "common/files/folders.h"
#include "common/boxes/message_box.h"
#include "common/system/seams.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"
#include "harness/clean_state.h"
#include "box_capture.h"
#include "harness/windows_version.h"

#include <gtest/gtest.h>
#include <string>

namespace {

bool Exists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Creates the folder as well as naming it, so callers can write files into the result at once. A
// null sub gives the root of the data folder.
std::wstring DataFolder(const wchar_t* sub, bool roaming = true) {
    wchar_t path[kLongPathChars];
    EnsureDataFolderLong(path, sub, roaming);
    return path;
}

TEST(DataFolders, RegistryIniAndPackagedLocations) {
    wchar_t roaming[MAX_PATH], path[MAX_PATH];
    ASSERT_TRUE(GetKnownFolder(roaming, MAX_PATH, FOLDERID_RoamingAppData));
    GetUserDataFolder(path, MAX_PATH, true);
    EXPECT_EQ(std::wstring(path), std::wstring(roaming) + L"\\Quorvane\\Tavrix");
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(EnsureUserDataFolder(path, MAX_PATH, true), kCreatedMakerFolder | kCreatedProductFolder);
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(EnsureUserDataFolder(path, MAX_PATH, true), 0u);

    wchar_t local[MAX_PATH];
    GetKnownFolder(local, MAX_PATH, FOLDERID_LocalAppData);
    GetDataFolder(path, MAX_PATH, L"Workspace", false);
    EXPECT_EQ(std::wstring(path), std::wstring(local) + L"\\Quorvane\\Tavrix\\Workspace");

    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
    InitSettingsStorage();
    EnsureDataFolder(path, MAX_PATH, L"Common", false);
    EXPECT_EQ(std::wstring(path), AppFile(L"AppData\\Common"));
    EXPECT_TRUE(Exists(path));
    wchar_t file[kLongPathChars];
    GetDataFilePath(file, nullptr, L"Snippets");
    EXPECT_EQ(std::wstring(file), AppFile(L"AppData\\Snippets.bin"));

    DeleteFileW(AppFile(L"qvUseIni.ini").c_str());
    ASSERT_TRUE(WriteFileText(AppFile(L"AppxManifest.xml"), "<Package/>"));
    CWindows10 win10;  // packaged hosts exist from Windows 10 on
    SeamOverride<LONG (*)()> packaged(GetSeams().queryPackageFamilyName, [] { return LONG(ERROR_INSUFFICIENT_BUFFER); });
    InitSettingsStorage();
    GetUserDataFolder(path, MAX_PATH, true);
    EXPECT_EQ(std::wstring(path), std::wstring(roaming) + L"\\Quorvane\\TavrixUWP");
}

TEST(DataFolders, UnknownFolderGivesTheWindowsDrive) {
    const GUID bogus = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    wchar_t out[MAX_PATH];
    EXPECT_FALSE(GetKnownFolder(out, MAX_PATH, bogus));
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    // On failure the buffer is still filled, with the first two characters of the Windows
    // directory, such as "C:" without a backslash.
    EXPECT_EQ(std::wstring(out), std::wstring(windows, 2));
}

// Gives each test a fresh temporary directory and removes it with its contents afterwards.
class Folders : public ::testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempDir(L"qzx-folders"); }
    void TearDown() override { RemoveTree(dir_); }
    std::wstring dir_;
};

TEST_F(Folders, EnsureFolderExistsAsksBeforeCreating) {
    CBoxCapture capture;
    EXPECT_FALSE(EnsureFolderExists(nullptr, L""));
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].main, LoadedString(IDS_FOLDER_EMPTY));
    EXPECT_EQ(capture.boxes[0].config.pszMainIcon, TD_WARNING_ICON);

    EXPECT_TRUE(EnsureFolderExists(nullptr, dir_.c_str()));
    // The count is still 1: an existing folder is accepted without a box.
    EXPECT_EQ(capture.boxes.size(), 1u);

    const std::wstring fresh = dir_ + L"\\new";
    capture.button = IDCANCEL;
    EXPECT_FALSE(EnsureFolderExists(nullptr, fresh.c_str()));
    EXPECT_FALSE(Exists(fresh));
    EXPECT_EQ(capture.boxes[1].main, LoadedString(IDS_FOLDER_CREATE_ASK));
    EXPECT_EQ(capture.boxes[1].content, fresh);

    // This button is the consent to create the folder. It stays set for the nested case below,
    // where the question is accepted and the creation then fails.
    capture.button = kCustomButtonId;
    EXPECT_TRUE(EnsureFolderExists(nullptr, fresh.c_str()));
    EXPECT_TRUE(Exists(fresh));

    // One level only: a missing parent makes the creation fail with its own box.
    const std::wstring deep = dir_ + L"\\a\\b";
    EXPECT_FALSE(EnsureFolderExists(nullptr, deep.c_str()));
    EXPECT_EQ(capture.boxes.back().main, LoadedString(IDS_FOLDER_CREATE_FAILED));
}

TEST_F(Folders, RemoveFolderTreeTakesEverythingInside) {
    const std::wstring root = dir_ + L"\\tree";
    CreateDirectoryW(root.c_str(), nullptr);
    CreateDirectoryW((root + L"\\sub").c_str(), nullptr);
    WriteFileText(root + L"\\sub\\a.txt", "a");
    WriteFileText(root + L"\\ro.txt", "b");
    // Windows refuses to delete a read-only file, so the tree only goes away if the attribute is
    // dealt with first.
    SetFileAttributesW((root + L"\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    RemoveFolderTree(root.c_str());
    EXPECT_FALSE(Exists(root));
    RemoveFolderTree((dir_ + L"\\missing").c_str());  // nothing to do, no error
    EXPECT_TRUE(Exists(dir_));
}

// The target does not exist beforehand. "Other" is no settings folder and is left out, and
// "Spell", which the source lacks, is not created empty.
TEST_F(Folders, CopySettingsFoldersCopiesWhatIsStored) {
    const std::wstring src = dir_ + L"\\src", dst = dir_ + L"\\dst";
    CreateDirectoryW(src.c_str(), nullptr);
    CreateDirectoryW((src + L"\\Common").c_str(), nullptr);
    CreateDirectoryW((src + L"\\Config").c_str(), nullptr);
    CreateDirectoryW((src + L"\\Other").c_str(), nullptr);
    WriteFileText(src + L"\\Common\\a.bin", "aa");
    WriteFileText(src + L"\\Config\\b.bin", "bb");
    EXPECT_TRUE(CopySettingsFolders(nullptr, dst.c_str(), src.c_str()));
    EXPECT_EQ(ReadFileBytes(dst + L"\\Common\\a.bin"), "aa");
    EXPECT_EQ(ReadFileBytes(dst + L"\\Config\\b.bin"), "bb");
    EXPECT_FALSE(Exists(dst + L"\\Other"));
    EXPECT_FALSE(Exists(dst + L"\\Spell"));

    EXPECT_FALSE(CopySettingsFolders(nullptr, dst.c_str(), (dir_ + L"\\missing").c_str()));
    // Fills kLongPathChars characters with no room left for the null, so the path cannot fit a
    // buffer of that size.
    std::wstring tooLong(kLongPathChars, L'x');
    EXPECT_FALSE(CopySettingsFolders(nullptr, tooLong.c_str(), src.c_str()));
}

TEST(SettingsFolders, DeleteRemovesOnlyTheSettingsData) {
    const std::wstring root = DataFolder(nullptr);
    // "Keep" is the control: it lies beside the settings folders and must outlive the deletion,
    // like other.bin among the files.
    for (const wchar_t* name : {L"Common", L"Config", L"Spell", L"WebData", L"ChatAI", L"Keep"}) {
        std::wstring f = DataFolder(name);
        WriteFileText(f + L"\\x.bin", "x");
    }
    WriteFileText(root + L"\\Snippets.bin", "s");
    WriteFileText(root + L"\\other.bin", "o");
    DeleteSettingsFolders();
    for (const wchar_t* name : {L"Common", L"Config", L"Spell", L"WebData", L"ChatAI"})
        EXPECT_FALSE(Exists(root + L"\\" + name)) << name;
    EXPECT_FALSE(Exists(root + L"\\Snippets.bin"));
    EXPECT_TRUE(Exists(root + L"\\Keep\\x.bin"));
    EXPECT_TRUE(Exists(root + L"\\other.bin"));
}

TEST(SettingsFolders, DeleteWorkspaceFileAndItsFolder) {
    const std::wstring ws = DataFolder(L"Workspace", false);
    WriteFileText(ws + L"\\w1.qvWorkspace", "w");
    CreateDirectoryW((ws + L"\\w1").c_str(), nullptr);
    WriteFileText(ws + L"\\w1\\doc.txt", "d");
    WriteFileText(ws + L"\\w2.qvWorkspace", "w");
    // Takes a bare file name and also removes the folder named like it without the extension, here
    // "w1". The second workspace shows that nothing else is touched.
    DeleteWorkspaceFile(L"w1.qvWorkspace");
    EXPECT_FALSE(Exists(ws + L"\\w1.qvWorkspace"));
    EXPECT_FALSE(Exists(ws + L"\\w1"));
    EXPECT_TRUE(Exists(ws + L"\\w2.qvWorkspace"));

    // A name that climbs out of the folder is refused.
    const std::wstring outside = DataFolder(nullptr, false) + L"\\victim.txt";
    WriteFileText(outside, "v");
    // Joined to the workspace folder, this name would lead exactly to the file just written.
    DeleteWorkspaceFile(L"..\\victim.txt");
    EXPECT_TRUE(Exists(outside));
}

// Presses a button of the folder picker once it is up.
struct PickerPress {
    int button;
    std::wstring typed;
    // Evaluated where the object is built, which is the test's thread and not the one that
    // executes Run. That is the thread whose windows are searched.
    DWORD thread = GetCurrentThreadId();
    HWND found = nullptr;
    // Has to run on a second thread, because BrowseForFolder blocks the caller until the picker
    // closes. The exit code is 0 if no picker came up, 1 if its title was the expected one, 2 for
    // another title.
    static DWORD WINAPI Run(void* p) {
        auto* self = static_cast<PickerPress*>(p);
        // Tries up to 500 times with 10 ms between, so it gives up after about five seconds; the
        // tests wait ten for the thread.
        for (int i = 0; i < 500 && !self->found; ++i) {
            Sleep(10);
            EnumThreadWindows(
                self->thread,
                [](HWND h, LPARAM lp) -> BOOL {
                    wchar_t cls[16];
                    if (!IsWindowVisible(h) || !GetClassNameW(h, cls, 16) || wcscmp(cls, L"#32770") != 0) return TRUE;
                    reinterpret_cast<PickerPress*>(lp)->found = h;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(self));
        }
        if (!self->found) return 0;
        // A visible window may not have all its controls ready yet, hence the pause before typing
        // and pressing.
        Sleep(200);
        if (!self->typed.empty()) {
            // Type the folder into the name field, as a user would.
            EnumChildWindows(
                self->found,
                [](HWND h, LPARAM lp) -> BOOL {
                    wchar_t cls[16];
                    if (!GetClassNameW(h, cls, 16) || _wcsicmp(cls, L"Edit") != 0) return TRUE;
                    // Sent and not posted, since the message carries a pointer to the text. Only
                    // the first edit field found is filled.
                    SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(reinterpret_cast<PickerPress*>(lp)->typed.c_str()));
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(self));
        }
        // Read before the click, as the window may be gone afterwards.
        wchar_t title[64] = L"";
        GetWindowTextW(self->found, title, 64);
        // Posted, so this thread does not wait while the dialog handles the click.
        PostMessageW(GetDlgItem(self->found, self->button), BM_CLICK, 0, 0);
        return wcscmp(title, L"Pick a folder") == 0 ? 1 : 2;
    }
};

TEST_F(Folders, BrowseForFolderStartsInThePathAndReturnsTheChoice) {
    wchar_t path[MAX_PATH];
    wcscpy(path, dir_.c_str());
    PickerPress cancel{IDCANCEL};
    HANDLE t = CreateThread(nullptr, 0, &PickerPress::Run, &cancel, 0, nullptr);
    EXPECT_FALSE(BrowseForFolder(nullptr, L"Pick a folder", path, MAX_PATH));
    // The thread works on an object on this stack, so it has to end before the test leaves.
    WaitForSingleObject(t, 10000);
    CloseHandle(t);
    // The buffer is both start folder and result; a cancelled picker leaves it as it was.
    EXPECT_EQ(std::wstring(path), dir_);

    PickerPress ok{IDOK, dir_};
    t = CreateThread(nullptr, 0, &PickerPress::Run, &ok, 0, nullptr);
    bool chosen = BrowseForFolder(nullptr, L"Pick a folder", path, MAX_PATH);
    DWORD pressed = 0;
    WaitForSingleObject(t, 10000);
    GetExitCodeThread(t, &pressed);
    CloseHandle(t);
    // Checked before the result, so that a picker that never appeared or had another title is
    // reported as that and not as a wrong choice.
    ASSERT_EQ(pressed, 1u);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(std::wstring(path), dir_);
}

// No thread presses a button here: the calls must return at once, without opening a picker.
TEST(BrowseForFolder, RefusesAMissingBuffer) {
    EXPECT_FALSE(BrowseForFolder(nullptr, L"Pick", nullptr, 260));
    wchar_t path[4] = L"";
    EXPECT_FALSE(BrowseForFolder(nullptr, L"Pick", path, 0));
}

}  // namespace
