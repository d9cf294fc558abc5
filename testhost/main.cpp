// testhost.exe: the stand-in editor. Without arguments it opens its frame with a menu that
// opens every dialog of the library; "--probe-startup FILE" loads the library, closes every
// box it shows and writes what it saw to FILE.
#include "answers_find.h"
#include "box_catcher.h"
#include "host_exports.h"
#include "test_host.h"

#include <commctrl.h>
#include <ole2.h>
#include <stdio.h>
#include <string>

namespace {

enum : UINT {
    kCmdFirst = 40000,  // one menu command per export, in the order of host_export_list.h
    kCmdExit = 40999,
};

const wchar_t* const kExportNames[] = {
#define TAVRIX_EXPORT(n) L## #n,
#include "host_export_list.h"
#undef TAVRIX_EXPORT
};

// What the first five Search entries do, shown after the export's name.
const wchar_t* const kFindMenuLabels[] = {L"Find...", L"Replace...", L"Find Next", L"refresh states",
                                          L"selection to history"};
constexpr int kFindMenuCount = 5;

HostExports g_exports;
CTestHost g_host;
WNDPROC g_frameProc = nullptr;
// The editor's find record: allocated once, alive as long as the frame, like the editor's.
FindRecord* g_findRecord = nullptr;
bool g_findOpen = false;  // between CreateFindDlg and HM_FIND_CLOSED

// The editor's selection, as it puts it into the record before it opens the dialog.
void TakeSelectionIntoRecord() {
    DWORD s = 0, e = 0;
    SendMessageW(g_host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    std::wstring text = g_host.Text();
    std::wstring sel = e > s && e <= text.size() && e - s < 50000 ? text.substr(s, e - s) : std::wstring();
    wcsncpy(g_findRecord->findText, sel.c_str(), 50000);
    g_findRecord->findText[50000] = 0;
}

// The Find menu entries: open the dialog in the wanted mode, or bring the open one there.
LONG_PTR RunFindExport(HWND frame, int index) {
    if (!g_findRecord) return 0;
    switch (index) {
    case 0:  // CreateFindDlg: Find...
    case 1:  // ActivateFindDlg: Replace...
        TakeSelectionIntoRecord();
        if (g_findOpen) return g_exports.ActivateFindDlg(g_findRecord, TRUE, index == 1);
        g_findRecord->replace = index == 1;
        g_findOpen = g_exports.CreateFindDlg(frame, g_findRecord) != 0;
        return g_findOpen;
    case 2:  // RepeatFindDlg: Find Next
        return g_findOpen ? g_exports.RepeatFindDlg(g_findRecord, TRUE) : 0;
    case 3:  // FindDlgShowHide: refresh the dialog's states
        return g_findOpen ? g_exports.FindDlgShowHide(g_findRecord->dialog, g_findRecord) : 0;
    case 4:  // AddFindReplaceToCombo: the selection into the histories
        if (!g_findOpen) return 0;
        TakeSelectionIntoRecord();
        g_exports.AddFindReplaceToCombo(g_findRecord->dialog, g_findRecord->findText, L"", 0);
        return 1;
    }
    return 0;
}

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
        bool ok = g_exports.Load();
        report += "loaded=" + std::string(g_exports.module ? "1" : "0") + "\n";
        report += "exports=" + std::to_string(27 - g_exports.MissingCount()) + "\n";
        (void)ok;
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

void RunExport(HWND frame, int index) {
    std::wstring name = kExportNames[index];
    wchar_t text[256];
    if (!g_exports.module) {
        MessageBoxW(frame, L"qzxdlg.dll is not loaded.", L"Tavrix test host", MB_ICONERROR);
        return;
    }
    // Exports whose dialogs are not built yet answer with their cancel value.
    LONG_PTR result = 0;
    switch (index) {
    case 0: case 1: case 2: case 3: case 4: result = RunFindExport(frame, index); break;
    case 9: result = g_exports.CombineWizard(frame, nullptr); break;
    case 10: result = g_exports.SplitWizard(frame, nullptr); break;
    case 11: result = g_exports.CompareWizard(frame, nullptr); break;
    case 12: g_exports.DoImportExport(frame); break;
    case 16: result = g_exports.DoSaveAllAs(frame); break;
    case 20: { uint32_t choice = 0; result = g_exports.PromptAppExit(&choice); break; }
    case 23: result = g_exports.DoInsertControl(frame); break;
    case 24: result = g_exports.DoTools(); break;
    case 26: result = g_exports.ResetTools(); break;
    default:
        swprintf(text, 256, L"%ls is not wired into the test host yet.", name.c_str());
        MessageBoxW(frame, text, L"Tavrix test host", MB_ICONINFORMATION);
        return;
    }
    swprintf(text, 256, L"%ls returned 0x%llx", name.c_str(), static_cast<unsigned long long>(result));
    SetWindowTextW(frame, text);
}

LRESULT CALLBACK MenuFrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && HIWORD(w) == 0) {
        UINT id = LOWORD(w);
        if (id == kCmdExit) { DestroyWindow(h); return 0; }
        if (id >= kCmdFirst && id < kCmdFirst + 27) { RunExport(h, static_cast<int>(id - kCmdFirst)); return 0; }
    }
    if (m == HM_FIND_CLOSED) g_findOpen = false;
    if (m == WM_DESTROY) PostQuitMessage(0);
    return CallWindowProcW(g_frameProc, h, m, w, l);
}

HMENU BuildMenu() {
    HMENU bar = CreateMenu();
    struct Group { const wchar_t* title; int first, last; };
    const Group groups[] = {{L"&Search", 0, 8}, {L"&Wizards", 9, 12}, {L"&Files", 13, 20}, {L"&Tools", 21, 26}};
    for (const Group& g : groups) {
        HMENU pop = CreatePopupMenu();
        for (int i = g.first; i <= g.last; ++i) {
            std::wstring label = kExportNames[i];
            if (i < kFindMenuCount) label = label + L" (" + kFindMenuLabels[i] + L")";
            AppendMenuW(pop, MF_STRING, kCmdFirst + i, label.c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(pop), g.title);
    }
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kCmdExit, L"E&xit");
    InsertMenuW(bar, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&Host");
    return bar;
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
    g_findRecord = NewHostFindRecord(nullptr, false, false);
    SetHostFindRecord(g_host, g_findRecord);
    SetMenu(g_host.Frame(), BuildMenu());
    g_frameProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g_host.Frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuFrameProc)));
    // Enough lines that matches show below the Find dialog, which opens at the top.
    std::wstring text = L"Tavrix test host view.\r\n";
    for (int i = 1; i <= 40; ++i)
        text += L"Line " + std::to_wstring(i) + L": the quick brown fox jumps over the lazy dog.\r\n";
    g_host.SetText(text.c_str());
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (g_findOpen && g_findRecord->dialog && IsDialogMessageW(g_findRecord->dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    g_exports.Unload();
    SetHostFindRecord(g_host, nullptr);
    DeleteHostFindRecord(g_findRecord);
    OleUninitialize();
    return 0;
}
