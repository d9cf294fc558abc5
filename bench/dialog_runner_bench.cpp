// Opens and closes 200 dialogs through the library's runner and through a bare
// CreateDialogParamW of the same template, without and with font patching, and prints the
// ratios. Run by hand: tools/bench.sh dialog_runner_bench
#include "bench_util.h"
#include "common/dialogs/dialog_base.h"
#include "common/system/module_startup.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <stdio.h>

namespace {

// Both sides open this many dialogs, so the ratio needs no scaling; the milliseconds reported are
// for all 200 together.
constexpr int kDialogs = 200;

class CBenchDlg : public CMyDialogImpl<CBenchDlg> {
public:
    enum { IDD = IDD_FW_TEST };
};

// TRUE for WM_INITDIALOG lets the system set the default focus, and FALSE for the rest leaves them
// to default handling, so the bare side adds no work of its own.
INT_PTR CALLBACK BareProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

double Seconds(LARGE_INTEGER a, LARGE_INTEGER b) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

// Returns seconds for the whole loop, or -1 at the first null window. Each window is destroyed
// before the next is opened, so both the opening and the closing are timed.
template <typename Open>
double Time(Open open) {
    LARGE_INTEGER a, b;
    QueryPerformanceCounter(&a);
    for (int i = 0; i < kDialogs; ++i) {
        HWND h = open();
        if (!h) {
            fprintf(stderr, "creation failed\n");
            return -1;
        }
        DestroyWindow(h);
    }
    QueryPerformanceCounter(&b);
    return Seconds(a, b);
}

double Bare() {
    return Time([] {
        return CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_FW_TEST), nullptr, &BareProc, 0);
    });
}

double Runner() {
    return Time([] {
        // One object serves all the rounds. That works because Time destroys its window before
        // calling Create again.
        static CBenchDlg dlg;
        return dlg.Create(nullptr);
    });
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    OnProcessAttach(GetModuleHandleW(nullptr));
    ReportHeader("dialog_runner_bench");
    Bare();  // warm caches and the resource module
    // The first pair must run without these values; the second pair runs after they are set.
    DeleteCommonValue(L"DlgFontScale");
    DeleteCommonValue(L"DlgFontName");
    double bare = Bare(), runner = Runner();
    ReportRow("200 dialogs through the runner, no font patching", runner * 1000, bare * 1000);
    SetCommonDword(L"DlgFontScale", 150);
    SetCommonString(L"DlgFontName", L"Tahoma");
    // The bare side is timed again, so each ratio compares two neighbouring measurements.
    double bare2 = Bare(), patched = Runner();
    ReportRow("200 dialogs through the runner, font patching", patched * 1000, bare2 * 1000);
    OnProcessDetach();
    return 0;
}
