// The window framework: binding on the first message, maps chaining to their bases with the
// handled flag, subclassed controls, and the final message deferred past the outermost
// message of a window.
#include "framework/create_record.h"
#include "framework/property_sheet.h"
#include "framework/window_impl.h"
#include "probe_dialog.h"

#include <gtest/gtest.h>

namespace {

// Numbers from WM_APP up are private to the program, so the system sends neither of them by
// itself.
constexpr UINT kPing = WM_APP + 10;
constexpr UINT kDestroyInside = WM_APP + 11;

class CBaseWindow : public fw::CWindowImpl<CBaseWindow> {
public:
    int basePings = 0;
    // This map never clears the handled flag, so each ping ends here with result 1.
    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(kPing, OnPing)
    FW_END_MSG_MAP()
    LRESULT OnPing(UINT, WPARAM, LPARAM, BOOL&) {
        ++basePings;
        return 1;
    }
};

// Leaves odd pings to its base by clearing the handled flag.
class CDerivedWindow : public fw::CWindowImpl<CDerivedWindow> {
public:
    int derivedPings = 0, basePings = 0, finals = 0;
    bool aliveInsideFinal = false;
    HWND windowSeenAfterDestroy = nullptr;
    // The ping is listed twice on purpose. When the first handler clears the handled flag, the
    // search goes on and reaches the second entry.
    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(kPing, OnPing)
        FW_MESSAGE_HANDLER(kDestroyInside, OnDestroyInside)
        FW_MESSAGE_HANDLER(kPing, OnBasePing)
    FW_END_MSG_MAP()
    LRESULT OnPing(UINT, WPARAM wp, LPARAM, BOOL& handled) {
        ++derivedPings;
        // Even values keep the result 2. For odd ones that result is thrown away and the second
        // handler's 3 is returned.
        if (wp & 1) handled = FALSE;
        return 2;
    }
    LRESULT OnBasePing(UINT, WPARAM, LPARAM, BOOL&) {
        ++basePings;
        return 3;
    }
    LRESULT OnDestroyInside(UINT, WPARAM, LPARAM, BOOL&) {
        DestroyWindow();
        // The object is still whole here: the final message waits for this handler.
        windowSeenAfterDestroy = m_hWnd;
        finalsBeforeReturn = finals;
        return 0;
    }
    // Starts at -1, so a 0 read later proves that the handler ran and saw no final message.
    int finalsBeforeReturn = -1;
    void OnFinalMessage(HWND) override { ++finals; }
};

}  // namespace

TEST(Framework, HandledFlagPassesTheMessageOnAndTheResultComesFromTheTaker) {
    CDerivedWindow w;
    ASSERT_TRUE(w.Create(nullptr, RECT{0, 0, 100, 100}, L"w", WS_POPUP));
    // The value 0 is even and stays with the first handler. The next ping is odd and runs both,
    // hence two derived pings and one base ping.
    EXPECT_EQ(2, SendMessageW(w, kPing, 0, 0));
    EXPECT_EQ(3, SendMessageW(w, kPing, 1, 0));
    EXPECT_EQ(2, w.derivedPings);
    EXPECT_EQ(1, w.basePings);
    // Unhandled messages reach the default procedure.
    EXPECT_TRUE(SetWindowTextW(w, L"title"));
    wchar_t text[16];
    GetWindowTextW(w, text, 16);
    EXPECT_STREQ(L"title", text);
    w.DestroyWindow();
    // Called from outside any message of the window, DestroyWindow has nothing to wait for, so the
    // final message has already run when it returns.
    EXPECT_EQ(1, w.finals);
    EXPECT_EQ(nullptr, w.m_hWnd);
}

TEST(Framework, FinalMessageWaitsForTheOutermostMessage) {
    CDerivedWindow w;
    ASSERT_TRUE(w.Create(nullptr, RECT{0, 0, 100, 100}, L"w", WS_POPUP));
    // Kept apart, because the object's own handle is cleared once the window is gone.
    HWND hwnd = w.m_hWnd;
    SendMessageW(hwnd, kDestroyInside, 0, 0);
    // Inside the handler the object still had its handle although the window was already
    // destroyed. Only the return from the handler brings the final message.
    EXPECT_EQ(hwnd, w.windowSeenAfterDestroy);
    EXPECT_EQ(0, w.finalsBeforeReturn);
    EXPECT_EQ(1, w.finals);
    EXPECT_FALSE(IsWindow(hwnd));
    // The link from handle to object is gone too, so a reused handle value cannot lead to the old
    // object.
    EXPECT_EQ(nullptr, fw::CMessageMapWindow::FromHandle(hwnd));
}

TEST(Framework, ChainedBaseMapAnswersWhatTheDerivedMapLeaves) {
    struct CChained : CBaseWindow {
        int own = 0;
        // Answers the one ping with value 5 itself and passes everything else to the base.
        // Returning TRUE ends the search, so the base does not count that ping.
        BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                  DWORD dwMsgMapID) override {
            if (uMsg == kPing && wParam == 5) {
                ++own;
                lResult = 9;
                return TRUE;
            }
            return CBaseWindow::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID);
        }
    } w;
    ASSERT_TRUE(w.Create(nullptr, RECT{0, 0, 50, 50}, nullptr, WS_POPUP));
    EXPECT_EQ(9, SendMessageW(w, kPing, 5, 0));
    EXPECT_EQ(1, SendMessageW(w, kPing, 0, 0));
    EXPECT_EQ(1, w.own);
    EXPECT_EQ(1, w.basePings);
    w.DestroyWindow();
}

namespace {
// Swallows the letter x typed into an edit.
class CNoX : public fw::CControlWindow {
public:
    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_CHAR, OnChar)
    FW_END_MSG_MAP()
    LRESULT OnChar(UINT, WPARAM wp, LPARAM, BOOL& handled) {
        // Only x counts as handled and is lost. For any other letter the flag is cleared, and the
        // edit's own procedure inserts it.
        handled = wp == L'x';
        return 0;
    }
};

std::wstring TextOf(HWND h) {
    wchar_t buf[64] = {};
    GetWindowTextW(h, buf, 64);
    return buf;
}
}  // namespace

TEST(Framework, SubclassedControlRunsItsMapAndGetsItsProcedureBack) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    // Taken before subclassing, to check that exactly this procedure is put back.
    auto original = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    {
        // The inner block ends the object's life while the edit still exists.
        CNoX sub;
        ASSERT_TRUE(sub.SubclassWindow(edit));
        // An object that already has a window refuses a second one, and the first binding goes on
        // working, as the typed letters show.
        EXPECT_FALSE(sub.SubclassWindow(edit));
        for (wchar_t c : std::wstring(L"axbx")) SendMessageW(edit, WM_CHAR, c, 0);
        EXPECT_EQ(L"ab", TextOf(edit));
        EXPECT_EQ(edit, sub.UnsubclassWindow());
        EXPECT_EQ(original, GetWindowLongPtrW(edit, GWLP_WNDPROC));
        // Subclasses again without undoing it, so the destructor has to give the procedure back.
        ASSERT_TRUE(sub.SubclassWindow(edit));
    }
    // The object went first: the edit has its own procedure again and takes every letter.
    EXPECT_EQ(original, GetWindowLongPtrW(edit, GWLP_WNDPROC));
    SendMessageW(edit, WM_CHAR, L'x', 0);
    EXPECT_EQ(L"abx", TextOf(edit));
    DestroyWindow(edit);
}

TEST(Framework, ModalDialogBindsOnItsFirstMessageAndEndsClean) {
    CProbeDlg dlg;
    HWND seen = nullptr;
    dlg.check = [&](CProbeDlg& d) {
        seen = d.m_hWnd;
        EXPECT_EQ(&d, fw::CMessageMapWindow::FromHandle(d.m_hWnd));
        // The message being handled is known to the object during the check and belongs to its own
        // window.
        EXPECT_EQ(d.m_hWnd, d.GetCurrentMessage()->hwnd);
    };
    EXPECT_EQ(kProbeDone, dlg.DoModal(nullptr));
    EXPECT_TRUE(seen);
    EXPECT_EQ(1, dlg.initCount);
    EXPECT_EQ(1, dlg.finalCount);
    EXPECT_EQ(seen, dlg.finalWindow);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    // The same object runs again.
    EXPECT_EQ(kProbeDone, dlg.DoModal(nullptr));
    EXPECT_EQ(2, dlg.finalCount);
}

TEST(Framework, ModelessDialogDeletesItselfFromInsideItsOwnHandler) {
    // Static, because it must outlive the dialog object and a local class cannot use the
    // function's ordinary variables.
    static int finals;
    // Reset here, as a static keeps its value when the tests are repeated in one process.
    finals = 0;
    struct CSelfOwned : CProbeDlg {
        void OnFinalMessage(HWND) override {
            ++finals;
            delete this;
        }
    };
    // The dialog owns itself and is deleted in its final message. The test must not touch the
    // pointer after that, so it keeps the result in its own variables.
    auto* dlg = new CSelfOwned;
    bool stillWhole = false;
    dlg->check = [&](CProbeDlg& d) {
        d.DestroyWindow();
        // Reads a member after the window is destroyed. This is valid only because the final
        // message, and with it the delete, waits until the running handler has returned.
        stillWhole = finals == 0 && d.initCount == 1;
    };
    HWND hwnd = dlg->Create(nullptr);
    ASSERT_TRUE(hwnd);
    // Runs the message loop until the final message is counted, because the dialog need not be
    // gone when Create returns.
    EXPECT_TRUE(PumpUntil([&] { return finals == 1; }));
    EXPECT_TRUE(stillWhole);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Framework, CreationRecordOfAnotherThreadOrAFailedCreationIsNeverTaken) {
    // A template that does not exist: the record is dropped, not left for the next window.
    CProbeDlg missing;
    missing.templateId = 31999;
    EXPECT_EQ(-1, missing.DoModal(nullptr));
    // Uses the framework's start procedure without pushing a record. If the failed dialog had left
    // its record behind, this window would be bound to the wrong object.
    HWND plain = CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_FW_TEST_CLASSIC), nullptr, &fw::StartDialogProc, 0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(nullptr, fw::CMessageMapWindow::FromHandle(plain));
    DestroyWindow(plain);

    // A record pushed by another thread stays with that thread.
    CProbeDlg other;
    // The object is ready to be bound but has no window yet, so any binding seen below would come
    // from the other thread's record.
    ASSERT_TRUE(other.PrepareBinding());
    fw::CreateRecord record{};
    // One event says that the record is in place, the other lets the thread go on. Both are
    // manual-reset, so a signal set early is not lost.
    HANDLE pushed = CreateEventW(nullptr, TRUE, FALSE, nullptr), done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Points to variables on this function's stack, so the thread has to end before the test
    // returns.
    struct Args {
        fw::CreateRecord* record;
        fw::WindowBinding* binding;
        HANDLE pushed, done;
    } args{&record, other.PreparedBinding(), pushed, done};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* a = static_cast<Args*>(p);
            fw::AddCreateRecord(a->record, a->binding);
            SetEvent(a->pushed);
            // Keeps the thread alive with its record pushed while the test creates its dialog.
            WaitForSingleObject(a->done, INFINITE);
            // Removed by the thread that added it, before the record itself goes out of scope.
            fw::RemoveCreateRecord(a->record);
            return 0;
        },
        &args, 0, nullptr);
    WaitForSingleObject(pushed, INFINITE);
    plain = CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_FW_TEST_CLASSIC), nullptr, &fw::StartDialogProc, 0);
    EXPECT_EQ(nullptr, fw::CMessageMapWindow::FromHandle(plain));
    // The waiting object was not given the handle of the foreign dialog either.
    EXPECT_EQ(nullptr, other.m_hWnd);
    DestroyWindow(plain);
    SetEvent(done);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(pushed);
    CloseHandle(done);
}

namespace {
class CTestPage : public fw::CPropertyPageImpl<CTestPage> {
public:
    enum { IDD = IDD_FW_TEST_PAGE };
    int inits = 0, actives = 0, finals = 0;
    bool pressOk = false;
    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInit)
        FW_NOTIFY_CODE_HANDLER(PSN_SETACTIVE, OnSetActiveNotify)
    FW_END_MSG_MAP()
    LRESULT OnInit(UINT, WPARAM, LPARAM, BOOL&) {
        ++inits;
        return TRUE;
    }
    LRESULT OnSetActiveNotify(int, NMHDR*, BOOL&) {
        ++actives;
        // Posted, not sent, so the sheet closes only after this activation has been dealt with.
        if (pressOk) PostMessageW(Sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
        return 0;
    }
    void OnFinalMessage(HWND) override { ++finals; }
};

class CTestSheet : public fw::CPropertySheetImpl<CTestSheet> {
public:
    CTestSheet() : CPropertySheetImpl(L"Sheet") {}
    int shows = 0;
    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_SHOWWINDOW, OnShow)
    FW_END_MSG_MAP()
    LRESULT OnShow(UINT, WPARAM, LPARAM, BOOL& handled) {
        ++shows;
        // The sheet only counts the message and passes it on to its original procedure.
        handled = FALSE;
        return 0;
    }
};
}  // namespace

TEST(Framework, PropertySheetBindsItsPagesAndItsWindow) {
    CTestPage first, second;
    // The first page presses OK by itself. Without this the modal sheet would wait for a user.
    first.pressOk = true;
    CTestSheet sheet;
    // The pages are handed over before DoModal, which creates the sheet from them.
    ASSERT_TRUE(sheet.AddPage(first.Create()));
    ASSERT_TRUE(sheet.AddPage(second.Create()));
    // A positive result means that the sheet was closed with OK, not cancelled and not failed.
    EXPECT_GT(sheet.DoModal(nullptr), 0);
    EXPECT_EQ(1, first.inits);
    EXPECT_EQ(1, first.actives);
    EXPECT_EQ(0, second.inits);  // never shown, never created
    EXPECT_EQ(1, first.finals);
    // The message may arrive more than once, so only a lower limit is checked.
    EXPECT_GE(sheet.shows, 1);
    EXPECT_EQ(nullptr, sheet.m_hWnd);
}
