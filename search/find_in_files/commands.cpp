// The Find in Files dialog's message map, its command table and the enabled states that
// depend on other controls.
#include "common/boxes/help_pages.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/dpi.h"
#include "common/files/paths.h"
#include "common/settings/settings_schema.h"
#include "resources/resource_ids.h"
#include "search/core/dialog_util.h"
#include "search/core/history_list.h"
#include "search/find_in_files/dialog.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include "search/core/text.h"

#include <commctrl.h>
#include <wchar.h>

namespace {

constexpr wchar_t kAdvancedMark[] = L" *";

// Combos whose drop-down list is widened to its longest item.
constexpr int kWidenedCombos[] = {IDC_FIND_COMBO,   IDC_REPLACE_COMBO,     IDC_GREP_FILE_TYPES,
                                  IDC_GREP_FOLDERS, IDC_GREP_OUTPUT,       IDC_GREP_FILE_NAMES};
// Combos whose picked history entry becomes the field text.
constexpr int kHistoryCombos[] = {IDC_FIND_COMBO, IDC_REPLACE_COMBO, IDC_GREP_FILE_TYPES, IDC_GREP_FOLDERS};

template <size_t N>
bool IsOneOf(const int (&ids)[N], int id) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

}  // namespace

bool CGrepDlg::OnOwnMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        CMyDialogImpl<CGrepDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, result, 0);
        // The field that is shown takes the focus, not the first one of the template.
        ::SetFocus(ShownFindField());
        result = FALSE;
        return true;
    case WM_MOVE:
        if (initialised_) placementChanged_ = true;
        break;
    case WM_COMMAND:
        if (!OnCommand(HIWORD(wp), LOWORD(wp))) break;
        result = 0;
        return true;
    case WM_NOTIFY:
        return OnSearchNotify(reinterpret_cast<NMHDR*>(lp), &result);
    }
    return false;
}

bool CGrepDlg::OnCommand(WORD code, WORD id) {
    switch (code) {
    case BN_CLICKED:
        return OnButton(id);
    case EN_KILLFOCUS:
        if (id == IDC_GREP_BACKUP_FOLDER) OnBackupFolderKillFocus();
        return false;
    case CBN_SELCHANGE:
        if (id == IDC_GREP_FILE_NAMES || id == IDC_GREP_OUTPUT) UpdateControlStates();
        if (id == IDC_GREP_ENCODING) OnEncodingChange();
        return false;
    case CBN_CLOSEUP:
        if (IsOneOf(kHistoryCombos, id)) OnHistoryChoice(id);
        return false;
    case CBN_DROPDOWN:
        if (IsOneOf(kWidenedCombos, id)) SetComboDropWidth(GetDlgItem(id));
        return false;
    case CBN_EDITCHANGE:
    case EN_CHANGE:
        OnTextFieldEdited(id);
        return false;
    default:
        return false;
    }
}

bool CGrepDlg::OnButton(WORD id) {
    switch (id) {
    case IDC_FIND_OPTIONS_BUTTON:
    case IDC_REPLACE_OPTIONS_BUTTON:
        ShowFindOptionsMenu(id == IDC_REPLACE_OPTIONS_BUTTON);
        return true;
    case IDC_GREP_BACKUP_BROWSE:
        BrowseBackupFolder();
        return true;
    case IDC_ADVANCED:
        ShowAdvancedDlg();
        return true;
    case IDOK:
    case IDC_EXTRACT:
    case IDC_REPLACE_ALL:
        BuildGrepCommand(id);
        return true;
    case IDCANCEL:
        OnClose();
        return true;
    case IDC_GREP_BACKUP:
    case IDC_GREP_MAX_MATCHES_ON:
    case IDC_GREP_KEEP_OPEN:
        UpdateControlStates();
        return true;
    case IDC_GREP_FILE_TYPE_MENU:
        ShowFileTypeMenu();
        return true;
    case IDC_GREP_FOLDER_MENU:
        ShowFolderMenu();
        return true;
    case IDC_GREP_DETECT_1290:
    case IDC_GREP_DETECT_1291:
    case IDC_GREP_DETECT_1292:
        EnableDlgItem(m_hWnd, IDC_GREP_KEEP_ENCODING, true);
        return true;
    default:
        return OnBatchButton(id);
    }
}

void CGrepDlg::OnClose() {
    GrepTexts texts;
    CollectGrepOptions(&texts, GREP_RUN_FIND);
    if (StillOpen()) DestroyWindow();
}

void CGrepDlg::OnEncodingChange() {
    OnGrepEncodingChanged(m_hWnd, encoding_);
    EnableDlgItem(m_hWnd, IDC_GREP_KEEP_ENCODING, true);
}

void CGrepDlg::OnBackupFolderKillFocus() {
    HWND edit = GetDlgItem(IDC_GREP_BACKUP_FOLDER);
    wchar_t text[MAX_PATH] = {};
    GetWindowTextW(edit, text, MAX_PATH);
    if (!text[0]) return;
    wchar_t resolved[MAX_PATH] = {};
    ResolveLongPath(resolved, MAX_PATH, text, nullptr);
    if (wcscmp(resolved, text) != 0) SetWindowTextW(edit, resolved);
}

void CGrepDlg::UpdateControlStates() {
    if (replace_) {
        const bool keepOpen = IsDlgChecked(m_hWnd, IDC_GREP_KEEP_OPEN);
        EnableDlgItem(m_hWnd, IDC_GREP_BACKUP, !keepOpen);
        const bool backup = IsDlgChecked(m_hWnd, IDC_GREP_BACKUP) && !keepOpen;
        EnableDlgItem(m_hWnd, IDC_GREP_BACKUP_FOLDER, backup);
        EnableDlgItem(m_hWnd, IDC_GREP_BACKUP_BROWSE, backup);
    } else {
        const LRESULT output = SendDlgItemMessageW(m_hWnd, IDC_GREP_OUTPUT, CB_GETCURSEL, 0, 0);
        EnableDlgItem(m_hWnd, IDC_GREP_FILE_NAMES, output != 2 && output != 3);
    }
    EnableDlgItem(m_hWnd, IDC_GREP_MAX_MATCHES, IsDlgChecked(m_hWnd, IDC_GREP_MAX_MATCHES_ON));
    const bool range = IsDlgChecked(m_hWnd, IDC_MODE_NUMBER_RANGE);
    const bool regex = IsDlgChecked(m_hWnd, IDC_MODE_REGEX);
    EnableDlgItem(m_hWnd, IDC_WHOLE_WORD, !range);
    EnableDlgItem(m_hWnd, IDC_FUZZY, !range && !regex);
    EnableDlgItem(m_hWnd, IDC_FUZZY_OPTIONS, !range && !regex && IsDlgChecked(m_hWnd, IDC_FUZZY));

    wchar_t caption[kAdvancedCaptionChars + 2];
    size_t n = wcsnlen(record_->advancedCaption, kAdvancedCaptionChars - 1);
    wmemcpy(caption, record_->advancedCaption, n);
    caption[n] = 0;
    if (IsAdvancedGrepActive(record_->options) || earliestDate_ || latestDate_) wcscat(caption, kAdvancedMark);
    SetDlgItemTextW(m_hWnd, IDC_ADVANCED, caption);
}
