// A host frame with a document in a folder of its own, the wizard driver's steps and the shell
// calls a wizard makes, for the wizard tests.
#pragma once
#include "box_catcher.h"
#include "common/system/seams.h"
#include "harness/clean_state.h"
#include "harness/wizard_driver.h"
#include "resources/resource_ids.h"
#include "test_host.h"
#include "wizard_host.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <prsht.h>
#include <string>
#include <vector>

using Step = CWizardDriver::Step;

struct WizardFixture : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        // The host's wizard state is kept by the host's address, which a later test's host may
        // reuse: each test starts from none (no runs counted, no documents).
        WizardState(host) = WizardHostState{};
        dir = MakeTempDir(L"wiz") + L"\\";
        documentPath = dir + L"Doc.txt";
        ASSERT_TRUE(WriteFileText(documentPath, "saved text\r\n"));
        SetHostDocuments(host, {{L"Doc.txt", documentPath}}, 0);
        host.SetText(L"one\r\ntwo\r\nthree\r\n\r\nfour\r\nfive\r\n");
        opened().clear();
    }
    void TearDown() override { RemoveTree(dir); }

    static Step Page(UINT id) { return CWizardDriver::WaitForPage(id); }
    static Step Next() { return CWizardDriver::Press(PSBTN_NEXT); }
    static Step Back() { return CWizardDriver::Press(PSBTN_BACK); }
    static Step Check(std::function<void(HWND page)> f) { return CWizardDriver::OnPage(std::move(f)); }
    static void ClickLink(HWND page, int id) {
        NMLINK link{};
        link.hdr.hwndFrom = GetDlgItem(page, id);
        link.hdr.idFrom = static_cast<UINT_PTR>(id);
        link.hdr.code = NM_CLICK;
        SendMessageW(page, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&link));
    }

    // What the shell was asked to open.
    static std::vector<std::wstring>& opened() {
        static std::vector<std::wstring> files;
        return files;
    }
    static INT_PTR RecordOpen(HWND, const wchar_t* file, const wchar_t* parameters) {
        opened().push_back(std::wstring(file ? file : L"") + (parameters && parameters[0] ? L" " : L"") +
                           (parameters ? parameters : L""));
        return 33;
    }
    static bool Browser(wchar_t* out, DWORD cch) {
        wcsncpy(out, L"C:\\Browser\\b.exe", cch);
        return true;
    }
    // Help pages open in a browser that is never started.
    bool OpenedHelp(const wchar_t* page) const {
        for (const std::wstring& o : opened())
            if (o.find(page) != std::wstring::npos) return true;
        return false;
    }
    SeamOverride<INT_PTR (*)(HWND, const wchar_t*, const wchar_t*)> shell{GetSeams().shellExecute, &RecordOpen};
    SeamOverride<bool (*)(wchar_t*, DWORD)> browser{GetSeams().findHttpProgram, &Browser};

    CTestHost host;
    std::wstring dir, documentPath;
};

// A real key press (down and up) through the system's input, to the focused window of the
// foreground one.
inline void TypeKey(WORD key) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = key;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

// Enter typed on the progress page once the run has put the focus on its link.
inline CWizardDriver::Step EnterOnTheLink() {
    return [](HWND sheet) {
        if (GetFocus() != GetDlgItem(CWizardDriver::CurrentPage(sheet), IDC_WIZ_LINK)) return false;
        SetForegroundWindow(sheet);
        TypeKey(VK_RETURN);
        return true;
    };
}

// Ends a wizard that is still open after ms (a failure): for tests whose wizard should close
// by itself once the driver's steps are done.
class CWizardCloseGuard {
public:
    explicit CWizardCloseGuard(UINT ms = 10000) : timer_(SetTimer(nullptr, 0, ms, &Tick)) {}
    ~CWizardCloseGuard() { KillTimer(nullptr, timer_); }
    CWizardCloseGuard(const CWizardCloseGuard&) = delete;
    CWizardCloseGuard& operator=(const CWizardCloseGuard&) = delete;

private:
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if (HWND sheet = CWizardDriver::FindSheet()) {
            ADD_FAILURE() << "the wizard did not close by itself";
            DestroyWindow(sheet);
        }
    }
    UINT_PTR timer_;
};

// Help opened through the help seam: how often each page was asked for.
inline size_t HelpOpened(const std::vector<std::wstring>& opened, const wchar_t* page) {
    size_t n = 0;
    for (const std::wstring& o : opened) n += o.find(page) != std::wstring::npos;
    return n;
}
// F1 on the page itself, then the sheet's help command: each must open the page's help.
inline Step AskHelpBothWays() {
    return [](HWND sheet) {
        HELPINFO hi{sizeof(hi)};
        SendMessageW(CWizardDriver::CurrentPage(sheet), WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
        SendMessageW(sheet, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
        return true;
    };
}

// A host run that goes on until the user has asked to stop (at most ten seconds); true when
// it was asked.
inline bool RunUntilStopped(HWND page) {
    for (DWORD end = GetTickCount() + 10000; GetTickCount() < end;) {
        if (PumpAndAskStop(page)) return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return false;
}

// The progress page's run has ended when its percent or status text was set and Finish or the
// failure state shows; a step waits for the status to hold one of the texts.
inline Step WaitForStatus(const std::wstring& part) {
    return [part](HWND sheet) {
        return DlgText(CWizardDriver::CurrentPage(sheet), 662).find(part) != std::wstring::npos;
    };
}
