// The fuzzy options (through their export and from the Find dialog's box), and the number
// range dialog from the Find dialog's mode radio, each opened and closed the way a user does.
#include "soak_entry.h"
#include "resources/resource_ids.h"

namespace {

HWND OpenFind(SoakSession& s) {
    FindRecord* r = s.findRecord;
    r->replace = 0;
    r->batch = 0;
    s.exports.CreateFindDlg(s.host.Frame(), r);
    PumpMessages();
    return r->dialog;
}

void CloseFind(SoakSession& s) {
    PressButton(s.findRecord->dialog, IDCANCEL);
    s.findRecord->dialog = nullptr;
}

void FuzzyOptions(SoakSession& s) {
    CModalCloser closer(IDCANCEL);
    s.exports.DoFuzzyOptionsDlg(s.host.Frame());
    PumpMessages();
}

void NumberRangeFromFindDialog(SoakSession& s) {
    HWND dlg = OpenFind(s);
    {
        CModalCloser closer(IDCANCEL);
        PressButton(dlg, IDC_MODE_NUMBER_RANGE);
    }
    CloseFind(s);
}

void FuzzyFromFindDialog(SoakSession& s) {
    HWND dlg = OpenFind(s);
    {
        CModalCloser closer(IDCANCEL);
        PressButton(dlg, IDC_FUZZY);
    }
    CloseFind(s);
}

const SoakEntries g_entries{{
    {"fuzzy options", &FuzzyOptions, {IDD_FUZZY_OPTIONS}},
    {"find dialog: its number range dialog", &NumberRangeFromFindDialog, {IDD_FIND, IDD_NUMBER_RANGE}},
    {"find dialog: its fuzzy options", &FuzzyFromFindDialog, {IDD_FIND, IDD_FUZZY_OPTIONS}},
}};

}  // namespace
