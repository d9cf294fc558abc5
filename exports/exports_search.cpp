// Exports of the Find/Replace dialog and the advanced find options. Each is a thin call into search/.
#define QZXDLG_BUILD
#include <qzxdlg.h>
#include "search/find/advanced_dlg.h"
#include "search/find/api.h"

uint64_t CreateFindDlg(HWND host, FindRecord* record) { return FindDlgCreate(host, record); }

BOOL ActivateFindDlg(FindRecord* record, BOOL activate, BOOL replace) {
    return FindDlgActivate(record, activate, replace);
}

LRESULT RepeatFindDlg(FindRecord* record, BOOL next) { return FindDlgRepeat(record, next); }

int32_t FindDlgShowHide(HWND dialog, FindRecord* record) { return FindDlgUpdateStates(dialog, record); }

void AddFindReplaceToCombo(HWND dialog, const wchar_t* find, const wchar_t* replace, uint64_t flags) {
    FindDlgAddToCombos(dialog, find, replace, flags);
}

uint64_t DoFindAdvancedDlg(HWND parent, uint64_t* flags) { return RunFindAdvancedDlg(parent, flags); }
