// Small shared steps of the search text fields: the replacement last used with a find text,
// and selecting the find text after a search.
#pragma once
#include "search/batch/row.h"
#include <windows.h>

// With "SyncFindReplace" on, the replacement of the pair whose find text is the field's text
// becomes the text of the replace field that is shown.
void SyncReplaceText(HWND dialog, BatchRowList& pairs);
// Posted by SelectFindText to the dialog, which calls KeepFindFocus with it: wParam the field
// that has the focus, lParam 1 for the find combo, 0 for the multi-line find edit.
enum : UINT { WM_FIND_KEEP_FOCUS = WM_APP + 0x92 };

// Selects the find field's text when it has the focus and, once the messages waiting now have
// run, keeps the dialog's focus in it (KeepFindFocus).
void SelectFindText(HWND dialog);
// The same with the dialog's find combo and multi-line find edit (either may be null).
void SelectFindText(HWND dialog, HWND combo, HWND edit);
// The posted step of SelectFindText: moves the dialog's focus into the field (WM_NEXTDLGCTL),
// unless it is still there with the whole text selected, where that step would change nothing.
void KeepFindFocus(HWND dialog, HWND field, bool combo);
