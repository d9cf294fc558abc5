/*
 * Runs a modal dialog on a private copy of the search flags, which the caller gets back only after
 * OK. Opening fills the controls from that copy and from the stored number of lines. Reset changes
 * controls alone, so Cancel still drops it. OK reads the controls back into the copy and writes
 * the number straight to the settings, telling the host when it differs from the value at opening.
 */
#include "search/find/advanced_dlg.h"
#include "common/boxes/help_pages.h"
#include "common/system/host_windows.h"
#include "common/dialogs/number_text.h"
#include "common/settings/settings_schema.h"
#include "search/core/regex_options.h"

#include <qzxdlg.h>

namespace {
constexpr const char kHelpPage[] = "dlg/advanced/index.html";

struct OptionBinding {
    int id;
    SearchFlags bits;
};
// A check box shows checked when any of its bits is set and sets or clears all of them.
constexpr OptionBinding kOptionChecks[] = {
    {IDC_ADV_1958, FIND_ADV_1958},
    {IDC_ADV_1712, FIND_ADV_1712},
    {IDC_ADV_1714, FIND_ADV_1714},
};

// A sign alone reads as 0; it is no number, and the value it would reset stays.
bool ItemHasDigit(HWND dialog, int id) {
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, id, text, 128);
    // ASCII and full-width digits (U+FF10 to U+FF19) both count.
    for (const wchar_t* p = text; *p; ++p)
        if ((*p >= L'0' && *p <= L'9') || (*p >= 0xFF10 && *p <= 0xFF19)) return true;
    return false;
}

// An owner from 100 to 900 and a dialog 300 wide give a left edge of 100 + (800 - 300) / 2 = 350.
// Without a usable owner the work area takes its place.
void CenterOnOwner(HWND dialog) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    RECT r, o;
    if (!GetWindowRect(dialog, &r)) return;
    if (!owner || !GetWindowRect(owner, &o)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &o, 0);
    int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(dialog, nullptr, o.left + ((o.right - o.left) - w) / 2, o.top + ((o.bottom - o.top) - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

LRESULT CFindAdvancedDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) & ~WS_THICKFRAME);
    InitRegexOptionGroup(m_hWnd, flags_);
    for (const OptionBinding& b : kOptionChecks) CheckDlgButton(m_hWnd, b.id, (flags_ & b.bits) ? BST_CHECKED : BST_UNCHECKED);
    lines_ = linesAtOpen_ = static_cast<int32_t>(GetSchemaValue(kRowLinesSearch));
    SetDlgItemInt(m_hWnd, IDC_ADV_LINES_EDIT, static_cast<UINT>(lines_), TRUE);
    CenterOnOwner(m_hWnd);
    handled = FALSE;  // the base's step follows
    return TRUE;
}

LRESULT CFindAdvancedDlg::OnReset(WORD, WORD, HWND, BOOL&) {
    ResetRegexOptionGroup(m_hWnd);
    for (const OptionBinding& b : kOptionChecks) CheckDlgButton(m_hWnd, b.id, BST_UNCHECKED);
    SetDlgItemInt(m_hWnd, IDC_ADV_LINES_EDIT, 0, TRUE);
    UpdateRegexOptionGroup(m_hWnd);
    return 0;
}

LRESULT CFindAdvancedDlg::OnEmbeddedNewline(WORD, WORD, HWND, BOOL&) {
    UpdateRegexOptionGroup(m_hWnd);
    return 0;
}

LRESULT CFindAdvancedDlg::OnOk(WORD, WORD, HWND, BOOL&) {
    ReadRegexOptionGroup(m_hWnd, &flags_);
    bool ok = false;
    int64_t typed = ParseNumberFromItem(m_hWnd, IDC_ADV_LINES_EDIT, &ok);
    // The range is applied before the value is narrowed to 32 bits: -5 becomes 0, and a number
    // above kLinesSearchMax becomes that limit. Text without a number leaves lines_ as it was at
    // opening, so nothing is stored below.
    if (ok && ItemHasDigit(m_hWnd, IDC_ADV_LINES_EDIT)) lines_ = static_cast<int32_t>(typed > kLinesSearchMax ? kLinesSearchMax : typed < 0 ? 0 : typed);
    if (lines_ != linesAtOpen_) {
        SetSchemaValue(kRowLinesSearch, static_cast<uint32_t>(lines_));
        // Sent after the setting is written, so the host can already read the new value.
        if (HWND host = FindHostAncestor(m_hWnd)) SendMessageW(host, HM_QUERY, HQ_LINES_SEARCH_CHANGED, 0);
    }
    for (const OptionBinding& b : kOptionChecks) {
        if (IsDlgButtonChecked(m_hWnd, b.id) == BST_CHECKED) flags_ |= b.bits;
        else flags_ &= ~b.bits;
    }
    EndDialog(IDOK);
    return 0;
}

LRESULT CFindAdvancedDlg::OnCancel(WORD, WORD, HWND, BOOL&) {
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT CFindAdvancedDlg::OnHelp(UINT, WPARAM, LPARAM, BOOL&) {
    ShowHelpPage(m_hWnd, kHelpPage);
    return TRUE;
}

LRESULT CFindAdvancedDlg::OnSysCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    // Windows uses the low four bits of this wParam itself, so they are masked off before the
    // comparison.
    if ((wp & 0xFFF0) != SC_CONTEXTHELP) {
        handled = FALSE;
        return 0;
    }
    ShowHelpPage(m_hWnd, kHelpPage);
    return 0;
}

uint64_t RunFindAdvancedDlg(HWND parent, SearchFlags* flags) {
    // A null pointer counts as a cancel, and no dialog opens.
    if (!flags) return IDCANCEL;
    CFindAdvancedDlg dlg(*flags);
    if (dlg.DoModal(parent) != IDOK) return IDCANCEL;
    *flags = dlg.Flags();
    return IDOK;
}
