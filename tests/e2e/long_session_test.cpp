// testhost.exe as a user runs it for a while: Find, Replace, a batch list, four Find in Files
// runs, a wizard, prompts and tools from its menus, then File > Exit. The process must end
// with 0 (its teardown once faulted in the Find in Files state and ended with 5).
#include "harness/clean_state.h"
#include "harness/stored_tools.h"
#include "host_menu.h"
#include "test_host.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <qzxdlg.h>
#include <functional>
#include <string>
#include <vector>

namespace {

enum : int {
    kFindCombo = 1057,
    kReplaceCombo = 1060,
    kFileTypes = 1058,
    kFolders = 1059,
    kFindNext = 1003,
    kReplaceAll = 1007,
    kAddToBatch = 1723,
    kModeBatchReplace = 2055,
    kBatchReplaceAll = 2062,
};

// The windows of another process, driven through messages the system carries across.
class CHostProcess {
public:
    bool Start() {
        STARTUPINFOW si{sizeof(si)};
        std::wstring cmd = L"\"" + AppFile(L"testhost.exe") + L"\"";
        // Under Wine, its heap checks overwrite freed blocks: state used after it was freed
        // then faults every time instead of now and then. Elsewhere the variable means nothing.
        wchar_t saved[256] = {};
        const bool had = GetEnvironmentVariableW(L"WINEDEBUG", saved, 256) > 0;
        SetEnvironmentVariableW(L"WINEDEBUG", L"-all,warn+heap");
        const bool started =
            CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, AppDir().c_str(), &si, &pi_);
        SetEnvironmentVariableW(L"WINEDEBUG", had ? saved : nullptr);
        if (!started) return false;
        return Wait([&] { return (frame_ = TopWindow(TAVRIX_FRAME_CLASS, nullptr)) != nullptr; }, 30000);
    }
    ~CHostProcess() {
        if (pi_.hProcess) {
            if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
    }
    HWND Frame() const { return frame_; }

    void Menu(const wchar_t* label) {
        const int index = FindHostMenuCommand(label);
        ASSERT_GE(index, 0) << label;
        Command(kHostCmdFirst + static_cast<UINT>(index));
    }
    void Command(UINT id) {
        PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Settle();
    }
    // The modeless dialog the frame owns (Find, Find in Files), or null.
    HWND Dialog() const { return TopWindow(L"#32770", frame_); }
    void SetText(HWND dialog, int id, const wchar_t* text) {
        SendMessageTimeoutW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000,
                            nullptr);
    }
    void Press(HWND dialog, int id) {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
        Settle();
    }
    std::wstring Status() const {
        HWND bar = FindWindowExW(frame_, nullptr, STATUSCLASSNAMEW, nullptr);
        wchar_t text[512] = {};
        SendMessageTimeoutW(bar, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, nullptr);
        return text;
    }
    // Lets the host work, and closes what it shows modally (a box, a wizard, a prompt): while
    // the frame is disabled some window of the process holds it.
    void Settle() {
        Sleep(300);
        for (int round = 0; round < 60 && !IsWindowEnabled(frame_); ++round) {
            HWND modal = EnabledModal();
            static const UINT kTries[] = {IDCANCEL, IDNO, IDOK, IDYES};
            if (modal) {
                PostMessageW(modal, WM_COMMAND, kTries[round % 4], 0);
                if (round % 4 == 3) PostMessageW(modal, WM_CLOSE, 0, 0);
            }
            Sleep(250);
        }
    }
    // The exit code once the host ended, -1 when it did not within ms.
    int Exit(DWORD ms) {
        PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(kHostCmdExit, 0), 0);
        if (WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        GetExitCodeProcess(pi_.hProcess, &code);
        return static_cast<int>(code);
    }
    bool Wait(const std::function<bool()>& done, DWORD ms) {
        for (DWORD waited = 0; !done(); waited += 50) {
            if (waited > ms) return false;
            Sleep(50);
        }
        return true;
    }

private:
    struct Search {
        DWORD pid;
        const wchar_t* cls;
        HWND owner;
        bool enabledOnly;
        HWND found;
    };
    static BOOL CALLBACK Each(HWND h, LPARAM lp) {
        auto* s = reinterpret_cast<Search*>(lp);
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        wchar_t cls[64] = {};
        GetClassNameW(h, cls, 64);
        if (pid != s->pid || !IsWindowVisible(h)) return TRUE;
        if (s->cls && wcscmp(cls, s->cls) != 0) return TRUE;
        if (s->owner && GetWindow(h, GW_OWNER) != s->owner) return TRUE;
        if (s->enabledOnly && (!IsWindowEnabled(h) || wcscmp(cls, TAVRIX_FRAME_CLASS) == 0)) return TRUE;
        s->found = h;
        return FALSE;
    }
    HWND TopWindow(const wchar_t* cls, HWND owner) const {
        Search s{pi_.dwProcessId, cls, owner, false, nullptr};
        EnumWindows(&Each, reinterpret_cast<LPARAM>(&s));
        return s.found;
    }
    HWND EnabledModal() const {
        Search s{pi_.dwProcessId, nullptr, nullptr, true, nullptr};
        EnumWindows(&Each, reinterpret_cast<LPARAM>(&s));
        return s.found;
    }

    PROCESS_INFORMATION pi_{};
    HWND frame_ = nullptr;
};

TEST(TestHostSession, ALongSessionEndsWithExitCodeZero) {
    const std::wstring dir = MakeTempDir(L"session");
    for (int i = 0; i < 6; ++i)
        WriteFileText(dir + L"\\file" + std::to_wstring(i) + L".txt",
                      "the quick brown fox jumps over the lazy dog\nline two with a dog\n");
    // A run with many matches: the host's list of them is one large block of memory.
    std::string many;
    for (int i = 0; i < 10000; ++i) many += "a lazy line\n";
    WriteFileText(dir + L"\\many.txt", many);
    // A tool whose program is gone: the host says so and goes on.
    ASSERT_TRUE(StoreTools({{L"Gone", dir + L"\\missing.exe", L"", L""}}));
    CHostProcess p;
    ASSERT_TRUE(p.Start());

    p.Menu(L"&Find...\tCtrl+F");
    HWND find = p.Dialog();
    ASSERT_NE(find, nullptr);
    p.SetText(find, kFindCombo, L"fox");
    p.Press(find, kFindNext);
    p.Press(find, kFindNext);
    EXPECT_EQ(p.Status(), L"Found at line 2, column 25.");  // on the line the view calls Line 2
    p.Menu(L"&Replace...\tCtrl+H");
    find = p.Dialog();
    ASSERT_NE(find, nullptr);
    p.SetText(find, kFindCombo, L"dog");
    p.SetText(find, kReplaceCombo, L"cat");
    p.Press(find, kReplaceAll);
    EXPECT_EQ(p.Status(), L"Replaced 40 occurrences.");
    p.Press(find, kAddToBatch);
    find = p.Dialog();
    ASSERT_NE(find, nullptr);
    p.Press(find, kBatchReplaceAll);
    p.Press(find, IDCANCEL);

    for (const wchar_t* word : {L"fox", L"dog", L"lazy", L"two"}) {
        p.Menu(L"Find in F&iles...");
        HWND grep = p.Dialog();
        ASSERT_NE(grep, nullptr) << word;
        p.SetText(grep, kFolders, dir.c_str());
        p.SetText(grep, kFileTypes, L"*.txt");
        p.SetText(grep, kFindCombo, word);
        p.Press(grep, IDOK);
        EXPECT_TRUE(p.Wait([&] { return p.Status().find(L" matches in ") != std::wstring::npos; }, 10000))
            << p.Status();
    }

    for (const wchar_t* item : {L"C&ompare Files...", L"Reopen with &Encoding...", L"Save with En&coding...",
                                L"Exit &Prompt...", L"External &Tools...", L"Insert &Numbering..."})
        p.Menu(item);
    p.Command(kHostCmdToolFirst);
    EXPECT_EQ(p.Status().rfind(L"The external tool \"Gone\" cannot run. Its program does not exist: ", 0), 0u) << p.Status();
    EXPECT_TRUE(IsWindowEnabled(p.Frame()));
    EXPECT_EQ(p.Exit(20000), 0);
    RemoveTree(dir);
}

}  // namespace
