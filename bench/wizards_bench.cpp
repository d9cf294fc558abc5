// Wizards: opening each wizard until its first page is ready, against a bare property sheet
// of the same page templates; adding a folder tree of 10,000 files to the combine list,
// against a bare FindFirstFile walk of the same tree.
#include "bench_util.h"
#include "common/settings/settings_schema.h"
#include "common/system/module_startup.h"
#include "wizards/combine_pages.h"
#include "wizards/combine_wizard.h"
#include "wizards/compare_wizard.h"
#include "wizards/source_files.h"
#include "wizards/split_wizard.h"
#include "resources/resource_ids.h"
#include "test_host.h"
#include "wizard_host.h"

#include <commctrl.h>
#include <prsht.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Posted to the thread rather than to a window, so it waits in the queue while the sheet is being
// built and comes out with a null hwnd.
constexpr UINT kReadyMark = WM_APP + 0x300;
constexpr int kTreeFolders = 100, kTreeFilesEach = 100, kRows = kTreeFolders * kTreeFilesEach;
// Written by MarkHook and read by MedianToReadyMs after the wizard has closed; both run on the
// same thread, so no lock is needed.
double g_ready = 0;
// What to do on the first page before the wizard is cancelled.
std::function<void(HWND sheet)> g_onReady;

// The first message the sheet's own loop takes: every page before it is made and active.
LRESULT CALLBACK MarkHook(int code, WPARAM wp, LPARAM lp) {
    auto* m = reinterpret_cast<MSG*>(lp);
    // A WH_GETMESSAGE hook also sees messages that are only peeked at. Without the PM_REMOVE test
    // one mark could be counted twice, and the cancel posted twice with it.
    if (code == HC_ACTION && wp == PM_REMOVE && m->message == kReadyMark && !m->hwnd) {
        // The time is taken before g_onReady runs, so work done on the page does not count as
        // opening time.
        g_ready = NowMs();
        HWND sheet = GetActiveWindow();
        if (sheet && g_onReady) g_onReady(sheet);
        // Posted, not sent: the hook returns first and the sheet's own loop then takes the cancel.
        // This is what ends the modal call, so without it each round would wait for a user.
        if (sheet) PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// The median time from the call until the wizard's own loop runs.
template <typename F>
double MedianToReadyMs(int rounds, F&& open) {
    // Makes rounds + 1 runs and keeps the last rounds of them. open must block until its sheet has
    // closed, as g_ready is read straight after it.
    std::vector<double> times;
    for (int i = 0; i <= rounds; ++i) {  // the first run warms caches and files
        // The mark has to be in the queue before open is called, because open does not return
        // until the sheet is gone.
        PostThreadMessageW(GetCurrentThreadId(), kReadyMark, 0, 0);
        double start = NowMs();
        open();
        PumpMessages();
        if (i > 0) times.push_back(g_ready - start);
    }
    std::sort(times.begin(), times.end());
    // With 15 rounds this is element 7 of the sorted times, with 3 rounds element 1; an even count
    // would give the upper of the two middle values.
    return times[times.size() / 2];
}

// Blocks like the real wizards and is ended by the same hook, so both sides are timed from call to
// first loop message in the same way.
INT_PTR BareSheet(HWND owner, const std::vector<UINT>& templates) {
    std::vector<HPROPSHEETPAGE> pages;
    for (UINT id : templates) {
        PROPSHEETPAGEW p{sizeof(p)};
        p.hInstance = g_hInstLoc;
        p.pszTemplate = MAKEINTRESOURCEW(id);
        p.pfnDlgProc = &BareDialogProc;
        pages.push_back(CreatePropertySheetPageW(&p));
    }
    PROPSHEETHEADERW h{sizeof(h)};
    // PSH_PROPSHEETPAGE is not among the flags, which makes the sheet read phpage as an array of
    // page handles and not of PROPSHEETPAGE structures.
    h.dwFlags = PSH_WIZARD | 0x4000 /* PSH_AEROWIZARD */ | 0x04000000 /* PSH_RESIZABLE */;
    h.hwndParent = owner;
    h.hInstance = g_hInstLoc;
    h.pszCaption = L"Bare";
    h.nPages = static_cast<UINT>(pages.size());
    h.phpage = pages.data();
    return PropertySheetW(&h);
}

// Counts files only, going down into each subfolder; a folder that cannot be listed adds 0 and the
// walk goes on.
size_t BareWalk(const std::wstring& folder) {
    size_t n = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Each folder's listing can hold "." and ".."; following them would recurse without
            // end.
            if (lstrcmpW(fd.cFileName, L".") && lstrcmpW(fd.cFileName, L"..")) n += BareWalk(folder + L"\\" + fd.cFileName);
        } else {
            ++n;
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return n;
}

// Makes 100 folders of 100 empty files. The tree is left in the temp folder, and a later run uses
// it again: creating what already exists fails, and those failures are ignored.
std::wstring MakeTree() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so the name is appended without one.
    std::wstring root = std::wstring(temp) + L"wizards_bench_tree";
    CreateDirectoryW(root.c_str(), nullptr);
    for (int f = 0; f < kTreeFolders; ++f) {
        std::wstring dir = root + L"\\folder" + std::to_wstring(f);
        CreateDirectoryW(dir.c_str(), nullptr);
        for (int i = 0; i < kTreeFilesEach; ++i) {
            std::wstring file = dir + L"\\file" + std::to_wstring(i) + L".txt";
            HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        }
    }
    return root;
}

void InsertBareRows(HWND list) {
    // Drawing is off during the inserts so that the time is that of the rows and not of 10,000
    // repaints.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    for (int i = 0; i < kRows; ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
        item.iItem = i;
        // The list stores no text and asks its parent for it when a row is drawn, which keeps
        // string copies out of the timing.
        item.pszText = LPSTR_TEXTCALLBACKW;
        item.lParam = i;
        // In a list with LVS_EX_CHECKBOXES, state image 1 is the empty box and 2 the checked one.
        item.state = INDEXTOSTATEIMAGEMASK(2);
        item.stateMask = LVIS_STATEIMAGEMASK;
        ListView_InsertItem(list, &item);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

}  // namespace

// The settings guard is declared first and so is destroyed last, after the host. The hook must be
// in place before the first wizard opens and stay until the last has closed, since it is what
// closes them.
int wmain() {
    CCleanSettings clean;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OnProcessAttach(GetModuleHandleW(nullptr));
    CTestHost host;
    host.Create(true);
    EnsureSampleDocuments(host);
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &MarkHook, nullptr, GetCurrentThreadId());
    ReportHeader("wizards_bench");

    const int rounds = 15;
    auto compare = std::make_unique<CompareInfo>();
    compare->mode = COMPARE_MODE_FULL;
    // C++ leaves the order of the two measurements open, as both are arguments of one call; each
    // is a whole series of its own, not taken in turns.
    ReportRow("CompareWizard until its first page is ready",
              MedianToReadyMs(rounds, [&] { RunCompareWizard(host.Frame(), compare.get()); }),
              MedianToReadyMs(rounds, [&] {
                  BareSheet(host.Frame(), {IDD_COMPARE_FILES, IDD_COMPARE_IGNORE, IDD_COMPARE_WINDOW,
                                           IDD_COMPARE_REPORT, IDD_COMPARE_FINISH});
              }));
    auto split = std::make_unique<SplitData>();
    ReportRow("SplitWizard until its first page is ready",
              MedianToReadyMs(rounds, [&] { RunSplitWizard(host.Frame(), split.get()); }),
              MedianToReadyMs(rounds, [&] {
                  BareSheet(host.Frame(), {IDD_SPLIT_HOW, IDD_SPLIT_FILES, IDD_SPLIT_HEADER, IDD_WIZ_SAVE, IDD_WIZ_PROGRESS});
              }));
    auto combine = std::make_unique<CombineInfo>();
    std::vector<uint8_t> checked(8, 1);
    std::vector<uint32_t> numbers(8, 0);
    // combine holds bare pointers into the two vectors, so these must neither grow nor go away
    // while a combine wizard can still run.
    combine->checked = checked.data();
    combine->documentNumbers = numbers.data();
    combine->count = 3;
    ReportRow("CombineWizard until its first page is ready (3 documents)",
              MedianToReadyMs(rounds, [&] { RunCombineWizard(host.Frame(), combine.get()); }),
              MedianToReadyMs(rounds, [&] {
                  BareSheet(host.Frame(), {IDD_COMBINE_SOURCE, IDD_COMBINE_DEST, IDD_WIZ_SAVE, IDD_WIZ_PROGRESS});
              }));

    // A folder tree of 10,000 files into the real combine list (files mode), with its rows.
    std::wstring tree = MakeTree();
    const int walks = 3;
    size_t listed = 0;
    std::vector<double> added;
    // Set only now, so that the combine timing above runs without it.
    SetSchemaValue(kRowCombineOptions, COMBINE_FILES);
    // Runs inside MarkHook while the sheet is open. It captures locals by reference and is cleared
    // once the runs are over. The cast holds only while the wizard's first page is a
    // CCombineWizSrc.
    g_onReady = [&](HWND sheet) {
        auto* page = static_cast<CCombineWizSrc*>(fw::CMessageMapWindow::FromHandle(
            reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0))));
        double start = NowMs();
        page->AddPath(tree);
        added.push_back(NowMs() - start);
        listed = page->Files().Size();
    };
    // The returned opening time is not wanted; the call serves to fill added with walks + 1 = 4
    // times, of which 3 remain after the first is dropped.
    MedianToReadyMs(walks, [&] { RunCombineWizard(host.Frame(), combine.get()); });
    g_onReady = nullptr;
    UnhookWindowsHookEx(hook);
    added.erase(added.begin());  // the first run warmed the file system's caches
    std::sort(added.begin(), added.end());
    double walkBare = MedianMs(walks, [&] { BareWalk(tree); });
    ReportRow("A 10,000-file folder tree into the combine list", added[added.size() / 2], walkBare);
    ReportRow("  of which the walk and the listed-path index", MedianMs(walks, [&] {
                  // A new list for each round, so that every round indexes the paths from empty.
                  CSourceFiles files;
                  WalkSourcePath(tree, [&](const std::wstring& f) { files.Append(f); });
              }), walkBare);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 300, host.Frame(),
                                nullptr, nullptr, nullptr);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    ReportRow("  10,000 checked rows into a bare list view, against the walk", MedianMs(walks, [&] { InsertBareRows(list); }),
              walkBare);
    // The two counts should agree; a difference means that the rows above compare unequal work.
    printf("(%zu files listed, %zu walked)\n", listed, BareWalk(tree));
    return 0;
}
