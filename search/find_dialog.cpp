// Lifecycle, modes and the commands of the Find/Replace dialog that are not requests.
#include "search/find_dialog.h"
#include "common/data_file_table.h"
#include "common/dialog_utils.h"
#include "common/dpi.h"
#include "common/help_pages.h"
#include "common/settings_schema.h"
#include "common/settings_store.h"
#include "common/string_history.h"
#include "resources/resource_ids.h"
#include "search/batch_storage.h"
#include "search/find_list.h"
#include "search/search_fields.h"
#include "search/search_history.h"
#include "search/search_text.h"

#include <commctrl.h>
#include <new>
#include <wchar.h>

namespace {

constexpr size_t kAdvancedCaptionChars = 40;  // with the terminator
constexpr size_t kTitleChars = 80;
constexpr size_t kFindTextChars = 50001;      // record fields, terminator included
constexpr wchar_t kAdvancedMark[] = L" *";

// The check boxes set from the flag word when the dialog opens, and the bit each carries.
struct CheckBinding {
    int id;
    SearchFlags bit;
};
// The count box and the in-selection box are missing here on purpose: the first is set outside the
// replace modes alone, the second comes from record_->inSelection and not from the flag word.
constexpr CheckBinding kInitChecks[] = {
    {IDC_SEARCH_WHILE_TYPING, FIND_AS_YOU_TYPE}, {IDC_ALL_DOCUMENTS, FIND_OPTION_1518},
    {IDC_MATCH_CASE, FIND_MATCH_CASE},           {IDC_WHOLE_WORD, FIND_WHOLE_WORD},
    {IDC_CLOSE_WHEN_DONE, FIND_CLOSE_WHEN_DONE}, {IDC_SEARCH_AROUND, FIND_OPTION_1116},
    {IDC_FUZZY, FIND_FUZZY},
};

// Mode buttons and the mode each selects.
struct ModeButton {
    UINT id;
    bool replace;
    bool batch;
};
constexpr ModeButton kModeButtons[] = {
    {IDC_MODE_FIND, false, false},
    {IDC_MODE_REPLACE, true, false},
    {IDC_MODE_BATCH_FIND, false, true},
    {IDC_MODE_BATCH_REPLACE, true, true},
};

// A null result means "not a mode button". OnFinalMessage and OnDestroy use that to tell a real
// close from a change of mode.
const ModeButton* FindModeButton(UINT id) {
    for (const ModeButton& m : kModeButtons)
        if (m.id == id) return &m;
    return nullptr;
}

// Help pages of the dialog.
constexpr char kHelpFind[] = "dlg/find/index.html";
constexpr char kHelpReplace[] = "dlg/replace/index.html";

void SetCheck(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// A host text, read only within its field: a record whose text is not terminated there gives
// the first 50,000 characters.
std::wstring RecordText(const wchar_t* field) {
    return std::wstring(field, wcsnlen(field, kFindTextChars - 1));
}

}  // namespace

// ---- creation and modes ---------------------------------------------------------------------

CFindDlg::CFindDlg(HWND host, FindRecord* record)
    : host_(host), record_(record), replace_(record->replace != 0), batch_(record->batch != 0) {
    // Create picks the dialog template through templateId_, so it has to match replace_ and batch_
    // before each CreateModeWindow.
    templateId_ = TemplateFor(replace_, batch_);
}

// Each pair of modes has its own template; replace = true with batch = false gives IDD_REPLACE,
// for example.
UINT CFindDlg::TemplateFor(bool replace, bool batch) {
    if (batch) return replace ? IDD_BATCH_REPLACE : IDD_BATCH_FIND;
    return replace ? IDD_REPLACE : IDD_FIND;
}

bool CFindDlg::IsModeButton(UINT id) { return FindModeButton(id) != nullptr; }

// The cast gives null for a window of another class, so callers have to test the result even when
// the handle is alive.
CFindDlg* CFindDlg::FromWindow(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd)) return nullptr;
    return dynamic_cast<CFindDlg*>(fw::CMessageMapWindow::FromHandle(hwnd));
}

// The caller gets a pointer it must not delete: once the window exists, the object deletes itself
// in OnFinalMessage. The record must outlive the dialog, which keeps the pointer and writes
// through it.
CFindDlg* CFindDlg::Open(HWND host, FindRecord* record) {
    if (!record || !host || !::IsWindow(host)) return nullptr;
    const uint32_t history = GetSchemaValue(kRowMaxFindHistory);
    // The low byte of the setting is used for both limits, so 0x0114 would count as 20. They are
    // set before the window is made because WM_INITDIALOG already fills the history lists.
    SetFindHistoryLength(history & 0xFF);
    SetFindPairLimit(history & 0xFF);
    CFindDlg* dlg = new (std::nothrow) CFindDlg(host, record);
    if (!dlg) return nullptr;
    if (!dlg->CreateModeWindow()) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}

// Serves the first opening and each change of mode. On failure the caller decides what becomes of
// the object.
bool CFindDlg::CreateModeWindow() {
    HWND w = Create(host_);
    if (!w) return false;
    ShowWindow(w, SW_SHOWNORMAL);
    return true;
}

void CFindDlg::SwitchMode(UINT modeButton) {
    // A sub-dialog of this window is still open and returns into it: the window stays.
    if (subDialogs_ > 0) return;
    // Runs while the old controls still exist, since DestroyWindow below takes them and their
    // contents away.
    RunFindCommand(true, false, FC_NONE, false, static_cast<uint16_t>(modeButton));
    // Must be set before DestroyWindow: OnDestroy and OnFinalMessage read it to learn that a new
    // window follows. With IDCANCEL left in it, the object would be deleted instead.
    closeReason_ = modeButton;
    DestroyWindow();
}

// One object lives through several windows. After a mode button it resets the state tied to the
// old window, takes the new mode and creates the next window; after any other reason it deletes
// itself, so nothing may use the object afterwards.
void CFindDlg::OnFinalMessage(HWND) {
    const ModeButton* mode = FindModeButton(closeReason_);
    if (!mode) {
        delete this;
        return;
    }
    // Change notices that arrive while the new window is being filled must not start
    // OnFindTextChanged; OnInitDialog sets this again as its last step.
    initialised_ = false;
    fieldFont_ = nullptr;
    fontExtra_ = 0;
    batch_ = mode->batch;
    SetSchemaValue(kRowBatchOpen, batch_ ? 1 : 0);
    replace_ = mode->replace;
    templateId_ = TemplateFor(replace_, batch_);
    // The text the host once handed over must not fill the new window again. Activate, which still
    // needs it, keeps its own copy across the switch.
    record_->findText[0] = 0;
    record_->replace = replace_ ? 1 : 0;
    record_->batch = batch_ ? 1 : 0;
    // OnInitDialog sets the in-selection box from this field, so the state held in the flags is
    // carried into the new window here.
    record_->inSelection = static_cast<uint32_t>(record_->flags & FIND_IN_SELECTION);
    if (CreateModeWindow()) return;
    // The old window is gone and no new one came: the host must not keep a dead handle.
    record_->dialog = nullptr;
    PostMessageW(host_, HM_FIND_CLOSED, 0, 0);
    delete this;
}

// ---- WM_INITDIALOG ----------------------------------------------------------------------------

LRESULT CFindDlg::OnInitDialog() {
    // The order matters: caption, size and title are taken from the fresh template, then the flags
    // are read, then the controls are set from them, and the states are worked out from the
    // controls last.
    resizer_.Init(m_hWnd);
    // Keeps the plain caption, to which UpdateFindDlgStates adds the mark when needed.
    GetDlgItemTextW(m_hWnd, IDC_ADVANCED, record_->advancedCaption, kAdvancedCaptionChars);
    RECT wr;
    GetWindowRect(m_hWnd, &wr);
    initialSize_ = SIZE{wr.right - wr.left, wr.bottom - wr.top};
    GetWindowTextW(m_hWnd, title_, kTitleChars);

    // After a change of mode closeReason_ still holds the mode button, and the way the find text
    // is initialised carries over from the old window. On a first opening it is read here, with
    // the record's text buffer passed along.
    if (!IsModeButton(closeReason_)) {
        wchar_t* fixed = record_->findText;
        findInitMode_ = GetFindInitMode(fixed, kFindTextChars);
    }
    // From here on a destroyed window counts as a plain close unless SwitchMode says otherwise.
    closeReason_ = IDCANCEL;
    record_->dialog = m_hWnd;

    fieldEdits_.Attach(m_hWnd);
    multiline_ = GetSchemaValue(kRowFindMultiline) != 0;
    SetUpAnchors();
    ApplyFindFont();

    if (replace_) LoadBatchRowList(pairs_, kDataFindReplacePairs);
    SetCheck(m_hWnd, IDC_IN_SELECTION, record_->inSelection != 0);

    SettingsKey key = OpenCommonKey(kKeyRead);
    // Replaces the record's flags with the stored ones, so everything below that tests a flag has
    // to come after this line.
    record_->flags = ReadFindFlag(key, false);
    CloseSettingsKey(key);
    CheckSearchModeRadio(m_hWnd, SearchModeRadioFromFlags(record_->flags));
    for (const CheckBinding& c : kInitChecks) SetCheck(m_hWnd, c.id, (record_->flags & c.bit) != 0);
    if (!replace_) SetCheck(m_hWnd, IDC_SHOW_COUNT, (record_->flags & FIND_COUNT_COLUMN) != 0);

    SetTextFieldsAtInit();
    UpdateFindDlgStates(m_hWnd, record_);
    RestorePlacement();

    SetWindowTextW(m_hWnd, title_);
    // The find field takes the focus last and keeps it. Passing through the replace field first
    // lets its focus handling run, which for the multi-line edit selects the whole text.
    if (replace_) ::SetFocus(GetDlgItem(multiline_ ? IDC_REPLACE_MULTILINE : IDC_REPLACE_COMBO));
    ::SetFocus(ShownFindField());

    if (batch_) {
        // The columns must exist before FillBatchList sets the texts of the sub-items.
        SetUpBatchList();
        LoadBatchRowList(batchRows_, kDataBatchRows);
        FillBatchList();
    }
    if (HWND extract = GetDlgItem(IDC_EXTRACT))
        SetWindowLongPtrW(extract, GWL_STYLE, GetWindowLongPtrW(extract, GWL_STYLE) | BS_SPLITBUTTON);
    if (GetSchemaValue(kRowDisableShortcuts)) RemoveAccessKeysFromDialog(m_hWnd);
    // Called directly because the CBN_SETFOCUS handler ignores the focus change above while
    // initialised_ is false.
    if (GetSchemaValue(kRowAutoFindHighlight)) RunFindCommand(false, false, FC_HIGHLIGHT, true, IDC_FIND_NEXT);
    initialised_ = true;
    return 0;
}

void CFindDlg::SetTextFieldsAtInit() {
    // The find text goes in first, since SyncReplaceText at the end looks up the replacement that
    // belongs to it.
    SetFindTextFromHost(m_hWnd, RecordText(record_->findText), nullptr, true, findInitMode_, record_->hostFlags,
                        record_->flags);
    if (!replace_) return;
    syncFindReplace_ = GetSchemaValue(kRowSyncFindReplace) != 0;
    HWND combo = GetDlgItem(IDC_REPLACE_COMBO);
    FillFindHistoryCombo(combo, kHistoryReplace, L"");
    // The multi-line edit copies what the history put into the combo, so the combo has to be
    // filled before this.
    if (HWND edit = GetDlgItem(IDC_REPLACE_MULTILINE)) SetMultilineFindText(edit, GetWindowString(combo), true);
    SyncReplaceText();
}

// ---- texts --------------------------------------------------------------------------------------

HWND CFindDlg::ShownFindField() const {
    // Both fields may exist in the template; multiline_ decides which one the user works in.
    return GetDlgItem(multiline_ ? IDC_FIND_MULTILINE : IDC_FIND_COMBO);
}

// Gives an empty string when the multi-line text cannot be had, which SyncReplaceText treats like
// an empty field.
std::wstring CFindDlg::AutomaticFindText() const {
    if (IsMultilineFindVisible(m_hWnd)) {
        if (auto text = GetMultilineFindText(m_hWnd, false)) return *text;
        return {};
    }
    return GetWindowString(GetDlgItem(IDC_FIND_COMBO));
}

void CFindDlg::SaveHistories() {
    ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_FIND_COMBO), kHistoryFind, false);
    if (replace_) ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_REPLACE_COMBO), kHistoryReplace, false);
}

// Fills in the replacement stored with the current find text. An empty find text or one without a
// stored pair leaves the replace field as it is, so typed text is not wiped.
void CFindDlg::SyncReplaceText() {
    if (!replace_ || !syncFindReplace_) return;
    std::wstring find = AutomaticFindText();
    if (find.empty()) return;
    auto pair = FindPairByFindText(pairs_, find);
    if (pair == pairs_.end()) return;
    std::wstring with(pair->Replace());
    if (IsMultilineFindVisible(m_hWnd)) SetMultilineFindText(GetDlgItem(IDC_REPLACE_MULTILINE), with, false);
    else SetDlgItemTextW(m_hWnd, IDC_REPLACE_COMBO, with.c_str());
}

void CFindDlg::SelectFindText() {
    HWND focus = ::GetFocus();
    if (!IsMultilineFindVisible(m_hWnd)) {
        HWND combo = GetDlgItem(IDC_FIND_COMBO);
        // The focus inside a drop-down combo usually sits on its edit child, hence the test of the
        // parent as well.
        if (combo && focus && (focus == combo || ::GetParent(focus) == combo)) {
            SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
            // Posted, so the focus moves after the current message is done, and sent through the
            // dialog manager so that the default button stays right.
            PostMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
        }
        return;
    }
    HWND edit = GetDlgItem(IDC_FIND_MULTILINE);
    if (edit && focus == edit) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        PostMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    }
}

// Copies the chosen list item into the edit part and then does the follow-up work. With nothing
// selected the copy is skipped but the follow-up still runs, which Activate relies on when it
// sends CBN_CLOSEUP itself.
void CFindDlg::OnHistoryChoice(int comboId) {
    HWND combo = GetDlgItem(comboId);
    int sel = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (sel != CB_ERR) {
        int n = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, sel, 0));
        if (n >= 0) {
            // CB_GETLBTEXT writes a terminator too: an item of 5 characters needs room for 6, and
            // the resize then drops the extra one.
            std::wstring text(static_cast<size_t>(n) + 1, L'\0');
            SendMessageW(combo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<size_t>(n));
            SetWindowTextW(combo, text.c_str());
            SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        }
    }
    MarkBatchRowChanged(comboId == IDC_FIND_COMBO, comboId == IDC_REPLACE_COMBO);
    // A new replacement does not change what is searched for, so the steps below are for the find
    // combo.
    if (comboId != IDC_FIND_COMBO) return;
    SyncReplaceText();
    OnFindTextChanged();
}

// Both arguments may be false: an option of the row changed but neither text did. The flags add
// up, and an earlier text change is not undone by a later call.
void CFindDlg::MarkBatchRowChanged(bool findText, bool replaceText) {
    if (!batch_) return;
    batchRowChanged_ = true;
    if (findText) batchFindChanged_ = true;
    if (replaceText) batchReplaceChanged_ = true;
    EnableDlgItem(m_hWnd, IDC_BATCH_SAVE_ROW, true);
}

// ---- messages -----------------------------------------------------------------------------------

BOOL CFindDlg::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId) {
    // Cases that end in break are passed on to the base class as well; those that return TRUE end
    // here.
    if (mapId != 0) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;  // the base's step follows
    case WM_SIZE:
        OnSize();
        result = 0;
        return TRUE;
    case WM_MOVE:
        placementChanged_ = true;
        break;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp));
        result = 0;
        return TRUE;
    case WM_NCHITTEST:
        // The height can be dragged only where something gains from it, the multi-line fields or
        // the batch list.
        result = resizer_.OnNcHitTest(lp, (multiline_ || batch_) ? kSizeBoth : kSizeWidthOnly);
        return TRUE;
    case WM_PAINT: {
        BOOL handled = FALSE;
        resizer_.OnPaint(handled);
        if (handled) {
            result = 0;
            return TRUE;
        }
        break;
    }
    case WM_DESTROY:
        // Comes before the base's step and while the child controls still exist, since a parent
        // gets WM_DESTROY before its children. SaveBatchList needs the list for its check marks.
        OnDestroy();
        break;
    case WM_HELP:
        ShowHelp();
        result = 1;
        return TRUE;
    case WM_FINDLIST_CHANGED:
        SaveHistories();
        result = 0;
        return TRUE;
    case WM_FINDLIST_DESTROYED:
        // The popup is gone, so the record must not keep its handle.
        record_->popupList = nullptr;
        result = 0;
        return TRUE;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of a WM_SYSCOMMAND value itself, so they are masked off
        // before the comparison.
        if ((wp & 0xFFF0) == SC_CONTEXTHELP) {
            ShowHelp();
            result = 0;
            return TRUE;
        }
        break;
    case WM_DPICHANGED:
        if (IsThreadPerMonitorV2()) ApplyFindFont();
        break;
    case WM_COMMAND:
        // Notices from edits and combos return false and go on to the base; handled button clicks
        // stop here.
        if (OnCommand(HIWORD(wp), LOWORD(wp), reinterpret_cast<HWND>(lp))) {
            result = 0;
            return TRUE;
        }
        break;
    case WM_NOTIFY: {
        const NMHDR* h = reinterpret_cast<const NMHDR*>(lp);
        if (h && h->code == BCN_DROPDOWN && h->idFrom == IDC_EXTRACT) {
            OnExtractMenu();
            result = 0;
            return TRUE;
        }
        break;
    }
    }
    return CMyDialogImpl<CFindDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, result, mapId);
}

bool CFindDlg::OnCommand(WORD code, WORD id, HWND) {
    switch (code) {
    case BN_CLICKED:
        return OnButton(id);
    case EN_SETFOCUS:
        if (id == IDC_FIND_MULTILINE || id == IDC_REPLACE_MULTILINE) SendDlgItemMessageW(m_hWnd, id, EM_SETSEL, 0, -1);
        return false;
    case CBN_SETFOCUS:
        // Focus changes during WM_INITDIALOG are left out, since OnInitDialog starts the
        // highlighting itself.
        if (id == IDC_FIND_COMBO && initialised_ && GetSchemaValue(kRowAutoFindHighlight))
            RunFindCommand(false, false, FC_HIGHLIGHT, true, IDC_FIND_NEXT);
        return false;
    case CBN_CLOSEUP:
        if (id == IDC_FIND_COMBO || id == IDC_REPLACE_COMBO) OnHistoryChoice(id);
        return false;
    case CBN_EDITCHANGE:
    case EN_CHANGE:
        if (id == IDC_FIND_COMBO || id == IDC_FIND_MULTILINE) {
            MarkBatchRowChanged(true, false);
            // Filling the field during WM_INITDIALOG also raises change notices; they must not
            // start a search in a half-built dialog.
            if (initialised_) OnFindTextChanged();
        } else if ((id == IDC_REPLACE_COMBO || id == IDC_REPLACE_MULTILINE) && replace_) {
            MarkBatchRowChanged(false, true);
        }
        return false;
    case CBN_DROPDOWN:
        if (id == IDC_FIND_COMBO || id == IDC_REPLACE_COMBO) SetComboDropWidth(GetDlgItem(id));
        return false;
    default:
        return false;
    }
}

bool CFindDlg::OnButton(WORD id) {
    switch (id) {
    case IDC_FIND_HISTORY_BUTTON:
    case IDC_REPLACE_HISTORY_BUTTON:
        ShowFindHistoryPopup(m_hWnd, record_, id == IDC_REPLACE_HISTORY_BUTTON);
        return true;
    case IDC_FIND_PREVIOUS:
    case IDC_FIND_NEXT:
    case IDC_COUNT:
    case IDC_SELECT_ALL:
    case IDC_EXTRACT:
        OnFindButton(id);
        return true;
    case IDC_REPLACE:
        RunFindCommand(false, true, FC_REPLACE, false, id);
        return true;
    case IDC_REPLACE_ALL:
        RunFindCommand(false, true, FC_REPLACE_ALL, false, id);
        return true;
    case IDC_MATCH_CASE:
    case IDC_WHOLE_WORD:
        // The box is flipped first, because OnOptionTail works from the state it shows.
        ToggleDlgButton(m_hWnd, id);
        OnOptionTail();
        return true;
    case IDC_MODE_NORMAL:
    case IDC_MODE_REGEX:
    case IDC_MODE_ESCAPE:
        CheckSearchModeRadio(m_hWnd, id);
        OnOptionTail();
        return true;
    case IDC_MODE_NUMBER_RANGE:
        OnNumberRangeRadio();
        return true;
    case IDC_FUZZY:
        OnFuzzyCheck();
        return true;
    case IDCANCEL:
        RunFindCommand(false, false, FC_NONE, false, IDCANCEL);
        // The command above may already have closed the window, so it is checked before being
        // destroyed. closeReason_ is still IDCANCEL here, so OnFinalMessage deletes the object;
        // use no member after this.
        if (StillOpen()) DestroyWindow();
        return true;
    case IDC_IN_SELECTION:
    case IDC_ALL_DOCUMENTS:
        UpdateFindDlgStates(m_hWnd, record_);
        OnFindTextChanged();
        return true;
    case IDC_MODE_FIND:
    case IDC_MODE_REPLACE:
    case IDC_MODE_BATCH_FIND:
    case IDC_MODE_BATCH_REPLACE:
        SwitchMode(id);
        return true;
    case IDC_ADVANCED:
        OnAdvanced();
        return true;
    case IDC_FIND_OPTIONS_BUTTON:
        OnFindOptionsMenu();
        return true;
    case IDC_REPLACE_OPTIONS_BUTTON:
        OnReplaceOptionsMenu();
        return true;
    default:
        return false;
    }
}

void CFindDlg::OnOptionTail() {
    MarkBatchRowChanged(false, false);
    // The states come first: they can clear or disable boxes, and OnFindTextChanged should meet
    // the dialog as the user sees it.
    UpdateFindDlgStates(m_hWnd, record_);
    OnFindTextChanged();
}

void CFindDlg::OnNumberRangeRadio() {
    CheckSearchModeRadio(m_hWnd, IDC_MODE_NUMBER_RANGE);
    UpdateFindDlgStates(m_hWnd, record_);
    OnFindTextChanged();
}

void CFindDlg::OnFuzzyCheck() {
    ToggleDlgButton(m_hWnd, IDC_FUZZY);
    OnOptionTail();
}

void CFindDlg::OnExtractMenu() {
    HMENU menu = LoadMenuW(fw::Module().ResourceInstance(),
                           MAKEINTRESOURCEW(replace_ ? IDM_EXTRACT_REPLACE : IDM_EXTRACT_FIND));
    if (!menu) return;
    HMENU popup = GetSubMenu(menu, 0);
    if (replace_) {
        // If both bits were set, A would win; with neither set the new destination is marked.
        UINT checked = (record_->flags & EXTRACT_DEST_A)   ? ID_EXTRACT_DEST_A
                       : (record_->flags & EXTRACT_DEST_B) ? ID_EXTRACT_DEST_B
                                                           : ID_EXTRACT_DEST_NEW;
        // Relies on the three ids being consecutive, with ID_EXTRACT_DEST_NEW lowest and
        // ID_EXTRACT_DEST_B highest.
        CheckMenuRadioItem(popup, ID_EXTRACT_DEST_NEW, ID_EXTRACT_DEST_B, checked, MF_BYCOMMAND);
    }
    RECT r{};
    ::GetWindowRect(GetDlgItem(IDC_EXTRACT), &r);
    // The chosen id comes back as the result and no WM_COMMAND is sent. A dismissed menu gives 0,
    // which falls to the default case and leaves the flags alone.
    UINT cmd = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, r.left, r.bottom, 0, m_hWnd,
                              nullptr);
    DestroyMenu(menu);
    switch (cmd) {
    case ID_EXTRACT_DEST_NEW: record_->flags &= ~(EXTRACT_DEST_A | EXTRACT_DEST_B); break;
    // The destinations exclude each other, so setting one bit clears the other.
    case ID_EXTRACT_DEST_A: record_->flags = (record_->flags | EXTRACT_DEST_A) & ~EXTRACT_DEST_B; break;
    case ID_EXTRACT_DEST_B: record_->flags = (record_->flags | EXTRACT_DEST_B) & ~EXTRACT_DEST_A; break;
    default: break;
    }
}

void CFindDlg::ShowHelp() { ShowHelpPage(m_hWnd, record_->replace ? kHelpReplace : kHelpFind); }

// ---- destruction ----------------------------------------------------------------------------------

void CFindDlg::OnDestroy() {
    if (batch_) {
        // The check marks have to be saved before the rows are cleared on the way to a mode
        // without a batch list.
        SaveBatchList();
        if (closeReason_ == IDC_MODE_FIND || closeReason_ == IDC_MODE_REPLACE) batchRows_.clear();
    }
    SavePlacement();
    resizer_.OnDestroy();
    // On a change of mode the host hears nothing, as a new window follows at once; if that fails,
    // OnFinalMessage posts the message instead.
    if (!IsModeButton(closeReason_)) PostMessageW(host_, HM_FIND_CLOSED, 0, 0);
}

// ---- ActivateFindDlg ------------------------------------------------------------------------------

BOOL CFindDlg::Activate(BOOL activate, BOOL replace) {
    // A change of mode below replaces the window and, should the new one fail, deletes this
    // object. From there on the code works with the local record and a freshly looked-up dlg, not
    // with members.
    CFindDlg* dlg = this;
    FindRecord* record = record_;
    // Both sides are reduced to zero or not zero, so 1 and another nonzero value count as the same
    // mode.
    if ((record->replace == 0) != (replace == 0)) {
        // OnFinalMessage empties the record's find text during the switch, so it is copied here
        // and put back afterwards.
        std::wstring kept = RecordText(record->findText);
        UINT button = record->batch ? (replace ? IDC_MODE_BATCH_REPLACE : IDC_MODE_BATCH_FIND)
                                    : (replace ? IDC_MODE_REPLACE : IDC_MODE_FIND);
        // Sent and not posted: the old window is gone and record->dialog holds the new one by the
        // time the call returns.
        SendMessageW(record->dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        wcsncpy(record->findText, kept.c_str(), kFindTextChars - 1);
        record->findText[kFindTextChars - 1] = 0;
        // After a failed switch record->dialog is null, and FromWindow turns that into null.
        dlg = FromWindow(record->dialog);
        if (!dlg) return FALSE;  // the new mode's window could not be made
    }
    HWND w = dlg->m_hWnd;
    // All documents rules out in-selection, so the host's wish gives way when that box is checked.
    if (record->inSelection && !IsChecked(w, IDC_ALL_DOCUMENTS)) SetCheck(w, IDC_IN_SELECTION, true);
    SettingsKey key = OpenCommonKey(kKeyWrite);
    // Without the key the fields keep their texts and options; the states and the focus below are
    // still handled.
    if (key) {
        dlg->findInitMode_ = GetFindInitMode(nullptr, 0);
        // In the fixed mode the host's text must not replace the fixed one.
        if (dlg->findInitMode_ == kFindInitFixed) record->findText[0] = 0;
        if (record->applyHostFlags) {
            SetCheck(w, IDC_MATCH_CASE, (record->hostFlags & FIND_MATCH_CASE) != 0);
            SetCheck(w, IDC_WHOLE_WORD, (record->hostFlags & FIND_WHOLE_WORD) != 0);
            SetCheck(w, IDC_FUZZY, (record->hostFlags & FIND_FUZZY) != 0);
            CheckSearchModeRadio(w, SearchModeRadioFromFlags(record->hostFlags));
        }
        std::wstring replaceText = RecordText(record->replaceText);
        SetFindTextFromHost(w, RecordText(record->findText), dlg->replace_ ? replaceText.c_str() : nullptr, false,
                            dlg->findInitMode_, record->hostFlags, record->flags);
        CloseSettingsKey(key);
        // Runs the same follow-up as a choice from the history: matching replacement, then
        // OnFindTextChanged.
        SendMessageW(w, WM_COMMAND, MAKEWPARAM(IDC_FIND_COMBO, CBN_CLOSEUP),
                     reinterpret_cast<LPARAM>(::GetDlgItem(w, IDC_FIND_COMBO)));
    }
    // The messages sent above run handlers that may have closed the window.
    if (!::IsWindow(w)) return FALSE;
    UpdateFindDlgStates(w, record);
    // FALSE here does not mean failure: the dialog is up to date but was not brought to the front.
    if (!activate) return FALSE;
    SetActiveWindow(w);
    return PostMessageW(w, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(dlg->ShownFindField()), TRUE);
}

// ---- states and combos ------------------------------------------------------------------------------

void UpdateFindDlgStates(HWND dialog, const FindRecord* record) {
    if (!dialog) return;
    const bool allDocs = IsChecked(dialog, IDC_ALL_DOCUMENTS);
    // Searching all documents leaves no place for wrapping around or for a selection, so one is
    // disabled and the other is cleared as well.
    EnableDlgItem(dialog, IDC_SEARCH_AROUND, !allDocs);
    if (allDocs) SetCheck(dialog, IDC_IN_SELECTION, false);
    EnableDlgItem(dialog, IDC_IN_SELECTION, !allDocs);
    const bool range = IsChecked(dialog, IDC_MODE_NUMBER_RANGE);
    const bool regex = IsChecked(dialog, IDC_MODE_REGEX);
    // Fuzzy search goes with neither a number range nor a regular expression, while whole word is
    // blocked by a number range alone.
    EnableDlgItem(dialog, IDC_FUZZY, !range && !regex);
    EnableDlgItem(dialog, IDC_WHOLE_WORD, !range);
    if (record) {
        // Holds the longest case exactly: 39 caption characters, the 2 of the mark and the
        // terminator make 42.
        wchar_t caption[kAdvancedCaptionChars + 2];
        size_t n = wcsnlen(record->advancedCaption, kAdvancedCaptionChars - 1);
        wmemcpy(caption, record->advancedCaption, n);
        caption[n] = 0;
        // The mark is added to the stored plain caption and not to the button's present text, so
        // repeated calls do not pile up marks.
        if (IsAdvancedFindActive(record->flags)) wcscat(caption, kAdvancedMark);
        SetDlgItemTextW(dialog, IDC_ADVANCED, caption);
    }
    EnableDlgItem(dialog, IDC_FUZZY_OPTIONS, IsChecked(dialog, IDC_FUZZY) && !range && !regex);
}

// Moves the text to the top of the combo's list, selects it, and copies it to the multi-line edit
// if the dialog has one. Text beyond kMaxSearchText is cut.
void AddTextToFindCombo(HWND dialog, int comboId, const wchar_t* text, int editId, SearchFlags flags) {
    if (!text) return;
    std::wstring s(text, wcsnlen(text, kMaxSearchText));
    if (HWND combo = GetDlgItem(dialog, comboId)) {
        const int length = static_cast<int>(FindHistoryLength());
        // The comparison ignores case, so adding "Foo" removes an existing "foo". If there is no
        // match and the list is full, the entry at length - 2 goes: with a length of 10 and 9
        // entries, index 8 is dropped and 9 remain after the insertion.
        LRESULT found = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(s.c_str()));
        if (found != CB_ERR) SendMessageW(combo, CB_DELETESTRING, found, 0);
        else if (SendMessageW(combo, CB_GETCOUNT, 0, 0) >= length - 1 && length >= 2)
            SendMessageW(combo, CB_DELETESTRING, length - 2, 0);
        SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
    }
    if (HWND edit = GetDlgItem(dialog, editId)) SetMultilineFindText(edit, s, true);
    // Without the escape flag the search mode stays as the user set it.
    if (flags & FIND_ESCAPE_SEQ) CheckSearchModeRadio(dialog, SearchModeRadioFromFlags(flags));
}
