/*
 * Shows a number range expression as editable fields and builds the expression again from them. On
 * opening, the text is parsed into the controls; after that, each edit runs through a refresh
 * method that ends in UpdateStates, which builds the expression anew, shows the error marks and
 * enables OK only for a valid result. The bounds and the CIDR field fill each other, so methods
 * that write to controls set updating_ to keep the resulting change messages from starting another
 * round. locale_ holds the decimal separator in force and context_ the date patterns that the
 * bounds are read with. The two Run functions at the end refuse overlong text, run the dialog and
 * hand the expression back on OK.
 */
#include "search/number_range/dialog.h"
#include "common/boxes/message_box.h"
#include "common/dialogs/dialog_utils.h"
#include "common/settings/settings_schema.h"
#include "search/core/fields.h"
#include "search/core/option_dialog_messages.h"
#include "search/core/text.h"
#include <qzxdlg.h>

#include <algorithm>

namespace {

constexpr char kHelpPage[] = "dlg/number_range/index.html";
constexpr wchar_t kPlacementKey[] = L"NumberRangeDlgPos";
// What the user can type. Texts taken from an expression are shown whole whatever their length,
// and the text around the value may take all that the expression holds.
constexpr UINT kBoundChars = 79, kCidrChars = 129, kFormatChars = 259;
constexpr UINT kTextChars = static_cast<UINT>(kMaxRangeExpression);
constexpr int kDateChars = 260;

// Alternatives within one entry are separated by a bar; the first one is used for rewriting the
// bounds.
constexpr const wchar_t* kDateFormats[] = {
    L"d/M/yyyy", L"d-M-yyyy", L"M/d/yyyy", L"yyyy-MM-dd", L"HH:mm:ss", L"d/M/yyyy|d-M-yyyy|d.M.yyyy",
    L"d-M-yyyy|d-MMM-yyyy", L"yyyy-MM-dd HH:mm:ss", L"yyyy-MM-dd HH:mm:ss|yyyy-MM-dd HH:mm",
};
constexpr const wchar_t* kDecimalSeparators[] = {L".", L","};

// The position is the kind: Kind returns the index and CheckKind compares with it, so the order
// must follow the kRange constants.
constexpr int kKindRadios[] = {IDC_NR_WHOLE, IDC_NR_DECIMAL, IDC_NR_ADDRESS, IDC_NR_DATE};

constexpr OptionAnchor kAnchors[] = {
    {IDOK, ANCHOR_MOVE_X},
    {IDCANCEL, ANCHOR_MOVE_X},
    {IDC_NR_LOCALE_SETTINGS, ANCHOR_MOVE_X},
    {IDC_NR_DECIMAL_MARK, ANCHOR_MOVE_X},
    {IDC_NR_DATE_MARK, ANCHOR_MOVE_X},
    {IDC_NR_DATE_MENU, ANCHOR_MOVE_X},
    {IDC_NR_LOWER, ANCHOR_SIZE_X_HALF},
    {IDC_NR_PREFIX, ANCHOR_SIZE_X_HALF},
    {IDC_NR_LOWER_LABEL, ANCHOR_SIZE_X_HALF},
    {IDC_NR_PREFIX_LABEL, ANCHOR_SIZE_X_HALF},
    {IDC_NR_UPPER, ANCHOR_RIGHT_HALF},
    {IDC_NR_SUFFIX, ANCHOR_RIGHT_HALF},
    {IDC_NR_UPPER_LABEL, ANCHOR_RIGHT_HALF},
    {IDC_NR_SUFFIX_LABEL, ANCHOR_RIGHT_HALF},
    {IDC_NR_UPPER_INCLUDED, ANCHOR_MOVE_X_HALF},
    {IDC_NR_CIDR, ANCHOR_SIZE_X},
    {IDC_NR_STEP, ANCHOR_SIZE_X},
    {IDC_NR_DATE_FORMAT, ANCHOR_SIZE_X},
    {IDC_NR_DECIMAL_SEPARATOR, ANCHOR_SIZE_X},
    {IDC_NR_DATE_PREVIEW, ANCHOR_SIZE_X},
    {IDC_NR_LOCALE_DATE, ANCHOR_SIZE_X},
    {IDC_NR_LOCALE_DECIMAL, ANCHOR_SIZE_X},
    {IDC_NR_DATE_FORMAT_LABEL, ANCHOR_SIZE_X},
};

bool Checked(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
void Check(HWND d, int id, bool on) { CheckDlgButton(d, id, on ? BST_CHECKED : BST_UNCHECKED); }

// Selects text in a combo, adding it when the list does not hold it.
void SelectComboText(HWND combo, const std::wstring& text) {
    // Index -1 makes the search start at the top of the list.
    LRESULT i = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    // CB_FINDSTRINGEXACT ignores case; a format differing in case is another format.
    if (i != CB_ERR && GetComboItemString(combo, static_cast<int>(i)) != text) i = CB_ERR;
    // The list may be sorted, so the index returned by CB_ADDSTRING is used for the selection.
    if (i == CB_ERR) i = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// The combo's edit text, whole: a chosen list item is read once it has reached the edit (the
// selection change posts kComboChosen), so typed and chosen texts are read alike.
std::wstring ComboText(HWND dialog, int id) { return GetWindowString(GetDlgItem(dialog, id)); }

// Output buffers as long as the expression (and no shorter than the usual ones, since the
// bounds of a CIDR block are longer than the block), so that nothing is cut on the way into
// the fields.
struct WholeTexts {
    // lower must stay declared first: members are initialised in this order, and the next three
    // take their size from it.
    std::vector<wchar_t> lower, upper, cidr, step, format;
    explicit WholeTexts(size_t chars)
        : lower(std::max(chars + 1, kRangeTextChars)), upper(lower.size()), cidr(lower.size()), step(lower.size()),
          format(std::max(chars + 1, kRangeFormatChars)) {}
    // The pointers lead into the vectors, so the result is valid only while this object lives and
    // its vectors keep their size.
    NumberRangeOutputs Outputs() {
        NumberRangeOutputs o;
        o.lower = lower.data(), o.lowerCapacity = lower.size();
        o.upper = upper.data(), o.upperCapacity = upper.size();
        o.cidr = cidr.data(), o.cidrCapacity = cidr.size();
        o.step = step.data(), o.stepCapacity = step.size();
        o.format = format.data(), o.formatCapacity = format.size();
        return o;
    }
};
constexpr UINT kComboChosen = WM_APP + 0x40;  // wParam: the combo's id

// Either format may be empty and is then left out; a part that the system cannot format adds
// nothing. The two texts are joined without a separator, so any blank between them must come from
// the formats.
std::wstring FormatTime(const wchar_t* locale, const SYSTEMTIME& t, const std::wstring& dateFormat,
                        const std::wstring& timeFormat) {
    std::wstring out;
    wchar_t buf[kDateChars];
    if (!dateFormat.empty() && GetDateFormatEx(locale, 0, &t, dateFormat.c_str(), buf, kDateChars, nullptr) > 0)
        out += buf;
    if (!timeFormat.empty() && GetTimeFormatEx(locale, 0, &t, timeFormat.c_str(), buf, kDateChars) > 0) out += buf;
    return out;
}

// A piece of a date format split into its date and its time formats.
void SplitPiece(const std::wstring& piece, const DatePattern& pattern, std::wstring* date, std::wstring* time) {
    *date = piece;
    time->clear();
    if (!pattern.HasTime()) return;
    if (!pattern.HasDatePart()) {
        date->clear();
        *time = piece;
        return;
    }
    // For yyyy-MM-dd HH:mm:ss the time is found at 11, which leaves the date format with its
    // trailing blank and HH:mm:ss as the time format. The blank thus ends up between the two when
    // FormatTime joins them.
    size_t at = piece.find(L"HH:mm:ss");
    if (at == std::wstring::npos) at = piece.find(L"HH:mm");
    // Without a recognised time part the whole piece stays the date format.
    if (at == std::wstring::npos) return;
    *time = piece.substr(at);
    date->resize(at);
}

// Empty pieces and repetitions are dropped and the order is kept: a||b|a gives a and b.
// DatePreview pairs piece i with compiled pattern i, so the position matters.
std::vector<std::wstring> SplitFormat(const std::wstring& format) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    while (start <= format.size()) {
        size_t bar = format.find(L'|', start);
        if (bar == std::wstring::npos) bar = format.size();
        std::wstring piece = format.substr(start, bar - start);
        bool seen = false;
        for (const std::wstring& p : pieces) seen = seen || p == piece;
        if (!piece.empty() && !seen) pieces.push_back(piece);
        start = bar + 1;
    }
    return pieces;
}

}  // namespace

CNumberRangeDlg::CNumberRangeDlg() { LoadNumberRangeLocale(locale_); }

std::wstring CNumberRangeDlg::Text(int id) const { return GetWindowString(::GetDlgItem(m_hWnd, id)); }

// Writing a text into an edit control sends EN_CHANGE and moves the caret, so an equal text is not
// written again.
void CNumberRangeDlg::SetText(int id, const std::wstring& text) {
    if (Text(id) != text) SetDlgItemTextW(m_hWnd, id, text.c_str());
}

int CNumberRangeDlg::Kind() const {
    for (int k = 0; k < 4; ++k)
        if (Checked(m_hWnd, kKindRadios[k])) return k;
    // With no button checked the kind falls back to whole numbers.
    return kRangeWhole;
}

void CNumberRangeDlg::CheckKind(int kind) {
    // CheckDlgButton does not clear the other buttons of a group, so all four are set.
    for (int k = 0; k < 4; ++k) Check(m_hWnd, kKindRadios[k], k == kind);
}

// Takes every control as it stands, including disabled ones; which of them count is left to
// BuildExpression.
NumberRangeFields CNumberRangeDlg::ReadFields() const {
    NumberRangeFields f;
    f.kind = Kind();
    f.lower = Text(IDC_NR_LOWER);
    f.upper = Text(IDC_NR_UPPER);
    f.lowerIncluded = Checked(m_hWnd, IDC_NR_LOWER_INCLUDED);
    f.upperIncluded = Checked(m_hWnd, IDC_NR_UPPER_INCLUDED);
    f.cidrChecked = Checked(m_hWnd, IDC_NR_USE_CIDR);
    f.cidr = Text(IDC_NR_CIDR);
    f.stepChecked = Checked(m_hWnd, IDC_NR_USE_STEP);
    f.step = Text(IDC_NR_STEP);
    f.prefix = Text(IDC_NR_PREFIX);
    f.suffix = Text(IDC_NR_SUFFIX);
    f.localeDate = Checked(m_hWnd, IDC_NR_LOCALE_DATE);
    f.dateFormat = ComboText(m_hWnd, IDC_NR_DATE_FORMAT);
    f.localeDecimal = Checked(m_hWnd, IDC_NR_LOCALE_DECIMAL);
    f.decimalText = ComboText(m_hWnd, IDC_NR_DECIMAL_SEPARATOR);
    return f;
}

// Besides building the expression this updates the four error marks, so every call also changes
// what the user sees.
NumberRangeBuild CNumberRangeDlg::Build() {
    NumberRangeBuild b = BuildExpression(ReadFields(), locale_, context_.datePatterns);
    ShowDlgItem(m_hWnd, IDC_NR_DECIMAL_MARK, b.decimalMark ? SW_SHOW : SW_HIDE);
    ShowDlgItem(m_hWnd, IDC_NR_DATE_MARK, b.dateMark ? SW_SHOW : SW_HIDE);
    ShowDlgItem(m_hWnd, IDC_NR_LENGTH_MARK, b.lengthMark ? SW_SHOW : SW_HIDE);
    ShowDlgItem(m_hWnd, IDC_NR_BOUND_MARK, b.boundMark ? SW_SHOW : SW_HIDE);
    return b;
}

// Does not look at updating_, so callers that can be reached during an update must test it
// themselves. While a CIDR block is in use the bounds cannot be edited.
void CNumberRangeDlg::UpdateStates() {
    const int kind = Kind();
    const bool cidr = kind == kRangeAddress && Checked(m_hWnd, IDC_NR_USE_CIDR);
    EnableDlgItem(m_hWnd, IDC_NR_USE_CIDR, kind == kRangeAddress);
    EnableDlgItem(m_hWnd, IDC_NR_CIDR, cidr);
    for (int id : {IDC_NR_LOWER, IDC_NR_UPPER, IDC_NR_LOWER_INCLUDED, IDC_NR_UPPER_INCLUDED})
        EnableDlgItem(m_hWnd, id, !cidr);
    const bool stepKind = kind == kRangeWhole || kind == kRangeDecimal;
    EnableDlgItem(m_hWnd, IDC_NR_USE_STEP, stepKind);
    EnableDlgItem(m_hWnd, IDC_NR_STEP, stepKind && Checked(m_hWnd, IDC_NR_USE_STEP));
    const bool ownDate = kind == kRangeDate && !Checked(m_hWnd, IDC_NR_LOCALE_DATE);
    EnableDlgItem(m_hWnd, IDC_NR_LOCALE_DATE, kind == kRangeDate);
    EnableDlgItem(m_hWnd, IDC_NR_DATE_FORMAT, ownDate);
    EnableDlgItem(m_hWnd, IDC_NR_DATE_MENU, ownDate);
    EnableDlgItem(m_hWnd, IDC_NR_LOCALE_DECIMAL, kind == kRangeDecimal);
    EnableDlgItem(m_hWnd, IDC_NR_DECIMAL_SEPARATOR, kind == kRangeDecimal && !Checked(m_hWnd, IDC_NR_LOCALE_DECIMAL));
    // Comes last and builds the expression, so the marks and the OK button always reflect the
    // current fields.
    EnableDlgItem(m_hWnd, IDOK, Build().ok);
}

// Bounds to CIDR: the fields are built into an expression, which is parsed again for its CIDR
// text. The field is emptied when the expression is invalid.
void CNumberRangeDlg::RefreshCidr() {
    if (updating_) return;
    // SetText on the CIDR field sends EN_CHANGE at once, and OnCidrChanged would write the bounds
    // back over what is being typed.
    updating_ = true;
    NumberRangeBuild b = Build();
    std::wstring cidr;
    if (b.ok) {
        NumberRangeContext c;
        NumberRangeTexts t;
        if (ParseNumberRange(c, b.expression, locale_, t.Outputs())) cidr = t.cidr;
    }
    SetText(IDC_NR_CIDR, cidr);
    updating_ = false;
    // Called after the flag is cleared, and also when the CIDR text did not change, since the
    // validity may have.
    UpdateStates();
}

// CIDR to bounds, the reverse of RefreshCidr. While the typed text is not yet a block, both bounds
// are cleared, so no bounds of an earlier block remain.
void CNumberRangeDlg::OnCidrChanged() {
    if (updating_) return;
    updating_ = true;
    NumberRangeContext c;
    NumberRangeTexts t;
    // Only a block fills the bounds; the kind stays the address kind.
    if (ParseNumberRange(c, Text(IDC_NR_CIDR), locale_, t.Outputs()) == kRangeCidr) {
        SetText(IDC_NR_LOWER, t.lower);
        SetText(IDC_NR_UPPER, t.upper);
        Check(m_hWnd, IDC_NR_LOWER_INCLUDED, c.lowerIncluded != 0);
        Check(m_hWnd, IDC_NR_UPPER_INCLUDED, c.upperIncluded != 0);
    } else {
        SetText(IDC_NR_LOWER, L"");
        SetText(IDC_NR_UPPER, L"");
    }
    updating_ = false;
    UpdateStates();
}

// Checks the chosen date format, carries the bounds over to it and shows the current time in each
// of its alternatives.
void CNumberRangeDlg::DatePreview() {
    if (updating_) return;
    std::wstring format = Checked(m_hWnd, IDC_NR_LOCALE_DATE) ? std::wstring() : ComboText(m_hWnd, IDC_NR_DATE_FORMAT);
    const wchar_t* locale = locale_.localeName;
    // An empty format stands for the user's short date format, just as the locale box does.
    if (format.empty()) {
        wchar_t shortDate[260];
        GetUserShortDateFormat(shortDate, locale);
        format = shortDate;
    }
    // The new format is compiled into a list of its own, because context_ must still hold the
    // patterns that can read the present bounds.
    DatePatternList scratch;
    const bool compiled = SetDatePatterns(scratch, format, locale) && !scratch.patterns.empty();
    ShowDlgItem(m_hWnd, IDC_NR_DATE_MARK, compiled ? SW_HIDE : SW_SHOW);
    std::wstring preview = previewCaption_;
    if (compiled) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        const std::vector<std::wstring> pieces = SplitFormat(format);
        updating_ = true;
        for (size_t i = 0; i < pieces.size() && i < scratch.patterns.size(); ++i) {
            std::wstring date, time;
            SplitPiece(pieces[i], scratch.patterns[i], &date, &time);
            // Only the first alternative rewrites the bounds; the others just add to the preview.
            if (i == 0) {
                // Bounds that the previous format read are written in the new one.
                for (int id : {IDC_NR_LOWER, IDC_NR_UPPER}) {
                    std::wstring text = Text(id);
                    size_t p = 0;
                    while (p < text.size() && (text[p] == L' ' || text[p] == L'\t')) ++p;
                    // The first pattern that reads the bound wins. Going from d/M/yyyy to
                    // yyyy-MM-dd, 5/3/2024 becomes 2024-03-05; a bound that no pattern reads stays
                    // as typed.
                    for (const DatePattern& pat : context_.datePatterns.patterns) {
                        SYSTEMTIME t{};
                        if (MatchDatePattern(text.c_str() + p, text.c_str() + text.size(), pat, &t)) {
                            SetText(id, FormatTime(locale, t, date, time));
                            break;
                        }
                    }
                }
            } else {
                preview += L'|';
            }
            preview += FormatTime(locale, now, date, time);
        }
        updating_ = false;
    }
    SetDlgItemTextW(m_hWnd, IDC_NR_DATE_PREVIEW, preview.c_str());
    // RefreshCidr ends in UpdateStates, so both branches bring the controls up to date.
    if (compiled) RefreshCidr();
    else UpdateStates();
}

void CNumberRangeDlg::OnDecimalSeparatorChanged() {
    if (updating_) return;
    // Kept before the locale is loaded again, as it is needed to find the separators in the
    // bounds.
    const wchar_t old = locale_.decimalSeparator;
    LoadNumberRangeLocale(locale_);
    // Only the first character typed counts, and only if it is acceptable; otherwise the separator
    // of the locale stays in force.
    const std::wstring typed = ComboText(m_hWnd, IDC_NR_DECIMAL_SEPARATOR);
    if (!Checked(m_hWnd, IDC_NR_LOCALE_DECIMAL) && !typed.empty() && IsAcceptableDecimalSeparator(typed[0]))
        locale_.decimalSeparator = typed[0];
    if (locale_.decimalSeparator != old) {
        updating_ = true;
        for (int id : {IDC_NR_LOWER, IDC_NR_UPPER}) {
            std::wstring text = Text(id);
            // The bounds follow the separator: from point to comma, 1.5 becomes 1,5. Otherwise
            // they would no longer be read as the same numbers.
            for (wchar_t& c : text)
                if (c == old) c = locale_.decimalSeparator;
            SetText(id, text);
        }
        updating_ = false;
    }
    RefreshCidr();
}

// Builds on the captions saved in OnInitDialog, not on the present ones, so that running it again
// does not append a second locale name.
void CNumberRangeDlg::RefreshDefaultCaptions() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH + 1];
    GetSortLocaleName(name);
    wchar_t display[260] = {};
    if (GetLocaleInfoEx(name, LOCALE_SLOCALIZEDDISPLAYNAME, display, 260) <= 0) display[0] = 0;
    SetDlgItemTextW(m_hWnd, IDC_NR_LOCALE_DATE, (localeDateCaption_ + L" - " + display).c_str());
    SetDlgItemTextW(m_hWnd, IDC_NR_LOCALE_DECIMAL, (localeDecimalCaption_ + L" - " + display).c_str());
}

void CNumberRangeDlg::FormatMenu() {
    HWND combo = GetDlgItem(IDC_NR_DATE_FORMAT);
    // Puts back the selection kept by dateFormatEdit_, so that the chosen element goes where the
    // user was editing.
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(dateFormatEdit_.selStart, dateFormatEdit_.selEnd));
    HMENU menu = LoadMenuW(fw::Module().ResourceInstance(), MAKEINTRESOURCEW(IDM_DATE_FORMAT_ELEMENTS));
    if (!menu) return;
    HMENU popup = GetSubMenu(menu, 0);
    RECT r{};
    ::GetWindowRect(GetDlgItem(IDC_NR_DATE_MENU), &r);
    const bool right = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
    // With TPM_RETURNCMD the choice comes back as the result, 0 when the menu is dismissed, and
    // TPM_NONOTIFY keeps it from also arriving as WM_COMMAND.
    const UINT cmd = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | (right ? TPM_RIGHTALIGN : TPM_LEFTALIGN),
                                    right ? r.right : r.left, r.bottom, 0, m_hWnd, nullptr);
    wchar_t item[128] = {};
    // The text must be fetched before DestroyMenu, which takes the popup with it.
    if (cmd) GetMenuStringW(popup, cmd, item, 128, MF_BYCOMMAND);
    DestroyMenu(menu);
    if (!cmd) return;
    // Only the part before the tab is inserted into the format.
    if (wchar_t* tab = wcschr(item, L'\t')) *tab = 0;
    HWND edit = GetComboEdit(combo);
    // Replaces the selection, or inserts at the caret when it is empty; TRUE lets the user undo
    // it.
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(item));
    DatePreview();
}

void CNumberRangeDlg::OnComboChanged(int id) {
    if (id == IDC_NR_DATE_FORMAT) DatePreview();
    else OnDecimalSeparatorChanged();
}

// SendMessageW returns only when the host has handled the command, and the dialog takes no input
// until then. Afterwards the locale names and the preview are renewed, as the settings may have
// changed.
void CNumberRangeDlg::RunLocaleSettings() {
    ::EnableWindow(m_hWnd, FALSE);
    SendMessageW(hostWindow, HM_RUN_COMMAND, RUN_CMD_LOCALE_OPTIONS, 0);
    ::EnableWindow(m_hWnd, TRUE);
    RefreshDefaultCaptions();
    DatePreview();
}

void CNumberRangeDlg::OnInitDialog() {
    // Filling the controls sends change messages; the flag keeps their handlers from working on
    // half-filled fields.
    updating_ = true;
    // Gives the group a defined kind even when there is no expression or it cannot be parsed.
    Check(m_hWnd, IDC_NR_WHOLE, true);
    resizer_.Init(m_hWnd);
    AddOptionAnchors(resizer_, kAnchors);
    resizer_.RestorePlacement(kPlacementKey, 0);
    lowerEdit_.Attach(GetDlgItem(IDC_NR_LOWER), kBoundChars);
    upperEdit_.Attach(GetDlgItem(IDC_NR_UPPER), kBoundChars);
    cidrEdit_.Attach(GetDlgItem(IDC_NR_CIDR), kCidrChars);
    prefixEdit_.Attach(GetDlgItem(IDC_NR_PREFIX), kTextChars);
    suffixEdit_.Attach(GetDlgItem(IDC_NR_SUFFIX), kTextChars);
    HWND dateCombo = GetDlgItem(IDC_NR_DATE_FORMAT);
    dateFormatEdit_.SubclassWindow(GetComboEdit(dateCombo), nullptr);
    SendMessageW(dateCombo, CB_LIMITTEXT, kFormatChars, 0);
    for (const wchar_t* f : kDateFormats) SendMessageW(dateCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
    HWND decimalCombo = GetDlgItem(IDC_NR_DECIMAL_SEPARATOR);
    for (const wchar_t* d : kDecimalSeparators) SendMessageW(decimalCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d));
    // The captions are read from the template before anything is appended to them.
    previewCaption_ = Text(IDC_NR_DATE_PREVIEW) + L" ";
    localeDateCaption_ = Text(IDC_NR_LOCALE_DATE);
    localeDecimalCaption_ = Text(IDC_NR_LOCALE_DECIMAL);

    Check(m_hWnd, IDC_NR_SKIP, GetSchemaValue(kRowSkipNumRange) != 0);
    Check(m_hWnd, IDC_NR_LOWER_INCLUDED, true);
    Check(m_hWnd, IDC_NR_UPPER_INCLUDED, true);

    NumberRangeContext c;
    WholeTexts t(expression.size());
    uint8_t result = kRangeInvalid;
    // An empty or invalid expression leaves the defaults: whole numbers with both bounds included.
    if (!expression.empty()) result = ParseNumberRange(c, expression, locale_, t.Outputs());
    std::wstring dateFormat, decimal;
    if (result != kRangeInvalid) {
        CheckKind(RangeKindOf(c));
        SetText(IDC_NR_LOWER, t.lower.data());
        SetText(IDC_NR_UPPER, t.upper.data());
        SetText(IDC_NR_CIDR, t.cidr.data());
        SetText(IDC_NR_STEP, t.step.data());
        // The display forms straight from the parsed texts: no buffer to cut them.
        SetText(IDC_NR_PREFIX, EscapeSearchTextForDisplay(c.prefix, false, false));
        SetText(IDC_NR_SUFFIX, EscapeSearchTextForDisplay(c.suffix, false, false));
        Check(m_hWnd, IDC_NR_LOWER_INCLUDED, c.lowerIncluded != 0);
        Check(m_hWnd, IDC_NR_UPPER_INCLUDED, c.upperIncluded != 0);
        Check(m_hWnd, IDC_NR_USE_CIDR, result == kRangeCidr);
        Check(m_hWnd, IDC_NR_USE_STEP, c.step != 0);
        (c.dates ? dateFormat : decimal) = t.format.data();
    }
    RefreshDefaultCaptions();
    const int kind = Kind();
    // Also runs when the expression is not a date range, so that the format field has a usable
    // content if the user changes the kind.
    if (kind != kRangeDate || dateFormat.empty()) {
        wchar_t shortDate[260];
        GetUserShortDateFormat(shortDate, locale_.localeName);
        dateFormat = shortDate;
        Check(m_hWnd, IDC_NR_LOCALE_DATE, true);
    }
    if (kind != kRangeDecimal || decimal.empty()) {
        decimal.assign(1, locale_.decimalSeparator);
        Check(m_hWnd, IDC_NR_LOCALE_DECIMAL, true);
    } else {
        // The separator of the expression takes precedence over the locale, as the bounds just
        // shown are written with it.
        locale_.decimalSeparator = decimal[0];
    }
    SelectComboText(dateCombo, dateFormat);
    // Must precede DatePreview, which reads the bounds with these patterns.
    SetDatePatterns(context_.datePatterns, dateFormat, locale_.localeName);
    SelectComboText(decimalCombo, decimal);
    // Cleared before the call below, as DatePreview returns at once while the flag is set.
    updating_ = false;
    DatePreview();
    UpdateStates();
}

// Both OK and Cancel come through here, so the skip switch is saved even when the expression is
// discarded.
void CNumberRangeDlg::Close(INT_PTR result) {
    SetSchemaValue(kRowSkipNumRange, Checked(m_hWnd, IDC_NR_SKIP) ? 1 : 0);
    EndDialog(result);
}

// The expression is built from the fields once more, and only a valid one replaces the old;
// otherwise the dialog stays open.
void CNumberRangeDlg::OnOk() {
    NumberRangeBuild b = Build();
    if (!b.ok) return;
    expression = b.expression;
    Close(IDOK);
}

// Returns true for every control it knows, even when the notification calls for no action; other
// ids go on to the base class.
bool CNumberRangeDlg::OnCommand(WORD code, WORD id) {
    switch (id) {
    case IDOK:
        OnOk();
        return true;
    case IDCANCEL:
        Close(IDCANCEL);
        return true;
    case IDC_NR_LOCALE_SETTINGS:
        RunLocaleSettings();
        return true;
    case IDC_NR_WHOLE:
    case IDC_NR_DECIMAL:
    case IDC_NR_ADDRESS:
    case IDC_NR_DATE:
    case IDC_NR_LOWER_INCLUDED:
    case IDC_NR_UPPER_INCLUDED:
        if (code == BN_CLICKED) RefreshCidr();
        return true;
    case IDC_NR_USE_CIDR:
    case IDC_NR_USE_STEP:
        // These switches change which fields count, not the bounds, so the CIDR text need not be
        // worked out again.
        if (code == BN_CLICKED) UpdateStates();
        return true;
    case IDC_NR_LOCALE_DATE:
        if (code == BN_CLICKED) DatePreview();
        return true;
    case IDC_NR_LOCALE_DECIMAL:
        if (code == BN_CLICKED) OnDecimalSeparatorChanged();
        return true;
    case IDC_NR_DATE_MENU:
        if (code == BN_CLICKED) FormatMenu();
        return true;
    case IDC_NR_LOWER:
    case IDC_NR_UPPER:
    case IDC_NR_PREFIX:
    case IDC_NR_SUFFIX:
        if (code == EN_CHANGE) RefreshCidr();
        return true;
    case IDC_NR_CIDR:
        if (code == EN_CHANGE) OnCidrChanged();
        return true;
    case IDC_NR_STEP:
        // Tested here because UpdateStates has no check of its own, and OnInitDialog fills this
        // field too.
        if (code == EN_CHANGE && !updating_) UpdateStates();
        return true;
    case IDC_NR_DATE_FORMAT:
    case IDC_NR_DECIMAL_SEPARATOR:
        // CBN_EDITCHANGE, in contrast, comes when the edit already holds the new text, so it is
        // handled at once.
        if (code == CBN_SELCHANGE) PostMessageW(m_hWnd, kComboChosen, id, 0);
        else if (code == CBN_EDITCHANGE) OnComboChanged(id);
        return true;
    default:
        return false;
    }
}

BOOL CNumberRangeDlg::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId) {
    // Only the main message map is served.
    if (mapId != 0) return FALSE;
    // The common option dialog messages come first; what they handle never reaches the cases
    // below.
    if (HandleOptionDialogMessage(m_hWnd, resizer_, kSizeWidthOnly, kHelpPage, msg, wp, lp, result)) return TRUE;
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;  // the base's step follows
    case kComboChosen:
        OnComboChanged(static_cast<int>(wp));
        result = 0;
        return TRUE;
    case WM_COMMAND:
        if (OnCommand(HIWORD(wp), LOWORD(wp))) {
            result = 0;
            return TRUE;
        }
        break;
    }
    return CMyDialogImpl<CNumberRangeDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, result, mapId);
}

namespace {

// A text the dialog cannot hold is neither cut nor replaced behind the user's back: the user
// is told, and the dialog does not open.
bool RefuseOverlongText(HWND owner, const std::wstring& findText) {
    // A text of exactly kMaxRangeExpression characters is still accepted.
    if (findText.size() <= kMaxRangeExpression) return false;
    ShowMessageById(owner, IDS_NR_TEXT_TOO_LONG, MB_ICONWARNING);
    return true;
}

}  // namespace

// dlg.expression carries the text in and the result out. The caller's string is written only on OK
// and may be null; after Cancel or a refusal it is unchanged.
INT_PTR RunNumberRangeDlg(HWND host, const std::wstring& findText, std::wstring* expression) {
    if (RefuseOverlongText(host, findText)) return IDCANCEL;
    CNumberRangeDlg dlg;
    dlg.hostWindow = host;
    dlg.expression = findText;
    const INT_PTR result = dlg.DoModal(host);
    if (result == IDOK && expression) *expression = dlg.expression;
    return result;
}

INT_PTR RunNumberRangeDlgOnField(HWND host, HWND dialog, HWND field, bool multiline) {
    const std::wstring text = multiline ? RemoveCarriageReturns(GetWindowString(field)) : GetWindowString(field);
    // Checked here as well, so that the message belongs to the calling dialog; the check in
    // RunNumberRangeDlg would show it over the host.
    if (RefuseOverlongText(dialog, text)) return IDCANCEL;
    std::wstring expression;
    const INT_PTR result = RunNumberRangeDlg(host, text, &expression);
    // Other messages are handled while the dialog runs, so the calling dialog or its field may be
    // gone by now.
    if (result == IDOK && IsWindow(dialog) && IsWindow(field)) SetWindowTextW(field, expression.c_str());
    return result;
}
