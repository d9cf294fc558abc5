/*
 * Runs the modal dialog for the advanced options of a file search: ignore pattern, date range,
 * some flags and the regex options. RunGrepAdvancedDlg hands the options in, OnInitDialog spreads
 * them over the controls, and OnOk gathers them again. Until then the controls alone hold the
 * changes, so Cancel drops them, even after a reset. UpdateStates follows changes to the check
 * boxes and dates, and blocks OK while the date range is reversed. Dates travel as 64-bit UTC file
 * times, with 0 for "no date".
 */
#include "search/find_in_files/advanced_dlg.h"
#include "search/core/option_dialog_messages.h"
#include "common/system/seams.h"
#include "common/boxes/help_pages.h"
#include "common/settings/settings_schema.h"
#include "search/find_in_files/settings.h"
#include "search/core/regex_options.h"

#include <commctrl.h>

namespace {

constexpr char kHelpPage[] = "dlg/advanced/index.html";
constexpr wchar_t kPosKey[] = L"GrepAdvancedDlgPos";
// Has to cover each bit in kChecks: OnOk clears these and then sets the checked ones, so a bit
// missing here could be switched on but not off again.
constexpr SearchFlags kEditedBits = FIND_OPTION_1116 | FIND_CLOSE_WHEN_DONE | GREP_IGNORE_FILES | GREP_ADV_1958;
static_assert(kEditedBits == 0x200000004280ull);

struct OptionCheck {
    int id;
    SearchFlags bit;
    bool onAfterReset;
};
// The last value is the state after a reset, not the one at opening, which comes from the options.
constexpr OptionCheck kChecks[] = {
    {IDC_GREP_ADV_IGNORE, GREP_IGNORE_FILES, false},
    {IDC_GREP_ADV_1740, FIND_OPTION_1116, false},
    {IDC_GREP_ADV_1880, FIND_CLOSE_WHEN_DONE, true},
    {IDC_GREP_ADV_1958, GREP_ADV_1958, false},
};

struct Anchor {
    int id;
    uint32_t flags;
};
constexpr Anchor kAnchors[] = {
    {IDCANCEL, ANCHOR_MOVE_X},          {IDOK, ANCHOR_MOVE_X},
    {IDC_ADV_RESET, ANCHOR_MOVE_X},     {IDC_GREP_ADV_IGNORE_PATTERN, ANCHOR_SIZE_X},
    {IDC_GREP_ADV_EARLIEST_LABEL, ANCHOR_SIZE_X_HALF}, {IDC_GREP_ADV_EARLIEST, ANCHOR_SIZE_X_HALF},
    {IDC_GREP_ADV_LATEST_LABEL, ANCHOR_RIGHT_HALF},    {IDC_GREP_ADV_LATEST, ANCHOR_RIGHT_HALF},
};

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

// Returns the start of the chosen local day as a UTC file time, or 0 if no date is set or a
// conversion fails. In a zone two hours ahead of UTC, the 10th becomes 22:00 UTC on the 9th.
uint64_t ReadDatePickerDay(HWND picker) {
    SYSTEMTIME local{};
    if (!picker || SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&local)) != GDT_VALID ||
        local.wMonth == 0)
        return 0;
    // The picker also carries a time of day. Without clearing it, two picks of the same day could
    // differ and upset the comparison in UpdateStates.
    local.wHour = local.wMinute = local.wSecond = local.wMilliseconds = 0;
    SYSTEMTIME utc{};
    FILETIME ft{};
    if (!TzSpecificLocalTimeToSystemTime(GetSeams().timeZone(), &local, &utc) || !SystemTimeToFileTime(&utc, &ft)) return 0;
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

void SetDatePickerDay(HWND picker, uint64_t fileTime) {
    if (!picker) return;
    SYSTEMTIME utc{}, local{};
    FILETIME ft{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
    // Zero and times that cannot be converted both show as "no date".
    if (!fileTime || !FileTimeToSystemTime(&ft, &utc) || !SystemTimeToTzSpecificLocalTime(GetSeams().timeZone(), &utc, &local)) {
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
        return;
    }
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&local));
}

BOOL CGrepAdvancedDlg::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;  // the base's step follows
    case WM_COMMAND:
        // Other notices, such as edits of the pattern, go to the base class.
        if (HIWORD(wp) != BN_CLICKED) break;
        switch (LOWORD(wp)) {
        case IDC_ADV_RESET: OnReset(); return TRUE;
        case IDOK: OnOk(); return TRUE;
        case IDCANCEL: EndDialog(IDCANCEL); return TRUE;
        case IDC_ADV_EMBEDDED_NEWLINE: UpdateRegexOptionGroup(m_hWnd); return TRUE;
        case IDC_GREP_ADV_IGNORE:
        case IDC_GREP_ADV_1740: UpdateStates(); return TRUE;
        default: break;
        }
        break;
    case WM_NOTIFY: {
        const NMHDR* h = reinterpret_cast<const NMHDR*>(lp);
        // No return here, so the base class sees the notice too.
        if (h && h->code == DTN_DATETIMECHANGE && (h->idFrom == IDC_GREP_ADV_EARLIEST || h->idFrom == IDC_GREP_ADV_LATEST))
            UpdateStates();
        break;
    }
    default:
        if (HandleOptionDialogMessage(m_hWnd, resizer_, kSizeWidthOnly, kHelpPage, msg, wp, lp, result)) return TRUE;
        break;
    }
    return CMyDialogImpl<CGrepAdvancedDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, result, mapId);
}

void CGrepAdvancedDlg::OnInitDialog() {
    resizer_.Init(m_hWnd);
    // Anchors come first, then the offsets measured at the template's size, and the saved
    // placement last, as it may change that size.
    for (const Anchor& a : kAnchors) resizer_.AddAnchor(a.id, a.flags);
    resizer_.ComputeOffsets();
    resizer_.RestorePlacement(kPosKey, kPlaceKeepHeight);
    patternEdit_.Attach(GetDlgItem(IDC_GREP_ADV_IGNORE_PATTERN), kGrepIgnoreMaxChars, options_.ignorePattern.c_str());
    for (const OptionCheck& c : kChecks)
        CheckDlgButton(m_hWnd, c.id, (options_.flags & c.bit) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_GREP_ADV_ASK_FOLDER, GetSchemaValue(kRowPromptGrepFolder) ? BST_CHECKED : BST_UNCHECKED);
    SetDatePickerDay(GetDlgItem(IDC_GREP_ADV_EARLIEST), options_.earliestDate);
    SetDatePickerDay(GetDlgItem(IDC_GREP_ADV_LATEST), options_.latestDate);
    InitRegexOptionGroup(m_hWnd, options_.flags);
    // Has to be last, since it reads the check boxes and dates set above.
    UpdateStates();
}

void CGrepAdvancedDlg::ReadDates(uint64_t* earliest, uint64_t* latest) const {
    *earliest = ReadDatePickerDay(GetDlgItem(IDC_GREP_ADV_EARLIEST));
    *latest = ReadDatePickerDay(GetDlgItem(IDC_GREP_ADV_LATEST));
}

void CGrepAdvancedDlg::UpdateStates() {
    EnableWindow(GetDlgItem(IDC_GREP_ADV_IGNORE_PATTERN), Checked(m_hWnd, IDC_GREP_ADV_IGNORE));
    UpdateRegexOptionGroup(m_hWnd);
    uint64_t earliest = 0, latest = 0;
    ReadDates(&earliest, &latest);
    // Blocks OK only if both dates are set and the latest lies before the earliest. From the 10th
    // to the 10th is allowed, and a single date leaves the other end open.
    EnableWindow(GetDlgItem(IDOK), !(earliest && latest && latest < earliest));
}

// Changes the controls alone; options_ and the stored folder setting are written in OnOk.
void CGrepAdvancedDlg::OnReset() {
    ResetRegexOptionGroup(m_hWnd);
    SetDlgItemTextW(m_hWnd, IDC_GREP_ADV_IGNORE_PATTERN, kGrepIgnoreDefault);
    for (const OptionCheck& c : kChecks) CheckDlgButton(m_hWnd, c.id, c.onAfterReset ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_GREP_ADV_ASK_FOLDER, BST_CHECKED);
    SetDatePickerDay(GetDlgItem(IDC_GREP_ADV_EARLIEST), 0);
    SetDatePickerDay(GetDlgItem(IDC_GREP_ADV_LATEST), 0);
    UpdateStates();
}

void CGrepAdvancedDlg::OnOk() {
    // Bits outside the mask pass through unchanged.
    options_.flags &= ~kEditedBits;
    for (const OptionCheck& c : kChecks)
        if (Checked(m_hWnd, c.id)) options_.flags |= c.bit;
    // One more than the limit, for the terminator; an empty field leaves an empty pattern.
    wchar_t pattern[kGrepIgnoreMaxChars + 1] = {};
    GetDlgItemTextW(m_hWnd, IDC_GREP_ADV_IGNORE_PATTERN, pattern, kGrepIgnoreMaxChars + 1);
    options_.ignorePattern = pattern;
    SetSchemaValue(kRowPromptGrepFolder, Checked(m_hWnd, IDC_GREP_ADV_ASK_FOLDER) ? 1 : 0);
    ReadDates(&options_.earliestDate, &options_.latestDate);
    // Works on the flags already merged above, so it has to follow the clearing and setting of the
    // check box bits.
    ReadRegexOptionGroup(m_hWnd, &options_.flags);
    EndDialog(IDOK);
}

INT_PTR RunGrepAdvancedDlg(HWND owner, GrepAdvancedOptions* options) {
    if (!options) return IDCANCEL;
    CGrepAdvancedDlg dlg(*options);
    // The caller's options are assigned after IDOK alone; any other result, a failed creation
    // included, is reported as IDCANCEL.
    if (dlg.DoModal(owner) != IDOK) return IDCANCEL;
    *options = dlg.Options();
    return IDOK;
}
