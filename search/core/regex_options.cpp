/*
 * Fills, resets and reads back the regular-expression options, exchanging them with the caller as
 * search flags. InitRegexOptionGroup and ResetRegexOptionGroup set the controls and end in
 * UpdateRegexOptionGroup, which brings the separate CR/LF box in line with the embedded newline
 * box; ReadRegexOptionGroup turns the controls' state back into flags.
 */
#include "search/core/regex_options.h"
#include "common/settings/settings_schema.h"
#include "framework/module.h"

#include <commctrl.h>
#include <string>

namespace {
constexpr const wchar_t* kEngineNames[] = {L"Boost.Regex", L"Onigmo.Ruby", L"Onigmo.Perl"};

struct CheckBinding {
    int id;
    SearchFlags bit;
};
constexpr CheckBinding kRegexChecks[] = {
    {IDC_ADV_SEPARATE_CRLF, FIND_SEPARATE_CRLF},
    {IDC_ADV_EMBEDDED_NEWLINE, FIND_EMBEDDED_NEWLINE},
    {IDC_ADV_DOT_NEWLINE, FIND_DOT_MATCHES_NEWLINE},
};

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
}  // namespace

const wchar_t* RegexEngineSettingName() {
    uint32_t v = GetSchemaValue(kRowRegexEngine) & 0xFF;
    // Values above 2 fall to the last name, so a setting of 7 gives Onigmo.Perl.
    return kEngineNames[v > 2 ? 2 : v];
}

void InitRegexOptionGroup(HWND dialog, SearchFlags flags) {
    SendDlgItemMessageW(dialog, IDC_ADV_LINES_SPIN, UDM_SETRANGE32, 0, kLinesSearchMax);
    HWND list = GetDlgItem(dialog, IDC_ADV_REGEX_ENGINE);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    wchar_t label[128] = {};
    LoadStringW(fw::Module().ResourceInstance(), IDS_REGEX_ENGINE_DEFAULT, label, 100);
    std::wstring first = std::wstring(label) + L" (" + RegexEngineSettingName() + L")";
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(first.c_str()));
    for (const wchar_t* name : kEngineNames) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // Entry 0 is the default and the three engines follow as 1 to 3, so the engine number in the
    // flags serves directly as list index.
    SendMessageW(list, CB_SETCURSEL, RegexEngineFromFlags(flags), 0);
    for (const CheckBinding& b : kRegexChecks) CheckDlgButton(dialog, b.id, (flags & b.bit) ? BST_CHECKED : BST_UNCHECKED);
    UpdateRegexOptionGroup(dialog);
}

void ResetRegexOptionGroup(HWND dialog) {
    SendDlgItemMessageW(dialog, IDC_ADV_REGEX_ENGINE, CB_SETCURSEL, 0, 0);
    for (const CheckBinding& b : kRegexChecks) CheckDlgButton(dialog, b.id, BST_UNCHECKED);
    UpdateRegexOptionGroup(dialog);
}

void ReadRegexOptionGroup(HWND dialog, SearchFlags* flags) {
    LRESULT sel = SendDlgItemMessageW(dialog, IDC_ADV_REGEX_ENGINE, CB_GETCURSEL, 0, 0);
    // Without a selection CB_GETCURSEL gives -1, and the engine bits stay as they were.
    if (sel >= 0 && sel <= 3)
        *flags = (*flags & ~FIND_REGEX_ENGINE_MASK) | (static_cast<SearchFlags>(sel) << kRegexEngineShift);
    for (const CheckBinding& b : kRegexChecks) {
        if (IsChecked(dialog, b.id)) *flags |= b.bit;
        else *flags &= ~b.bit;
    }
}

void UpdateRegexOptionGroup(HWND dialog) {
    bool embedded = IsChecked(dialog, IDC_ADV_EMBEDDED_NEWLINE);
    // Unchecking the embedded newline later unlocks this box but leaves it checked.
    if (embedded) CheckDlgButton(dialog, IDC_ADV_SEPARATE_CRLF, BST_CHECKED);
    EnableWindow(GetDlgItem(dialog, IDC_ADV_SEPARATE_CRLF), !embedded);
}
