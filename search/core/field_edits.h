// The edits of the search text fields as one member of a search dialog: the multi-line find
// and replace edits with their history buttons and Enter command, and the edits of the two
// history combos with Alt+Delete.
#pragma once
#include "common/controls/edit_dd.h"
#include <windows.h>

class CSearchFieldEdits {
public:
    // Takes over whichever of the four edits the dialog has; historyWindow is asked for the
    // editor's clipboard history (the dialogs pass their host window, which is not their parent).
    void Attach(HWND dialog, HWND historyWindow);

    CFindEdit findEdit;
    CFindEdit replaceEdit;
    CComboEditDelete findComboEdit;
    CComboEditDelete replaceComboEdit;
};
