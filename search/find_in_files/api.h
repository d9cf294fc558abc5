// What the two Find in Files exports do. A handle that does not lead to an open Find in Files
// dialog of this library gives the export's failure value.
#pragma once
#include <qzxdlg.h>

uint64_t GrepDlgCreate(HWND host, GrepRecord* record);
BOOL GrepDlgActivate(HWND dialog, const wchar_t* findText, const wchar_t* folder, uint8_t replace, uint8_t batch);
