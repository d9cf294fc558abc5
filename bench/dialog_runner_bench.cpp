// Opens, shows and closes 200 dialogs through the library's runner and through a bare
// CreateDialogParamW of the same template, without and with font patching (the bare side then
// reads the font settings and patches a copy of the template by hand): samples of each side in
// turn, their posted and paint messages run. Run by hand: tools/bench.sh dialog_runner_bench
#include "bench_util.h"
#include "common/dialogs/dialog_base.h"
#include "common/system/module_startup.h"
#include "common/settings/settings_store.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>
#include <vector>

namespace {

constexpr int kDialogs = 200;        // the rows' unit
constexpr int kPerSample = 25;       // a dialog shown and painted takes about 12 ms under Wine
constexpr int kSamples = 9;

class CBenchDlg : public CMyDialogImpl<CBenchDlg> {
public:
    enum { IDD = IDD_FW_TEST };
};

// One dialog opened, shown and painted, then closed, its posted messages run.
void Cycle(HWND h) {
    if (!h) {
        fprintf(stderr, "creation failed\n");
        return;
    }
    ShowWindow(h, SW_SHOWNA);
    UpdateWindow(h);
    PumpMessages();
    DestroyWindow(h);
    PumpMessages();
}

// The bare dialog in the user's font, by hand: the two settings read, the template copied, its
// point size scaled and its face written over the old one (what follows moved to its aligned
// place), then created from the copy.
HWND CreateBarePatched() {
    DWORD percent = 100, type = 0, size = sizeof(percent);
    wchar_t face[32] = {};
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Quorvel\\Tavrix v3\\Common", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryValueExW(key, L"DlgFontScale", nullptr, &type, reinterpret_cast<BYTE*>(&percent), &size);
        size = sizeof(face) - sizeof(wchar_t);
        RegQueryValueExW(key, L"DlgFontName", nullptr, &type, reinterpret_cast<BYTE*>(face), &size);
        RegCloseKey(key);
    }
    HRSRC info = FindResourceW(g_hInstLoc, MAKEINTRESOURCEW(IDD_FW_TEST), reinterpret_cast<LPCWSTR>(RT_DIALOG));
    const DWORD bytes = SizeofResource(g_hInstLoc, info);
    std::vector<uint8_t> copy(bytes + 64);
    memcpy(copy.data(), LockResource(LoadResource(g_hInstLoc, info)), bytes);
    // The face follows the point size, weight, italic and character set of an extended template.
    const wchar_t* old = L"MS Shell Dlg";
    size_t at = 0;
    while (at + 24 < bytes && memcmp(copy.data() + at, old, 24) != 0) at += 2;
    if (at + 24 < bytes) {
        uint16_t points;
        memcpy(&points, copy.data() + at - 6, 2);
        points = static_cast<uint16_t>(MulDiv(static_cast<int>(percent), points, 100));
        memcpy(copy.data() + at - 6, &points, 2);
        const size_t oldEnd = (at + 26 + 3) & ~size_t{3}, newEnd = (at + 2 * wcslen(face) + 2 + 3) & ~size_t{3};
        memmove(copy.data() + newEnd, copy.data() + oldEnd, bytes - oldEnd);
        memcpy(copy.data() + at, face, 2 * wcslen(face) + 2);
    }
    return CreateDialogIndirectParamW(g_hInstLoc, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()), nullptr, &BareDialogProc, 0);
}

void Compare(const char* what, bool patched) {
    static CBenchDlg dlg;
    const PairTimes t = InterleavedMs(
        kSamples, kPerSample, [](int) { Cycle(dlg.Create(nullptr)); }, [patched](int) {
            Cycle(patched ? CreateBarePatched()
                          : CreateDialogParamW(g_hInstLoc, MAKEINTRESOURCEW(IDD_FW_TEST), nullptr, &BareDialogProc, 0));
        });
    // The row keeps its figures for 200 dialogs.
    ReportRow(what, PairTimes{t.ours * kDialogs, t.bare * kDialogs, t.low, t.high});
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    OnProcessAttach(GetModuleHandleW(nullptr));
    ReportHeader("dialog_runner_bench");
    DeleteCommonValue(L"DlgFontScale");
    DeleteCommonValue(L"DlgFontName");
    Compare("200 dialogs through the runner, no font patching", false);
    SetCommonDword(L"DlgFontScale", 150);
    SetCommonString(L"DlgFontName", L"Tahoma");
    Compare("200 dialogs through the runner, font patching", true);
    OnProcessDetach();
    return 0;
}
