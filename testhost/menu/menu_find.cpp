// Search menu: the Find/Replace dialog, opened and driven the way the editor does it.
#include "menu/menu_find.h"
#include "answers_find.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <memory>
#include <string>

namespace {

// The editor's find record: allocated once, alive as long as the host, like the editor's.
FindRecord* SessionFindRecord(HostSession& s) {
    static std::unique_ptr<FindRecord, void (*)(FindRecord*)> record(nullptr, &DeleteHostFindRecord);
    if (!record) record.reset(NewHostFindRecord(nullptr, false, false));
    if (record && HostFindRecord(s.host) != record.get()) SetHostFindRecord(s.host, record.get());
    return record.get();
}

bool FindDialogOpen(FindRecord* r) { return r && r->dialog && IsWindow(r->dialog); }

// The editor's selection, as it puts it into the record before it opens the dialog.
void TakeSelectionIntoRecord(HostSession& s, FindRecord* r) {
    DWORD start = 0, end = 0;
    SendMessageW(s.host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    std::wstring text = s.host.Text();
    std::wstring sel = end > start && end <= text.size() && end - start < 50000 ? text.substr(start, end - start)
                                                                                : std::wstring();
    wcsncpy(r->findText, sel.c_str(), 50000);
    r->findText[50000] = 0;
}

void OpenFind(HostSession& s, bool replace) {
    FindRecord* r = SessionFindRecord(s);
    if (!r) return;
    TakeSelectionIntoRecord(s, r);
    if (FindDialogOpen(r)) {
        ShowExportResult(s, L"ActivateFindDlg", s.exports.ActivateFindDlg(r, TRUE, replace));
        return;
    }
    r->replace = replace ? 1 : 0;
    ShowExportResult(s, L"CreateFindDlg", s.exports.CreateFindDlg(s.host.Frame(), r));
}

void Find(HostSession& s) { OpenFind(s, false); }
void Replace(HostSession& s) { OpenFind(s, true); }

// F3 and Shift+F3: through the open dialog, else the host searches the last text itself, and
// with no text yet it opens the dialog. The outcome is in the status bar.
void Repeat(HostSession& s, bool next) {
    FindRecord* r = SessionFindRecord(s);
    if (FindDialogOpen(r)) s.exports.RepeatFindDlg(r, next ? TRUE : FALSE);
    else if (r && r->findText[0]) HostRepeatFind(s.host, next);
    else OpenFind(s, false);
}

void FindNext(HostSession& s) { Repeat(s, true); }
void FindPrevious(HostSession& s) { Repeat(s, false); }

void RefreshStates(HostSession& s) {
    FindRecord* r = SessionFindRecord(s);
    if (FindDialogOpen(r)) ShowExportResult(s, L"FindDlgShowHide", s.exports.FindDlgShowHide(r->dialog, r));
}

void SelectionToHistory(HostSession& s) {
    FindRecord* r = SessionFindRecord(s);
    if (!FindDialogOpen(r)) return;
    TakeSelectionIntoRecord(s, r);
    s.exports.AddFindReplaceToCombo(r->dialog, r->findText, L"", 0);
    s.host.SetStatus(L"AddFindReplaceToCombo: the selection is in the find history");
}

}  // namespace

std::vector<HostMenuItem> FindMenuItems() {
    return {
        {L"CreateFindDlg", L"&Find...\tCtrl+F", &Find},
        {L"ActivateFindDlg", L"&Replace...\tCtrl+H", &Replace},
        {L"RepeatFindDlg", L"Find &Next\tF3", &FindNext},
        {L"RepeatFindDlg", L"Find Pre&vious\tShift+F3", &FindPrevious},
        {L"FindDlgShowHide", L"Refres&h Find Dialog", &RefreshStates},
        {L"AddFindReplaceToCombo", L"Selection to Find Histor&y", &SelectionToHistory},
    };
}

void ShowFindAtWork(HostSession& s, const wchar_t* word) {
    FindRecord* r = SessionFindRecord(s);
    if (!r || !word) return;
    SendMessageW(s.host.Edit(), EM_SETSEL, 0, 0);  // the caret at the top, nothing selected
    // The editor hands the dialog the word to look for, as it does with the word at the caret.
    wcsncpy(r->findText, word, 50000);
    r->findText[50000] = 0;
    if (FindDialogOpen(r)) {
        s.exports.ActivateFindDlg(r, TRUE, FALSE);
    } else {
        r->replace = 0;
        if (!s.exports.CreateFindDlg(s.host.Frame(), r)) return;
    }
    s.exports.RepeatFindDlg(r, TRUE);
}
