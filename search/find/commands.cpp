// The Find/Replace dialog's message map and the commands that are not requests.
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/dpi.h"
#include "common/boxes/help_pages.h"
#include "common/settings/settings_schema.h"
#include "resources/resource_ids.h"
#include "search/find_in_files/extract_options_dlg.h"
#include "search/find/field_sync.h"
#include "search/find/dialog.h"
#include "search/find/dialog_util.h"
#include "search/core/history_list.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include "search/core/text.h"

#include <commctrl.h>
#include <algorithm>
#include <iterator>
#include <wchar.h>

// ---- messages -----------------------------------------------------------------------------------

bool CFindDlg::OnOwnMessage(HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // True ends the handling with result as the answer. The cases that break have done their work
    // here but return false, so the message goes on to the base.
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;  // the base's step follows
    case WM_MOVE:
        placementChanged_ = true;
        break;
    case WM_FIND_KEEP_FOCUS:
        KeepFindFocus(m_hWnd, reinterpret_cast<HWND>(wp), lp != 0);
        result = 0;
        return true;
    case WM_COMMAND:
        if (!OnCommand(HIWORD(wp), LOWORD(wp), reinterpret_cast<HWND>(lp))) break;
        result = 0;
        return true;
    case WM_NOTIFY:
        return OnSearchNotify(reinterpret_cast<NMHDR*>(lp), &result);
    }
    return false;
}

bool CFindDlg::OnCommand(WORD code, WORD id, HWND) {
    // Only a click can be reported as handled; the other notifications do their work and return
    // false. BN_CLICKED is 0, the code that menu commands carry too, so those also reach
    // OnButton().
    switch (code) {
    case BN_CLICKED:
        return OnButton(id);
    case EN_SETFOCUS:
        if (id == IDC_FIND_MULTILINE || id == IDC_REPLACE_MULTILINE) SendDlgItemMessageW(m_hWnd, id, EM_SETSEL, 0, -1);
        return false;
    case CBN_SETFOCUS:
        // initialised_ keeps the SetFocus() calls in OnInitDialog() from starting a highlight;
        // that method runs one itself when its fields are ready.
        if (id == IDC_FIND_COMBO && initialised_ && !refocusing_ && GetSchemaValue(kRowAutoFindHighlight))
            RunFindCommand(false, false, FC_HIGHLIGHT, true, IDC_FIND_NEXT);
        return false;
    case CBN_CLOSEUP:
        if (id == IDC_FIND_COMBO || id == IDC_REPLACE_COMBO) OnHistoryChoice(id);
        return false;
    case CBN_EDITCHANGE:
    case EN_CHANGE:
        // OnTextFieldEdited() hears of every edit, even while the dialog is being filled; only the
        // follow-up waits for initialised_.
        if (OnTextFieldEdited(id) && initialised_) OnFindTextChanged();
        return false;
    case CBN_DROPDOWN:
        if (id == IDC_FIND_COMBO || id == IDC_REPLACE_COMBO) OnComboDropDown(id);
        return false;
    default:
        return false;
    }
}

bool CFindDlg::OnButton(WORD id) {
    switch (id) {
    case IDC_FIND_PREVIOUS:
    case IDC_FIND_NEXT:
    case IDC_COUNT:
    case IDC_SELECT_ALL:
    case IDC_EXTRACT:
        OnFindButton(id);
        return true;
    case IDC_REPLACE:
        RunFindCommand(false, true, FC_REPLACE, false, id);
        return true;
    case IDC_REPLACE_ALL:
        RunFindCommand(false, true, FC_REPLACE_ALL, false, id);
        return true;
    case IDCANCEL:
        // The command runs while the controls still exist. The window may be gone when it returns,
        // so DestroyWindow() is called only if it is still open.
        RunFindCommand(false, false, FC_NONE, false, IDCANCEL);
        if (StillOpen()) DestroyWindow();
        return true;
    case IDC_IN_SELECTION:
    case IDC_ALL_DOCUMENTS:
        OnStatesChanged();
        return true;
    case IDC_ADVANCED:
        OnAdvanced();
        return true;
    case IDC_FIND_OPTIONS_BUTTON:
        OnFindOptionsMenu();
        return true;
    case IDC_REPLACE_OPTIONS_BUTTON:
        OnReplaceOptionsMenu();
        return true;
    default:
        // The batch part decides about an id not listed above, and its answer is passed on.
        return OnBatchButton(id);
    }
}

void CFindDlg::OnStatesChanged() {
    UpdateFindDlgStates(m_hWnd, record_);
    OnFindTextChanged();
}

// TPM_RETURNCMD makes the menu return the chosen id instead of sending WM_COMMAND. A menu closed
// without a choice returns 0, which matches no case, and the flags stay.
void CFindDlg::ShowExtractMenu() {
    HMENU menu = LoadMenuW(fw::Module().ResourceInstance(),
                           MAKEINTRESOURCEW(replace_ ? IDM_EXTRACT_REPLACE : IDM_EXTRACT_FIND));
    if (!menu) return;
    HMENU popup = GetSubMenu(menu, 0);
    if (replace_) {
        // EXTRACT_DEST_A is tested first; with neither bit set the mark goes to the new
        // destination.
        UINT checked = (record_->flags & EXTRACT_DEST_A)   ? ID_EXTRACT_DEST_A
                       : (record_->flags & EXTRACT_DEST_B) ? ID_EXTRACT_DEST_B
                                                           : ID_EXTRACT_DEST_NEW;
        // The marks are cleared by id range, so ID_EXTRACT_DEST_A has to be numbered between the
        // two ids given here.
        CheckMenuRadioItem(popup, ID_EXTRACT_DEST_NEW, ID_EXTRACT_DEST_B, checked, MF_BYCOMMAND);
    }
    RECT r{};
    ::GetWindowRect(GetDlgItem(IDC_EXTRACT), &r);
    UINT cmd = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, r.left, r.bottom, 0, m_hWnd,
                              nullptr);
    // This destroys the popup as well, since it is a submenu of menu.
    DestroyMenu(menu);
    switch (cmd) {
    // The three destination choices leave at most one of the two bits set; none set means new.
    case ID_EXTRACT_DEST_NEW: record_->flags &= ~(EXTRACT_DEST_A | EXTRACT_DEST_B); break;
    case ID_EXTRACT_DEST_A: record_->flags = (record_->flags | EXTRACT_DEST_A) & ~EXTRACT_DEST_B; break;
    case ID_EXTRACT_DEST_B: record_->flags = (record_->flags | EXTRACT_DEST_B) & ~EXTRACT_DEST_A; break;
    case ID_EXTRACT_OPTIONS: OnExtractOptions(); break;
    default: break;
    }
}

void CFindDlg::OnExtractOptions() {
    // While the count is above zero SwitchMode() does nothing, so this object outlives the modal
    // call that returns into it.
    ++subDialogs_;
    RunExtractOptionsOnRecord(host_, record_, &record_->flags, replace_, false);
    --subDialogs_;
}
