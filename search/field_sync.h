// Small shared steps of the search text fields: the replacement last used with a find text,
// and selecting the find text after a search.
#pragma once
#include "search/batch_row.h"
#include <windows.h>

// With "SyncFindReplace" on, the replacement of the pair whose find text is the field's text
// becomes the text of the replace field that is shown.
void SyncReplaceText(HWND dialog, BatchRowList& pairs);
// Selects the find field's text when it has the focus and moves the dialog's focus state to it.
void SelectFindText(HWND dialog);
// The same with the dialog's find combo and multi-line find edit (either may be null).
void SelectFindText(HWND dialog, HWND combo, HWND edit);
