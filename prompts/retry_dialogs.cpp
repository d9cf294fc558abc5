#include "prompts/retry_dialogs.h"
#include "common/dialogs/window_layout.h"
#include "common/formats/code_pages.h"
#include "common/settings/settings_schema.h"
#include "common/system/resource_modules.h"

#include <shlwapi.h>

namespace {

constexpr int kMessageChars = 260;
constexpr size_t kNameChars = 257;
constexpr uint32_t kLastChoice = 4;
constexpr uint32_t kOpenJumpChoice = 3;  // 1590; with 1712 ticked it answers 4

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Message, encoding name and path: the part both questions share.
void FillTexts(HWND dialog, uint32_t messageId, uint32_t encoding, bool signature, bool withSuffix, const wchar_t* path) {
    SetDlgItemTextW(dialog, IDC_RETRY_MESSAGE, LoadLocalizedString(messageId, kMessageChars).c_str());
    wchar_t name[kNameChars];
    GetCodePageName(encoding, signature, name, kNameChars, withSuffix, kNameFull);
    SetDlgItemTextW(dialog, IDC_RETRY_ENCODING, name);
    // PathSetDlgItemPathW shortens in place: it gets a copy of its own.
    wchar_t shown[MAX_PATH] = {};
    if (path) lstrcpynW(shown, path, MAX_PATH);
    PathSetDlgItemPathW(dialog, IDC_RETRY_PATH, shown);
}

}  // namespace

LRESULT CRetryOpenDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    noMore = 0;
    CenterWindowOnParent(m_hWnd);
    EnableWindow(::GetDlgItem(m_hWnd, IDC_RETRY_DONT_ASK), noMoreAllowed != 0);
    uint32_t last = GetSchemaValue(kRowRetryOpen) & 0xFF;
    if (last > kLastChoice) last = 1;
    CheckRadioButton(m_hWnd, IDC_RETRY_OPEN_FIRST, IDC_RETRY_OPEN_LAST, IDC_RETRY_OPEN_FIRST + (last < 3 ? last : 3));
    CheckDlgButton(m_hWnd, IDC_RETRY_JUMP_INVALID, GetSchemaValue(kRowJumpInvalidChar) ? BST_CHECKED : BST_UNCHECKED);
    FillTexts(m_hWnd, messageId, encoding, false, false, path);
    EnableWindow(::GetDlgItem(m_hWnd, IDC_RETRY_JUMP_INVALID), Checked(m_hWnd, IDC_RETRY_OPEN_LAST));
    SetForegroundWindow(m_hWnd);
    handled = FALSE;
    return TRUE;
}

LRESULT CRetryOpenDlg::OnRadio(WORD, WORD, HWND, BOOL&) {
    EnableWindow(::GetDlgItem(m_hWnd, IDC_RETRY_JUMP_INVALID), Checked(m_hWnd, IDC_RETRY_OPEN_LAST));
    return 0;
}

LRESULT CRetryOpenDlg::OnOk(WORD, WORD, HWND, BOOL&) {
    choice = kOpenJumpChoice;
    for (uint32_t i = 0; i < kOpenJumpChoice; ++i)
        if (Checked(m_hWnd, IDC_RETRY_OPEN_FIRST + i)) {
            choice = i;
            break;
        }
    const bool jump = Checked(m_hWnd, IDC_RETRY_JUMP_INVALID);
    SetSchemaValue(kRowJumpInvalidChar, jump ? 1 : 0);
    if (jump && choice == kOpenJumpChoice) choice = kLastChoice;
    noMore = Checked(m_hWnd, IDC_RETRY_DONT_ASK) ? 1 : 0;
    SetSchemaValue(kRowRetryOpen, choice);
    EndDialog(IDOK);
    return 0;
}

LRESULT CRetryOpenDlg::OnCancel(WORD, WORD, HWND, BOOL&) {
    noMore = Checked(m_hWnd, IDC_RETRY_DONT_ASK) ? 1 : 0;
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT CRetrySaveDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    CenterWindowOnParent(m_hWnd);
    uint32_t last = GetSchemaValue(kRowRetrySave) & 0xFF;
    choice = static_cast<uint8_t>(last > kLastChoice ? 0 : last);
    CheckRadioButton(m_hWnd, IDC_RETRY_SAVE_FIRST, IDC_RETRY_SAVE_LAST, IDC_RETRY_SAVE_FIRST + choice);
    FillTexts(m_hWnd, messageId, encoding, signature != 0, true, path);
    handled = FALSE;
    return TRUE;
}

LRESULT CRetrySaveDlg::OnOk(WORD, WORD, HWND, BOOL&) {
    choice = static_cast<uint8_t>(kLastChoice);
    for (uint32_t i = 0; i < kLastChoice; ++i)
        if (Checked(m_hWnd, IDC_RETRY_SAVE_FIRST + i)) {
            choice = static_cast<uint8_t>(i);
            break;
        }
    SetSchemaValue(kRowRetrySave, choice);
    EndDialog(IDOK);
    return 0;
}

LRESULT CRetrySaveDlg::OnCancel(WORD, WORD, HWND, BOOL&) {
    EndDialog(IDCANCEL);
    return 0;
}

uint32_t RunRetryOpen(HWND owner, uint32_t encoding, uint32_t messageId, const wchar_t* path, uint32_t* noMore,
                      uint32_t allowNoMore) {
    if (!noMore) return kRetryCancelled;
    if (*noMore) return kRetryNotAsked;
    CRetryOpenDlg dlg(path, encoding, messageId, allowNoMore);
    const INT_PTR result = dlg.DoModal(owner);
    if (dlg.noMore) *noMore = 1;
    return result == IDOK ? dlg.choice : kRetryCancelled;
}

uint32_t RunRetrySave(HWND owner, uint32_t encoding, uint32_t messageId, uint8_t signature, const wchar_t* path) {
    CRetrySaveDlg dlg(path, encoding, messageId, signature);
    return dlg.DoModal(owner) == IDOK ? dlg.choice : kRetryCancelled;
}
