#include "search/find/api.h"
#include "common/system/host_windows.h"
#include "resources/resource_ids.h"
#include "search/find/dialog.h"

namespace {

CFindDlg* DialogOfRecord(const FindRecord* record) { return record ? CFindDlg::FromWindow(record->dialog) : nullptr; }

}  // namespace

uint64_t FindDlgCreate(HWND host, FindRecord* record) {
    // Requests carry pointers into this process: the host window must be one of its own.
    if (!host || !IsWindow(host) || !IsOwnProcessWindow(host)) return 0;
    return CFindDlg::Open(host, record) ? 1 : 0;
}

BOOL FindDlgActivate(FindRecord* record, BOOL activate, BOOL replace) {
    CFindDlg* dlg = DialogOfRecord(record);
    return dlg ? dlg->Activate(activate, replace) : FALSE;
}

LRESULT FindDlgRepeat(FindRecord* record, BOOL next) {
    if (!DialogOfRecord(record)) return 0;
    return SendMessageW(record->dialog, WM_COMMAND, MAKEWPARAM(next ? IDC_FIND_NEXT : IDC_FIND_PREVIOUS, BN_CLICKED),
                        0);
}

int32_t FindDlgUpdateStates(HWND dialog, FindRecord*) {
    // The dialog's own record: a record the host names here may be another one, or none.
    if (CFindDlg* dlg = CFindDlg::FromWindow(dialog)) UpdateFindDlgStates(dialog, dlg->Record());
    return 0;
}

void FindDlgAddToCombos(HWND dialog, const wchar_t* find, const wchar_t* replace, uint64_t flags) {
    if (!CFindDlg::FromWindow(dialog)) return;
    AddTextToFindCombo(dialog, IDC_FIND_COMBO, find, IDC_FIND_MULTILINE, flags);
    AddTextToFindCombo(dialog, IDC_REPLACE_COMBO, replace, IDC_REPLACE_MULTILINE, flags);
}
