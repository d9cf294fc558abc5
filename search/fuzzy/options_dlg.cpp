/*
 * Runs the fuzzy options dialog on a working copy, options_, which is loaded when the dialog opens
 * and written back by OnOk; Cancel leaves the saved options alone. Row i of the range list stands
 * for options_.ranges[i], so adding, deleting and swapping must change both sides alike. The list
 * holds no range text of its own but asks for it through OnGetDispInfo and OnListRequest. The
 * check marks, in contrast, live in the list and are copied into the entries when they are needed.
 */
#include "search/fuzzy/options_dlg.h"
#include "search/core/option_dialog_messages.h"
#include "common/dialogs/dialog_utils.h"
#include "common/settings/settings_schema.h"
#include "common/system/host_windows.h"
#include "common/system/module_startup.h"
#include "search/fuzzy/char_range_dlg.h"
#include <qzxdlg.h>

#include <algorithm>

namespace {

constexpr char kHelpPage[] = "dlg/fuzzy_options/index.html";
constexpr wchar_t kPlacementKey[] = L"FuzzyOptionsDlgPos";

// The option rows: caption and flag bit, in row order.
struct OptionRow {
    UINT caption;
    uint32_t bit;
};
// The position in this table is the row number in the option list; FillLists and OnOk both rely on
// it to match a check mark with its bit.
constexpr OptionRow kOptionRows[] = {
    {IDS_FZ_OPTION_1, 0x1}, {IDS_FZ_OPTION_2, 0x2},  {IDS_FZ_OPTION_3, 0x4},
    {IDS_FZ_OPTION_4, 0x8}, {IDS_FZ_OPTION_5, 0x10}, {IDS_FZ_OPTION_6, 0x20},
};
constexpr const wchar_t* kThresholdItems[] = {L"2/3 (67%)", L"3/4 (75%)", L"4/5 (80%)", L"5/6 (84%)"};
// Runs parallel to kThresholdItems: the combo box index picks the value here, so both arrays must
// change together.
constexpr uint32_t kThresholds[] = {67, 75, 80, 84};
constexpr const wchar_t* kCountItems[] = {L"1", L"2", L"3", L"4", L"5"};
constexpr ListColumnPercent kRangeColumns[] = {{IDS_FZ_RANGE_COLUMN, 70}, {IDS_FZ_EXCEPTIONS_COLUMN, 30}};

constexpr OptionAnchor kAnchors[] = {
    {IDOK, ANCHOR_MOVE_X},
    {IDCANCEL, ANCHOR_MOVE_X},
    {IDC_FZ_ADD, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {IDC_FZ_DELETE, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {IDC_FZ_RESET, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {IDC_FZ_SKIP, ANCHOR_MOVE_Y},
    {IDC_FZ_OPTIONS, ANCHOR_SIZE_X | ANCHOR_SIZE_Y_HALF},
    {IDC_FZ_RANGES, ANCHOR_SIZE_X | ANCHOR_LOWER_HALF},
};

bool Checked(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

// Picks the highest step that is not above t, and the first step for anything lower: 79 gives
// index 1 (75%), 90 gives index 3 (84%).
int ThresholdIndex(uint32_t t) { return t < 75 ? 0 : t < 80 ? 1 : t < 84 ? 2 : 3; }

std::wstring LoadText(UINT id) {
    const wchar_t* p = nullptr;
    // With a size of 0, LoadStringW stores a pointer to the string resource itself instead of
    // copying it. That text need not end in a zero, so the returned length has to bound the copy.
    const int n = LoadStringW(g_hInstLoc, id, reinterpret_cast<LPWSTR>(&p), 0);
    return n > 0 && p ? std::wstring(p, static_cast<size_t>(n)) : std::wstring();
}

int InsertTextRow(HWND list, int index, const wchar_t* text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    // The cast is needed because LVITEMW serves reading and writing alike; inserting does not
    // write through the pointer. It also lets LPSTR_TEXTCALLBACKW pass as text.
    item.pszText = const_cast<wchar_t*>(text);
    return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

}  // namespace

CFuzzyOptionsDlg::CFuzzyOptionsDlg() {
    optionList_.controlId = IDC_FZ_OPTIONS;
    optionList_.checkAllId = 0;
    optionList_.menuId = 0;
    rangeList_.controlId = IDC_FZ_RANGES;
    rangeList_.checkAllId = 0;
    rangeList_.parentSuppliesText = 1;  // a row's text is its entry's line
    rangeList_.columnCount = 2;
    // The list calls this static function with the dialog as context, so the entries follow when
    // rows trade places.
    rangeList_.rowSwap = &SwapRows;
    rangeList_.rowSwapContext = this;
}

void CFuzzyOptionsDlg::SwapRows(void* self, int a, int b) {
    auto& r = static_cast<CFuzzyOptionsDlg*>(self)->options_.ranges;
    // Swaps the whole entries, so text, exceptions and switch move together. Checking the larger
    // index covers both.
    if (a >= 0 && b >= 0 && static_cast<size_t>(std::max(a, b)) < r.size()) std::swap(r[a], r[b]);
}

void CFuzzyOptionsDlg::OnInitDialog() {
    CheckDlgButton(m_hWnd, IDC_FZ_SKIP, GetSchemaValue(kRowSkipFuzzyOptions) ? BST_CHECKED : BST_UNCHECKED);
    resizer_.Init(m_hWnd);
    AddOptionAnchors(resizer_, kAnchors);
    resizer_.RestorePlacement(kPlacementKey, 0);
    threshold_ = GetDlgItem(IDC_FZ_THRESHOLD);
    count_ = GetDlgItem(IDC_FZ_COUNT);
    // The combo boxes must have their items before ShowThresholdAndCount selects by index, since
    // CB_SETCURSEL fails on an index that does not exist yet.
    for (const wchar_t* t : kThresholdItems) SendMessageW(threshold_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    for (const wchar_t* c : kCountItems) SendMessageW(count_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c));
    optionList_.InitTriState(m_hWnd, IDC_FZ_OPTIONS, IDS_FZ_OPTIONS_COLUMN, false, 0);
    rangeList_.SubclassDlgItem(m_hWnd, IDC_FZ_RANGES, false);
    rangeList_.SetExtendedStyle();
    rangeList_.InsertColumnsPercent(kRangeColumns, 2);
    // If nothing can be loaded, options_ keeps its defaults and the controls show those.
    LoadFuzzyOptions(options_);
    ShowThresholdAndCount();
    FillLists();
}

void CFuzzyOptionsDlg::ShowThresholdAndCount() {
    CheckDlgButton(m_hWnd, IDC_FZ_THRESHOLD_ON, (options_.flags & kFuzzyThresholdOn) ? BST_CHECKED : BST_UNCHECKED);
    SendMessageW(threshold_, CB_SETCURSEL, static_cast<WPARAM>(ThresholdIndex(options_.threshold)), 0);
    // The count starts at 1 and the index at 0: a count of 2 selects index 1. Values outside the
    // range are pulled to its ends, so 0 shows as "1" and 9 as "5".
    const int count = std::clamp(static_cast<int>(options_.count) - 1, 0, 4);
    SendMessageW(count_, CB_SETCURSEL, static_cast<WPARAM>(count), 0);
    // Comes after the check box is set, because it reads the box and not options_.
    EnableThreshold();
}

void CFuzzyOptionsDlg::EnableThreshold() {
    const bool on = Checked(m_hWnd, IDC_FZ_THRESHOLD_ON);
    ::EnableWindow(threshold_, on);
    ::EnableWindow(count_, on);
}

void CFuzzyOptionsDlg::FillLists() {
    updating_ = true;
    SendMessageW(optionList_.m_hWnd, LVM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < static_cast<int>(std::size(kOptionRows)); ++i) {
        InsertTextRow(optionList_.m_hWnd, i, LoadText(kOptionRows[i].caption).c_str());
        optionList_.SetCheck(i, (options_.flags & kOptionRows[i].bit) ? kChecked : kUnchecked);
    }
    SelectListItem(optionList_.m_hWnd, 0);
    std::vector<uint8_t> checks;
    // One check state per entry, in entry order, so that each row starts with its own entry's
    // switch.
    for (const CharRangeEntry& e : options_.ranges) checks.push_back(e.on ? kChecked : kUnchecked);
    rangeList_.ResetItems(static_cast<int>(options_.ranges.size()), checks.data());
    updating_ = false;
}

// Brings the entries' switches up to date with the check marks; a click on a mark changes nothing
// in options_ by itself.
void CFuzzyOptionsDlg::TakeSwitchesFromRows() {
    for (size_t i = 0; i < options_.ranges.size(); ++i)
        options_.ranges[i].on = rangeList_.GetCheck(static_cast<int>(i)) != kUnchecked;
}

// Resets the working copy and the controls; the data file keeps its old record until OK.
void CFuzzyOptionsDlg::OnReset() {
    options_ = FuzzyOptions();
    ShowThresholdAndCount();
    FillLists();
}

void CFuzzyOptionsDlg::AppendEntry(CharRangeEntry entry) {
    entry.on = 1;
    // The entry goes in before its row, so a text request for the new row finds it already there.
    options_.ranges.push_back(std::move(entry));
    const int row = static_cast<int>(options_.ranges.size()) - 1;
    DeselectAllListItems(rangeList_.m_hWnd);
    // The row is inserted without text of its own; the list asks for it with LVN_GETDISPINFOW,
    // which OnGetDispInfo answers from the entry.
    const int at = InsertTextRow(rangeList_.m_hWnd, row, LPSTR_TEXTCALLBACKW);
    if (at < 0) return;
    rangeList_.SetCheck(at, kChecked);
    SelectListItem(rangeList_.m_hWnd, at);
}

void CFuzzyOptionsDlg::OnAdd() {
    CharRangeEntry entry;
    // GetActiveWindow returns null when no window of this thread is active; the dialog then serves
    // as owner.
    HWND owner = GetActiveWindow();
    if (EditCharRangeEntry(owner ? owner : m_hWnd, entry) == IDOK) AppendEntry(std::move(entry));
}

void CFuzzyOptionsDlg::OnEditSelected() {
    const int row = rangeList_.GetFirstSelected();
    if (row < 0 || static_cast<size_t>(row) >= options_.ranges.size()) return;
    CharRangeEntry& entry = options_.ranges[static_cast<size_t>(row)];
    // The check mark may have changed since the entry was last updated, so the editor is handed
    // the current switch. The entry is edited in place through a reference into the vector, which
    // must not grow or shrink meanwhile.
    entry.on = rangeList_.GetCheck(row) != kUnchecked;
    if (EditCharRangeEntry(m_hWnd, entry) == IDOK)
        SendMessageW(rangeList_.m_hWnd, LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
}

void CFuzzyOptionsDlg::OnDelete() {
    const int first = rangeList_.GetFirstSelected();
    if (first < 0 || static_cast<size_t>(first) >= options_.ranges.size()) return;
    std::vector<int> rows;
    rangeList_.GetSelectedItems(rows);
    std::sort(rows.begin(), rows.end());
    // Deleting from the highest row down keeps the remaining indices valid: with rows 1 and 3
    // selected, 3 goes first and 1 still means the same entry. Entry and row are removed in the
    // same step.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (static_cast<size_t>(*it) >= options_.ranges.size()) continue;
        options_.ranges.erase(options_.ranges.begin() + *it);
        SendMessageW(rangeList_.m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(*it), 0);
    }
    // Selects the row that moved up into the first deleted place; when the end of the list was
    // deleted, no row is selected.
    if (static_cast<size_t>(first) < options_.ranges.size()) SelectListItem(rangeList_.m_hWnd, first);
}

void CFuzzyOptionsDlg::OnCut() {
    // Only what reached the clipboard is removed from the list: a clipboard that another
    // program holds open keeps its old text and its sequence number.
    const DWORD before = GetClipboardSequenceNumber();
    rangeList_.CopyToClipboard();
    // The number also changes when the clipboard is merely emptied, hence the second test for
    // text.
    if (GetClipboardSequenceNumber() != before && IsClipboardFormatAvailable(CF_UNICODETEXT)) OnDelete();
}

void CFuzzyOptionsDlg::OnOk() {
    // The flags are built anew from the controls, so a loaded bit that belongs neither to an
    // option row nor to the threshold box is dropped.
    options_.flags = 0;
    for (int i = 0; i < static_cast<int>(std::size(kOptionRows)); ++i)
        if (optionList_.GetCheck(i) != kUnchecked) options_.flags |= kOptionRows[i].bit;
    if (Checked(m_hWnd, IDC_FZ_THRESHOLD_ON)) options_.flags |= kFuzzyThresholdOn;
    const LRESULT t = SendMessageW(threshold_, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected; the fallbacks, 75 here and 2 for the count,
    // equal the defaults of FuzzyOptions. Both values are stored even when the threshold is
    // switched off.
    options_.threshold = kThresholds[t >= 0 && t < 4 ? t : 1];
    const LRESULT c = SendMessageW(count_, CB_GETCURSEL, 0, 0);
    options_.count = static_cast<uint32_t>(c >= 0 && c < 5 ? c + 1 : 2);
    // Must run before the save, or check marks changed in the list would be lost.
    TakeSwitchesFromRows();
    SaveFuzzyOptions(options_);  // a failed save is not reported; the hosts are told anyway
    BroadcastToFrames(SCM_FUZZY);
    Close(IDOK);
}

void CFuzzyOptionsDlg::Close(INT_PTR result) {
    // OK and Cancel both come through here, so the skip box is stored even when the other changes
    // are discarded.
    SetSchemaValue(kRowSkipFuzzyOptions, Checked(m_hWnd, IDC_FZ_SKIP) ? 1 : 0);
    EndDialog(result);
}

LRESULT CFuzzyOptionsDlg::OnListRequest(WPARAM code, LPARAM lp) {
    // Meaningful just for the two row codes; the commands ignore lp.
    auto* request = reinterpret_cast<CheckListRowText*>(lp);
    switch (code) {
    case kListCmdDelete:
        OnDelete();
        return 0;
    case kListCmdCut:
        OnCut();
        return 0;
    case kListCmdCopy:
        rangeList_.CopyToClipboard();
        return 0;
    case kListCmdPaste:
        rangeList_.PasteFromClipboard();
        return 0;
    case kListCmdInsert:
        OnAdd();
        return 0;
    case CLN_GETROWTEXT: {
        if (!request || request->index < 0 || static_cast<size_t>(request->index) >= options_.ranges.size()) return 0;
        CharRangeEntry& entry = options_.ranges[static_cast<size_t>(request->index)];
        // The line begins with "on" or "off", so the switch is taken from the check mark before
        // the line is built.
        entry.on = rangeList_.GetCheck(request->index) != kUnchecked;
        const std::wstring line = CharRangeEntryLine(entry);
        // A null text pointer asks for the size: a line of 20 characters gives 21, with the
        // terminator. A call with a buffer returns 1 once the text, cut to capacity if need be, is
        // written.
        if (!request->text) return static_cast<LRESULT>(line.size() + 1);
        if (request->capacity < 1) return 0;
        const size_t n = std::min(line.size(), static_cast<size_t>(request->capacity - 1));
        wmemcpy(request->text, line.data(), n);
        request->text[n] = 0;
        return 1;
    }
    case CLN_INSERTROW: {
        if (!request || !request->first || request->end < request->first) return 0;
        // Read whole: the line is never cut below what the writer makes.
        std::optional<CharRangeEntry> entry =
            ReadCharRangeLine(std::wstring_view(request->first, static_cast<size_t>(request->end - request->first)));
        if (!entry) return 0;
        // Kept aside because the entry is moved away and AppendEntry switches whatever it adds on;
        // an "off" line gets its state back in the row and in the entry afterwards.
        const bool on = entry->on != 0;
        AppendEntry(std::move(*entry));
        if (!on) rangeList_.SetCheck(static_cast<int>(options_.ranges.size()) - 1, kUnchecked);
        options_.ranges.back().on = on;
        return 1;
    }
    default:
        return 0;
    }
}

LRESULT CFuzzyOptionsDlg::OnGetDispInfo(NMLVDISPINFOW* info) {
    if (!(info->item.mask & LVIF_TEXT) || info->item.cchTextMax < 1) return 0;
    // A negative index turns into a huge value here, so the single comparison below rejects it
    // too.
    const size_t row = static_cast<size_t>(info->item.iItem);
    if (row >= options_.ranges.size()) {
        info->item.pszText[0] = 0;
        return 0;
    }
    const CharRangeEntry& e = options_.ranges[row];
    if (info->item.iSubItem == 0) cellText_ = CharRangeEntryText(e);
    else cellText_ = e.exceptions.empty() ? LoadText(IDS_FZ_NO_EXCEPTIONS) : e.exceptions;  // shown, never a format
    // cchTextMax counts the terminator, so one character fewer is copied; longer text is cut in
    // the cell while the entry keeps it whole.
    const size_t n = std::min(cellText_.size(), static_cast<size_t>(info->item.cchTextMax - 1));
    wmemcpy(info->item.pszText, cellText_.data(), n);
    info->item.pszText[n] = 0;
    return 0;
}

BOOL CFuzzyOptionsDlg::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    // The lists see a message first, then the shared option dialog handler, and what neither takes
    // reaches the switch below.
    if (optionList_.RelayOwnerMessage(msg, wp, lp, &result) || rangeList_.RelayOwnerMessage(msg, wp, lp, &result))
        return TRUE;
    if (HandleOptionDialogMessage(m_hWnd, resizer_, kSizeBoth, kHelpPage, msg, wp, lp, result)) return TRUE;
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        // Breaks instead of returning, so the base class handles the message as well; WM_DESTROY
        // does the same after detaching the lists.
        break;
    case WM_CHECKLIST_PARENT:
        result = OnListRequest(wp, lp);
        return TRUE;
    case WM_NOTIFY: {
        auto* h = reinterpret_cast<NMHDR*>(lp);
        if (h->idFrom == IDC_FZ_RANGES && h->code == LVN_GETDISPINFOW) {
            result = OnGetDispInfo(reinterpret_cast<NMLVDISPINFOW*>(lp));
            return TRUE;
        }
        if (h->idFrom == IDC_FZ_RANGES && h->code == NM_DBLCLK) {
            OnEditSelected();
            result = 0;
            return TRUE;
        }
        break;
    }
    case WM_DESTROY:
        optionList_.Detach();
        rangeList_.Detach();
        break;
    case WM_COMMAND:
        // Enter and Esc also arrive here, as IDOK and IDCANCEL with a notification code equal to
        // BN_CLICKED.
        if (HIWORD(wp) != BN_CLICKED) break;
        switch (LOWORD(wp)) {
        case IDOK: OnOk(); break;
        case IDCANCEL: Close(IDCANCEL); break;
        case IDC_FZ_THRESHOLD_ON: EnableThreshold(); break;
        case IDC_FZ_RESET: OnReset(); break;
        case IDC_FZ_ADD: OnAdd(); break;
        case IDC_FZ_DELETE: OnDelete(); break;
        default: return CMyDialogImpl<CFuzzyOptionsDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, result, mapId);
        }
        result = 0;
        return TRUE;
    }
    return CMyDialogImpl<CFuzzyOptionsDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, result, mapId);
}

uint64_t RunFuzzyOptionsDlg(HWND parent) {
    CFuzzyOptionsDlg dlg;
    // Any result other than IDOK counts as 0, so a caller cannot tell Cancel from a dialog that
    // failed to open.
    return dlg.DoModal(parent) == IDOK ? 1 : 0;
}
