// What the five Find/Replace exports do. A dialog handle or record that does not lead to an
// open Find/Replace dialog of this library gives the export's failure value.
#pragma once
#include <qzxdlg.h>

uint64_t FindDlgCreate(HWND host, FindRecord* record);
BOOL FindDlgActivate(FindRecord* record, BOOL activate, BOOL replace);
LRESULT FindDlgRepeat(FindRecord* record, BOOL next);
int32_t FindDlgUpdateStates(HWND dialog, FindRecord* record);
void FindDlgAddToCombos(HWND dialog, const wchar_t* find, const wchar_t* replace, uint64_t flags);
