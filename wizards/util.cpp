/*
 * Moves text and flags between dialog controls, fixed-size fields and strings, with each text copy
 * bounded by the room given.
 */
#include "wizards/util.h"
#include "common/system/module_startup.h"

#include <prsht.h>
#include <wchar.h>
#include <algorithm>

std::wstring ItemText(HWND dialog, int id, size_t maxChars) {
    HWND item = GetDlgItem(dialog, id);
    if (!item || maxChars == 0) return {};
    // One place is kept for the terminator: with maxChars 5, a text of 10 characters gives n = 4
    // and a buffer of 5.
    size_t n = std::min(static_cast<size_t>(GetWindowTextLengthW(item)), maxChars - 1);
    std::wstring s(n + 1, L'\0');
    // Trims to the count really copied, which drops the terminator and leaves an empty string on
    // failure.
    s.resize(static_cast<size_t>(GetWindowTextW(item, s.data(), static_cast<int>(n + 1))));
    return s;
}

// The indeterminate state of a three-state box counts as unchecked.
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void SetCheck(HWND dialog, int id, bool checked) { CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED); }

void BitFromCheck(uint32_t& flags, uint32_t bit, HWND dialog, int id) {
    if (IsChecked(dialog, id)) flags |= bit;
    else flags &= ~bit;
}

void PostWizardButtons(HWND page, DWORD buttons) { PostMessageW(GetParent(page), PSM_SETWIZBUTTONS, 0, buttons); }

void CopyToField(wchar_t* field, size_t cch, const std::wstring& text) {
    if (!field || cch == 0) return;
    size_t n = std::min(text.size(), cch - 1);
    wmemcpy(field, text.data(), n);
    field[n] = 0;
}

std::wstring FieldText(const wchar_t* field, size_t cch) {
    if (!field || cch == 0) return {};
    return std::wstring(field, wcsnlen(field, cch - 1));
}

std::wstring LinkMarkup(const std::wstring& target) {
    // Quotes or angle brackets would end the attribute or tag early.
    if (target.find_first_of(L"<>\"") != std::wstring::npos) return target;
    std::wstring markup = L"<a href=\"";
    markup += target;
    markup += L"\">";
    markup += target;
    markup += L"</a>";
    return markup;
}
