/*
 * Runs the modal dialog that sets how an extraction shows its results and which words are on its
 * ignore list. RunExtractOptionsDlg is the way in and copies the options back after OK.
 * OnInitDialog loads options, settings and the ignore file into the controls, UpdateStates enables
 * or disables the controls that depend on each other, and OnOk carries the values back. The rows
 * of the list stand for entries_ by index, so each accepted edit, paste, swap or deletion changes
 * entries_ and sets listChanged_. The ignore file is written only in OnOk.
 */
#include "search/find_in_files/extract_options_dlg.h"
#include "search/core/option_dialog_messages.h"
#include "common/boxes/help_pages.h"
#include "common/boxes/message_box.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/window_layout.h"
#include "common/dialogs/number_text.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "framework/module.h"
#include "search/find_in_files/extract_formats.h"
#include "search/find_in_files/extract_ignore_list.h"
#include "search/find_in_files/command_tail.h"

#include <commctrl.h>
#include <algorithm>

namespace {

constexpr char kHelpPage[] = "dlg/extract_options/index.html";
constexpr wchar_t kPosKey[] = L"ExtractOptionsDlgPos";
constexpr wchar_t kSeparatorKey[] = L"ExtractSeparator";
constexpr wchar_t kDefaultSeparator[] = L"-----";
constexpr uint32_t kDefaultFreqLines = 100;
constexpr int kFindDisplayItems = 4;         // strings 356 to 359
constexpr int kFindInFilesDisplayItems = 6;  // and 360, 361; the seventh is built
constexpr int kResetDisplayChoice = 2;
constexpr uint32_t kRestoreSizeOnly = 3;
constexpr SearchFlags kDisplayBits = 0x2808800ull;  // bits 11, 15, 23, 25
// OnOk clears exactly these bits before it sets the new choice, so a change of the shared mask
// must stop the build here.
static_assert(kDisplayBits == kGrepFileNameDisplayBits);

struct Anchor {
    int id;
    uint32_t flags;
};
constexpr Anchor kAnchors[] = {
    {IDCANCEL, ANCHOR_MOVE_X},
    {IDOK, ANCHOR_MOVE_X},
    {IDC_EXTRACT_IGNORE_ADD, ANCHOR_MOVE_X},
    {IDC_EXTRACT_IGNORE_DELETE, ANCHOR_MOVE_X},
    {IDC_EXTRACT_FREQ_LINES, ANCHOR_SIZE_X},
    {IDC_EXTRACT_FREQ_FORMAT, ANCHOR_SIZE_X},
    {IDC_EXTRACT_FILE_NAMES, ANCHOR_SIZE_X},
    {IDC_EXTRACT_SEPARATOR, ANCHOR_SIZE_X},
    {IDC_EXTRACT_IGNORE_LIST, ANCHOR_SIZE_X | ANCHOR_SIZE_Y},
    {IDC_EXTRACT_RESET, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
};
// Controls of the frequency option.
constexpr int kFrequencyControls[] = {IDC_EXTRACT_FREQ_LINES, IDC_EXTRACT_FREQ_FORMAT, IDC_EXTRACT_IGNORE_LIST,
                                      IDC_EXTRACT_IGNORE_ADD, IDC_EXTRACT_IGNORE_DELETE};

// The zeroed buffer makes a string that cannot be loaded come back empty; a text over 255
// characters is cut.
std::wstring LoadResString(UINT id) {
    wchar_t buf[256] = {};
    LoadStringW(fw::Module().ResourceInstance(), id, buf, 256);
    return buf;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void SetCheck(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
// Gives -1 (CB_ERR) when nothing is selected or the combo is empty, so callers must allow for it.
int Selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

}  // namespace

BOOL CExtractOptionsDlg::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;  // the base's step follows
    case WM_CHECKLIST_PARENT:
        result = OnListCommand(wp, lp);
        return TRUE;
    case WM_DESTROY:
        ignoreList_.Detach();
        break;
    case WM_COMMAND: {
        const WORD id = LOWORD(wp), code = HIWORD(wp);
        if (code == BN_CLICKED) {
            switch (id) {
            case IDC_EXTRACT_IGNORE_ADD: AddRow(); return TRUE;
            case IDC_EXTRACT_IGNORE_DELETE: DeleteRows(); return TRUE;
            case IDC_EXTRACT_RESET: OnReset(); return TRUE;
            case IDOK: OnOk(); return TRUE;
            case IDCANCEL: EndDialog(IDCANCEL); return TRUE;
            case IDC_EXTRACT_FREQUENCY:
            case IDC_EXTRACT_DEST_A_CHECK: UpdateStates(); return TRUE;
            default: break;
            }
        } else if (code == CBN_SELCHANGE &&
                   (id == IDC_EXTRACT_FILE_NAMES || id == IDC_EXTRACT_LINES_ABOVE || id == IDC_EXTRACT_LINES_BELOW)) {
            UpdateStates();
            return TRUE;
        } else if (code == CBN_DROPDOWN && id == IDC_EXTRACT_FILE_NAMES) {
            SetComboDropWidth(GetDlgItem(id));
            return TRUE;
        }
        break;
    }
    case WM_NOTIFY:
        if (OnListNotify(reinterpret_cast<const NMHDR*>(lp), &result)) return TRUE;
        break;
    default:
        break;
    }
    // What the switch leaves goes on in this order: the step shared by the option dialogs, the
    // list's owner messages, the base class. The first that takes a message ends the chain.
    if (HandleOptionDialogMessage(m_hWnd, resizer_, kSizeBoth, kHelpPage, msg, wp, lp, result)) return TRUE;
    if (ignoreList_.RelayOwnerMessage(msg, wp, lp, &result)) return TRUE;
    return CMyDialogImpl<CExtractOptionsDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, result, mapId);
}

void CExtractOptionsDlg::OnInitDialog() {
    resizer_.Init(m_hWnd);
    for (const Anchor& a : kAnchors) resizer_.AddAnchor(a.id, a.flags);
    // The offsets are computed while the controls still have their first layout; RestorePlacement
    // can change the window's size and so comes after.
    resizer_.ComputeOffsets();
    resizer_.RestorePlacement(kPosKey, kRestoreSizeOnly);

    // The list shows the entries; every change of them is the dialog's.
    ignoreList_.rowSwap = &SwapEntries;
    // SwapEntries is static and finds its dialog again through this pointer.
    ignoreList_.rowSwapContext = this;
    ignoreList_.parentSuppliesText = 1;
    ignoreList_.InitEditable(m_hWnd);

    HWND formats = GetDlgItem(IDC_EXTRACT_FREQ_FORMAT);
    for (const std::wstring& name : CsvFormatNames())
        SendMessageW(formats, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));

    const SearchFlags f = options_.flags;
    // Either bit checks the box. OnOk clears both and sets only EXTRACT_DEST_A.
    SetCheck(m_hWnd, IDC_EXTRACT_DEST_A_CHECK, (f & (EXTRACT_DEST_A | FIND_REQUEST_BIT_28)) != 0);
    // For a replace caller the combo stays empty, so DisplayChoice gives -1 and UpdateStates
    // disables the context lines and the frequency check box.
    if (!options_.replaceCaller) {
        HWND names = GetDlgItem(IDC_EXTRACT_FILE_NAMES);
        const int items = options_.findInFiles ? kFindInFilesDisplayItems : kFindDisplayItems;
        for (int i = 0; i < items; ++i) {
            std::wstring text = LoadResString(IDS_GREP_FILE_NAMES_FIRST + i);
            SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        if (options_.findInFiles) {
            // Only the find in files list has this item, at index 6: the first item's text with
            // the grouped text in brackets behind it.
            std::wstring seventh = LoadResString(IDS_GREP_FILE_NAMES_FIRST) + L" (" +
                                   LoadResString(IDS_GREP_FILE_NAMES_GROUPED) + L")";
            SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(seventh.c_str()));
        }
        // With four items the index of the grouped display has no item: no selection.
        int index = FileNameDisplayIndex(options_.findInFiles ? f : f & ~GREP_FILE_NAME_DISPLAY_B);
        // The limit is 7 for find in files, which lets index 6 through, and 4 otherwise, where an
        // index of 4 or more becomes -1 and clears the selection.
        SendMessageW(names, CB_SETCURSEL, index < items + (options_.findInFiles ? 1 : 0) ? index : -1, 0);
    }
    for (int id : {IDC_EXTRACT_LINES_ABOVE, IDC_EXTRACT_LINES_BELOW}) {
        HWND combo = GetDlgItem(id);
        for (int n = 0; n <= kExtractMaxContextLines; ++n) {
            std::wstring text = std::to_wstring(n);
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    // A count beyond the combo's items is shown and stored as its largest.
    options_.linesAbove = std::min(options_.linesAbove, kExtractMaxContextLines);
    options_.linesBelow = std::min(options_.linesBelow, kExtractMaxContextLines);
    SendDlgItemMessageW(m_hWnd, IDC_EXTRACT_LINES_ABOVE, CB_SETCURSEL, options_.linesAbove, 0);
    SendDlgItemMessageW(m_hWnd, IDC_EXTRACT_LINES_BELOW, CB_SETCURSEL, options_.linesBelow, 0);
    SendDlgItemMessageW(m_hWnd, IDC_EXTRACT_SEPARATOR, EM_LIMITTEXT, kExtractSeparatorMaxChars, 0);
    // EM_LIMITTEXT restricts typing, not text set by the program, so a longer separator has to be
    // cut here.
    SetDlgItemTextW(m_hWnd, IDC_EXTRACT_SEPARATOR, options_.separator.substr(0, kExtractSeparatorMaxChars).c_str());
    SetCheck(m_hWnd, IDC_EXTRACT_FREQUENCY, (f & GREP_SWITCH_GCF) != 0);
    SetDlgItemInt(m_hWnd, IDC_EXTRACT_FREQ_LINES, GetSchemaValue(kRowExtractFreqLines), TRUE);
    // The formats must be in the combo by now. A stored index without an item leaves nothing
    // selected, and OnOk then keeps the stored value.
    SendMessageW(formats, CB_SETCURSEL, GetSchemaValue(kRowExtractFreqCsv) & 0xFF, 0);

    if (ReadIgnoreList(&entries_) == IgnoreListRead::Damaged) {
        listDamaged_ = true;
        ShowMessageBox(m_hWnd, BoxId(IDS_EXTRACT_IGNORE_DAMAGED), IgnoreListPath(false).c_str(), nullptr,
                       MB_ICONEXCLAMATION, nullptr, 0);
    }
    // Needs entries_ filled, since the row count is taken from it. The readable entries of a
    // damaged file are shown too.
    ResetRows();
    UpdateStates();
    // Comes after RestorePlacement, so the window is centred with the size restored there.
    CenterWindowOnParent(m_hWnd);
}

int CExtractOptionsDlg::DisplayChoice() const { return Selection(m_hWnd, IDC_EXTRACT_FILE_NAMES); }

void CExtractOptionsDlg::UpdateStates() {
    const int choice = DisplayChoice();
    // Context lines go with the first and third display and with index 6, the item built on the
    // first one's text.
    const bool lines = !options_.replaceCaller && (choice == 0 || choice == 2 || choice == 6);
    const bool destA = Checked(m_hWnd, IDC_EXTRACT_DEST_A_CHECK);
    // The destination check outranks the frequency check without clearing its mark, so unchecking
    // it brings the frequency controls back.
    const bool frequency = Checked(m_hWnd, IDC_EXTRACT_FREQUENCY) && !destA;
    EnableDlgItem(m_hWnd, IDC_EXTRACT_FILE_NAMES, !options_.replaceCaller);
    EnableDlgItem(m_hWnd, IDC_EXTRACT_LINES_ABOVE, lines && !frequency);
    EnableDlgItem(m_hWnd, IDC_EXTRACT_LINES_BELOW, lines && !frequency);
    // The separator field needs at least one count above 0; with 0 above and 0 below it is
    // disabled.
    const bool context = Selection(m_hWnd, IDC_EXTRACT_LINES_ABOVE) > 0 || Selection(m_hWnd, IDC_EXTRACT_LINES_BELOW) > 0;
    EnableDlgItem(m_hWnd, IDC_EXTRACT_SEPARATOR, context && lines && !frequency);
    EnableDlgItem(m_hWnd, IDC_EXTRACT_FREQUENCY, !destA && (choice == 2 || choice == 3));
    for (int id : kFrequencyControls) EnableDlgItem(m_hWnd, id, frequency);
}

// Touches the controls and entries_ alone: settings and file keep their values until OK, and
// Cancel drops the reset.
void CExtractOptionsDlg::OnReset() {
    SetCheck(m_hWnd, IDC_EXTRACT_DEST_A_CHECK, false);
    if (!options_.replaceCaller) SendDlgItemMessageW(m_hWnd, IDC_EXTRACT_FILE_NAMES, CB_SETCURSEL, kResetDisplayChoice, 0);
    SendDlgItemMessageW(m_hWnd, IDC_EXTRACT_LINES_ABOVE, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(m_hWnd, IDC_EXTRACT_LINES_BELOW, CB_SETCURSEL, 0, 0);
    SetDlgItemTextW(m_hWnd, IDC_EXTRACT_SEPARATOR, kDefaultSeparator);
    SetCheck(m_hWnd, IDC_EXTRACT_FREQUENCY, false);
    SetDlgItemInt(m_hWnd, IDC_EXTRACT_FREQ_LINES, kDefaultFreqLines, TRUE);
    SendDlgItemMessageW(m_hWnd, IDC_EXTRACT_FREQ_FORMAT, CB_SETCURSEL, 0, 0);
    entries_.clear();
    // Makes OK write the emptied list even when the file had been read as damaged.
    listChanged_ = true;
    ResetRows();
    // Setting checks and selections from code sends no BN_CLICKED or CBN_SELCHANGE, so the states
    // have to be updated by hand.
    UpdateStates();
}

void CExtractOptionsDlg::OnOk() {
    bool number = false;
    const int64_t freqLines = ParseNumberFromItem(m_hWnd, IDC_EXTRACT_FREQ_LINES, &number);
    // Tested before anything is stored: with no number, or with 0, OK changes nothing and the
    // dialog stays open.
    if (!number || freqLines < 1) return;
    // OnInitDialog shows this value as a signed number, so it must not pass INT32_MAX: 3000000000
    // is stored as 2147483647.
    SetSchemaValue(kRowExtractFreqLines, static_cast<uint32_t>(std::min<int64_t>(freqLines, INT32_MAX)));
    if (Selection(m_hWnd, IDC_EXTRACT_FREQ_FORMAT) >= 0)
        SetSchemaValue(kRowExtractFreqCsv, static_cast<uint32_t>(Selection(m_hWnd, IDC_EXTRACT_FREQ_FORMAT)));
    // A list that could not be read whole is written only when the user changed it.
    if (!listDamaged_ || listChanged_) WriteIgnoreList(entries_);

    SearchFlags& f = options_.flags;
    // f refers to options_.flags, so each step acts on the result itself. For a replace caller the
    // display bits are cleared and none is set.
    f &= ~kDisplayBits;
    if (!options_.replaceCaller) f |= FileNameDisplayBits(DisplayChoice());
    f &= ~(EXTRACT_DEST_A | FIND_REQUEST_BIT_28);
    if (Checked(m_hWnd, IDC_EXTRACT_DEST_A_CHECK)) f |= EXTRACT_DEST_A;
    f = Checked(m_hWnd, IDC_EXTRACT_FREQUENCY) ? (f | GREP_SWITCH_GCF) : (f & ~GREP_SWITCH_GCF);
    // Without the lower bound an empty selection, -1, would become 255 in the cast.
    options_.linesAbove = static_cast<uint8_t>(std::max(0, Selection(m_hWnd, IDC_EXTRACT_LINES_ABOVE)));
    options_.linesBelow = static_cast<uint8_t>(std::max(0, Selection(m_hWnd, IDC_EXTRACT_LINES_BELOW)));
    std::wstring separator(kExtractSeparatorMaxChars + 1, L'\0');
    // The buffer has one character more for the NUL; the returned length leaves it out, and an
    // empty field gives an empty separator.
    separator.resize(GetDlgItemTextW(m_hWnd, IDC_EXTRACT_SEPARATOR, separator.data(), kExtractSeparatorMaxChars + 1));
    options_.separator = separator;
    SetSchemaValue(kRowExtractVisibleLinesAbove, options_.linesAbove);
    SetSchemaValue(kRowExtractVisibleLinesBelow, options_.linesBelow);
    SetCommonString(kSeparatorKey, options_.separator.c_str());
    EndDialog(IDOK);
}

// ---- the ignore list ---------------------------------------------------------------------------

void CExtractOptionsDlg::ResetRows() {
    ignoreList_.ResetItems(static_cast<int>(entries_.size()));
    // The rows are made anew, so an index kept by AddRow would no longer name its row.
    newRow_ = -1;
}

// Keeps entries_ in step when the list swaps two of its rows; an index without an entry is
// ignored.
void CExtractOptionsDlg::SwapEntries(void* context, int a, int b) {
    auto* dlg = static_cast<CExtractOptionsDlg*>(context);
    const int n = static_cast<int>(dlg->entries_.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return;
    std::swap(dlg->entries_[static_cast<size_t>(a)], dlg->entries_[static_cast<size_t>(b)]);
    dlg->listChanged_ = true;
}

// Takes one pasted line, the characters from first up to but not including end. Returns 0 for a
// range it cannot use and 1 when the line is dealt with. The cut to 259 characters comes before
// the duplicate test, so two long lines that differ only after that count as one.
LRESULT CExtractOptionsDlg::InsertPastedRow(const CheckListRowText* row) {
    if (!row || !row->first || row->end < row->first) return 0;
    const size_t length = std::min(static_cast<size_t>(row->end - row->first), kExtractIgnoreEntryMax);
    std::wstring word(row->first, length);
    // A duplicate is taken as done: the list goes on with the next line.
    if (word.empty() || std::find(entries_.begin(), entries_.end(), word) != entries_.end()) return 1;
    // Clamped to the list: with 4 entries, index -1 inserts at 0 and index 9 appends at 4.
    const size_t at = std::min(static_cast<size_t>(std::max(row->index, 0)), entries_.size());
    entries_.insert(entries_.begin() + static_cast<ptrdiff_t>(at), std::move(word));
    listChanged_ = true;
    ResetRows();
    return 1;
}

LRESULT CExtractOptionsDlg::OnListCommand(WPARAM code, LPARAM lp) {
    switch (code) {
    case kListCmdCut: {
        // The sequence number changes only when the clipboard does, so rows that were not copied
        // are not deleted.
        const DWORD before = GetClipboardSequenceNumber();
        ignoreList_.CopyToClipboard();
        if (GetClipboardSequenceNumber() != before) DeleteRows();
        return 0;
    }
    case kListCmdCopy:
        ignoreList_.CopyToClipboard();
        return 0;
    case kListCmdPaste:
        ignoreList_.PasteFromClipboard();
        return 0;
    case kListCmdDelete:
        DeleteRows();
        return 0;
    case kListCmdInsert:
        AddRow();
        return 0;
    case CLN_GETROWTEXT: {
        auto* row = reinterpret_cast<CheckListRowText*>(lp);
        if (!row || row->index < 0 || static_cast<size_t>(row->index) >= entries_.size()) return 0;
        const std::wstring& entry = entries_[static_cast<size_t>(row->index)];
        // Without a buffer the call asks for the size, NUL included: 4 for "abc". With one, the
        // text is copied and cut to the capacity.
        if (!row->text) return static_cast<LRESULT>(entry.size() + 1);
        if (row->capacity < 1) return 0;
        lstrcpynW(row->text, entry.c_str(), row->capacity);
        return 1;
    }
    case CLN_INSERTROW:
        return InsertPastedRow(reinterpret_cast<const CheckListRowText*>(lp));
    case CLN_CHECKCHANGED:
        UpdateStates();
        return 0;
    default:
        return 0;
    }
}

// Adds a blank row that exists in the list view alone; entries_ gets its word in EndLabelEdit. The
// row goes last, so its index is the place where push_back puts the word.
void CExtractOptionsDlg::AddRow() {
    HWND list = GetDlgItem(IDC_EXTRACT_IGNORE_LIST);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = ListView_GetItemCount(list);
    item.pszText = const_cast<wchar_t*>(L"");
    newRow_ = ListView_InsertItem(list, &item);
    if (newRow_ < 0) return;
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, newRow_, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SetFocus(list);
    // A list view must have the focus before a label edit can start, and newRow_ must be set by
    // then for EndLabelEdit to know the row as new.
    ListView_EditLabel(list, newRow_);
}

void CExtractOptionsDlg::DeleteRows() {
    HWND list = GetDlgItem(IDC_EXTRACT_IGNORE_LIST);
    const int focus = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    // Runs from the last row up, so a removal shifts no row still to be visited: with rows 1 and 3
    // selected, 3 goes first and 1 keeps its index.
    for (int row = ListView_GetItemCount(list) - 1; row >= 0; --row) {
        if (!(ListView_GetItemState(list, row, LVIS_SELECTED) & LVIS_SELECTED)) continue;
        ListView_DeleteItem(list, row);
        // A blank row from AddRow has no entry yet, so there is nothing to erase for it.
        if (row < static_cast<int>(entries_.size())) entries_.erase(entries_.begin() + row);
        listChanged_ = true;
    }
    // The row that moved up to the old focus index is selected. After deleting the last of 5 rows,
    // index 4 is past the end and nothing is selected.
    if (focus >= 0 && focus < ListView_GetItemCount(list))
        ListView_SetItemState(list, focus, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateStates();
}

bool CExtractOptionsDlg::EndLabelEdit(int row, const wchar_t* text) {
    HWND list = GetDlgItem(IDC_EXTRACT_IGNORE_LIST);
    EnableDlgItem(m_hWnd, IDC_EXTRACT_IGNORE_ADD, true);
    // Must be read before newRow_ is cleared on the next line.
    const bool isNew = row == newRow_;
    newRow_ = -1;
    std::wstring word = text ? std::wstring(text).substr(0, kExtractIgnoreEntryMax) : std::wstring();
    // An edit that leaves an existing word as it was finds that word itself in entries_ and is
    // refused, which keeps the row and does not set listChanged_.
    const bool accepted = !word.empty() && std::find(entries_.begin(), entries_.end(), word) == entries_.end();
    if (accepted) {
        if (row >= 0 && row < static_cast<int>(entries_.size())) entries_[row] = word;
        else entries_.push_back(word);
        listChanged_ = true;
        // The row asks for its text from now on, and LVN_GETDISPINFOW answers from entries_.
        ListView_SetItemText(list, row, 0, LPSTR_TEXTCALLBACKW);
        return true;
    }
    // A new row that was cancelled, left empty or given a duplicate has no entry and must go; an
    // old row keeps its word.
    if (isNew) ListView_DeleteItem(list, row);
    return false;
}

bool CExtractOptionsDlg::OnListNotify(const NMHDR* h, LRESULT* result) {
    if (!h || h->idFrom != IDC_EXTRACT_IGNORE_LIST) return false;
    switch (h->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(h));
        const int row = info->item.iItem;
        if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
            const std::wstring text = row >= 0 && row < static_cast<int>(entries_.size()) ? entries_[row] : L"";
            lstrcpynW(info->item.pszText, text.c_str(), info->item.cchTextMax);
        }
        *result = 0;
        return true;
    }
    case LVN_BEGINLABELEDITW: {
        // Stays disabled during the edit; EndLabelEdit enables it again, after a cancelled edit
        // too.
        EnableDlgItem(m_hWnd, IDC_EXTRACT_IGNORE_ADD, false);
        if (HWND edit = ListView_GetEditControl(h->hwndFrom))
            SendMessageW(edit, EM_LIMITTEXT, kExtractIgnoreEntryMax, 0);
        *result = FALSE;
        return true;
    }
    case LVN_ENDLABELEDITW: {
        const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(h);
        // The text is null when the edit was cancelled. The result tells the list view whether to
        // keep the new label.
        const BOOL ok = EndLabelEdit(info->item.iItem, info->item.pszText) ? TRUE : FALSE;
        *result = ok;
        return true;
    }
    default:
        return false;
    }
}

INT_PTR RunExtractOptionsDlg(HWND owner, ExtractOptions* options) {
    if (!options) return IDCANCEL;
    CExtractOptionsDlg dlg(*options);
    // Any end but IDOK, a dialog that could not be created included, is reported as a cancel, and
    // the assignment below is skipped.
    if (dlg.DoModal(owner) != IDOK) return IDCANCEL;
    *options = dlg.Options();
    return IDOK;
}
