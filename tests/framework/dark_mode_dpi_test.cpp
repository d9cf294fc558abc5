// Dark mode decided at load and its theme calls, and the DPI helpers with their fallbacks.
#include "common/dialogs/dark_mode.h"
#include "common/dialogs/dpi.h"
#include "common/system/seams.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "probe_dialog.h"
#include "test_host.h"
#include "harness/windows_version.h"

#include <gtest/gtest.h>
#include <map>
#include <commctrl.h>

namespace {

// Drives the dark-mode object and the DPI helpers with system entry points swapped for fakes, so
// the test chooses the build number, the theme entries and the window DPI. Seams, settings and
// registry value are set first and CDarkModeScope opened after them, because the mode is settled
// when the object is built. The fake entries leave their calls in globals, which a test clears
// before building the object and reads afterwards. The DPI test takes the sources away step by
// step and checks which one answers next.
constexpr wchar_t kPersonalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Sets the system's app theme for a scope (absent: no value) and puts the old one back.
class CSystemTheme {
public:
    // A negative argument removes the value, as on a system that has none stored. The old value is
    // read before Set overwrites it, and had_ keeps "absent" apart from a stored number so that
    // either state can be put back.
    explicit CSystemTheme(int appsUseLight) {
        RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalize, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
        DWORD size = sizeof(saved_);
        had_ = RegQueryValueExW(key_, L"AppsUseLightTheme", nullptr, nullptr, reinterpret_cast<BYTE*>(&saved_), &size) ==
               ERROR_SUCCESS;
        Set(appsUseLight);
    }
    ~CSystemTheme() {
        if (had_) Set(static_cast<int>(saved_));
        else RegDeleteValueW(key_, L"AppsUseLightTheme");
        // Closed last, since both ways of restoring still go through the key.
        RegCloseKey(key_);
    }
    void Set(int v) {
        if (v < 0) {
            RegDeleteValueW(key_, L"AppsUseLightTheme");
            return;
        }
        DWORD d = static_cast<DWORD>(v);
        RegSetValueExW(key_, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<BYTE*>(&d), sizeof(d));
    }

private:
    HKEY key_ = nullptr;
    DWORD saved_ = 1;
    bool had_ = false;
};

// Swaps the process-wide dark-mode object for a scope.
class CDarkModeScope {
public:
    CDarkModeScope() : saved_(g_pDarkMode) { g_pDarkMode = new DarkModeSupport; }
    // Deletes only the object this scope made. Nested scopes restore correctly because locals are
    // destroyed in reverse order.
    ~CDarkModeScope() {
        delete g_pDarkMode;
        g_pDarkMode = saved_;
    }

private:
    DarkModeSupport* saved_;
};

// Fake theme entries that count their calls.
std::map<WORD, int> g_calls;
// The arguments of the latest Fake133 call. Nothing resets them, so they mean something only once
// g_calls[133] shows a call.
HWND g_allowedWindow;
BOOL g_allowed;
void WINAPI Fake104() { ++g_calls[104]; }
// Adds up the modes instead of counting calls: one call with 2 and two calls with 1 both give 2.
void WINAPI Fake106(int mode) { g_calls[106] += mode; }
BOOL WINAPI Fake133(HWND h, BOOL allow) {
    ++g_calls[133];
    g_allowedWindow = h;
    g_allowed = allow;
    return TRUE;
}
void WINAPI FakeOther() {}
// False makes the lookup of 133 alone fail, which leaves the entry set incomplete.
bool g_with133 = true;
FARPROC FakeOrdinal(HMODULE, WORD ordinal) {
    switch (ordinal) {
    case 104: return reinterpret_cast<FARPROC>(&Fake104);
    case 106: return reinterpret_cast<FARPROC>(&Fake106);
    case 133: return g_with133 ? reinterpret_cast<FARPROC>(&Fake133) : nullptr;
    // Ordinals without a counter still resolve, so 133 is the one entry that can be missing.
    default: return reinterpret_cast<FARPROC>(&FakeOther);
    }
}
uint32_t g_build = 19041;
// True for the faked build and those before it: with g_build at 18000, a question about 17763 is
// true and one about 19041 false.
bool FakeBuild(uint32_t build) { return build <= g_build; }

}  // namespace

// With app theme 0 the system value decides, so {0, 1, 1} is light even though very dark is on. 1
// is light on a dark system, while 2 and 3 are dark on a light one. The very dark setting matters
// only once the result is dark.
TEST(DarkMode, ModeFollowsAppThemeSystemThemeAndVeryDark) {
    struct Case {
        int appTheme;  // -1: not stored
        int systemLight;
        uint32_t veryDark;
        uint8_t mode;
    } cases[] = {
        {-1, -1, 0, kThemeLight}, {0, 1, 1, kThemeLight},  {0, 0, 0, kThemeDark},  {0, 0, 1, kThemeVeryDark},
        {1, 0, 1, kThemeLight},   {2, 1, 0, kThemeDark},   {3, 1, 1, kThemeVeryDark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.appTheme << " " << c.systemLight << " " << c.veryDark);
        // Lives for one pass of the loop, so the registry is back in its old state before the next
        // case.
        CSystemTheme theme(c.systemLight);
        if (c.appTheme >= 0) SetSchemaValue(kRowAppTheme, static_cast<uint32_t>(c.appTheme));
        SetSchemaValue(kRowVeryDark, c.veryDark);
        EXPECT_EQ(c.mode, GetAppThemeMode());
        // The setting outlives the loop pass, so without this a case or test that expects no
        // stored theme would read the last one written.
        DeleteCommonValue(L"AppTheme");
    }
}

TEST(DarkMode, VeryDarkWithTheWholeEntrySetThemesTitleBarsAndWindows) {
    SeamOverride<bool (*)(uint32_t)> build(GetSeams().isWindows10Build, &FakeBuild);
    SeamOverride<FARPROC (*)(HMODULE, WORD)> ordinals(GetSeams().themeOrdinal, &FakeOrdinal);
    SetSchemaValue(kRowAppTheme, 2);
    SetSchemaValue(kRowVeryDark, 1);
    g_build = 18000;  // property form of the dark title bar
    g_with133 = true;
    // Cleared before the object is built, so the totals below take in calls made during
    // construction.
    g_calls.clear();
    CDarkModeScope scope;
    ASSERT_EQ(kThemeVeryDark, g_pDarkMode->Mode());
    ASSERT_TRUE(g_pDarkMode->Supported());
    // The name matches regardless of case: all lower case here, mixed case in the message sent to
    // the dialog. A null lParam is answered with false.
    EXPECT_TRUE(CheckImmersiveColorSet(reinterpret_cast<LPARAM>(L"immersivecolorset")));
    EXPECT_FALSE(CheckImmersiveColorSet(0));
    EXPECT_EQ(1, g_calls[104]);
    EXPECT_EQ(2, g_calls[106]);

    CProbeDlg dlg;
    HBRUSH brush = nullptr;
    dlg.check = [&](CProbeDlg& d) {
        EXPECT_EQ(1, reinterpret_cast<INT_PTR>(GetPropW(d, L"UseImmersiveDarkModeColors")));
        HDC dc = GetDC(d);
        // The handler returns the background brush and sets the text colour in the DC as a side
        // effect, so the colour is read before the DC is released.
        brush = reinterpret_cast<HBRUSH>(SendMessageW(d, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), 0));
        EXPECT_EQ(kDarkText, GetTextColor(dc));
        ReleaseDC(d, dc);
        // Drops the calls made while the dialog opened, so the 1 expected below belongs to the
        // setting change alone.
        g_calls[133] = 0;
        SendMessageW(d, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
        EXPECT_EQ(1, g_calls[133]);  // WM_THEMECHANGED allowed dark mode for the dialog again
        EXPECT_EQ(d.m_hWnd, g_allowedWindow);
        EXPECT_TRUE(g_allowed);
    };
    dlg.DoModal(nullptr);
    // The dialog is already gone here, so the brush has to outlive the window that returned it.
    // The dark-mode object is still alive.
    ASSERT_TRUE(brush);
    LOGBRUSH lb;
    GetObjectW(brush, sizeof(lb), &lb);
    EXPECT_EQ(kDarkBackground, lb.lbColor);
}

TEST(DarkMode, IncompleteEntrySetIsDroppedAndNothingIsCalled) {
    SeamOverride<bool (*)(uint32_t)> build(GetSeams().isWindows10Build, &FakeBuild);
    SeamOverride<FARPROC (*)(HMODULE, WORD)> ordinals(GetSeams().themeOrdinal, &FakeOrdinal);
    SetSchemaValue(kRowAppTheme, 2);
    SetSchemaValue(kRowVeryDark, 1);
    g_build = 19041;
    g_with133 = false;
    g_calls.clear();
    {
        // The inner block ends this object before the second one is built for the older build.
        CDarkModeScope scope;
        EXPECT_EQ(kThemeVeryDark, g_pDarkMode->Mode());  // colours still dark
        EXPECT_FALSE(g_pDarkMode->Supported());
        CheckImmersiveColorSet(reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
        CProbeDlg dlg;
        dlg.check = [](CProbeDlg& d) {
            EXPECT_EQ(nullptr, GetPropW(d, L"UseImmersiveDarkModeColors"));
            HDC dc = GetDC(d);
            // A brush still comes back: the control colours follow the mode and not Supported().
            EXPECT_TRUE(SendMessageW(d, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0));
            ReleaseDC(d, dc);
        };
        dlg.DoModal(nullptr);
    }
    EXPECT_TRUE(g_calls.empty() || (g_calls[104] == 0 && g_calls[106] == 0 && g_calls[133] == 0));

    // Before build 17763 very dark falls back to dark: nothing is loaded, nothing painted dark.
    g_build = 17134;
    // The entry set is complete again, so the old build is the sole cause of the fallback.
    g_with133 = true;
    CDarkModeScope old;
    EXPECT_EQ(kThemeDark, g_pDarkMode->Mode());
    HDC dc = GetDC(nullptr);
    EXPECT_EQ(nullptr, DarkCtlColor(dc));
    ReleaseDC(nullptr, dc);
}

TEST(Dpi, HelpersFallBackToTheHostAndTheScreen) {
    EXPECT_EQ(96u, GetWindowDpi(nullptr));
    EXPECT_EQ(100u, GetDpiScalePercent(nullptr));
    CTestHost host;
    ASSERT_TRUE(host.Create(true));
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, host.View(), nullptr, nullptr, nullptr);
    // Has neither parent nor owner, so no host can be found above it.
    HWND screenOnly = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HDC dc = GetDC(nullptr);
    // The real screen value is read instead of assuming 96, so the expectations hold on a scaled
    // display.
    uint32_t screen = static_cast<uint32_t>(GetDeviceCaps(dc, LOGPIXELSY));
    ReleaseDC(nullptr, dc);
    {
        // Windows 10 with the User32 entries: their answers.
        CWindows10 win10;
        SeamOverride<UINT (*)(HWND)> window(GetSeams().dpiForWindow, [](HWND) -> UINT { return 120; });
        SeamOverride<UINT (*)()> system(GetSeams().dpiForSystem, []() -> UINT { return 96; });
        EXPECT_EQ(120u, GetWindowDpi(child));
        // 120 * 100 / 96 = 125.
        EXPECT_EQ(125u, GetDpiScalePercent(child));
        EXPECT_EQ(96u, GetSystemDpi());
    }
    {
        // Before Windows 10: the host frame above answers; an answer of 0 is no answer.
        SeamOverride<bool (*)(uint32_t)> old(GetSeams().isWindows10Build, [](uint32_t) { return false; });
        host.dpi = 144;
        EXPECT_EQ(144u, GetWindowDpi(child));
        // Without the system entry the percentage is relative to the screen: on a 96 DPI screen
        // 144 gives 150.
        EXPECT_EQ(MulDiv(144, 100, static_cast<int>(screen)), static_cast<int>(GetDpiScalePercent(child)));
        host.dpi = 0;
        EXPECT_EQ(screen, GetWindowDpi(child));
        EXPECT_EQ(screen, GetWindowDpi(screenOnly));
        // The request does not show in the context read on the next line, which stays per-monitor
        // aware.
        EXPECT_EQ(reinterpret_cast<DPI_AWARENESS_CONTEXT>(-1), SetThreadDpiContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE));
        EXPECT_EQ(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, GetThreadDpiContext());
        EXPECT_TRUE(EnableNcDpiScaling(screenOnly));
    }
    DestroyWindow(child);
    DestroyWindow(screenOnly);
}

namespace {
// Counts WM_THEMECHANGED reaching a child.
class CThemeCounter : public fw::CControlWindow {
public:
    int themeChanges = 0;
    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_THEMECHANGED, OnThemeChanged)
    FW_END_MSG_MAP()
    LRESULT OnThemeChanged(UINT, WPARAM, LPARAM, BOOL& handled) {
        ++themeChanges;
        // Lets the message go on to the control's own procedure, so counting does not change how
        // the control reacts.
        handled = FALSE;
        return 0;
    }
};
}  // namespace

TEST(DarkMode, ChildrenExceptToolbarsHearTheThemeChange) {
    CWindows10 win10;  // dark mode is Windows 10's
    SetSchemaValue(kRowAppTheme, 2);
    SetSchemaValue(kRowVeryDark, 1);
    CDarkModeScope scope;
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND button = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | BS_PUSHBUTTON, 0, 0, 50, 20, parent, nullptr, nullptr, nullptr);
    HWND owner = CreateWindowExW(0, L"BUTTON", L"o", WS_CHILD | BS_OWNERDRAW, 0, 30, 50, 20, parent, nullptr, nullptr, nullptr);
    HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD, 0, 60, 100, 20, parent, nullptr, nullptr, nullptr);
    CThemeCounter b, o, t;
    ASSERT_TRUE(b.SubclassWindow(button));
    ASSERT_TRUE(o.SubclassWindow(owner));
    // The toolbar is expected to hear nothing, so a counter that failed to attach would pass
    // unnoticed without this assertion.
    ASSERT_TRUE(t.SubclassWindow(toolbar));
    ApplyDarkThemeToChildren(parent);
    // Two passes each send one; setting the push button's window theme sends its own, the
    // owner-drawn button's theme is left alone.
    EXPECT_EQ(2, o.themeChanges);
    EXPECT_GT(b.themeChanges, o.themeChanges);
    EXPECT_EQ(0, t.themeChanges);
    // Takes the three children with it while their counters are still in scope, so no subclassed
    // window outlives its counter.
    DestroyWindow(parent);
}
