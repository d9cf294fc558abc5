// The wizard frame and page templates on a two-page test wizard owned by a host frame: the
// layout the library does where the system draws a classic wizard, the native path left to
// the system, the first size on a larger monitor, keys of busy pages, page queries and help.
#include "common/controls/wizard_frame.h"
#include "common/dialogs/dark_mode.h"
#include "common/settings/settings_schema.h"
#include "common/system/module_startup.h"
#include "harness/screenshot.h"
#include "common/controls/wizard_pages.h"
#include "common/settings/settings_store.h"
#include "common/system/seams.h"
#include "harness/window_geometry.h"
#include "harness/wizard_driver.h"
#include "resources/resource_ids.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Opens a modal two-page wizard over a host window and works on it through a list of steps, each
// called with the sheet window while DoModal runs. Steps that post keys leave the checking to a
// later step, since posted messages are handled only when control is back in the message loop. A
// step returns false while the page it needs is not there yet, and the last step presses Cancel so
// that DoModal can return. The pages count what reaches them, and the tests read those counts.
// Joining page texts is tested without a window.
constexpr wchar_t kPosKey[] = L"FwWizardPos";

// Both pages of a test are of this class. Its overrides count the call and then hand it to the
// base, so the behaviour under test stays that of the template.
class CTestWizPage : public CResizablePropertyPageImpl<CTestWizPage> {
public:
    enum { IDD = IDD_FW_TEST_PAGE };
    explicit CTestWizPage(const wchar_t* title) { SetHeaderTitle(title); }
    // Nothing resets these counters, so a later step sees the total since the page was built.
    int translated = 0, helps = 0, leaveAsked = 0;
    // Stretches the edit with the page width and leaves its height alone.
    static constexpr PageAnchor kAnchors[] = {{IDC_FW_TEXT, ANCHOR_SIZE_X}};

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInit)
        FW_CHAIN_MSG_MAP(CResizablePropertyPageImpl<CTestWizPage>)
    FW_END_MSG_MAP()
    LRESULT OnInit(UINT, WPARAM, LPARAM, BOOL& handled) {
        // The controls exist from WM_INITDIALOG on, so this is the first moment at which they can
        // be anchored.
        AddAnchors(kAnchors);
        // Lets the message go on to the chained base map; marked as handled, it would end here and
        // the base would miss its own initialization.
        handled = FALSE;
        return TRUE;
    }
    int OnSetActive() {
        // Posted and not sent, so the buttons are set after the sheet has finished activating the
        // page. Next is enabled on the second page too, as both pages run this code.
        PostMessageW(Sheet(), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT);
        return 0;
    }
    int OnTranslateAccelerator(MSG* msg) {
        // Counted before the base decides, so a key that the base swallows is included.
        ++translated;
        return CResizablePropertyPageImpl<CTestWizPage>::OnTranslateAccelerator(msg);
    }
    void OnHelp() { ++helps; }
    BOOL OnKillActive() {
        // Counted even when the base then refuses to leave, which is how the busy-page test tells
        // a refused request from one never made.
        ++leaveAsked;
        return CResizablePropertyPageImpl<CTestWizPage>::OnKillActive();
    }
};

// The position key is the same for each object of this class, so a second wizard opens from what
// the first one saved.
class CTestWizard : public CResizableAeroWizardFrameImpl<CTestWizard> {
public:
    CTestWizard() : CResizableAeroWizardFrameImpl(L"Test wizard", kPosKey) {}
    FW_BEGIN_MSG_MAP()
        FW_CHAIN_MSG_MAP(CResizableAeroWizardFrameImpl<CTestWizard>)
    FW_END_MSG_MAP()
};

// Counts the Page Up and Page Down keys that reach a control.
struct CPageKeyCounter {
    explicit CPageKeyCounter(HWND control) : control_(control) {
        // Set before the procedure is installed, since Proc reaches the counter through this
        // pointer for each message.
        current_ = this;
        previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~CPageKeyCounter() {
        // The control may have been destroyed with the sheet by now, and then there is no
        // procedure to put back.
        if (IsWindow(control_)) SetWindowLongPtrW(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        current_ = nullptr;
    }
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_KEYDOWN && (wp == VK_NEXT || wp == VK_PRIOR)) ++current_->keys;
        // The earlier procedure is called through CallWindowProcW because the value Windows
        // returned may be a handle and not a plain function address.
        return CallWindowProcW(current_->previous_, h, msg, wp, lp);
    }
    int keys = 0;

private:
    HWND control_;
    WNDPROC previous_;
    // A window procedure receives no object, so the counter is found through this static. Hence
    // one counter at a time: a second would take over the messages of the first.
    static inline CPageKeyCounter* current_ = nullptr;
};

// A point inside the child, in the parent's client coordinates, below its first control row.
POINT ChildOrigin(HWND parent, HWND child) {
    RECT r = ChildRect(parent, child);
    return POINT{r.left + 3, r.top + 60};
}

// The pages are declared before the wizard that is given them, so they are destroyed after it. Run
// adds them to that one wizard and is meant to be called once in a test.
struct WizardTest : testing::Test {
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    INT_PTR Run(std::vector<CWizardDriver::Step> steps) {
        // The driver has to exist before DoModal blocks and stay alive until it returns.
        CWizardDriver driver(std::move(steps));
        EXPECT_TRUE(wizard.AddWizardPage(first));
        EXPECT_TRUE(wizard.AddWizardPage(second));
        return wizard.DoModal(host.Frame());
    }
    CTestHost host;
    CTestWizPage first{L"First page title"}, second{L"Second page title"};
    CTestWizard wizard;
};

}  // namespace

TEST_F(WizardTest, OwnLayoutResizesPagesUnderTheTitleAndKeepsThePlacement) {
    SIZE initial{}, grown{};
    Run({
        [&](HWND sheet) {
            EXPECT_TRUE(wizard.Layout().Own());  // Wine draws a classic wizard
            EXPECT_TRUE(GetWindowLongPtrW(sheet, GWL_STYLE) & WS_THICKFRAME);
            HWND page = CWizardDriver::CurrentPage(sheet);
            EXPECT_EQ(std::wstring(L"First page title"), wizard.Layout().CurrentTitle());
            RECT p = ChildRect(sheet, page);
            // The page starts below the title band that the own layout draws, so the two do not
            // overlap.
            EXPECT_GE(p.top, wizard.Layout().HeaderBandHeight());
            initial = WindowSize(sheet);
            MINMAXINFO mmi{};
            SendMessageW(sheet, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
            EXPECT_EQ(initial.cx, mmi.ptMinTrackSize.x);
            EXPECT_EQ(initial.cy, mmi.ptMinTrackSize.y);
            RECT edit0 = ChildRect(page, GetDlgItem(page, IDC_FW_TEXT));
            RECT next0 = ChildRect(sheet, GetDlgItem(sheet, 0x3024));
            Resize(sheet, 120, 70);
            grown = WindowSize(sheet);
            // The edit is measured within the page and the page within the sheet, so the page's
            // growth and the anchor's effect are checked apart.
            RECT p1 = ChildRect(sheet, page), edit1 = ChildRect(page, GetDlgItem(page, IDC_FW_TEXT));
            RECT next1 = ChildRect(sheet, GetDlgItem(sheet, 0x3024));
            EXPECT_EQ(p.right - p.left + 120, p1.right - p1.left);
            EXPECT_EQ(p.bottom - p.top + 70, p1.bottom - p1.top);
            EXPECT_EQ(edit0.right + 120, edit1.right);
            EXPECT_EQ(next0.left + 120, next1.left);
            EXPECT_EQ(next0.top + 70, next1.top);
            return true;
        },
        CWizardDriver::Press(PSBTN_NEXT),
        [&](HWND sheet) {
            HWND page = CWizardDriver::CurrentPage(sheet);
            // The button press may not have changed the page yet; false says that this step has
            // not done its work.
            if (!page || page == first.m_hWnd) return false;
            EXPECT_EQ(std::wstring(L"Second page title"), wizard.Layout().CurrentTitle());
            // A page made after the resize gets the page area too.
            RECT p = ChildRect(sheet, page), f = ChildRect(sheet, first.m_hWnd);
            EXPECT_EQ(f.right - f.left, p.right - p.left);
            EXPECT_EQ(f.bottom - f.top, p.bottom - p.top);
            return true;
        },
        CWizardDriver::Shot(L"fw_wizard.bmp"),
        CWizardDriver::Press(PSBTN_CANCEL),
    });
    // The placement was saved and comes back at the next opening.
    CTestWizPage a{L"A"}, b{L"B"};
    CTestWizard again;
    SIZE reopened{};
    {
        CWizardDriver driver({[&](HWND sheet) {
                                  reopened = WindowSize(sheet);
                                  return true;
                              },
                              CWizardDriver::Press(PSBTN_CANCEL)});
        ASSERT_TRUE(again.AddWizardPage(a) && again.AddWizardPage(b));
        again.DoModal(host.Frame());
    }
    // The placement keeps sizes at 96 dpi: at another display DPI a pixel may go in rounding.
    EXPECT_NEAR(grown.cx, reopened.cx, 1);
    EXPECT_NEAR(grown.cy, reopened.cy, 1);
}

TEST_F(WizardTest, NativeSheetIsLeftToTheSystem) {
    // Forces the native answer whatever system the test runs on; it has to be in place before the
    // wizard is opened.
    SeamOverride<bool (*)(HWND)> native(GetSeams().wizardSheetIsNative, [](HWND) { return true; });
    Run({
        [&](HWND sheet) {
            EXPECT_FALSE(wizard.Layout().Own());
            EXPECT_FALSE(GetWindowLongPtrW(sheet, GWL_STYLE) & WS_THICKFRAME);
            EXPECT_EQ(0, wizard.Layout().HeaderBandHeight());
            // Keys are the system's to translate: nothing asks the page.
            HWND edit = GetDlgItem(CWizardDriver::CurrentPage(sheet), IDC_FW_TEXT);
            PostMessageW(edit, WM_KEYDOWN, 'A', 0);
            return true;
        },
        [&](HWND) {
            // Checked one step after the key was posted; within the same step the count would be
            // zero even if the page were asked.
            EXPECT_EQ(0, first.translated);
            return true;
        },
        CWizardDriver::Press(PSBTN_CANCEL),
    });
}

TEST_F(WizardTest, StartsScaledOnALargerMonitorAndNoSmaller) {
    SeamOverride<UINT (*)(HWND)> monitor(GetSeams().dpiForWindow, [](HWND) -> UINT { return 144; });
    SeamOverride<UINT (*)()> system(GetSeams().dpiForSystem, []() -> UINT { return 96; });
    CTestWizPage a{L"A"}, b{L"B"};
    CTestWizard scaled;
    CWizardDriver driver({[&](HWND sheet) {
                              SIZE s = WindowSize(sheet), plain = scaled.Layout().PreparedSize();
                              // 144 dpi over 96 is 150 percent. MulDiv rounds to the nearest, so a
                              // prepared width of 501 gives 751.5 and is expected as 752.
                              EXPECT_EQ(MulDiv(plain.cx, 150, 100), s.cx);
                              EXPECT_EQ(MulDiv(plain.cy, 150, 100), s.cy);
                              MINMAXINFO mmi{};
                              SendMessageW(sheet, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
                              // The scaled size and not the prepared one is the lower limit, so
                              // the user cannot drag the sheet below its opening size.
                              EXPECT_EQ(s.cx, mmi.ptMinTrackSize.x);
                              EXPECT_EQ(s.cy, mmi.ptMinTrackSize.y);
                              return true;
                          },
                          CWizardDriver::Press(PSBTN_CANCEL)});
    ASSERT_TRUE(scaled.AddWizardPage(a) && scaled.AddWizardPage(b));
    scaled.DoModal(host.Frame());
}

TEST_F(WizardTest, BusyPageKeepsItsKeysAndCtrlFFocusesTheSheetTarget) {
    HWND target = nullptr;
    BYTE keys[256];
    std::unique_ptr<CPageKeyCounter> reached;
    auto withCtrl = [&](bool ctrl, bool shift) {
        // Starts from the current table so that the other keys keep their state; bit 0x80 marks a
        // key as held down.
        GetKeyboardState(keys);
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        // Changes the key state seen by this thread. A posted WM_KEYDOWN carries no modifiers, so
        // without this the handler would see a plain key.
        SetKeyboardState(keys);
    };
    Run({
        [&](HWND sheet) {
            // A child of the sheet, so it is destroyed with it; the control id is what makes it
            // the target of Ctrl+F.
            target = CreateWindowExW(0, L"BUTTON", L"t", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 20, 20, sheet,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSheetFindTarget)), nullptr, nullptr);
            HWND edit = GetDlgItem(first.m_hWnd, IDC_FW_TEXT);
            reached = std::make_unique<CPageKeyCounter>(edit);
            first.busy = 1;
            withCtrl(true, false);
            PostMessageW(edit, WM_KEYDOWN, VK_NEXT, 0);
            PostMessageW(edit, WM_KEYDOWN, VK_PRIOR, 0);
            return true;
        },
        [&](HWND sheet) {
            EXPECT_EQ(first.m_hWnd, CWizardDriver::CurrentPage(sheet));
            // At least two, because other messages may pass through the same override besides the
            // two posted keys.
            EXPECT_GE(first.translated, 2);
            // Swallowed: neither reached the focused control nor asked the sheet to leave the page.
            EXPECT_EQ(0, reached->keys);
            EXPECT_EQ(0, first.leaveAsked);
            // Released before the next key is posted, or Page Down would again count as a page
            // change and be swallowed.
            withCtrl(false, false);
            PostMessageW(GetDlgItem(first.m_hWnd, IDC_FW_TEXT), WM_KEYDOWN, VK_NEXT, 0);  // without Ctrl: the control's
            return true;
        },
        [&](HWND sheet) {
            EXPECT_EQ(1, reached->keys);
            // Takes the counter off while the edit still exists; the later steps do not need it.
            reached.reset();
            // A busy page cannot be left by the buttons either.
            SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            return true;
        },
        [&](HWND sheet) {
            EXPECT_EQ(first.m_hWnd, CWizardDriver::CurrentPage(sheet));
            // Exactly one: the button did ask the page and was refused, while the keys before it
            // never asked.
            EXPECT_EQ(1, first.leaveAsked);
            first.busy = 0;
            HWND edit = GetDlgItem(first.m_hWnd, IDC_FW_TEXT);
            // Puts the focus in a known place, so the next step can tell that Ctrl+Shift+F did not
            // move it.
            SetFocus(edit);
            withCtrl(true, true);
            PostMessageW(edit, WM_KEYDOWN, 'F', 0);  // Ctrl+Shift+F does nothing
            return true;
        },
        [&](HWND) {
            EXPECT_EQ(GetDlgItem(first.m_hWnd, IDC_FW_TEXT), GetFocus());
            withCtrl(true, false);
            PostMessageW(GetFocus(), WM_KEYDOWN, 'F', 0);
            return true;
        },
        [&](HWND) {
            EXPECT_EQ(target, GetFocus());
            withCtrl(false, false);
            // Page queries answer 1; help reaches the current page.
            EXPECT_EQ(1, SendMessageW(first.m_hWnd, WM_PAGE_QUERY_A, 0, 0));
            EXPECT_EQ(1, SendMessageW(first.m_hWnd, WM_PAGE_QUERY_B, 0, 0));
            return true;
        },
        [&](HWND sheet) {
            HELPINFO hi{sizeof(hi)};
            SendMessageW(sheet, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
            SendMessageW(sheet, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
            // One call from WM_HELP and one from the title bar's context help command, so both
            // routes end at the current page.
            EXPECT_EQ(2, first.helps);
            return true;
        },
        CWizardDriver::Press(PSBTN_CANCEL),
    });
}

TEST_F(WizardTest, VeryDarkPagesPaintDarkUnlessTheyKeepTheSystemColours) {
    SetSchemaValue(kRowAppTheme, 2);
    SetSchemaValue(kRowVeryDark, 1);
    DarkModeSupport* saved = g_pDarkMode;
    g_pDarkMode = new DarkModeSupport;
    // Set on the first page alone, so one run shows a page that keeps the system colours and one
    // that turns dark.
    first.noDark = 1;
    COLORREF plain = 0, dark = 0;
    Run({
        [&](HWND) { return SaveWindowShot(first.m_hWnd, L"fw_wizard_nodark.bmp", POINT{3, 60}, &plain); },
        CWizardDriver::Press(PSBTN_NEXT),
        [&](HWND sheet) { return CWizardDriver::CurrentPage(sheet) == second.m_hWnd; },
        [&](HWND sheet) { return SaveWindowShot(sheet, L"fw_wizard_verydark.bmp", ChildOrigin(sheet, second.m_hWnd), &dark); },
        CWizardDriver::Press(PSBTN_CANCEL),
    });
    // Deleted after Run has returned, when no page is left that could still paint with it.
    delete g_pDarkMode;
    g_pDarkMode = saved;
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), plain);
    EXPECT_EQ(kDarkBackground, dark);
}

TEST(WizardPageText, ItemsJoinWithinTheBufferAndNoItemsGiveNull) {
    struct Items {
        std::vector<std::wstring> texts;
        // Called with rising indexes until it answers FALSE. lstrcpynW copies at most remaining -
        // 1 characters and ends the text itself, so a long item is cut and does not overrun.
        static BOOL Item(void* p, wchar_t* out, size_t remaining, int index) {
            auto* self = static_cast<Items*>(p);
            if (static_cast<size_t>(index) >= self->texts.size()) return FALSE;
            lstrcpynW(out, self->texts[static_cast<size_t>(index)].c_str(), static_cast<int>(remaining));
            return TRUE;
        }
    };
    wchar_t buf[16];
    Items none;
    // Filled beforehand to show that the buffer is emptied even though the result is null.
    buf[0] = L'x';
    EXPECT_EQ(nullptr, JoinPageTextItems(buf, 16, &Items::Item, &none));
    EXPECT_EQ(L'\0', buf[0]);
    Items three{{L"ab", L"cd", L"ef"}};
    EXPECT_EQ(buf, JoinPageTextItems(buf, 16, &Items::Item, &three));
    EXPECT_EQ(std::wstring(L"ab::cd::ef"), buf);
    Items longer{{L"abcdef", L"ghijklmnopq"}};
    // Six characters, two for the separator and the first three of the second item make 11, and
    // the terminator takes the twelfth place.
    wchar_t small[12];
    JoinPageTextItems(small, 12, &Items::Item, &longer);
    EXPECT_EQ(std::wstring(L"abcdef::ghi"), small);  // cut to the buffer, always terminated
}
