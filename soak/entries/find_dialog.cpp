// The Find/Replace dialog in its four modes, its mode switches and the advanced dialog, each
// opened and closed the way the editor does it.
#include "soak_entry.h"
#include "resources/resource_ids.h"

namespace {

// The cycles share the host's one FindRecord: OpenFind writes the mode into it, creates and
// activates the dialog and returns the window found in the record, and Cancel closes that window.
// The mode must be set before CreateFindDlg.
HWND OpenFind(SoakSession& s, bool replace, bool batch) {
    FindRecord* r = s.findRecord;
    r->replace = replace ? 1 : 0;
    r->batch = batch ? 1 : 0;
    s.exports.CreateFindDlg(s.host.Frame(), r);
    s.exports.ActivateFindDlg(r, TRUE, replace ? TRUE : FALSE);
    PumpMessages();
    return r->dialog;
}

// Clears the handle so that the next cycle does not start with that of a closed window.
void Cancel(SoakSession& s) {
    PressButton(s.findRecord->dialog, IDCANCEL);
    s.findRecord->dialog = nullptr;
}

// The mode is a template argument because an entry's cycle is a plain function pointer that
// receives only the session.
template <bool replace, bool batch>
void OpenAndCancel(SoakSession& s) {
    OpenFind(s, replace, batch);
    Cancel(s);
}

// The text typed is the same each cycle, so the history stays as long as it is.
void SearchThenClose(SoakSession& s) {
    HWND dlg = OpenFind(s, false, false);
    SetDlgItemTextW(dlg, IDC_FIND_COMBO, L"quick");
    PressButton(dlg, IDC_FIND_NEXT);
    PressButton(dlg, IDC_FIND_PREVIOUS);
    s.exports.RepeatFindDlg(s.findRecord, TRUE);
    PumpMessages();
    Cancel(s);
}

void ModeSwitches(SoakSession& s) {
    OpenFind(s, false, false);
    // The window is read from the record for each press, since a mode switch may replace it.
    for (int mode : {IDC_MODE_REPLACE, IDC_MODE_BATCH_FIND, IDC_MODE_BATCH_REPLACE, IDC_MODE_FIND})
        PressButton(s.findRecord->dialog, mode);
    // The loop ends in find mode, so asking for replace here opens one more template: one at
    // opening, four in the loop and this one make the six in the table.
    s.exports.ActivateFindDlg(s.findRecord, TRUE, TRUE);
    PumpMessages();
    Cancel(s);
}

void AdvancedDialog(SoakSession& s) {
    // A copy, so the record's own flags stay as they are.
    uint64_t flags = s.findRecord->flags;
    CModalCloser closer(IDCANCEL);
    s.exports.DoFindAdvancedDlg(s.host.Frame(), &flags);
    PumpMessages();
}

void AdvancedFromFindDialog(SoakSession& s) {
    HWND dlg = OpenFind(s, false, false);
    {
        // Created only now, because a closer alive during OpenFind could cancel the Find dialog
        // itself.
        CModalCloser closer(IDCANCEL);
        PressButton(dlg, IDC_ADVANCED);
    }
    Cancel(s);
}

const SoakEntries g_entries{{
    {"find dialog: find mode", &OpenAndCancel<false, false>, {IDD_FIND}},
    {"find dialog: replace mode", &OpenAndCancel<true, false>, {IDD_REPLACE}},
    {"find dialog: batch find mode", &OpenAndCancel<false, true>, {IDD_BATCH_FIND}},
    {"find dialog: batch replace mode", &OpenAndCancel<true, true>, {IDD_BATCH_REPLACE}},
    {"find dialog: a search, then close", &SearchThenClose, {IDD_FIND}},
    {"find dialog: mode switches", &ModeSwitches,
     {IDD_FIND, IDD_REPLACE, IDD_BATCH_FIND, IDD_BATCH_REPLACE, IDD_FIND, IDD_REPLACE}},
    {"advanced find dialog", &AdvancedDialog, {IDD_FIND_ADVANCED}},
    {"find dialog: its advanced dialog", &AdvancedFromFindDialog, {IDD_FIND, IDD_FIND_ADVANCED}},
}};

}  // namespace
