#include "search/find_in_files/api.h"
#include "common/system/host_windows.h"
#include "search/find_in_files/dialog.h"

uint64_t GrepDlgCreate(HWND host, GrepRecord* record) {
    // Runs carry pointers into this process: the host window must be one of its own.
    if (!host || !IsWindow(host) || !IsOwnProcessWindow(host)) return 0;
    return CGrepDlg::Open(host, record) ? 1 : 0;
}

BOOL GrepDlgActivate(HWND dialog, const wchar_t* findText, const wchar_t* folder, uint8_t replace, uint8_t batch) {
    CGrepDlg* dlg = CGrepDlg::FromWindow(dialog);
    if (!dlg || !findText) return FALSE;
    return dlg->Activate(findText, folder, replace != 0, batch != 0);
}
