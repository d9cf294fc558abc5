#include "search/batch/options_dlg.h"
#include "common/boxes/help_pages.h"
#include "common/dialogs/window_layout.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/system/scoped_handle.h"

namespace {

constexpr char kHelpPage[] = "dlg/batch_options/index.html";
constexpr wchar_t kPlaceholder[] = L"$(Find)";
constexpr UINT kPlaceholderItem = 1;

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

BOOL CBatchOptionsDlg::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;  // the base's step follows
    case WM_COMMAND:
        if (HIWORD(wp) != BN_CLICKED) break;
        switch (LOWORD(wp)) {
        case IDOK: OnOk(); return TRUE;
        case IDCANCEL: EndDialog(IDCANCEL); return TRUE;
        case IDC_BATCH_SEP_RESET: OnReset(); return TRUE;
        case IDC_BATCH_SEP_ON: UpdateStates(); return TRUE;
        case IDC_BATCH_SEP_MENU: ShowPlaceholderMenu(); return TRUE;
        default: break;
        }
        break;
    case WM_HELP:
        ShowHelp();
        result = 0;
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) != SC_CONTEXTHELP) break;
        ShowHelp();
        result = 0;
        return TRUE;
    default:
        break;
    }
    return CMyDialogImpl<CBatchOptionsDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, result, mapId);
}

void CBatchOptionsDlg::OnInitDialog() {
    separatorEdit_.Attach(GetDlgItem(IDC_BATCH_SEP), kBatchSepChars - 1);
    enabled_ = GetSchemaValue(kRowEnableBatchSep) ? 1 : 0;
    CheckDlgButton(m_hWnd, IDC_BATCH_SEP_ON, enabled_ ? BST_CHECKED : BST_UNCHECKED);
    GetCommonString(kBatchSepKey, separator_, kBatchSepChars, kBatchSepDefault);
    SetDlgItemTextW(m_hWnd, IDC_BATCH_SEP, separator_);
    UpdateStates();
    CenterWindowOnParent(m_hWnd);
}

void CBatchOptionsDlg::UpdateStates() {
    EnableWindow(GetDlgItem(IDC_BATCH_SEP), Checked(m_hWnd, IDC_BATCH_SEP_ON));
}

void CBatchOptionsDlg::OnOk() {
    enabled_ = Checked(m_hWnd, IDC_BATCH_SEP_ON) ? 1 : 0;
    SetSchemaValue(kRowEnableBatchSep, enabled_);
    GetDlgItemTextW(m_hWnd, IDC_BATCH_SEP, separator_, kBatchSepChars);
    SetCommonString(kBatchSepKey, separator_);
    EndDialog(IDOK);
}

void CBatchOptionsDlg::OnReset() {
    SetDlgItemTextW(m_hWnd, IDC_BATCH_SEP, kBatchSepDefault);
    CheckDlgButton(m_hWnd, IDC_BATCH_SEP_ON, BST_CHECKED);
    UpdateStates();
}

void CBatchOptionsDlg::ShowPlaceholderMenu() {
    CScopedMenu menu(CreatePopupMenu());
    if (!menu.Get()) return;
    AppendMenuW(menu.Get(), MF_STRING, kPlaceholderItem, kPlaceholder);
    RECT r{};
    GetWindowRect(GetDlgItem(IDC_BATCH_SEP_MENU), &r);
    const bool right = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
    const UINT flags = TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD | (right ? TPM_RIGHTALIGN : 0);
    const UINT chosen = TrackPopupMenu(menu.Get(), flags, right ? r.right : r.left, r.bottom, 0, m_hWnd, nullptr);
    if (chosen == kPlaceholderItem)
        SendDlgItemMessageW(m_hWnd, IDC_BATCH_SEP, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kPlaceholder));
}

void CBatchOptionsDlg::ShowHelp() { ShowHelpPage(m_hWnd, kHelpPage); }

INT_PTR RunBatchOptionsDlg(HWND parent) {
    CBatchOptionsDlg dlg;
    return dlg.DoModal(parent);
}
