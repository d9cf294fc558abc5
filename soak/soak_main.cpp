// soak.exe [options] [cycles] [entry-name-part...]: opens and closes every dialog of the soak
// entries through the library's exports, cycles times after a warm-up, and counts GDI objects,
// USER objects, kernel handles and heap blocks after each cycle; then does the same with bare
// Wine dialogs of the entry's templates. Exit code 1 when any count of an entry grew beyond
// what the bare dialogs kept. Options, to find where a leak comes from:
//   --warmup N   cycles before the first count (default 3)
//   --each       print the counts after every cycle
//   --blocks N   show up to N heap blocks that one more cycle left behind, with their bytes
#include "resource_counts.h"
#include "soak_entry.h"
#include "answers_find.h"

#include <commctrl.h>
#include <prsht.h>
#include <ole2.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

constexpr int kDefaultCycles = 30;
int g_warmUpCycles = 3;
bool g_printEach = false;
int g_showBlocks = 0;

std::vector<SoakEntry>& Entries() {
    static std::vector<SoakEntry> entries;
    return entries;
}

HHOOK g_closerHook = nullptr;
int g_closeCommand = 0;

LRESULT CALLBACK CloseDialogsHook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE && g_closeCommand) {
        auto w = reinterpret_cast<HWND>(wp);
        wchar_t cls[16] = {};
        GetClassNameW(w, cls, 16);
        if (wcscmp(cls, L"#32770") == 0 && !(GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD))
            PostMessageW(w, WM_COMMAND, MAKEWPARAM(g_closeCommand, BN_CLICKED), 0);
    }
    return CallNextHookEx(g_closerHook, code, wp, lp);
}

// ---- bare dialogs of the same templates ----

HMODULE g_templates = nullptr;  // the resource module, loaded as data

INT_PTR CALLBACK BareDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

HWND g_bareOwner = nullptr;
const SoakEntry* g_bareEntry = nullptr;

HRESULT CALLBACK CloseBareBox(HWND box, UINT notification, WPARAM, LPARAM, LONG_PTR) {
    if (notification == TDN_CREATED) PostMessageW(box, TDM_CLICK_BUTTON, IDOK, 0);
    return S_OK;
}

// A task dialog with one line of text, closed as soon as it stands: what a box of the library
// keeps of Wine's own.
void ShowBareBox() {
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = g_bareOwner;
    config.pszWindowTitle = L"Tavrix";
    config.pszContent = L"A box";
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pfCallback = &CloseBareBox;
    TaskDialogIndirect(&config, nullptr, nullptr, nullptr);
    PumpMessages();
}

// A wizard sheet with one page of no controls, cancelled as soon as it runs.
void OpenBareWizardSheet() {
    struct {
        DLGTEMPLATE t;
        WORD menu, cls, title;
    } empty{{WS_CHILD | WS_DISABLED, 0, 0, 0, 0, 100, 50}, 0, 0, 0};
    PROPSHEETPAGEW p{sizeof(p)};
    p.dwFlags = PSP_DLGINDIRECT;
    p.pResource = &empty.t;
    p.pfnDlgProc = &BareDialogProc;
    HPROPSHEETPAGE page = CreatePropertySheetPageW(&p);
    PROPSHEETHEADERW h{sizeof(h)};
    h.dwFlags = PSH_WIZARD | 0x4000 /* PSH_AEROWIZARD */ | 0x04000000 /* PSH_RESIZABLE */;
    h.hwndParent = g_bareOwner;
    h.pszCaption = L"Bare";
    h.nPages = 1;
    h.phpage = &page;
    CModalCloser closer(IDCANCEL);
    PropertySheetW(&h);
    PumpMessages();
}

void OpenBareTemplates(SoakSession&) {
    for (int id : g_bareEntry->templates) {
        if (!id) break;
        if (id == kSoakBox) {
            ShowBareBox();
            continue;
        }
        if (id == kSoakWizardSheet) {
            OpenBareWizardSheet();
            continue;
        }
        HWND d = CreateDialogParamW(g_templates, MAKEINTRESOURCEW(id), g_bareOwner, &BareDialogProc, 0);
        if (!d) continue;
        ShowWindow(d, SW_SHOWNORMAL);
        PumpMessages();
        DestroyWindow(d);
        PumpMessages();
    }
}

bool LoadTemplates() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = wcsrchr(path, L'\\');
    if (slash) slash[1] = 0;
    wcscat(path, L"mui\\1033\\qzxloc.dll");
    g_templates = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    return g_templates != nullptr;
}

// ---- counting ----

void RunCycle(SoakSession& session, void (*cycle)(SoakSession&)) {
    cycle(session);
    session.host.ClearMessages();
    PumpMessages();
}

struct Growth {
    long gdi = 0, user = 0, handles = 0, blocks = 0;
    long long bytes = 0;
};

// Warm-up, then cycles with a count after each: what the last count holds beyond the first.
Growth Soak(SoakSession& session, void (*cycle)(SoakSession&), int cycles) {
    for (int i = 0; i < g_warmUpCycles; ++i) RunCycle(session, cycle);
    const ResourceCounts first = CountResources();
    ResourceCounts last = first;
    for (int i = 0; i < cycles; ++i) {
        RunCycle(session, cycle);
        last = CountResources();
        if (g_printEach)
            printf("  after cycle %d: gdi %ld user %ld handles %ld heap blocks %ld (%lld bytes)\n", i + 1,
                   last.gdiObjects, last.userObjects, last.kernelHandles, last.heapBlocks, last.heapBytes);
    }
    return {last.gdiObjects - first.gdiObjects, last.userObjects - first.userObjects,
            last.kernelHandles - first.kernelHandles, last.heapBlocks - first.heapBlocks,
            last.heapBytes - first.heapBytes};
}

void ShowBlocksLeftByOneCycle(SoakSession& session, void (*cycle)(SoakSession&)) {
    static CHeapBlockList before, after;
    before.Take();
    RunCycle(session, cycle);
    after.Take();
    after.PrintNewSince(before, g_showBlocks);
}

void PrintRow(const char* name, int cycles, const Growth& g, const char* verdict) {
    printf("%-42s %6d %+6ld %+6ld %+8ld %+8ld %+10lld  %s\n", name, cycles, g.gdi, g.user, g.handles, g.blocks, g.bytes,
           verdict);
}

// One entry against its bare templates. True when the library kept nothing.
bool SoakOne(SoakSession& session, const SoakEntry& entry, int cycles) {
    Growth g = Soak(session, entry.cycle, cycles);
    Growth wine;
    if (entry.templates[0]) {
        g_bareEntry = &entry;
        wine = Soak(session, &OpenBareTemplates, cycles);
    }
    Growth net{g.gdi - wine.gdi, g.user - wine.user, g.handles - wine.handles, g.blocks - wine.blocks,
               g.bytes - wine.bytes};
    bool grew = net.gdi > 0 || net.user > 0 || net.handles > 0 || net.blocks > 0;
    PrintRow(entry.name, cycles, g, "");
    if (entry.templates[0]) PrintRow("  of it Wine's own (bare dialogs)", cycles, wine, "");
    PrintRow("  the library's", cycles, net, grew ? "GROWS" : "ok");
    if (grew)
        printf("  per cycle: gdi %.2f user %.2f handles %.2f heap blocks %.2f (%.0f bytes)\n", double(net.gdi) / cycles,
               double(net.user) / cycles, double(net.handles) / cycles, double(net.blocks) / cycles,
               double(net.bytes) / cycles);
    if (g_showBlocks) ShowBlocksLeftByOneCycle(session, entry.cycle);
    fflush(stdout);
    return !grew;
}

bool Matches(const SoakEntry& e, int argc, wchar_t** argv, int from) {
    if (from >= argc) return true;
    for (int i = from; i < argc; ++i) {
        char name[256];
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, name, sizeof(name), nullptr, nullptr);
        if (strstr(e.name, name)) return true;
    }
    return false;
}

}  // namespace

SoakEntries::SoakEntries(std::initializer_list<SoakEntry> entries) {
    for (const SoakEntry& e : entries) Entries().push_back(e);
}

const std::vector<SoakEntry>& AllSoakEntries() { return Entries(); }

void PumpMessages() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

void PressButton(HWND dialog, int id) {
    if (!dialog || !IsWindow(dialog)) return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    PumpMessages();
}

CModalCloser::CModalCloser(int command) { g_closeCommand = command; }
CModalCloser::~CModalCloser() { g_closeCommand = 0; }

int wmain(int argc, wchar_t** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OleInitialize(nullptr);
    int arg = 1;
    for (; arg < argc && wcsncmp(argv[arg], L"--", 2) == 0; ++arg) {
        if (wcscmp(argv[arg], L"--each") == 0) g_printEach = true;
        else if (arg + 1 < argc && wcscmp(argv[arg], L"--blocks") == 0) g_showBlocks = _wtoi(argv[++arg]);
        else if (arg + 1 < argc && wcscmp(argv[arg], L"--warmup") == 0) g_warmUpCycles = _wtoi(argv[++arg]);
        else {
            fprintf(stderr, "soak: unknown option %ls\n", argv[arg]);
            return 2;
        }
    }
    int cycles = arg < argc ? _wtoi(argv[arg]) : 0;
    if (arg < argc) ++arg;
    if (cycles <= 0) cycles = kDefaultCycles;

    HostExports exports;
    if (!exports.Load() || !LoadTemplates()) {
        fprintf(stderr, "soak: qzxdlg.dll, one of its exports or its resource module is missing\n");
        return 2;
    }
    CTestHost host;
    if (!host.Create(true, L"Tavrix soak host")) return 2;
    host.SetText(L"The quick brown fox jumps over the lazy dog.");
    g_bareOwner = host.Frame();
    FindRecord* record = NewHostFindRecord(nullptr, false, false);
    SetHostFindRecord(host, record);
    // Installed once for the whole run: a hook of its own per cycle would be counted.
    g_closerHook = SetWindowsHookExW(WH_CBT, &CloseDialogsHook, nullptr, GetCurrentThreadId());
    SoakSession session{host, exports, record};

    printf("%-42s %6s %6s %6s %8s %8s %10s\n", "growth after the warm-up", "cycles", "GDI", "USER", "handles",
           "blocks", "bytes");
    int failed = 0, run = 0;
    DWORD start = GetTickCount();
    for (const SoakEntry& e : AllSoakEntries()) {
        if (!Matches(e, argc, argv, arg)) continue;
        ++run;
        if (!SoakOne(session, e, cycles)) ++failed;
    }
    printf("%d entries, %d growing, %lu s\n", run, failed, (GetTickCount() - start) / 1000);

    UnhookWindowsHookEx(g_closerHook);
    SetHostFindRecord(host, nullptr);
    DeleteHostFindRecord(record);
    host.Destroy();
    FreeLibrary(g_templates);
    exports.Unload();
    OleUninitialize();
    return failed ? 1 : (run ? 0 : 2);
}
