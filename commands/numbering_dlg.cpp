/*
 * Collects and checks the input of a numbering, then hands it back to the caller. Changes to the
 * edits and base radios lead through UpdateControls to Validate, which reads the controls into
 * members, has CheckNumbering judge them and so decides whether OK is enabled. OnOk validates once
 * more, stores the settings and composes the flags. The two texts go straight into the caller's
 * buffers during validation, whereas the line count and flags are copied out by RunNumberingDlg
 * after OK.
 */
#include "commands/numbering_dlg.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/number_text.h"
#include "common/settings/settings_schema.h"
#include "commands/decimal_text.h"

#include <qzxdlg.h>
#include <string>
#include <wchar.h>

namespace {

constexpr LayoutAnchor kAnchors[] = {
    {IDC_NUM_FIRST, ANCHOR_SIZE_X},       {IDC_NUM_HEX, ANCHOR_MOVE_X},    {IDC_NUM_DECIMAL, ANCHOR_MOVE_X},
    {IDC_NUM_OCTAL, ANCHOR_MOVE_X},       {IDC_NUM_BINARY, ANCHOR_MOVE_X}, {IDC_NUM_CHARACTERS, ANCHOR_MOVE_X},
    {IDOK, ANCHOR_MOVE_X},                {IDCANCEL, ANCHOR_MOVE_X},
};
constexpr wchar_t kPositionKey[] = L"NumberingDlgPos";

// This table and kBaseBits are indexed by the base number, so both must keep the order of the base
// constants.
constexpr int kBaseRadios[kBaseCount] = {IDC_NUM_HEX, IDC_NUM_DECIMAL, IDC_NUM_OCTAL, IDC_NUM_BINARY, IDC_NUM_CHARACTERS};
constexpr uint32_t kBaseBits[kBaseCount] = {NUMBERING_BASE_HEX, NUMBERING_BASE_DECIMAL, NUMBERING_BASE_OCTAL,
                                            NUMBERING_BASE_BINARY, NUMBERING_BASE_CHARACTERS};

struct OptionBinding {
    int id;
    uint8_t bit;
};
constexpr OptionBinding kOptions[] = {
    {IDC_NUM_UPPERCASE, NUMBERING_UPPERCASE},
    {IDC_NUM_SKIP_EMPTY, NUMBERING_SKIP_EMPTY},
    {IDC_NUM_RIGHT_ALIGN, NUMBERING_RIGHT_ALIGN},
    {IDC_NUM_TAB_AFTER, NUMBERING_TAB_AFTER},
};
// The options that act on the caller's lines only.
constexpr int kLineOptions[] = {IDC_NUM_SKIP_EMPTY, IDC_NUM_RIGHT_ALIGN, IDC_NUM_TAB_AFTER};
// Flags of the caller that pass through the dialog unchanged; the option bits are rebuilt from the
// check boxes on OK.
constexpr uint8_t kKeptFlags = NUMBERING_LINES_GIVEN | NUMBERING_HOST_MASK;

constexpr wchar_t kFirstKey[] = L"NumFirst";
constexpr wchar_t kIncrementKey[] = L"NumInc";
constexpr wchar_t kLinesKey[] = L"NumLines";
constexpr wchar_t kDefaultText[] = L"1";
// The buffer sizes count the terminating null, so the edits accept one character less.
constexpr size_t kFirstLimit = NUMBERING_FIRST_CHARS - 1;
constexpr size_t kIncrementLimit = NUMBERING_INCREMENT_CHARS - 1;
constexpr UINT kLinesLimit = 9;

// An over-long text leaves the caller's buffer empty rather than holding a cut number.
void CopyToCaller(wchar_t* buffer, size_t capacity, const std::wstring& text, bool whole) {
    // A text as long as the capacity is refused too, because its terminating null would no longer
    // fit.
    if (!whole || text.size() >= capacity) {
        buffer[0] = 0;
        return;
    }
    wmemcpy(buffer, text.c_str(), text.size() + 1);
}

}  // namespace

// The base is held in base_ while the dialog runs and joins the flags only here; a number outside
// the table counts as decimal.
uint32_t CNumberingDlg::ResultFlags() const {
    return flags_ | kBaseBits[base_ < kBaseCount ? base_ : static_cast<uint8_t>(kBaseDecimal)];
}

// Tests the radios in base order, so the index found is the base number itself.
int CNumberingDlg::SelectedBase() const {
    for (int b = 0; b < kBaseCount; ++b)
        if (IsDlgButtonChecked(m_hWnd, kBaseRadios[b]) == BST_CHECKED) return b;
    return -1;
}

LRESULT CNumberingDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    InitLayout(kAnchors, kPositionKey, kPlaceKeepHeight, kSizeWidthOnly);
    wchar_t text[MAX_PATH];
    GetCommonString(kFirstKey, text, MAX_PATH, kDefaultText);
    firstEdit_.Attach(GetDlgItem(IDC_NUM_FIRST), kFirstLimit, text);
    GetCommonString(kIncrementKey, text, MAX_PATH, kDefaultText);
    incrementEdit_.Attach(GetDlgItem(IDC_NUM_INCREMENT), kIncrementLimit, text);
    linesEdit_.Attach(GetDlgItem(IDC_NUM_LINES), kLinesLimit);

    uint32_t base = GetSchemaValue(kRowNumType);
    // A stored base outside the table selects the last one, characters, and keeps the index below
    // in range.
    if (base >= kBaseCount) base = kBaseCount - 1;
    CheckRadioButton(m_hWnd, IDC_NUM_HEX, IDC_NUM_CHARACTERS, kBaseRadios[base]);

    // Lines given by the caller fix the count, so its edit is locked. Without them the line
    // options have nothing to act on.
    if (flags_ & NUMBERING_LINES_GIVEN) EnableDlgItem(m_hWnd, IDC_NUM_LINES, false);
    else
        for (int id : kLineOptions) EnableDlgItem(m_hWnd, id, false);
    SetCountItemText(m_hWnd, lines_);

    uint32_t stored = GetSchemaValue(kRowNumFlags);
    // Disabled boxes are set as well. OnOk reads their check marks regardless of that state, so a
    // stored line option survives a run in which it could not be changed.
    for (const OptionBinding& o : kOptions) CheckDlgButton(m_hWnd, o.id, (stored & o.bit) ? BST_CHECKED : BST_UNCHECKED);
    // Comes last because validation reads the edits and radios filled above.
    UpdateControls();
    handled = FALSE;
    return TRUE;
}

LRESULT CNumberingDlg::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    WORD id = LOWORD(wp), code = HIWORD(wp);
    if (id == IDOK && code == BN_CLICKED) OnOk();
    else if (id == IDCANCEL) EndDialog(IDCANCEL);
    else if ((id == IDC_NUM_FIRST || id == IDC_NUM_INCREMENT || id == IDC_NUM_LINES) && code == EN_CHANGE) UpdateControls();
    else if (id >= IDC_NUM_HEX && id <= IDC_NUM_CHARACTERS && code == BN_CLICKED) UpdateControls();
    else handled = FALSE;
    return 0;
}

void CNumberingDlg::UpdateControls() {
    EnableDlgItem(m_hWnd, IDOK, Validate());
    // Upper case matters only for the digits A to F, so the box follows the hexadecimal radio.
    EnableDlgItem(m_hWnd, IDC_NUM_UPPERCASE, IsDlgButtonChecked(m_hWnd, IDC_NUM_HEX) == BST_CHECKED);
}

// Has side effects beyond its result: it updates base_, the values and the caller's two buffers as
// it goes. A false return can leave the later members from an earlier pass, so they hold together
// only after true.
bool CNumberingDlg::Validate() {
    int base = SelectedBase();
    if (base < 0) return false;
    base_ = static_cast<uint8_t>(base);

    std::wstring first, increment;
    bool firstWhole = GetItemTextWhole(m_hWnd, IDC_NUM_FIRST, kFirstLimit, &first);
    CopyToCaller(first_, NUMBERING_FIRST_CHARS, first, firstWhole);
    if (!firstWhole || first.empty()) return false;
    bool incrementWhole = GetItemTextWhole(m_hWnd, IDC_NUM_INCREMENT, kIncrementLimit, &increment);
    CopyToCaller(increment_, NUMBERING_INCREMENT_CHARS, increment, incrementWhole);
    // An empty increment or a lone minus sign reads as 0, which repeats the first value on each
    // line.
    if (!incrementWhole || !ParseSignedDecimal(increment.c_str(), &incrementValue_)) return false;

    if (!(flags_ & NUMBERING_LINES_GIVEN)) {
        bool ok = false;
        int64_t typed = ParseNumberFromItem(m_hWnd, IDC_NUM_LINES, &ok);
        if (!ok) return false;
        // Replaced only when the caller gave no lines; otherwise the count passed to the
        // constructor is the one checked.
        lines_ = typed;
    }
    NumberingValues values;
    bool valid = CheckNumbering({base_, first.c_str(), incrementValue_, lines_, maxLines_}, &values);
    firstValue_ = values.first;
    padWidth_ = values.padWidth;
    return valid;
}

void CNumberingDlg::OnOk() {
    // Validating again takes the members from the controls as they are now, whatever the OK
    // button's state was. The texts read below therefore fit their limits.
    if (SelectedBase() < 0 || !Validate()) return;
    std::wstring text;
    GetItemTextWhole(m_hWnd, IDC_NUM_FIRST, kFirstLimit, &text);
    SetCommonString(kFirstKey, text.c_str());
    GetItemTextWhole(m_hWnd, IDC_NUM_INCREMENT, kIncrementLimit, &text);
    SetCommonString(kIncrementKey, text.c_str());
    if (!(flags_ & NUMBERING_LINES_GIVEN)) SetCommonQword(kLinesKey, static_cast<uint64_t>(lines_));
    SetSchemaValue(kRowNumType, base_);
    uint8_t flags = flags_ & kKeptFlags;
    for (const OptionBinding& o : kOptions)
        if (IsDlgButtonChecked(m_hWnd, o.id) == BST_CHECKED) flags |= o.bit;
    // A check mark left from hexadecimal does not count for another base, and the setting is saved
    // without it.
    if (base_ != kBaseHex) flags &= static_cast<uint8_t>(~NUMBERING_UPPERCASE);
    flags_ = flags;
    SetSchemaValue(kRowNumFlags, flags_);
    EndDialog(IDOK);
}

uint32_t RunNumberingDlg(HWND owner, wchar_t* first, wchar_t* increment, int64_t* lines, uint32_t* flags,
                         int64_t maxLines) {
    if (!first || !increment || !lines || !flags) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0xFFFFFFFF;
    }
    // The dialog copies the line count and flags but works on the caller's text buffers directly.
    // After Cancel the first two are untouched, while the buffers may hold what was typed.
    CNumberingDlg dlg(first, increment, *lines, *flags, maxLines);
    if (dlg.DoModal(owner) != IDOK) return 0xFFFFFFFF;
    *lines = dlg.Lines();
    *flags = dlg.ResultFlags();
    return 0;
}
