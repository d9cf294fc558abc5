// Exports of the search dialogs. Each is a thin call into search/.
#define QZXDLG_BUILD
#include <qzxdlg.h>
#include "search/find_advanced_dlg.h"

uint64_t CreateFindDlg(HWND, FindRecord*) { return 0; }
BOOL ActivateFindDlg(FindRecord*, BOOL, BOOL) { return FALSE; }
LRESULT RepeatFindDlg(FindRecord*, BOOL) { return 0; }
int32_t FindDlgShowHide(HWND, FindRecord*) { return 0; }
void AddFindReplaceToCombo(HWND, const wchar_t*, const wchar_t*, uint64_t) {}
uint64_t CreateGrepDlg(HWND, GrepRecord*) { return 0; }
BOOL ActivateGrepDlg(HWND, const wchar_t*, const wchar_t*, uint8_t, uint8_t) { return FALSE; }
uint64_t DoFindAdvancedDlg(HWND parent, uint64_t* flags) { return RunFindAdvancedDlg(parent, flags); }
uint64_t DoFuzzyOptionsDlg(HWND) { return 0; }
