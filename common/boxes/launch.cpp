/*
 * Starts programs, documents and addresses, and shows a message box when a start fails. Calls go
 * out through GetSeams(), whose results the callers test: 0 means success for createProcess, above
 * 32 for shellExecute. The Real functions at the end keep to those conventions with the Windows
 * calls. Command lines are put together with QuoteArgument before they reach either path.
 */
#include "common/boxes/launch.h"
#include "common/files/file_tests.h"
#include "common/boxes/message_box.h"
#include "common/system/module_startup.h"
#include "common/system/resource_modules.h"
#include "common/system/seams.h"
#include "resources/resource_ids.h"

#include <shellapi.h>
#include <shlwapi.h>
#include <wchar.h>
#include <memory>
#include <new>

namespace {

constexpr int kRunFailedFormatChars = 80;
constexpr size_t kMaxCommandLine = 32768;
constexpr DWORD kNewInstanceCodePage = 196073;  // UTF-8 with signature

}  // namespace

std::wstring FillTextArgument(const wchar_t* format, const wchar_t* arg) {
    // Only the earlier of the two placeholders is replaced, and arg is not scanned again, so
    // percent signs in a path stay as they are. "Run %s (%s)" with "a.exe" gives "Run a.exe (%s)";
    // a null arg removes the placeholder.
    std::wstring f = format ? format : L"";
    size_t at = f.find(L"%ls");
    size_t len = 3;
    size_t s = f.find(L"%s");
    if (s != std::wstring::npos && (at == std::wstring::npos || s < at)) {
        at = s;
        len = 2;
    }
    if (at == std::wstring::npos) return f;
    return f.substr(0, at) + (arg ? arg : L"") + f.substr(at + len);
}

std::wstring QuoteArgument(const wchar_t* arg) {
    std::wstring q = L"\"";
    for (const wchar_t* p = arg ? arg : L""; *p; ++p)
        if (*p != L'"') q += *p;
    q += L'"';
    return q;
}

void StartProcessOrReport(const wchar_t* application, const wchar_t* commandLine) {
    std::unique_ptr<wchar_t[]> line;
    if (commandLine) {
        // CreateProcessW may write into its command line.
        size_t n = wcsnlen(commandLine, kMaxCommandLine - 1);
        line.reset(new (std::nothrow) wchar_t[n + 1]);
        // Out of memory ends the call with no process and no message.
        if (!line) return;
        wmemcpy(line.get(), commandLine, n);
        line[n] = 0;
    }
    // A null commandLine leaves line empty, so null is passed on and application alone names the
    // program.
    DWORD error = GetSeams().createProcess(application, line.get());
    if (error == 0) return;

    const wchar_t* subject = application ? application : (commandLine ? commandLine : L"");
    std::wstring subjectText(subject, wcsnlen(subject, kMaxCommandLine - 1));
    std::wstring main = FillTextArgument(LoadLocalizedString(IDS_RUN_FAILED, kRunFailedFormatChars).c_str(), subjectText.c_str());
    wchar_t* system = GetErrorText(error, nullptr);
    ShowMessageBox(GetActiveWindow(), main.c_str(), nullptr, nullptr, MB_ICONERROR, system, 0);
    // The text is freed here because the box shows it as its expanded part and needs it until it
    // closes.
    if (system) LocalFree(system);
}

std::wstring NewInstanceCommandLine(const wchar_t* exePath, const wchar_t* path) {
    // The text takes 12 characters and a terminator; a longer code page number or switch needs a
    // larger buffer.
    wchar_t cp[16];
    swprintf(cp, 16, L" /cp %lu ", static_cast<unsigned long>(kNewInstanceCodePage));
    return QuoteArgument(exePath) + cp + QuoteArgument(path);
}

void OpenFileInNewInstance(const wchar_t* path) {
    if (!FileExists(path)) return;
    std::unique_ptr<wchar_t[]> exe(new (std::nothrow) wchar_t[kMaxCommandLine]);
    if (!exe) return;
    DWORD n = GetModuleFileNameW(nullptr, exe.get(), kMaxCommandLine);
    // A path that does not fit is cut and returned with the full buffer size, so n >=
    // kMaxCommandLine rejects it.
    if (n == 0 || n >= kMaxCommandLine) return;
    // The executable is also the application name, so a path with blanks cannot be taken
    // for another program.
    StartProcessOrReport(exe.get(), NewInstanceCommandLine(exe.get(), path).c_str());
}

bool ShellOpenOrReport(HWND owner, const wchar_t* file, const wchar_t* parameters) {
    if (GetSeams().shellExecute(owner, file, parameters) > 32) return true;
    std::wstring content = file ? file : L"";
    if (parameters && parameters[0]) {
        content += L' ';
        content += parameters;
    }
    ShowMessageBox(owner, BoxId(IDS_SHELL_OPEN_FAILED), content.c_str(), nullptr, MB_ICONWARNING, nullptr, 0);
    return false;
}

void OpenUrlInBrowser(HWND owner, const wchar_t* url) {
    wchar_t browser[MAX_PATH];
    if (!GetSeams().findHttpProgram(browser, MAX_PATH)) return;
    // The quotes keep the address a single argument of the browser.
    ShellOpenOrReport(owner, browser, QuoteArgument(url).c_str());
}

DWORD RealCreateProcess(const wchar_t* application, wchar_t* commandLine) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(application, commandLine, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                        &si, &pi)) {
        DWORD e = GetLastError();
        // 0 would read as success in StartProcessOrReport, so a failure without an error code
        // becomes ERROR_GEN_FAILURE.
        return e ? e : ERROR_GEN_FAILURE;
    }
    // Both handles are closed at once because nobody waits for the process; it goes on running
    // without them.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}

INT_PTR RealShellExecute(HWND owner, const wchar_t* file, const wchar_t* parameters) {
    return reinterpret_cast<INT_PTR>(ShellExecuteW(owner, nullptr, file, parameters, nullptr, SW_SHOWNORMAL));
}

bool RealFindHttpProgram(wchar_t* out, DWORD cch) {
    DWORD n = cch;
    return SUCCEEDED(AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L"http", nullptr, out, &n)) && out[0];
}
