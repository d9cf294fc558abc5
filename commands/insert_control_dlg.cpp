/*
 * Lets the user pick a character from a category list or type its hexadecimal code, with
 * codePoint_ as the single current value behind both. A list selection sets it and rewrites the
 * edit; typing sets it and moves the list selection. OnInitDialog restores the last category,
 * focus and character, and OnOk saves them. RunInsertControlDlg reads codePoint_ from the dialog
 * object after the modal loop has ended.
 */
#include "commands/insert_control_dlg.h"
#include "common/dialogs/dark_mode.h"
#include "common/settings/settings_schema.h"
#include "common/storage/string_history.h"
#include "common/system/resource_modules.h"
#include "commands/control_characters.h"

#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

constexpr LayoutAnchor kAnchors[] = {
    {IDC_CHAR_CODE_LABEL, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {IDC_CHAR_CODE, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {IDOK, ANCHOR_MOVE_X},
    {IDCANCEL, ANCHOR_MOVE_X},
    {IDC_CHAR_CATEGORY, ANCHOR_SIZE_X},
    {IDC_CHAR_LIST, ANCHOR_SIZE_X | ANCHOR_SIZE_Y},
};
constexpr wchar_t kPositionKey[] = L"InsertControlDlgPos";
constexpr wchar_t kFocusKey[] = L"InsertControlFocus";
constexpr UINT kCategoryStrings[kCategoryCount] = {IDS_CHARS_CONTROL, IDS_CHARS_LATIN1, IDS_CHARS_LATIN_EXTENDED,
                                                   IDS_CHARS_RECENT};
constexpr int kCategoryChars = 80;
constexpr UINT kHexLimit = 6;
constexpr int kHexTextChars = 64;

// These values are stored under kFocusKey, so renumbering them would send the focus of existing
// settings to another control.
enum : uint32_t { kFocusCategory = 0, kFocusList = 1, kFocusHex = 2 };

}  // namespace

LRESULT CInsertControlDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    InitLayout(kAnchors, kPositionKey, kPlaceWidthAndHeight, kSizeBoth);
    codePoint_ = 0;
    hexEdit_.Attach(GetDlgItem(IDC_CHAR_CODE), kHexLimit);
    std::vector<std::wstring> recent;
    LoadStringList(kHistoryControlChars, &recent);
    // The dialog starts on the character picked last. An empty history leaves 0, which the check
    // below turns into 1.
    if (!recent.empty()) codePoint_ = FirstCodePoint(recent.front());
    uint32_t category;
    {
        CSettingsKey common(OpenCommonKey(kKeyRead));
        category = GetSchemaValueFromKey(common, kRowCharsCategory);
        focusIndex_ = ReadSettingDword(common, kFocusKey, kFocusCategory);
    }
    if (!IsInsertableCodePoint(codePoint_)) codePoint_ = 1;

    HWND combo = GetDlgItem(IDC_CHAR_CATEGORY);
    for (UINT id : kCategoryStrings)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadLocalizedString(id, kCategoryChars).c_str()));
    // Only the low byte counts: 0x103 selects category 3, while 7 falls back to the control
    // characters.
    category = (category & 0xFF) < kCategoryCount ? (category & 0xFF) : kCategoryControl;
    SendMessageW(combo, CB_SETCURSEL, category, 0);
    // codePoint_ must be settled by now, because filling the list also selects the matching item.
    FillCharacterList(category);
    SetHexText();

    if (focusIndex_ == kFocusCategory) {
        handled = FALSE;  // the dialog manager gives the default focus
        return TRUE;
    }
    ApplyDarkThemeToChildren(m_hWnd);
    // WM_INITDIALOG must return FALSE when the handler sets the focus itself; otherwise the dialog
    // manager would move it to its default control.
    if (focusIndex_ == kFocusList) ::SetFocus(GetDlgItem(IDC_CHAR_LIST));
    else if (focusIndex_ == kFocusHex) ::SetFocus(GetDlgItem(IDC_CHAR_CODE));
    return FALSE;
}

// Rebuilds the list for one category and reselects the current character. The history is loaded
// for the recent category alone, as the others are fixed ranges. Redrawing is off while items are
// added, so the list is repainted once at the end.
void CInsertControlDlg::FillCharacterList(uint32_t category) {
    std::vector<std::wstring> recent;
    if (category == kCategoryRecent) LoadStringList(kHistoryControlChars, &recent);
    HWND list = GetDlgItem(IDC_CHAR_LIST);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (uint32_t cp : CategoryCodePoints(category, recent)) {
        LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CharacterItemText(cp).c_str()));
        // The code point travels as item data, so nothing has to parse the displayed text again.
        // The index returned by the insertion is used because a sorted list box may place the item
        // anywhere.
        if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), cp);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    SelectCodePoint();
}

void CInsertControlDlg::SelectCodePoint() {
    HWND list = GetDlgItem(IDC_CHAR_LIST);
    LRESULT found = -1;
    for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i)
        if (static_cast<uint32_t>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == codePoint_) {
            found = i;
            break;
        }
    // If the category does not contain the current character, found is still -1, which clears the
    // selection.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void CInsertControlDlg::SetHexText() {
    wchar_t text[16];
    swprintf(text, 16, L"%04X", codePoint_);
    // Setting the text makes the edit send EN_CHANGE before the call returns. Without the guard
    // OnHexChange would run for the dialog's own text and set focusIndex_ to the edit, although
    // the user had clicked in the list.
    echoGuard_ = 1;
    SetDlgItemTextW(m_hWnd, IDC_CHAR_CODE, text);
    echoGuard_ = 0;
}

// Typing 41 makes 0x41 current and selects its item if the shown category has it. An emptied edit
// parses as 0, so the earlier character stays. The edit is not rewritten here, which leaves the
// user's digits as typed.
void CInsertControlDlg::OnHexChange() {
    wchar_t text[kHexTextChars] = {};
    GetDlgItemTextW(m_hWnd, IDC_CHAR_CODE, text, kHexTextChars);
    unsigned long typed = wcstoul(text, nullptr, 16);
    // NUL and lone surrogates are no characters a host could insert; like values past the
    // last code point they leave the current one in effect.
    if (IsInsertableCodePoint(typed)) {
        codePoint_ = static_cast<uint32_t>(typed);
        SelectCodePoint();
    }
    focusIndex_ = kFocusHex;
}

LRESULT CInsertControlDlg::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    WORD id = LOWORD(wp), code = HIWORD(wp);
    if (id == IDOK && code == BN_CLICKED) OnOk();
    else if (id == IDCANCEL) EndDialog(IDCANCEL);
    else if (id == IDC_CHAR_CATEGORY && code == CBN_SELCHANGE) {
        LRESULT sel = SendDlgItemMessageW(m_hWnd, IDC_CHAR_CATEGORY, CB_GETCURSEL, 0, 0);
        // Changing the category alters neither codePoint_ nor the edit; it only shows another
        // list.
        if (sel >= 0) FillCharacterList(static_cast<uint32_t>(sel));
        focusIndex_ = kFocusCategory;
    } else if (id == IDC_CHAR_LIST && code == LBN_SELCHANGE) {
        LRESULT sel = SendDlgItemMessageW(m_hWnd, IDC_CHAR_LIST, LB_GETCURSEL, 0, 0);
        if (sel >= 0) {
            codePoint_ = static_cast<uint32_t>(SendDlgItemMessageW(m_hWnd, IDC_CHAR_LIST, LB_GETITEMDATA, sel, 0));
            SetHexText();
        }
        focusIndex_ = kFocusList;
    } else if (id == IDC_CHAR_LIST && code == LBN_DBLCLK) {
        focusIndex_ = kFocusList;
        // Accepts codePoint_ as it is, relying on the selection change to have set it before.
        OnOk();
    } else if (id == IDC_CHAR_CODE && code == EN_CHANGE) {
        if (!echoGuard_) OnHexChange();
    } else
        handled = FALSE;
    return 0;
}

void CInsertControlDlg::OnOk() {
    CSettingsKey common(OpenCommonKey(kKeyWrite));
    // Failing to open the settings costs only the remembered state; the chosen character is still
    // returned.
    if (!common) {
        EndDialog(IDOK);
        return;
    }
    LRESULT category = SendDlgItemMessageW(m_hWnd, IDC_CHAR_CATEGORY, CB_GETCURSEL, 0, 0);
    if (category >= 0) SetSchemaValueInKey(common, kRowCharsCategory, static_cast<uint32_t>(category));
    if (codePoint_ != 0) {
        std::vector<std::wstring> recent;
        // The history is read again before the change, then written back whole with this character
        // in front.
        LoadStringList(kHistoryControlChars, &recent);
        AddRecentCharacter(&recent, codePoint_);
        SaveStringList(kHistoryControlChars, recent);
    }
    // Enter leaves the focus in the control being used, which is recorded here. A click on the OK
    // button moves it there, and focusIndex_ then keeps the control last used.
    HWND focus = ::GetFocus();
    if (focus == GetDlgItem(IDC_CHAR_CATEGORY)) focusIndex_ = kFocusCategory;
    else if (focus == GetDlgItem(IDC_CHAR_LIST)) focusIndex_ = kFocusList;
    else if (focus == GetDlgItem(IDC_CHAR_CODE)) focusIndex_ = kFocusHex;
    WriteSettingDword(common, kFocusKey, focusIndex_);
    EndDialog(IDOK);
}

uint32_t RunInsertControlDlg(HWND parent) {
    CInsertControlDlg dlg;
    if (dlg.DoModal(parent) != IDOK) return 0xFFFFFFFF;
    return dlg.CodePoint();
}
