// The Find/Replace in Files dialog in its four modes, its mode switches and its advanced
// dialog, opened and closed the way the editor does it. ActivateGrepDlg re-creates the window
// also in the mode it has, so each opening counts its template twice.
#include "soak_entry.h"
#include "answers_grep.h"
#include "resources/resource_ids.h"

#include <memory>

namespace {

// The editor's record, alive as long as the host.
GrepRecord* Record(SoakSession& s) {
    static std::unique_ptr<GrepRecord, void (*)(GrepRecord*)> record(NewHostGrepRecord(false, false),
                                                                       &DeleteHostGrepRecord);
    HostGrepState& state = HostGrep(s.host);
    state.record = record.get();
    state.searchFiles = false;
    if (state.documentPath.empty()) state.documentPath = L"C:\\users\\Untitled.txt";
    return record.get();
}

HWND OpenGrep(SoakSession& s, bool replace, bool batch) {
    GrepRecord* r = Record(s);
    r->findText[0] = 0;
    r->folders[0] = 0;
    r->replace = replace ? 1 : 0;
    r->batch = batch ? 1 : 0;
    s.exports.CreateGrepDlg(s.host.Frame(), r);
    PumpMessages();
    s.exports.ActivateGrepDlg(r->dialog, L"fox", nullptr, replace ? 1 : 0, batch ? 1 : 0);
    PumpMessages();
    return r->dialog;
}

void Cancel(SoakSession& s) {
    GrepRecord* r = Record(s);
    PressButton(r->dialog, IDCANCEL);
    r->dialog = nullptr;
}

template <bool replace, bool batch>
void OpenAndCancel(SoakSession& s) {
    OpenGrep(s, replace, batch);
    Cancel(s);
}

void ModeSwitches(SoakSession& s) {
    HWND dlg = OpenGrep(s, false, false);
    for (int mode : {IDC_MODE_REPLACE, IDC_MODE_BATCH_FIND, IDC_MODE_BATCH_REPLACE, IDC_MODE_FIND}) {
        PressButton(dlg, mode);
        dlg = Record(s)->dialog;
    }
    Cancel(s);
}

void AdvancedFromGrepDialog(SoakSession& s) {
    HWND dlg = OpenGrep(s, false, false);
    {
        CModalCloser closer(IDCANCEL);
        PressButton(dlg, IDC_ADVANCED);
    }
    Cancel(s);
}

const SoakEntries g_entries{{
    {"find in files: find mode", &OpenAndCancel<false, false>, {IDD_GREP, IDD_GREP}},
    {"find in files: replace mode", &OpenAndCancel<true, false>, {IDD_GREP_REPLACE, IDD_GREP_REPLACE}},
    {"find in files: batch find mode", &OpenAndCancel<false, true>, {IDD_BATCH_GREP, IDD_BATCH_GREP}},
    {"find in files: batch replace mode", &OpenAndCancel<true, true>, {IDD_BATCH_GREP_REPLACE, IDD_BATCH_GREP_REPLACE}},
    {"find in files: mode switches", &ModeSwitches,
     {IDD_GREP, IDD_GREP, IDD_GREP_REPLACE, IDD_BATCH_GREP, IDD_BATCH_GREP_REPLACE, IDD_GREP}},
    {"find in files: its advanced dialog", &AdvancedFromGrepDialog, {IDD_GREP, IDD_GREP, IDD_GREP_ADVANCED}},
}};

}  // namespace
