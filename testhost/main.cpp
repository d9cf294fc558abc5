// testhost.exe: the stand-in editor. Without arguments it opens its frame with menus that
// open every dialog of the library through its exports; "--probe-startup FILE" loads the
// library, closes every box it shows and writes what it saw to FILE.
#include "box_catcher.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <commctrl.h>
#include <ole2.h>
#include <stdio.h>
#include <string>

namespace {

HostExports g_exports;
CTestHost g_host;
WNDPROC g_frameProc = nullptr;

std::string ToUtf8(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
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
    if (m == WM_COMMAND && HIWORD(w) == 0) {
        UINT id = LOWORD(w);
        if (id == kHostCmdExit) { DestroyWindow(h); return 0; }
        HostSession session{g_host, g_exports};
        if (RunHostMenuCommand(session, id)) return 0;
    }
    if (m == WM_DESTROY) PostQuitMessage(0);
    return CallWindowProcW(g_frameProc, h, m, w, l);
}

// A modeless dialog of the library (owned by the frame) gets its keyboard navigation.
bool IsModelessDialogMessage(MSG* msg) {
    HWND root = msg->hwnd ? GetAncestor(msg->hwnd, GA_ROOT) : nullptr;
    if (!root || root == g_host.Frame()) return false;
    wchar_t cls[16];
    if (!GetClassNameW(root, cls, 16) || wcscmp(cls, L"#32770") != 0) return false;
    return IsDialogMessageW(root, msg) != FALSE;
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
    g_exports.Load();
    g_host.Create(true, L"Tavrix test host");
    SetMenu(g_host.Frame(), BuildHostMenu());
    g_frameProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g_host.Frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuFrameProc)));
    // Enough lines that matches show below the Find dialog, which opens at the top.
    std::wstring text = L"Tavrix test host view.\r\n";
    for (int i = 1; i <= 40; ++i)
        text += L"Line " + std::to_wstring(i) + L": the quick brown fox jumps over the lazy dog.\r\n";
    g_host.SetText(text.c_str());
    g_host.SetStatus(g_exports.module ? L"qzxdlg.dll loaded" : L"qzxdlg.dll could not be loaded");
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsModelessDialogMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    g_exports.Unload();
    OleUninitialize();
    return 0;
}
