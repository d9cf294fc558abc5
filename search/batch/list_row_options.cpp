// CBatchList: the dialog's options and the rows. What the selected rows share goes into the
// dialog's fields; Update and the menu's option items put the dialog's options on the rows.
#include "search/batch/list_internal.h"
#include "common/dialogs/dialog_utils.h"
#include "resources/resource_ids.h"
#include "search/core/fields.h"
#include "search/core/text.h"
#include "search/find/dialog.h"
#include "search/find/dialog_util.h"
#include "search/find_in_files/dialog.h"

#include <algorithm>
#include <optional>

using namespace batch_list_parts;

namespace {

// Menu items that set or toggle options on the selected rows.
struct RowFlagCommand {
    UINT id;
    SearchFlags mask;
    SearchFlags value;
    bool toggles;  // cleared when every selected row has it, else set
};
constexpr SearchFlags kModeBits = kSearchModeMask;
constexpr RowFlagCommand kRowFlagCommands[] = {
    {ID_BATCH_MATCH_CASE, FIND_MATCH_CASE, FIND_MATCH_CASE, true},
    {ID_BATCH_WHOLE_WORD, FIND_WHOLE_WORD, FIND_WHOLE_WORD, true},
    {ID_BATCH_FUZZY, FIND_FUZZY, FIND_FUZZY, true},
    {ID_BATCH_MODE_NORMAL, kModeBits, 0, false},
    {ID_BATCH_MODE_REGEX, kModeBits, FIND_REGEX, false},
    {ID_BATCH_MODE_ESCAPE, kModeBits, FIND_ESCAPE_SEQ, false},
    {ID_BATCH_MODE_NUMBER_RANGE, kModeBits, FIND_NUMBER_RANGE, false},
};

int Bit(SearchFlags flags, SearchFlags bit) { return (flags & bit) ? 1 : 0; }

UINT ButtonState(int value) { return value == 2 ? BST_INDETERMINATE : value ? BST_CHECKED : BST_UNCHECKED; }

std::wstring FieldText(HWND dialog, int editId, int comboId, bool multiline) {
    if (multiline) return RemoveCarriageReturns(GetWindowString(GetDlgItem(dialog, editId)));
    return GetWindowString(GetDlgItem(dialog, comboId));
}

}  // namespace

template <class T>
bool CBatchList<T>::GetSelectionState(BatchSelectionState* s) const {
    if (!m_hWnd) return false;
    std::vector<int> selected;
    GetSelectedItems(selected);
    const BatchRowList& rows = Rows();
    const bool replace = owner_->ReplaceMode();
    bool first = true;
    for (int index : selected) {
        if (index < 0 || static_cast<size_t>(index) >= rows.size()) continue;
        const CBatchRow& row = rows[static_cast<size_t>(index)];
        const int mode = SearchModeIndexFromFlags(row.flags);
        if (first) {
            *s = BatchSelectionState{};
            s->find.assign(row.Find());
            if (replace) s->replace.assign(row.Replace());
            s->sameReplace = replace;
            s->matchCase = Bit(row.flags, FIND_MATCH_CASE);
            s->wholeWord = Bit(row.flags, FIND_WHOLE_WORD);
            s->fuzzy = Bit(row.flags, FIND_FUZZY);
            s->mode = mode;
            first = false;
        } else {
            if (s->sameFind && row.Find() != s->find) s->sameFind = false;
            if (s->sameReplace && row.Replace() != s->replace) s->sameReplace = false;
            if (s->matchCase != Bit(row.flags, FIND_MATCH_CASE)) s->matchCase = 2;
            if (s->wholeWord != Bit(row.flags, FIND_WHOLE_WORD)) s->wholeWord = 2;
            if (s->fuzzy != Bit(row.flags, FIND_FUZZY)) s->fuzzy = 2;
            if (s->mode != mode) s->mode = -1;
        }
        // Only file rows can be opened.
        if (!s->anyFile && (row.flags & BATCH_ROW_FILE) && NamesExistingFile(row.Find())) s->anyFile = true;
    }
    return !first;
}

template <class T>
void CBatchList<T>::LoadSelectionIntoDialog() {
    BatchSelectionState s;
    if (!GetSelectionState(&s)) return;
    HWND dlg = Dialog();
    const bool multiline = owner_->MultilineFields();
    loading = 1;
    SetWindowTextW(::GetDlgItem(dlg, multiline ? IDC_FIND_MULTILINE : IDC_FIND_COMBO), s.sameFind ? s.find.c_str() : kEmpty);
    if (owner_->ReplaceMode())
        SetWindowTextW(::GetDlgItem(dlg, multiline ? IDC_REPLACE_MULTILINE : IDC_REPLACE_COMBO),
                       s.sameReplace ? s.replace.c_str() : kEmpty);
    CheckDlgButton(dlg, IDC_MATCH_CASE, ButtonState(s.matchCase));
    CheckDlgButton(dlg, IDC_WHOLE_WORD, ButtonState(s.wholeWord));
    for (int i = 0; i < 4; ++i) CheckDlgButton(dlg, kModeRadios[i], i == s.mode ? BST_CHECKED : BST_UNCHECKED);
    loading = 0;
}

template <class T>
void CBatchList<T>::UpdateSelectedRows() {
    if (!Attached()) return;
    HWND dlg = Dialog();
    const bool replace = owner_->ReplaceMode(), multiline = owner_->MultilineFields();
    std::optional<std::wstring> find, with;
    if (findChanged) find = FieldText(dlg, IDC_FIND_MULTILINE, IDC_FIND_COMBO, multiline);
    if (replace && replaceChanged) with = FieldText(dlg, IDC_REPLACE_MULTILINE, IDC_REPLACE_COMBO, multiline);

    SearchFlags value = 0, mask = 0;
    const UINT matchCase = IsDlgButtonChecked(dlg, IDC_MATCH_CASE), wholeWord = IsDlgButtonChecked(dlg, IDC_WHOLE_WORD);
    if (matchCase == BST_CHECKED) value |= FIND_MATCH_CASE;
    if (wholeWord == BST_CHECKED) value |= FIND_WHOLE_WORD;
    if (matchCase != BST_INDETERMINATE) mask |= FIND_MATCH_CASE;
    if (wholeWord != BST_INDETERMINATE) mask |= FIND_WHOLE_WORD;
    if (IsDlgChecked(dlg, IDC_MODE_ESCAPE)) value |= FIND_ESCAPE_SEQ;
    if (IsDlgChecked(dlg, IDC_MODE_REGEX)) value |= FIND_REGEX;
    if (IsDlgChecked(dlg, IDC_MODE_NUMBER_RANGE)) value |= FIND_NUMBER_RANGE;
    for (int radio : kModeRadios)
        if (IsDlgChecked(dlg, radio)) mask |= kModeBits;

    // Control characters cannot stand in a row's single-line text: a normal text takes the
    // escape-sequence form and the rows that mode; other modes spell them as escapes.
    auto convert = [&](std::optional<std::wstring>& text) {
        if (!text || !HasControlChar(*text)) return;
        if (IsDlgChecked(dlg, IDC_MODE_NORMAL)) {
            *text = EscapeSearchTextForDisplay(*text, false, false);
            value = FIND_ESCAPE_SEQ;
            mask = kModeBits;
            CheckSearchModeRadio(dlg, IDC_MODE_ESCAPE);
        } else {
            *text = EscapeControlChars(*text);
        }
    };
    convert(find);
    convert(with);

    std::vector<int> selected;
    GetSelectedItems(selected);
    BatchRowList& rows = Rows();
    CRedrawPause pause(*this);
    for (int index : selected) {
        if (index < 0 || static_cast<size_t>(index) >= rows.size()) continue;
        CBatchRow& row = rows[static_cast<size_t>(index)];
        bool textChanged = false;
        if (find && row.Find() != *find) {
            row.SetFind(*find);
            textChanged = true;
        }
        if (with) row.SetReplace(*with);
        const SearchFlags flags = (row.flags & ~mask) | value;
        if (mask && flags != row.flags) {
            row.flags = flags;
            row.count = -1;
        } else if (textChanged) {
            row.count = -1;
        }
        rowsChanged = true;
        RedrawRow(index);
    }
    pending = findChanged = replaceChanged = 0;
    EnableDlgItem(dlg, IDC_BATCH_SAVE_ROW, false);
}

template <class T>
void CBatchList<T>::ToggleSelectedRowsFlag(UINT menuId) {
    const RowFlagCommand* command = nullptr;
    for (const RowFlagCommand& c : kRowFlagCommands)
        if (c.id == menuId) command = &c;
    if (!command || !Attached()) return;
    std::vector<int> selected;
    GetSelectedItems(selected);
    BatchRowList& rows = Rows();
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [&](int i) { return i < 0 || static_cast<size_t>(i) >= rows.size(); }),
                   selected.end());
    if (selected.empty()) return;
    SearchFlags value = command->value;
    if (command->toggles) {
        const bool all = std::all_of(selected.begin(), selected.end(),
                                     [&](int i) { return (rows[static_cast<size_t>(i)].flags & command->mask) != 0; });
        value = all ? 0 : command->mask;
    }
    CRedrawPause pause(*this);
    for (int index : selected) {
        CBatchRow& row = rows[static_cast<size_t>(index)];
        SearchFlags flags = (row.flags & ~command->mask) | value;
        // Patterns do not match fuzzily.
        if (flags & (FIND_REGEX | FIND_NUMBER_RANGE)) flags &= ~FIND_FUZZY;
        if (flags != row.flags) {
            row.flags = flags;
            row.count = -1;
            rowsChanged = true;
        }
        RedrawRow(index);
    }
}

// The members above, for both dialogs.
#define BATCH_LIST_ROW_OPTIONS(T) \
    template bool CBatchList<T>::GetSelectionState(BatchSelectionState*) const; \
    template void CBatchList<T>::LoadSelectionIntoDialog(); \
    template void CBatchList<T>::UpdateSelectedRows(); \
    template void CBatchList<T>::ToggleSelectedRowsFlag(UINT);
BATCH_LIST_ROW_OPTIONS(CFindDlg)
BATCH_LIST_ROW_OPTIONS(CGrepDlg)
