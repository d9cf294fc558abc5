/*
 * Runs the modal exit prompt and stores its outcome. RunPromptAppExit seeds the dialog with the
 * caller's choice, OnOk takes the new one from the combo box, and after OK the choice goes to both
 * the caller and the settings.
 */
#include "commands/exit_prompt_dlg.h"
#include "common/dialogs/window_layout.h"
#include "common/settings/settings_schema.h"
#include "common/system/resource_modules.h"

#include <qzxdlg.h>

namespace {
constexpr int kChoiceChars = 260;
constexpr uint32_t kNoPrompt = 1;
}  // namespace

LRESULT CPromptExitAppDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    CenterWindowOnParent(m_hWnd);
    HWND combo = GetDlgItem(IDC_EXIT_CHOICE);
    // Strings are added in id order, and the combo index is itself the choice value, so reordering
    // these ids changes what a stored choice means.
    for (UINT id = IDS_EXIT_CHOICE_FIRST; id <= IDS_EXIT_CHOICE_LAST; ++id)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadLocalizedString(id, kChoiceChars).c_str()));
    SendMessageW(combo, CB_SETCURSEL, choice_, 0);
    handled = FALSE;
    return TRUE;
}

LRESULT CPromptExitAppDlg::OnOk(WORD, WORD, HWND, BOOL&) {
    LRESULT sel = SendDlgItemMessageW(m_hWnd, IDC_EXIT_CHOICE, CB_GETCURSEL, 0, 0);
    // With nothing selected the message returns -1, and the choice passed in stays.
    if (sel >= 0) choice_ = static_cast<uint32_t>(sel);
    if (IsDlgButtonChecked(m_hWnd, IDC_EXIT_NO_PROMPT) == BST_CHECKED) SetSchemaValue(kRowNoPromptExitApp, kNoPrompt);
    EndDialog(IDOK);
    return 0;
}

LRESULT CPromptExitAppDlg::OnCancel(WORD, WORD, HWND, BOOL&) {
    EndDialog(IDCANCEL);
    return 0;
}

uint32_t RunPromptAppExit(uint32_t* choice) {
    if (!choice) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0xFFFFFFFF;
    }
    CPromptExitAppDlg dlg(*choice);
    INT_PTR result = dlg.DoModal(GetActiveWindow());
    if (result <= 0) return 0xFFFFFFFF;
    if (result != IDOK) return IDCANCEL;
    *choice = dlg.Choice();
    // The setting gets the low byte, while the caller receives the whole value.
    SetSchemaValue(kRowAutoWorkspace, *choice & 0xFF);
    return IDOK;
}
