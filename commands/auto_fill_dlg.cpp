/*
 * Lets the user choose the direction, kind, value and count of a fill. The dialog starts from the
 * caller's four values, and each relevant change runs UpdateControls, which calls Validate to read
 * the controls into the members and then enables OK and the other controls from them. Two flags
 * keep the dialog's own writes to the edits from being taken for typing or read too early. The
 * caller's variables are written only after OK.
 */
#include "commands/auto_fill_dlg.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/number_text.h"
#include "common/dialogs/window_layout.h"
#include "common/system/resource_modules.h"
#include "commands/decimal_text.h"

#include <qzxdlg.h>
#include <stdio.h>
#include <string>
#include <wchar.h>

namespace {

// The position in each array is the kind itself, so the order must match the FILL_ values: down 0,
// right 1, up 2, left 3.
constexpr int kFillRadios[] = {IDC_FILL_DOWN, IDC_FILL_RIGHT, IDC_FILL_UP, IDC_FILL_LEFT};
constexpr int kValueRadios[] = {IDC_FILL_VALUE_SAME, IDC_FILL_VALUE_SERIES};
constexpr uint32_t kFillKinds = 4;
constexpr uint32_t kValueKinds = 2;
constexpr uint32_t kValueKindAsSame = 2;  // the host's third kind opens as the first
constexpr UINT kValueLimit = 19;
constexpr UINT kCountLimit = 8;
constexpr size_t kValueTextChars = 79;
constexpr int kLabelChars = 80;

// Kinds 1 and 3 go across (right, left), 0 and 2 along (down, up).
bool Across(uint32_t kind) { return kind == FILL_RIGHT || kind == FILL_LEFT; }
bool Backwards(uint32_t kind) { return kind == FILL_UP || kind == FILL_LEFT; }

// Gives -1 when no button is checked; Validate then keeps the kind it already has.
int SelectedIndex(HWND dialog, const int* ids, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        if (IsDlgButtonChecked(dialog, ids[i]) == BST_CHECKED) return static_cast<int>(i);
    return -1;
}

// An int64_t takes at most 20 characters with its sign, so text cut to 31 characters can never
// match one by mistake.
bool ItemTextEquals(HWND dialog, int id, const wchar_t* text) {
    wchar_t shown[32] = {};
    GetDlgItemTextW(dialog, id, shown, 32);
    return wcscmp(shown, text) == 0;
}

}  // namespace

// Setting the text raises EN_CHANGE before the call returns. showingValue_ makes OnCommand ignore
// it; otherwise UpdateControls, which can itself have led here, would be entered again. Equal text
// is not written, which leaves the caret alone.
void CAutoFillDlg::ShowValue(int64_t value) {
    wchar_t text[32];
    swprintf(text, 32, L"%lld", static_cast<long long>(value));
    if (ItemTextEquals(m_hWnd, IDC_FILL_VALUE, text)) return;
    showingValue_ = 1;
    SetDlgItemTextW(m_hWnd, IDC_FILL_VALUE, text);
    showingValue_ = 0;
}

LRESULT CAutoFillDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    CenterWindowOnParent(m_hWnd);
    valueEdit_.Attach(GetDlgItem(IDC_FILL_VALUE), kValueLimit);
    ShowValue(value_);
    countEdit_.Attach(GetDlgItem(IDC_FILL_COUNT), kCountLimit);
    // Must come before the next line. Kind 0 disables the series button, while kind 2 becomes
    // "same" only afterwards and so leaves the series open to the user.
    if (valueKind_ == FILL_VALUE_SAME) EnableDlgItem(m_hWnd, IDC_FILL_VALUE_SERIES, false);
    if (valueKind_ == kValueKindAsSame) valueKind_ = FILL_VALUE_SAME;
    // A kind outside the table would index past its end; it leaves all four buttons unchecked
    // instead.
    if (fillKind_ < kFillKinds) CheckDlgButton(m_hWnd, kFillRadios[fillKind_], BST_CHECKED);
    if (valueKind_ < kValueKinds) CheckDlgButton(m_hWnd, kValueRadios[valueKind_], BST_CHECKED);
    SetCountItemText(m_hWnd, count_);
    // Until this is set Validate refuses to read anything, so change messages raised while the
    // edits are being filled cannot overwrite the caller's values. The call below then does the
    // first real pass.
    initialised_ = 1;
    UpdateControls();
    handled = FALSE;
    return TRUE;
}

// The direction buttons are tested as a range, which needs the ids from IDC_FILL_DOWN to
// IDC_FILL_LEFT to be consecutive, with no other button among them.
LRESULT CAutoFillDlg::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    WORD id = LOWORD(wp), code = HIWORD(wp);
    if (id == IDOK && code == BN_CLICKED) OnOk();
    else if (id == IDCANCEL) EndDialog(IDCANCEL);
    else if ((id == IDC_FILL_VALUE || id == IDC_FILL_COUNT) && code == EN_CHANGE && !showingValue_) UpdateControls();
    else if (code == BN_CLICKED && ((id >= IDC_FILL_DOWN && id <= IDC_FILL_LEFT) || id == IDC_FILL_VALUE_SAME ||
                                    id == IDC_FILL_VALUE_SERIES))
        UpdateControls();
    else handled = FALSE;
    return 0;
}

// Not only a test: it stores what it reads. The two kinds are stored even when it then returns
// false, as UpdateControls goes on to use them.
bool CAutoFillDlg::Validate() {
    if (!initialised_) return false;
    int fill = SelectedIndex(m_hWnd, kFillRadios, kFillKinds);
    if (fill >= 0) fillKind_ = static_cast<uint32_t>(fill);
    int kind = SelectedIndex(m_hWnd, kValueRadios, kValueKinds);
    if (kind >= 0) valueKind_ = static_cast<uint32_t>(kind);
    if (valueFixed_) {
        // Only the shown text changes sign; value_ keeps the caller's number, so changing
        // direction repeatedly cannot flip it twice. A fixed 5 shows as 5 for down and -5 for up.
        if (value_ != 0) ShowValue(Backwards(fillKind_) ? -value_ : value_);
    } else {
        std::wstring text;
        int64_t typed = 0;
        if (!GetItemTextWhole(m_hWnd, IDC_FILL_VALUE, kValueTextChars, &text) || !ParseSignedDecimal(text.c_str(), &typed))
            return false;
        value_ = typed;
    }
    bool ok = false;
    int64_t count = ParseNumberFromItem(m_hWnd, IDC_FILL_COUNT, &ok);
    if (!ok || count <= 0) return false;
    count_ = count;
    return true;
}

void CAutoFillDlg::UpdateControls() {
    // Validate comes first because the lines below depend on the kinds it refreshes.
    EnableDlgItem(m_hWnd, IDOK, Validate());
    // A fixed value ties the fill to its axis: with right or left chosen, down and up are
    // disabled, and the other way round.
    if (valueFixed_) {
        bool across = Across(fillKind_);
        EnableDlgItem(m_hWnd, across ? IDC_FILL_DOWN : IDC_FILL_RIGHT, false);
        EnableDlgItem(m_hWnd, across ? IDC_FILL_UP : IDC_FILL_LEFT, false);
    }
    EnableDlgItem(m_hWnd, IDC_FILL_VALUE, !valueFixed_ && valueKind_ == FILL_VALUE_SERIES);
    // The alternative label takes precedence over the direction.
    UINT label = altLabel_ ? IDS_FILL_LABEL_ALT : Across(fillKind_) ? IDS_FILL_LABEL_ACROSS : IDS_FILL_LABEL_ALONG;
    SetDlgItemTextW(m_hWnd, IDC_FILL_VALUE_LABEL, LoadLocalizedString(label, kLabelChars).c_str());
}

void CAutoFillDlg::OnOk() {
    if (!Validate()) return;
    // For a fixed value this takes over the shown number with its sign, so the caller's 5 comes
    // back as -5 after a fill up or left.
    std::wstring text;
    int64_t shown = 0;
    if (GetItemTextWhole(m_hWnd, IDC_FILL_VALUE, kValueTextChars, &text) && ParseSignedDecimal(text.c_str(), &shown))
        value_ = shown;
    EndDialog(IDOK);
}

uint32_t RunAutoFillDlg(HWND parent, int64_t* value, int64_t* count, uint32_t* fillKind, uint32_t* valueKind,
                        uint32_t valueFixed, uint8_t altLabel) {
    if (!value || !count || !fillKind || !valueKind) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0xFFFFFFFF;
    }
    CAutoFillDlg dlg({*value, *count, *fillKind, *valueKind}, valueFixed, altLabel);
    INT_PTR result = dlg.DoModal(parent);
    if (result <= 0) return 0xFFFFFFFF;  // not made, or no template
    if (result != IDOK) return IDCANCEL;
    // The window is gone by now, but the choices live in the object and can still be read.
    AutoFillChoice c = dlg.Choice();
    *value = c.value;
    *count = c.count;
    *fillKind = c.fillKind;
    *valueKind = c.valueKind;
    return IDOK;
}
