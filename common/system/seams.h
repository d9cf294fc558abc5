// Calls that this machine cannot steer (the Windows version, a packaged host). Filled with the
// real calls; tests swap single entries and put them back with SeamOverride.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <stdint.h>
#include <string>

struct ToolRun;

UINT RealDpiForWindow(HWND hwnd);
UINT RealDpiForSystem();
BOOL RealIsThreadPerMonitorV2();
FARPROC RealThemeOrdinal(HMODULE theme, WORD ordinal);
HANDLE RealOpenThemeData(HWND hwnd, const wchar_t* classes);
bool RealWizardSheetIsNative(HWND sheet);
HRESULT RealWindowCloaked(HWND hwnd, DWORD* cloaked);
// The real calls behind the services seams.
HRESULT RealTaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radio, BOOL* verification);
DWORD RealCreateProcess(const wchar_t* application, wchar_t* commandLine);
INT_PTR RealShellExecute(HWND owner, const wchar_t* file, const wchar_t* parameters);
bool RealFindHttpProgram(wchar_t* out, DWORD cch);
DWORD RealSlowFileAttributes(const wchar_t* path);
LANGID RealUiLanguage();
BOOL RealIsUserAnAdmin();
const TIME_ZONE_INFORMATION* RealTimeZone();
ToolRun RealRunAndWait(const std::wstring& program, const std::wstring& parameters, DWORD timeoutMs);

struct Seams {
    // VerifyVersionInfoW-based test for major 10, minor 0 and the given build (0: any build).
    bool (*isWindows10Build)(uint32_t build);
    // GetPackageFamilyName of the current process with no buffer (ERROR_INSUFFICIENT_BUFFER: packaged).
    LONG (*queryPackageFamilyName)();

    // ---- services (launching, slow attribute queries, ...) ----
    // Every box of the library; tests read the configuration without showing it.
    HRESULT (*taskDialogIndirect)(const TASKDIALOGCONFIG*, int*, int*, BOOL*) = &RealTaskDialogIndirect;
    // CreateProcessW without inheritance, both handles closed: 0 or the Win32 error.
    DWORD (*createProcess)(const wchar_t* application, wchar_t* commandLine) = &RealCreateProcess;
    // ShellExecuteW with the default verb and SW_SHOWNORMAL: its result (above 32 = success).
    INT_PTR (*shellExecute)(HWND owner, const wchar_t* file, const wchar_t* parameters) = &RealShellExecute;
    // The program associated with "http"; false when there is none.
    bool (*findHttpProgram)(wchar_t* out, DWORD cch) = &RealFindHttpProgram;
    // GetFileAttributesW as the path-exists worker calls it (a network path can block here).
    DWORD (*slowFileAttributes)(const wchar_t* path) = &RealSlowFileAttributes;
    // The language of the user interface (local help folders, code-page names, macro titles).
    LANGID (*uiLanguage)() = &RealUiLanguage;
    // IsUserAnAdmin (Wine always answers yes): the save prompt's options depend on it.
    BOOL (*isUserAnAdmin)() = &RealIsUserAnAdmin;
    // The time zone of local calendar days, for the Tz* conversions: null is the system's own
    // (Wine takes it from the environment the process started in, so only a seam can move it).
    const TIME_ZONE_INFORMATION* (*timeZone)() = &RealTimeZone;
    // Runs a system tool without a window and waits for it, dispatching messages (the settings
    // export and import run "reg.exe" so).
    ToolRun (*runAndWait)(const std::wstring& program, const std::wstring& parameters, DWORD timeoutMs) = &RealRunAndWait;

    // ---- framework (monitor DPI, ...) ----
    // "GetDpiForWindow" / "GetDpiForSystem" of a freshly loaded User32; 0 when it lacks them.
    UINT (*dpiForWindow)(HWND) = &RealDpiForWindow;
    UINT (*dpiForSystem)() = &RealDpiForSystem;
    // Whether the thread runs per-monitor DPI aware, version 2 (Wine 8 cannot set that).
    BOOL (*threadPerMonitorV2)() = &RealIsThreadPerMonitorV2;
    // An entry of the system theme library by ordinal (the dark-mode entries exist only so).
    FARPROC (*themeOrdinal)(HMODULE theme, WORD ordinal) = &RealThemeOrdinal;
    // OpenThemeData: the size grip is drawn themed or as a bitmap child without a theme.
    HANDLE (*openThemeData)(HWND hwnd, const wchar_t* classes) = &RealOpenThemeData;
    // Whether the system's wizard sheet is the resizable Aero wizard that lays out its pages,
    // draws their header titles and takes its keys itself (Windows). Wine draws a classic
    // wizard instead; the library's wizard frame then does that work.
    bool (*wizardSheetIsNative)(HWND sheet) = &RealWizardSheetIsNative;
    // DwmGetWindowAttribute(DWMWA_CLOAKED): a window on another virtual desktop is cloaked by
    // the shell (Wine answers E_NOTIMPL).
    HRESULT (*windowCloaked)(HWND hwnd, DWORD* cloaked) = &RealWindowCloaked;
};

Seams& GetSeams();

// Replaces one seam for a scope.
template <typename F>
class SeamOverride {
public:
    SeamOverride(F& slot, F value) : slot_(slot), saved_(slot) { slot_ = value; }
    ~SeamOverride() { slot_ = saved_; }
    SeamOverride(const SeamOverride&) = delete;
    SeamOverride& operator=(const SeamOverride&) = delete;

private:
    F& slot_;
    F saved_;
};
