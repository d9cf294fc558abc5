// The messages the resizable option dialogs of the search dialogs share: their layout through
// the resizer (ProcessResizerMessage, WM_DESTROY included) and their help page (F1 and the
// title bar's "?").
#pragma once
#include "common/dialogs/dialog_resizer.h"
#include <windows.h>

// True when the message was answered; result then holds the answer.
bool HandleOptionDialogMessage(HWND dialog, CDialogResizer& resizer, uint32_t sizeFlags, const char* helpPage,
                               UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

// One row of a dialog's anchor table.
struct OptionAnchor {
    int id;
    uint32_t flags;
};
template <size_t N>
void AddOptionAnchors(CDialogResizer& resizer, const OptionAnchor (&rows)[N]) {
    for (const OptionAnchor& a : rows) resizer.AddAnchor(static_cast<uint32_t>(a.id), a.flags);
}
