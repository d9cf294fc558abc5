// The batch modes at work: searches added to the batch list, run by the host and deleted again,
// in the Find dialog and in Find in Files, and the batch options dialog from a run button's
// menu. Each cycle leaves the stored list and the host's view as it found them.
#include "soak_entry.h"
#include "answers_grep.h"
#include "box_catcher.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <memory>
#include <string>

namespace {

constexpr wchar_t kViewText[] = L"The quick brown fox jumps over the lazy dog.";

void Type(HWND dialog, int combo, const wchar_t* text) {
    SetDlgItemTextW(dialog, combo, text);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, combo)));
}

// Every row selected and deleted, the question answered Yes.
void DeleteAllRows(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_BATCH_LIST);
    ListView_SetItemState(list, -1, LVIS_SELECTED, LVIS_SELECTED);
    CBoxCatcher yes(IDYES);
    SendMessageW(list, WM_COMMAND, ID_CHECKLIST_DELETE, 0);
    PumpMessages();
}

// Chooses the item of the next popup menu the thread tracks, by the keyboard.
class CMenuItemChooser {
public:
    explicit CMenuItemChooser(UINT downs) : timer_(SetTimer(nullptr, 0, 10, &Tick)) { downs_ = downs; }
    ~CMenuItemChooser() { KillTimer(nullptr, timer_); }
    CMenuItemChooser(const CMenuItemChooser&) = delete;
    CMenuItemChooser& operator=(const CMenuItemChooser&) = delete;

private:
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (!menu || !IsWindowVisible(menu) || !downs_) return;
        for (UINT i = 0; i < downs_; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        downs_ = 0;
    }
    static inline UINT downs_ = 0;
    UINT_PTR timer_;
};

void FindBatchRun(SoakSession& s) {
    FindRecord* r = s.findRecord;
    r->replace = 1;
    r->batch = 1;
    s.exports.CreateFindDlg(s.host.Frame(), r);
    PumpMessages();
    HWND dlg = r->dialog;
    for (const wchar_t* word : {L"fox", L"dog"}) {
        Type(dlg, IDC_FIND_COMBO, word);
        Type(dlg, IDC_REPLACE_COMBO, L"cat");
        PressButton(dlg, IDC_ADD_TO_BATCH);
    }
    PressButton(dlg, IDC_BATCH_REPLACE_ALL);
    DeleteAllRows(dlg);
    PressButton(dlg, IDCANCEL);
    r->dialog = nullptr;
    s.host.SetText(kViewText);
}

GrepRecord* GrepRecordOf(SoakSession& s) {
    static std::unique_ptr<GrepRecord, void (*)(GrepRecord*)> record(NewHostGrepRecord(false, true), &DeleteHostGrepRecord);
    HostGrep(s.host).record = record.get();
    return record.get();
}

void GrepBatchRun(SoakSession& s) {
    GrepRecord* r = GrepRecordOf(s);
    r->replace = 0;
    r->batch = 1;
    s.exports.CreateGrepDlg(s.host.Frame(), r);
    PumpMessages();
    HWND dlg = r->dialog;
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    SetDlgItemTextW(dlg, IDC_GREP_FOLDERS, folder);
    SetDlgItemTextW(dlg, IDC_GREP_FILE_TYPES, L"*.no-such-type");
    CheckDlgButton(dlg, IDC_GREP_CLOSE_ON_RUN, BST_UNCHECKED);
    Type(dlg, IDC_FIND_COMBO, L"fox");
    PressButton(dlg, IDC_ADD_TO_BATCH);
    PressButton(dlg, IDC_BATCH_GREP_FIND);
    DeleteAllRows(dlg);
    PressButton(dlg, IDCANCEL);
    r->dialog = nullptr;
    s.host.SetText(kViewText);
}

void BatchOptionsFromRunButton(SoakSession& s) {
    FindRecord* r = s.findRecord;
    r->replace = 0;
    r->batch = 1;
    s.exports.CreateFindDlg(s.host.Frame(), r);
    PumpMessages();
    HWND dlg = r->dialog;
    {
        CModalCloser closer(IDCANCEL);
        CMenuItemChooser choose(1);  // the menu's one item
        NMHDR drop{GetDlgItem(dlg, IDC_BATCH_EXTRACT), IDC_BATCH_EXTRACT, static_cast<UINT>(BCN_DROPDOWN)};
        SendMessageW(dlg, WM_NOTIFY, IDC_BATCH_EXTRACT, reinterpret_cast<LPARAM>(&drop));
        PumpMessages();
    }
    PressButton(dlg, IDCANCEL);
    r->dialog = nullptr;
}

const SoakEntries g_entries{{
    {"find dialog: batch rows added, run, deleted", &FindBatchRun, {IDD_BATCH_REPLACE, kSoakBox}},
    {"find in files: batch row added, run, deleted", &GrepBatchRun, {IDD_BATCH_GREP, kSoakBox}},
    {"batch options from a batch run button", &BatchOptionsFromRunButton, {IDD_BATCH_FIND, IDD_BATCH_OPTIONS}},
}};

}  // namespace
