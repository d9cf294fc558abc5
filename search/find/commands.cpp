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
#include "search/fuzzy/options_dlg.h"
#include "search/number_range/dialog.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include "search/core/text.h"

#include <commctrl.h>
#include <algorithm>
#include <iterator>
#include <wchar.h>

namespace {

// Help pages of the dialog.
constexpr char kHelpFind[] = "dlg/find/index.html";
constexpr char kHelpReplace[] = "dlg/replace/index.html";

}  // namespace

// ---- messages -----------------------------------------------------------------------------------

BOOL CFindDlg::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;  // the base's step follows
    case WM_SIZE:
        OnSize();
        result = 0;
        return TRUE;
    case WM_MOVE:
        placementChanged_ = true;
        break;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp));
        result = 0;
        return TRUE;
    case WM_NCHITTEST:
        result = resizer_.OnNcHitTest(lp, (multiline_ || batch_) ? kSizeBoth : kSizeWidthOnly);
        return TRUE;
    case WM_PAINT: {
        BOOL handled = FALSE;
        resizer_.OnPaint(handled);
        if (handled) {
            result = 0;
            return TRUE;
        }
        break;
    }
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_HELP:
        ShowHelp();
        result = 1;
        return TRUE;
    case WM_FINDLIST_CHANGED:
        SaveHistories();
        result = 0;
        return TRUE;
    case WM_FINDLIST_DESTROYED:
        record_->popupList = nullptr;
        result = 0;
        return TRUE;
    case WM_FIND_KEEP_FOCUS:
        KeepFindFocus(m_hWnd, reinterpret_cast<HWND>(wp), lp != 0);
        result = 0;
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == SC_CONTEXTHELP) {
            ShowHelp();
            result = 0;
            return TRUE;
        }
        break;
    case WM_DPICHANGED:
        if (IsThreadPerMonitorV2()) ApplyFindFont();
        break;
    case WM_COMMAND:
        if (OnCommand(HIWORD(wp), LOWORD(wp), reinterpret_cast<HWND>(lp))) {
            result = 0;
            return TRUE;
        }
        break;
    case WM_NOTIFY: {
        NMHDR* h = reinterpret_cast<NMHDR*>(lp);
        if (h && h->code == BCN_DROPDOWN && h->idFrom == IDC_EXTRACT) {
            OnExtractMenu();
            result = 0;
            return TRUE;
        }
        if (OnBatchNotify(h, &result)) return TRUE;
        break;
    }
    case WM_CHECKLIST_PARENT:
        result = OnBatchListCommand(wp, lp);
        return TRUE;
    }
    if (batch_ && batchList_.RelayOwnerMessage(msg, wp, lp, &result)) return TRUE;
    return CMyDialogImpl<CFindDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, result, mapId);
}

bool CFindDlg::OnCommand(WORD code, WORD id, HWND) {
    switch (code) {
    case BN_CLICKED:
        return OnButton(id);
    case EN_SETFOCUS:
        if (id == IDC_FIND_MULTILINE || id == IDC_REPLACE_MULTILINE) SendDlgItemMessageW(m_hWnd, id, EM_SETSEL, 0, -1);
        return false;
    case CBN_SETFOCUS:
        if (id == IDC_FIND_COMBO && initialised_ && !refocusing_ && GetSchemaValue(kRowAutoFindHighlight))
            RunFindCommand(false, false, FC_HIGHLIGHT, true, IDC_FIND_NEXT);
        return false;
    case CBN_CLOSEUP:
        if (id == IDC_FIND_COMBO || id == IDC_REPLACE_COMBO) OnHistoryChoice(id);
        return false;
    case CBN_EDITCHANGE:
    case EN_CHANGE:
        if (id == IDC_FIND_COMBO || id == IDC_FIND_MULTILINE) {
            MarkBatchRowChanged(true, false);
            if (initialised_) OnFindTextChanged();
        } else if ((id == IDC_REPLACE_COMBO || id == IDC_REPLACE_MULTILINE) && replace_) {
            MarkBatchRowChanged(false, true);
        }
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
    case IDC_FIND_HISTORY_BUTTON:
    case IDC_REPLACE_HISTORY_BUTTON:
        ShowFindHistoryPopup(m_hWnd, record_, id == IDC_REPLACE_HISTORY_BUTTON);
        return true;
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
    case IDC_MATCH_CASE:
    case IDC_WHOLE_WORD:
        ToggleDlgButton(m_hWnd, id);
        OnOptionTail();
        return true;
    case IDC_MODE_NORMAL:
    case IDC_MODE_REGEX:
    case IDC_MODE_ESCAPE:
        CheckSearchModeRadio(m_hWnd, id);
        OnOptionTail();
        return true;
    case IDC_MODE_NUMBER_RANGE:
        OnNumberRangeRadio();
        return true;
    case IDC_FUZZY:
        OnFuzzyCheck();
        return true;
    case IDC_FUZZY_OPTIONS:
        OnFuzzyOptions();
        return true;
    case IDCANCEL:
        RunFindCommand(false, false, FC_NONE, false, IDCANCEL);
        if (StillOpen()) DestroyWindow();
        return true;
    case IDC_IN_SELECTION:
    case IDC_ALL_DOCUMENTS:
        UpdateFindDlgStates(m_hWnd, record_);
        OnFindTextChanged();
        return true;
    case IDC_MODE_FIND:
    case IDC_MODE_REPLACE:
    case IDC_MODE_BATCH_FIND:
    case IDC_MODE_BATCH_REPLACE:
        SwitchMode(id);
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
        return OnBatchButton(id);
    }
}

void CFindDlg::OnOptionTail() {
    MarkBatchRowChanged(false, false);
    UpdateFindDlgStates(m_hWnd, record_);
    OnFindTextChanged();
}

void CFindDlg::OnNumberRangeRadio() {
    const int previous = IDC_MODE_NORMAL + CheckedSearchMode(m_hWnd);
    CheckSearchModeRadio(m_hWnd, IDC_MODE_NUMBER_RANGE);
    if (!GetSchemaValue(kRowSkipNumRange) && OnNumberRangeDlg() != IDOK) {
        if (StillOpen()) CheckSearchModeRadio(m_hWnd, previous);
        return;
    }
    if (!StillOpen()) return;
    UpdateFindDlgStates(m_hWnd, record_);
    OnFindTextChanged();
}

INT_PTR CFindDlg::OnNumberRangeDlg() {
    ++subDialogs_;
    const INT_PTR result = RunNumberRangeDlgOnField(host_, m_hWnd, ShownFindField(), multiline_);
    --subDialogs_;
    if (!StillOpen()) return result;
    if (result == IDOK) MarkBatchRowChanged(true, false);
    SetForegroundWindow(m_hWnd);
    return result;
}

void CFindDlg::OnFuzzyCheck() {
    const bool clearing = IsDlgButtonChecked(m_hWnd, IDC_FUZZY) == BST_CHECKED;
    if (!clearing && !GetSchemaValue(kRowSkipFuzzyOptions)) {
        ++subDialogs_;
        const uint64_t confirmed = RunFuzzyOptionsDlg(host_);
        --subDialogs_;
        if (!StillOpen() || !confirmed) return;
    }
    ToggleDlgButton(m_hWnd, IDC_FUZZY);
    OnOptionTail();
}

void CFindDlg::OnFuzzyOptions() {
    ++subDialogs_;
    RunFuzzyOptionsDlg(host_);
    --subDialogs_;
    if (!StillOpen()) return;
    SetForegroundWindow(m_hWnd);
    UpdateFindDlgStates(m_hWnd, record_);
    OnFindTextChanged();
}

void CFindDlg::OnExtractMenu() {
    HMENU menu = LoadMenuW(fw::Module().ResourceInstance(),
                           MAKEINTRESOURCEW(replace_ ? IDM_EXTRACT_REPLACE : IDM_EXTRACT_FIND));
    if (!menu) return;
    HMENU popup = GetSubMenu(menu, 0);
    if (replace_) {
        UINT checked = (record_->flags & EXTRACT_DEST_A)   ? ID_EXTRACT_DEST_A
                       : (record_->flags & EXTRACT_DEST_B) ? ID_EXTRACT_DEST_B
                                                           : ID_EXTRACT_DEST_NEW;
        CheckMenuRadioItem(popup, ID_EXTRACT_DEST_NEW, ID_EXTRACT_DEST_B, checked, MF_BYCOMMAND);
    }
    RECT r{};
    ::GetWindowRect(GetDlgItem(IDC_EXTRACT), &r);
    UINT cmd = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, r.left, r.bottom, 0, m_hWnd,
                              nullptr);
    DestroyMenu(menu);
    switch (cmd) {
    case ID_EXTRACT_DEST_NEW: record_->flags &= ~(EXTRACT_DEST_A | EXTRACT_DEST_B); break;
    case ID_EXTRACT_DEST_A: record_->flags = (record_->flags | EXTRACT_DEST_A) & ~EXTRACT_DEST_B; break;
    case ID_EXTRACT_DEST_B: record_->flags = (record_->flags | EXTRACT_DEST_B) & ~EXTRACT_DEST_A; break;
    case ID_EXTRACT_OPTIONS: OnExtractOptions(); break;
    default: break;
    }
}

void CFindDlg::OnExtractOptions() {
    ExtractOptions options;
    options.flags = record_->flags;
    options.linesAbove = record_->linesAbove;
    options.linesBelow = record_->linesBelow;
    options.separator.assign(record_->extractSeparator, wcsnlen(record_->extractSeparator, std::size(record_->extractSeparator) - 1));
    options.replaceCaller = replace_;
    options.findInFiles = false;
    ++subDialogs_;
    const INT_PTR result = RunExtractOptionsDlg(host_, &options);
    --subDialogs_;
    if (result != IDOK) return;
    record_->flags = options.flags;
    record_->linesAbove = options.linesAbove;
    record_->linesBelow = options.linesBelow;
    const size_t n = std::min(options.separator.size(), std::size(record_->extractSeparator) - 1);
    wmemcpy(record_->extractSeparator, options.separator.data(), n);
    record_->extractSeparator[n] = 0;
}

void CFindDlg::ShowHelp() { ShowHelpPage(m_hWnd, record_->replace ? kHelpReplace : kHelpFind); }
