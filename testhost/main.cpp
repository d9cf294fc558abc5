// testhost.exe: the stand-in editor. Without arguments it opens its frame with menus that
// open every dialog of the library through its exports; "--probe-startup FILE" loads the
// library, closes every box it shows and writes what it saw to FILE. "--show-find WORD"
// opens the Find dialog and finds WORD in the view as soon as the frame shows, and with
// "--ready FILE" it writes the status bar's line to FILE once that is on the screen.
#include "box_catcher.h"
#include "host_exports.h"
#include "host_menu.h"
#include "menu/menu_find.h"
#include "test_host.h"

#include <commctrl.h>
#include <ole2.h>
#include <stdio.h>
#include <string>

namespace {

HostExports g_exports;
// The host lives in wWinMain: as a global its destructor would run after the function-local
// statics it forgets itself in (the areas' per-host state) were already destroyed.
CTestHost* g_host = nullptr;
WNDPROC g_frameProc = nullptr;

std::string ToUtf8(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// The show of the library at work that tools/show.sh asks for.
constexpr UINT kRunShow = WM_APP + 1;
constexpr UINT_PTR kReadyTimer = 1;
constexpr UINT kReadyDelayMs = 300;  // after the paints of the shown dialog and match
std::wstring g_showWord;
std::wstring g_readyFile;

void WriteReadyFile() {
    std::string line = ToUtf8(g_host->Status()) + "\n";
    FILE* f = _wfopen(g_readyFile.c_str(), L"wb");
    if (!f) return;
    fwrite(line.data(), 1, line.size(), f);
    fclose(f);
}

int ProbeStartup(const wchar_t* reportPath) {
    std::string report;
    {
        CBoxCatcher catcher(IDOK);
        g_exports.Load();
        report += "loaded=" + std::string(g_exports.module ? "1" : "0") + "\n";
        report += "exports=" + std::to_string(27 - g_exports.MissingCount()) + "\n";
        for (const CaughtBox& b : catcher.Boxes()) report += "box=" + ToUtf8(b.title) + "|" + ToUtf8(b.text) + "\n";
        g_exports.Unload();
        report += "unloaded=1\n";
    }
    FILE* f = _wfopen(reportPath, L"wb");
    if (!f) return 2;
    fwrite(report.data(), 1, report.size(), f);
    fclose(f);
    return 0;
}

LRESULT CALLBACK MenuFrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && (HIWORD(w) == 0 || HIWORD(w) == 1)) {  // menu or accelerator
        UINT id = LOWORD(w);
        if (id == kHostCmdExit) { DestroyWindow(h); return 0; }
        HostSession session{*g_host, g_exports};
        if (RunHostMenuCommand(session, id)) return 0;
    }
    if (m == kRunShow) {
        HostSession session{*g_host, g_exports};
        ShowFindAtWork(session, g_showWord.c_str());
        if (!g_readyFile.empty()) SetTimer(h, kReadyTimer, kReadyDelayMs, nullptr);
        return 0;
    }
    if (m == WM_TIMER && w == kReadyTimer) {
        KillTimer(h, kReadyTimer);
        WriteReadyFile();
        return 0;
    }
    if (m == WM_DESTROY) PostQuitMessage(0);
    return CallWindowProcW(g_frameProc, h, m, w, l);
}

// A modeless dialog of the library (owned by the frame) gets its keyboard navigation.
bool IsModelessDialogMessage(MSG* msg) {
    HWND root = msg->hwnd ? GetAncestor(msg->hwnd, GA_ROOT) : nullptr;
    if (!root || root == g_host->Frame()) return false;
    wchar_t cls[16];
    if (!GetClassNameW(root, cls, 16) || wcscmp(cls, L"#32770") != 0) return false;
    return IsDialogMessageW(root, msg) != FALSE;
}

// The frame with its menus and the view's text, until the frame is closed.
void RunHostWindow() {
    g_host->Create(true, L"Tavrix test host");
    SetMenu(g_host->Frame(), BuildHostMenu());
    HACCEL accelerators = BuildHostAccelerators();
    g_frameProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g_host->Frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuFrameProc)));
    // Enough lines that matches show below the Find dialog, which opens at the top. The
    // lines say their own numbers, which are the ones the status bar tells.
    std::wstring text;
    for (int i = 1; i <= 40; ++i)
        text += L"Line " + std::to_wstring(i) + L": the quick brown fox jumps over the lazy dog.\r\n";
    g_host->SetText(text.c_str());
    g_host->SetStatus(g_exports.module ? L"qzxdlg.dll loaded" : L"qzxdlg.dll could not be loaded");
    if (!g_showWord.empty() && g_exports.module) PostMessageW(g_host->Frame(), kRunShow, 0, 0);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The editor's shortcuts work wherever its keyboard focus is, its dialogs included.
        if (accelerators && TranslateAcceleratorW(g_host->Frame(), accelerators, &msg)) continue;
        if (IsModelessDialogMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (accelerators) DestroyAcceleratorTable(accelerators);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OleInitialize(nullptr);
    if (argc >= 3 && wcscmp(argv[1], L"--probe-startup") == 0) {
        int rc = ProbeStartup(argv[2]);
        OleUninitialize();
        return rc;
    }
    for (int i = 1; i + 1 < argc; ++i) {
        if (wcscmp(argv[i], L"--show-find") == 0) g_showWord = argv[++i];
        else if (wcscmp(argv[i], L"--ready") == 0) g_readyFile = argv[++i];
    }
    g_exports.Load();
    {
        CTestHost host;
        g_host = &host;
        RunHostWindow();
        g_host = nullptr;
    }
    g_exports.Unload();
    OleUninitialize();
    return 0;
}
