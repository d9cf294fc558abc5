// The process-wide dark-mode object, created at load. The mode is decided once; only the very
// dark mode paints the library's dialogs dark.
#pragma once
#include <windows.h>
#include <stdint.h>

enum : uint8_t { kThemeLight = 0, kThemeDark = 1, kThemeVeryDark = 2 };

constexpr COLORREF kDarkBackground = 0x383838;
constexpr COLORREF kDarkText = 0xFFFFFF;
constexpr COLORREF kDarkHeaderText = 0xDEDEDE;

class DarkModeSupport {
public:
    DarkModeSupport();
    ~DarkModeSupport();
    DarkModeSupport(const DarkModeSupport&) = delete;
    DarkModeSupport& operator=(const DarkModeSupport&) = delete;
    // Deletes the brush and frees the theme library.
    void Release();

    uint8_t Mode() const { return mode_; }
    bool Supported() const { return supported_ != 0; }
    // The solid dark background brush, made on first use.
    HBRUSH DarkBrush();
    // Allows or forbids dark standard controls for a window, when the entry exists.
    void AllowDarkForWindow(HWND hwnd, bool allow);
    bool CanAllowDarkForWindow() const { return allowDarkForWindow_ != nullptr; }
    void SetTitleBar(HWND hwnd);
    bool RefreshColorPolicy(const wchar_t* setting);

private:
    struct CompositionAttribute {
        DWORD attribute;
        void* data;
        SIZE_T size;
    };
    using AllowDarkFn = BOOL(WINAPI*)(HWND, BOOL);
    using SetCompositionFn = BOOL(WINAPI*)(HWND, CompositionAttribute*);
    using RefreshPolicyFn = void(WINAPI*)();
    using RefreshHighContrastFn = void(WINAPI*)(int);
    void DropThemeEntries();

    HBRUSH darkBrush_ = nullptr;
    uint8_t mode_ = kThemeLight;
    uint8_t supported_ = 0;
    HMODULE theme_ = nullptr;
    AllowDarkFn allowDarkForWindow_ = nullptr;
    SetCompositionFn setCompositionAttribute_ = nullptr;
    RefreshPolicyFn refreshColorPolicy_ = nullptr;
    RefreshHighContrastFn refreshHighContrast_ = nullptr;
    FARPROC appModeOlder_ = nullptr;
    FARPROC appModeNewer_ = nullptr;
    FARPROC presence49_ = nullptr;
};

uint8_t GetAppThemeMode();
bool IsSystemDarkMode();
bool IsDarkDialogs();
void ApplyDarkThemeToChildren(HWND dialog);
BOOL CALLBACK ThemeChildWindow(HWND child, LPARAM);
HBRUSH DarkCtlColor(HDC dc);
bool CheckImmersiveColorSet(LPARAM settingChangeParam);
void SetDarkTitleBar(HWND hwnd);
void RefreshDarkTheme(HWND hwnd);
