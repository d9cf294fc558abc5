#include "search/core/fields.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "search/core/history_combo.h"
#include "search/core/text.h"

namespace {
constexpr size_t kComboTextMax = 260;
}

void SetMultilineFindText(HWND edit, std::wstring_view text, bool escapedForm) {
    if (!edit) return;
    if (text.find_first_of(L"\\\n") == std::wstring_view::npos) {
        std::wstring s(text);
        SetWindowTextW(edit, s.c_str());
        return;
    }
    SetWindowTextW(edit, NormalizeNewlinesToCrLf(text, escapedForm).c_str());
}

std::wstring HistoryItemToMultiline(std::wstring_view item) {
    return RemoveCarriageReturns(NormalizeNewlinesToCrLf(item, true));
}

bool IsMultilineFindVisible(HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDC_FIND_MULTILINE);
    return edit && IsWindowVisible(edit);
}

std::optional<std::wstring> GetMultilineFindText(HWND dialog, bool replace) {
    HWND edit = GetDlgItem(dialog, replace ? IDC_REPLACE_MULTILINE : IDC_FIND_MULTILINE);
    if (!edit) return std::nullopt;
    return RemoveCarriageReturns(GetWindowString(edit));
}

void GetComboText(HWND dialog, int comboId, wchar_t out[260]) {
    out[0] = 0;
    HWND combo = GetDlgItem(dialog, comboId);
    if (!combo) return;
    LRESULT sel = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (sel != CB_ERR) {
        LRESULT len = SendMessageW(combo, CB_GETLBTEXTLEN, sel, 0);
        if (len >= 1 && len < static_cast<LRESULT>(kComboTextMax)) SendMessageW(combo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(out));
        return;
    }
    GetWindowTextW(combo, out, static_cast<int>(kComboTextMax));
}

std::wstring GetComboItemString(HWND combo, int index) {
    LRESULT len = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (len <= 0) return {};
    std::wstring s(static_cast<size_t>(len) + 1, L'\0');
    LRESULT n = SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(s.data()));
    s.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return s;
}

bool DeleteComboItemByText(HWND combo, std::wstring_view text) {
    if (CHistoryCombo* known = CHistoryCombo::FromCombo(combo); known && known->Known()) {
        const int at = known->Find(text);
        return at >= 0 && SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(at), 0) != CB_ERR;
    }
    int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (GetComboItemString(combo, i) == text) {
            SendMessageW(combo, CB_DELETESTRING, i, 0);
            return true;
        }
    }
    return false;
}

int CheckedSearchMode(HWND dialog) {
    if (IsDlgButtonChecked(dialog, IDC_MODE_NUMBER_RANGE) == BST_CHECKED) return kSearchModeNumberRange;
    if (IsDlgButtonChecked(dialog, IDC_MODE_ESCAPE) == BST_CHECKED) return kSearchModeEscape;
    if (IsDlgButtonChecked(dialog, IDC_MODE_REGEX) == BST_CHECKED) return kSearchModeRegex;
    return kSearchModeNormal;
}

void CheckSearchModeRadio(HWND dialog, int radioId) {
    CheckRadioButton(dialog, IDC_MODE_NORMAL, IDC_MODE_NUMBER_RANGE, radioId);
}

uint32_t GetFindInitMode(wchar_t* buffer, uint32_t capacity) {
    uint32_t mode = GetSchemaValue(kRowFindInit) & 0xFF;
    if (mode == kFindInitFixed && buffer && capacity) GetCommonString(L"FindInitFixed", buffer, capacity, L"");
    return mode;
}
