#include "search/search_history.h"
#include "common/settings/settings_schema.h"
#include "common/storage/string_history.h"
#include "search/search_text.h"

#include <qzxdlg.h>
#include <vector>

namespace {

uint32_t g_historyLength = 32;

void AddComboItem(HWND combo, std::wstring_view s, int index = -1) {
    std::wstring text(s);
    SendMessageW(combo, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring Cut(std::wstring_view s) { return std::wstring(CutAtWholeEscape(s, kMaxSearchText)); }

// In regex mode a host text with one of these could mean something else as a pattern, so
// SetFindTextFromHost escapes it.
const wchar_t kRegexSpecials[] = L"$()*+.?[]^{|}\\";

}  // namespace

void SetFindHistoryLength(uint32_t length) { g_historyLength = length; }
uint32_t FindHistoryLength() { return g_historyLength; }

uint32_t LoadFindHistoryLength() {
    g_historyLength = GetSchemaValue(kRowMaxFindHistory);
    return g_historyLength;
}

void FillFindHistoryCombo(HWND combo, int list, std::wstring_view current) {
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
    SetWindowTextW(combo, edit.c_str());
    SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(combo, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

std::optional<std::wstring> ReadFindTextAndRemember(HWND dialog, HWND combo, int list, bool escapeControls) {
    if (!combo) return std::nullopt;
    bool multi = IsMultilineFindVisible(dialog) && (list == kHistoryFind || list == kHistoryReplace);
    std::optional<std::wstring> text =
        multi ? GetMultilineFindText(dialog, list == kHistoryReplace) : std::optional<std::wstring>(GetWindowString(combo));
    if (!text) return std::nullopt;

    std::wstring s = *text;
    if (multi) {
        int mode = CheckedSearchMode(dialog);
        if (mode == kSearchModeEscape || !escapeControls) {
            s = LineBreaksToEscapes(*text);
        } else if (HasControlChar(*text)) {
            s = EscapeSearchTextForDisplay(*text, false, false);
            if (s != *text && mode != kSearchModeRegex && mode != kSearchModeNumberRange)
                CheckSearchModeRadio(dialog, IDC_MODE_ESCAPE);
        }
    }
    s = Cut(s);

    if (list == kHistoryReplace || !text->empty()) {
        DeleteComboItemByText(combo, s);
        AddComboItem(combo, s, 0);
        SetWindowTextW(combo, s.c_str());
    }

    std::vector<std::wstring> history;
    int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && static_cast<uint32_t>(i) < g_historyLength; ++i) history.push_back(GetComboItemString(combo, i));
    SaveStringList(list, history);
    return text;
}

void SetFindTextFromHost(HWND dialog, std::wstring_view find, const wchar_t* replace, bool always,
                         uint32_t findInitMode, SearchFlags hostFlags, SearchFlags flags) {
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
        FillFindHistoryCombo(GetDlgItem(dialog, IDC_FIND_COMBO), kHistoryFind, s);
        SetMultilineFindText(GetDlgItem(dialog, IDC_FIND_MULTILINE), s, mode == kSearchModeEscape);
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
        SetMultilineFindText(GetDlgItem(dialog, IDC_REPLACE_MULTILINE), r, mode == kSearchModeEscape);
    }
}
