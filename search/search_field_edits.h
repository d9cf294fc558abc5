// The edits of the search text fields as one member of a search dialog: the multi-line find
// and replace edits with their history buttons and Enter command, and the edits of the two
// history combos with Alt+Delete.
#pragma once
#include "common/controls/edit_dd.h"
#include <windows.h>

class CSearchFieldEdits {
public:
    // Takes over whichever of the four edits the dialog has.
    void Attach(HWND dialog);

    CFindEdit findEdit;
    CFindEdit replaceEdit;
    CComboEditDelete findComboEdit;
    CComboEditDelete replaceComboEdit;
};
