// The compare wizard: the host's two files in the chosen order, what to ignore, how the result
// looks and whether a report is written, as option flags in the host's CompareInfo. Five
// pages in the full form, three in the short one; no settings, no host messages.
#pragma once
#include <qzxdlg.h>
#include <string>

// The sheet's result: positive when finished, 0 when cancelled, -1 when it could not be shown
// (last error ERROR_OUTOFMEMORY). The parent comes to the foreground afterwards.
INT_PTR RunCompareWizard(HWND parent, CompareInfo* info);

// The time line under a file: its local date and time and whether it is older or newer than
// the other file; empty for an unknown time.
std::wstring CompareTimeText(uint64_t time, uint64_t otherTime);
