/*
 * Chooses the theme mode from the settings and the system once, in the DarkModeSupport
 * constructor, and in very dark mode looks up the theme library functions that darken windows. The
 * free functions work through the shared g_pDarkMode: dialogs have their children themed, take
 * colours and a background brush from DarkCtlColor, and pass setting changes to
 * CheckImmersiveColorSet. Outside very dark mode ApplyDarkThemeToChildren and RefreshDarkTheme do
 * nothing and DarkCtlColor returns null. The looked-up pointers can be null, so the methods test
 * them before calling.
 */
#include "common/dialogs/dark_mode.h"
#include "common/system/module_startup.h"
#include "common/system/seams.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/system/system_version.h"

#include <commctrl.h>
#include <uxtheme.h>

namespace {

enum : WORD {
    kOrdinalRefreshColorPolicy = 104,
    kOrdinalRefreshHighContrast = 106,
    kOrdinalAllowDarkForWindow = 133,
    kOrdinalAppMode = 135,
    kOrdinalPresence = 49,
};
constexpr uint32_t kBuildDarkMode = 17763;
constexpr uint32_t kBuildComposition = 18362;
constexpr DWORD kAttributeDarkColors = 26;
constexpr const wchar_t kDarkColorsProperty[] = L"UseImmersiveDarkModeColors";

enum : LONG_PTR {
    kButtonPush = 0, kButtonDefPush = 1, kButtonSplit = 12,
    kButtonFirstBox = 2, kButtonLastBox = 10,
};

}  // namespace

FARPROC RealThemeOrdinal(HMODULE theme, WORD ordinal) {
    return GetProcAddress(theme, MAKEINTRESOURCEA(ordinal));
}

DarkModeSupport::DarkModeSupport() {
    supported_ = IsWindows10BuildOrGreater(kBuildDarkMode) ? 1 : 0;
    mode_ = GetAppThemeMode();
    // Other modes need no theme functions, so no library is loaded and the pointers stay null.
    if (mode_ != kThemeVeryDark) return;
    if (!supported_) {
        mode_ = kThemeDark;
        return;
    }
    theme_ = LoadSystemLibrary(L"uxtheme.dll");
    if (!theme_) return;
    auto ordinal = GetSeams().themeOrdinal;
    allowDarkForWindow_ = reinterpret_cast<AllowDarkFn>(ordinal(theme_, kOrdinalAllowDarkForWindow));
    presence49_ = ordinal(theme_, kOrdinalPresence);
    refreshColorPolicy_ = reinterpret_cast<RefreshPolicyFn>(ordinal(theme_, kOrdinalRefreshColorPolicy));
    refreshHighContrast_ = reinterpret_cast<RefreshHighContrastFn>(ordinal(theme_, kOrdinalRefreshHighContrast));
    FARPROC appMode = ordinal(theme_, kOrdinalAppMode);
    // Ordinal 135 is filed by build: from 18362 as appModeNewer_, on 17763 to 18361 as
    // appModeOlder_.
    if (IsWindows10BuildOrGreater(kBuildComposition)) {
        if (HMODULE user32 = GetModuleHandleW(L"user32.dll"))
            setCompositionAttribute_ =
                reinterpret_cast<SetCompositionFn>(GetProcAddress(user32, "SetWindowCompositionAttribute"));
        appModeNewer_ = appMode;
    } else {
        appModeOlder_ = appMode;
    }
    // refreshHighContrast_ is not required. mode_ stays very dark after a failure, so
    // IsDarkDialogs still holds and dialogs keep their dark colours.
    if (!presence49_ || !refreshColorPolicy_ || !allowDarkForWindow_ || !appMode) {
        supported_ = 0;
        // Without the whole set these ordinals may be unrelated functions of the theme
        // library: none of them is called.
        DropThemeEntries();
    }
}

DarkModeSupport::~DarkModeSupport() { Release(); }

void DarkModeSupport::DropThemeEntries() {
    allowDarkForWindow_ = nullptr;
    refreshColorPolicy_ = nullptr;
    refreshHighContrast_ = nullptr;
    appModeOlder_ = nullptr;
    appModeNewer_ = nullptr;
    presence49_ = nullptr;
}

// Pointers into the theme library are dropped before it is freed. Handles are nulled, so the
// destructor may follow an explicit call.
void DarkModeSupport::Release() {
    if (darkBrush_) DeleteObject(darkBrush_);
    darkBrush_ = nullptr;
    DropThemeEntries();
    setCompositionAttribute_ = nullptr;
    if (theme_) FreeLibrary(theme_);
    theme_ = nullptr;
}

// The object owns the brush and Release deletes it; callers must not.
HBRUSH DarkModeSupport::DarkBrush() {
    if (!darkBrush_) darkBrush_ = CreateSolidBrush(kDarkBackground);
    return darkBrush_;
}

void DarkModeSupport::AllowDarkForWindow(HWND hwnd, bool allow) {
    if (supported_ && allowDarkForWindow_) allowDarkForWindow_(hwnd, allow ? TRUE : FALSE);
}

void DarkModeSupport::SetTitleBar(HWND hwnd) {
    if (!supported_) return;
    BOOL dark = mode_ == kThemeVeryDark;
    // The function is looked up only in very dark mode from build 18362. Otherwise the window
    // property carries the value, which is 0 in the other modes.
    if (setCompositionAttribute_) {
        CompositionAttribute data{kAttributeDarkColors, &dark, sizeof(dark)};
        setCompositionAttribute_(hwnd, &data);
    } else {
        SetPropW(hwnd, kDarkColorsProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dark ? 1 : 0)));
    }
}

// setting may be null. Only the colour-set name, compared without case, refreshes the policy and
// gives true; the high-contrast refresh runs for any setting.
bool DarkModeSupport::RefreshColorPolicy(const wchar_t* setting) {
    bool colorSet = false;
    if (setting && CompareStringOrdinal(setting, -1, L"ImmersiveColorSet", -1, TRUE) == CSTR_EQUAL) {
        if (refreshColorPolicy_) refreshColorPolicy_();
        colorSet = true;
    }
    if (refreshHighContrast_) refreshHighContrast_(1);
    return colorSet;
}

bool IsSystemDarkMode() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // Starts as light; a missing or wrongly sized value also counts as light.
    DWORD value = 1, size = sizeof(value), type = 0;
    LONG rc = RegQueryValueExW(key, L"AppsUseLightTheme", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && size == sizeof(value) && value == 0;
}

uint8_t GetAppThemeMode() {
    uint32_t appTheme = GetSchemaValue(kRowAppTheme);
    if (appTheme == 1) return kThemeLight;
    // 0 follows the system, 1 is light and other values are dark. So 0 on a dark system with the
    // very dark setting on gives kThemeVeryDark.
    if (appTheme == 0 && !IsSystemDarkMode()) return kThemeLight;
    return GetSchemaValue(kRowVeryDark) ? kThemeVeryDark : kThemeDark;
}

bool IsDarkDialogs() { return g_pDarkMode && g_pDarkMode->Mode() == kThemeVeryDark; }

BOOL CALLBACK ThemeChildWindow(HWND child, LPARAM) {
    wchar_t cls[80];
    if (!GetClassNameW(child, cls, 80)) cls[0] = 0;
    if (CompareStringOrdinal(cls, -1, L"Button", -1, TRUE) == CSTR_EQUAL) {
        // Types 2 to 10 include check boxes, radio buttons and group boxes; an owner-drawn button,
        // type 11, matches neither branch.
        LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & 0xF;
        if (type == kButtonPush || type == kButtonDefPush || type == kButtonSplit) {
            SetWindowTheme(child, L"Explorer", nullptr);
            if (g_pDarkMode) g_pDarkMode->AllowDarkForWindow(child, true);
        } else if (type >= kButtonFirstBox && type <= kButtonLastBox) {
            SetWindowTheme(child, L"", L"");
        }
    }
    if (CompareStringOrdinal(cls, -1, TOOLBARCLASSNAMEW, -1, TRUE) != CSTR_EQUAL)
        SendMessageW(child, WM_THEMECHANGED, 0, 0);
    return TRUE;
}

void ApplyDarkThemeToChildren(HWND dialog) {
    if (!IsDarkDialogs()) return;
    // Twice: the first pass may create children (combo edits, list headers) that the
    // second pass then reaches.
    EnumChildWindows(dialog, &ThemeChildWindow, 0);
    EnumChildWindows(dialog, &ThemeChildWindow, 0);
    SendMessageW(dialog, WM_THEMECHANGED, 0, 0);
}

// Null tells the caller to leave the colours alone. Text background and brush share one colour, so
// text does not stand out in boxes.
HBRUSH DarkCtlColor(HDC dc) {
    if (!IsDarkDialogs()) return nullptr;
    SetTextColor(dc, kDarkText);
    SetBkColor(dc, kDarkBackground);
    return g_pDarkMode->DarkBrush();
}

bool CheckImmersiveColorSet(LPARAM settingChangeParam) {
    if (!g_pDarkMode) return false;
    return g_pDarkMode->RefreshColorPolicy(reinterpret_cast<const wchar_t*>(settingChangeParam));
}

void SetDarkTitleBar(HWND hwnd) {
    if (g_pDarkMode) g_pDarkMode->SetTitleBar(hwnd);
}

void RefreshDarkTheme(HWND hwnd) {
    if (!IsDarkDialogs()) return;
    g_pDarkMode->AllowDarkForWindow(hwnd, true);
    SetDarkTitleBar(hwnd);
    UpdateWindow(hwnd);
}
