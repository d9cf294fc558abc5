// Where the open and save prompts start: a folder the system's dialogs cannot show (a device,
// a path past MAX_PATH, a folder that is gone or does not answer) is never handed to them.
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/system/seams.h"
#include "prompts/prompt_fixture.h"

#include <atomic>

namespace {

using D = CModalDriver;

// Folders no prompt can start in.
std::vector<std::wstring> Unshowable(const std::wstring& dir) {
    return {L"CON", L"NUL", L"COM1", L"C:\\windows\\CON", L"C:\\windows\\nul.txt\\", L"\\\\.\\C:",
            L"C:\\" + std::wstring(32700, L'x'), L"C:\\" + std::wstring(300, L'y'), dir + L"\\gone"};
}

// The prompt starts in the folder of a bare name typed and chosen.
std::wstring StartedIn(const wchar_t* file, const wchar_t* name) {
    std::wstring f = file;
    return f.size() > wcslen(name) + 1 ? f.substr(0, f.size() - wcslen(name) - 1) : L"";
}

TEST_F(PromptTest, AStoredFolderThePromptCannotShowGivesWayToTheHostsFolder) {
    SetSchemaValue(kRowSaveOpenDir, 1);
    for (int32_t legacy : {0, 1})
        for (const std::wstring& bad : Unshowable(dir)) {
            SetCommonString(L"OpenDir", bad.c_str());
            file[0] = 0;
            ASSERT_EQ(Prompt(Args(PROMPT_MODE_OPEN, legacy), {TypeName(L"a.txt"), D::PressOk()}), PROMPT_CHOSEN)
                << legacy << " " << bad.size();
            EXPECT_EQ(StartedIn(file, L"a.txt"), dir) << legacy << " " << bad.substr(0, 40);
        }
}

TEST_F(PromptTest, AHostFolderThePromptCannotShowLeavesTheStartToTheDialog) {
    const std::wstring bads[] = {L"CON", L"C:\\windows\\CON", L"C:\\" + std::wstring(32700, L'x'), dir + L"\\gone"};
    for (int32_t legacy : {0, 1})
        for (uint32_t mode : {PROMPT_MODE_OPEN, PROMPT_MODE_SAVE})
            for (const std::wstring& bad : bads) {
                FilePromptArgs a = Args(mode, legacy);
                a.initialDir = bad.c_str();
                wcscpy(file, L"e.txt");
                encoding = 1252, bom = 0, lineEnd = 0;
                const std::wstring chosen = dir + (mode == PROMPT_MODE_SAVE ? L"\\new.txt" : L"\\a.txt");
                ASSERT_EQ(Prompt(a, {TypeName(chosen), D::PressOk()}), PROMPT_CHOSEN)
                    << legacy << " " << mode << " " << bad.substr(0, 40);
                EXPECT_EQ(std::wstring(file), chosen);
            }
}

// The save prompt starts in the folder of the proposed name only when it can show it.
TEST_F(PromptTest, TheFolderOfTheProposedNameOnlyWhenTheSavePromptCanShowIt) {
    for (const std::wstring& bad : Unshowable(dir)) {
        if (bad.find(L'\\') == std::wstring::npos) continue;  // a bare device name has no folder
        wcscpy(file, (bad + (bad.back() == L'\\' ? L"" : L"\\") + L"e.txt").c_str());
        encoding = 1252, bom = 0, lineEnd = 0;
        ASSERT_EQ(Prompt(Args(PROMPT_MODE_SAVE), {D::PressOk()}), PROMPT_CHOSEN) << bad.substr(0, 40);
        EXPECT_EQ(std::wstring(file), dir + L"\\e.txt") << bad.substr(0, 40);
    }
}

// The worker asks, and a folder that does not answer in time counts as gone.
std::atomic<int> g_slowAsks{0};
wchar_t g_slowFolder[MAX_PATH];

DWORD SlowForOneFolder(const wchar_t* path) {
    if (_wcsicmp(path, g_slowFolder) == 0) {
        ++g_slowAsks;
        Sleep(2500);
    }
    return GetFileAttributesW(path);
}

TEST_F(PromptTest, TheStartFolderIsAskedForThroughThePathExistsWorker) {
    const std::wstring slow = dir + L"\\network";
    ASSERT_TRUE(CreateDirectoryW(slow.c_str(), nullptr));
    wcscpy(g_slowFolder, slow.c_str());
    SeamOverride<DWORD (*)(const wchar_t*)> seam(GetSeams().slowFileAttributes, &SlowForOneFolder);
    SetSchemaValue(kRowFileTimeout, 1);
    SetSchemaValue(kRowSaveOpenDir, 1);
    for (int32_t legacy : {0, 1}) {
        SetCommonString(L"OpenDir", slow.c_str());  // each choice remembers its own folder
        g_slowAsks = 0;
        file[0] = 0;
        ASSERT_EQ(Prompt(Args(PROMPT_MODE_OPEN, legacy), {TypeName(L"a.txt"), D::PressOk()}), PROMPT_CHOSEN) << legacy;
        EXPECT_EQ(g_slowAsks, 1) << legacy;
        EXPECT_EQ(StartedIn(file, L"a.txt"), dir) << legacy;
    }
}

}  // namespace
