#include "search/core/history.h"
#include "common/settings/settings_schema.h"
#include "common/storage/string_history.h"
#include "search/core/history_combo.h"
#include "search/core/text.h"

#include <qzxdlg.h>
#include <vector>

namespace {

uint32_t g_historyLength = 32;

void AddComboItem(HWND combo, std::wstring_view s, int index = -1) {
    std::wstring text(s);
    SendMessageW(combo, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring Cut(std::wstring_view s) { return std::wstring(CutAtWholeEscape(s, kMaxSearchText)); }

const wchar_t kRegexSpecials[] = L"$()*+.?[]^{|}\\";

}  // namespace

void SetFindHistoryLength(uint32_t length) { g_historyLength = length; }
uint32_t FindHistoryLength() { return g_historyLength; }

uint32_t LoadFindHistoryLength() {
    g_historyLength = GetSchemaValue(kRowMaxFindHistory);
    return g_historyLength;
}

void FillFindHistoryCombo(HWND combo, int list, std::wstring_view current, bool showText) {
    if (!combo) return;
    SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
    SendMessageW(combo, CB_SETEXTENDEDUI, TRUE, 0);
    SendMessageW(combo, CB_LIMITTEXT, kMaxSearchText, 0);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    std::wstring edit(current);
    if (!current.empty()) AddComboItem(combo, current);
    std::vector<std::wstring> history;
    LoadStringList(list, &history);
    for (const std::wstring& item : history) {
        if (static_cast<uint32_t>(SendMessageW(combo, CB_GETCOUNT, 0, 0)) >= g_historyLength) break;
        if (item == current) continue;
        AddComboItem(combo, item);
    }
    if (current.empty() && !history.empty()) edit = history.front();
    if (showText) SetWindowTextW(combo, edit.c_str());
    SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(combo, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

std::optional<std::wstring> ReadFindTextAndRemember(HWND dialog, HWND combo, int list, bool escapeControls) {
    if (!combo) return std::nullopt;
    // A combo that knows its list (the Find dialog's) spares reading the items back, setting a
    // text it already shows and writing a history that did not change.
    CHistoryCombo* known = CHistoryCombo::FromCombo(combo);
    if (known && !known->Known()) known = nullptr;
    const bool field = list == kHistoryFind || list == kHistoryReplace;
    HWND edit = known ? known->Edit() : nullptr;
    const bool multi = field && (known ? edit && IsWindowVisible(edit) : IsMultilineFindVisible(dialog));
    std::optional<std::wstring> text;
    if (!multi) text = GetWindowString(combo);
    else if (known) text = RemoveCarriageReturns(GetWindowString(edit));
    else text = GetMultilineFindText(dialog, list == kHistoryReplace);
    if (!text) return std::nullopt;

    std::wstring s = *text;
    if (multi) {
        if (!escapeControls) {
            s = LineBreaksToEscapes(*text);
        } else {
            int mode = CheckedSearchMode(dialog);
            if (mode == kSearchModeEscape) {
                s = LineBreaksToEscapes(*text);
            } else if (HasControlChar(*text)) {
                s = EscapeSearchTextForDisplay(*text, false, false);
                if (s != *text && mode != kSearchModeRegex && mode != kSearchModeNumberRange)
                    CheckSearchModeRadio(dialog, IDC_MODE_ESCAPE);
            }
        }
    }
    // A list of names cut to what a history entry holds would name other folders: the field
    // keeps it whole and the history goes without it.
    const bool names = list == kHistoryGrepFileTypes || list == kHistoryGrepFolders;
    if (names && s.size() > kMaxSearchText) return text;
    s = Cut(s);

    if (list == kHistoryReplace || !text->empty()) {
        if (!known) {
            DeleteComboItemByText(combo, s);
            AddComboItem(combo, s, 0);
            SetWindowTextW(combo, s.c_str());
        } else {
            // Already first (and not the selected item, which moving it would unselect): stays.
            const std::vector<std::wstring>& items = known->Items();
            if (items.empty() || items[0] != s || SendMessageW(combo, CB_GETCURSEL, 0, 0) == 0) {
                const int at = known->Find(s);
                if (at >= 0) SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(at), 0);
                AddComboItem(combo, s, 0);
            }
            // Behind the multi-line edit the combo's text is not shown and not read; a swap of
            // the fields (escapeControls) sets it as the combo comes to the front.
            if (!multi ? *text != s : escapeControls && GetWindowString(combo) != s) SetWindowTextW(combo, s.c_str());
        }
    }

    const uint32_t length = g_historyLength;
    if (known) {
        const std::vector<std::wstring>& items = known->Items();
        const size_t count = items.size() < length ? items.size() : length;
        if (!known->Stored(count, StringListStamp(list))) {
            FileStamp stamp;
            SaveStringList(list, std::span<const std::wstring>(items.data(), count), &stamp);
            known->MarkStored(count, stamp);
        }
        return text;
    }
    std::vector<std::wstring> history;
    int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && static_cast<uint32_t>(i) < length; ++i) history.push_back(GetComboItemString(combo, i));
    SaveStringList(list, history);
    return text;
}

void SetFindTextFromHost(HWND dialog, std::wstring_view find, const wchar_t* replace, bool always,
                         uint32_t findInitMode, SearchFlags hostFlags, SearchFlags flags,
                         std::optional<bool> multilineShown) {
    const bool setEdits = multilineShown.value_or(true);
    int mode = CheckedSearchMode(dialog);
    std::wstring s(find);
    if (!(flags & FIND_SEPARATE_CRLF)) {
        std::wstring lf;
        lf.reserve(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == L'\r') {
                lf += L'\n';
                if (i + 1 < s.size() && s[i + 1] == L'\n') ++i;
            } else {
                lf += s[i];
            }
        }
        s.swap(lf);
    }
    if (!(hostFlags & FIND_REGEX) && findInitMode != kFindInitFixed) {
        if (mode == kSearchModeRegex) {
            if (HasControlChar(s) || s.find_first_of(kRegexSpecials) != std::wstring::npos)
                s = EscapeSearchTextForDisplay(s, false, true);
        } else if (mode == kSearchModeEscape || HasControlChar(s)) {
            s = EscapeSearchTextForDisplay(s, false, false);
            mode = kSearchModeEscape;
            CheckSearchModeRadio(dialog, IDC_MODE_ESCAPE);
        }
    }
    s = Cut(s);
    if (always || !s.empty()) {
        // A combo about to hide behind the multi-line edit keeps no copy of the host's text;
        // without one it shows the first history item, which the edit then takes.
        FillFindHistoryCombo(GetDlgItem(dialog, IDC_FIND_COMBO), kHistoryFind, s, !multilineShown.value_or(false) || s.empty());
        if (setEdits) SetMultilineFindText(GetDlgItem(dialog, IDC_FIND_MULTILINE), s, mode == kSearchModeEscape);
    }
    if (!replace) return;
    std::wstring r = replace;
    if (mode == kSearchModeEscape || HasControlChar(r)) {
        r = EscapeSearchTextForDisplay(r, false, false);
        CheckSearchModeRadio(dialog, IDC_MODE_ESCAPE);
        mode = kSearchModeEscape;
    }
    r = Cut(r);
    if (always || !r.empty()) {
        FillFindHistoryCombo(GetDlgItem(dialog, IDC_REPLACE_COMBO), kHistoryReplace, r);
        if (setEdits) SetMultilineFindText(GetDlgItem(dialog, IDC_REPLACE_MULTILINE), r, mode == kSearchModeEscape);
    }
}
