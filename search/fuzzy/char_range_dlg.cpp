#include "search/fuzzy/char_range_dlg.h"
#include "search/core/option_dialog_messages.h"
#include "common/dialogs/dialog_utils.h"
#include "search/core/text.h"

#include <vector>

namespace {

constexpr char kHelpPage[] = "dlg/fuzzy_options/str_char_range/index.html";
// The editor shares its placement with the insert-control dialog.
constexpr wchar_t kPlacementKey[] = L"InsertControlDlgPos";
constexpr UINT kCodePointChars = 7, kTextChars = 259;
constexpr size_t kMaxText = 519;

constexpr OptionAnchor kAnchors[] = {
    {IDC_CR_SCRIPTS, ANCHOR_SIZE_X | ANCHOR_SIZE_Y_HALF},
    {IDC_CR_ALL_SCRIPTS, ANCHOR_MOVE_Y_HALF},
    {IDC_CR_CATEGORIES, ANCHOR_SIZE_X | ANCHOR_LOWER_HALF},
    {IDC_CR_ALL_CATEGORIES, ANCHOR_MOVE_Y},
    {IDC_CR_NO_EXCEPTIONS, ANCHOR_MOVE_Y},
    {IDC_CR_WITH_EXCEPTIONS, ANCHOR_MOVE_Y},
    {IDC_CR_EXCEPTIONS_LABEL, ANCHOR_MOVE_Y},
    {IDOK, ANCHOR_MOVE_X},
    {IDCANCEL, ANCHOR_MOVE_X},
    {IDC_CR_FIRST, ANCHOR_MOVE_Y | ANCHOR_SIZE_X_HALF},
    {IDC_CR_FIRST_CHAR, ANCHOR_MOVE_Y | ANCHOR_SIZE_X_HALF},
    {IDC_CR_EXCEPTIONS, ANCHOR_MOVE_Y | ANCHOR_SIZE_X_HALF},
    {IDC_CR_FIRST_LABEL, ANCHOR_MOVE_Y | ANCHOR_SIZE_X_HALF},
    {IDC_CR_LAST, ANCHOR_MOVE_Y | ANCHOR_RIGHT_HALF},
    {IDC_CR_LAST_CHAR, ANCHOR_MOVE_Y | ANCHOR_RIGHT_HALF},
    {IDC_CR_EXCEPTIONS_SHOWN, ANCHOR_MOVE_Y | ANCHOR_RIGHT_HALF},
    {IDC_CR_LAST_LABEL, ANCHOR_MOVE_Y | ANCHOR_RIGHT_HALF},
    {IDC_CR_EDIT_LABEL, ANCHOR_MOVE_Y | ANCHOR_SIZE_X},
};

bool Checked(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

bool IsHigh(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::wstring CodePointText(uint32_t cp) {
    std::wstring s;
    if (cp >= kCodePointLimit) return s;
    if (cp >= 0x10000) {
        s += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
        s += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        s += static_cast<wchar_t>(cp);
    }
    return s;
}

std::wstring FieldText(uint32_t cp) {
    if (cp >= kCodePointLimit) return std::wstring();
    static const wchar_t kHex[] = L"0123456789abcdef";
    std::wstring digits;
    for (uint32_t v = cp; v || digits.size() < 4; v >>= 4) digits.insert(digits.begin(), kHex[v & 0xF]);
    return L"U+" + digits;
}

std::wstring Unescaped(HWND d, int id) {
    std::wstring s = UnescapeSearchTextToString(GetWindowString(GetDlgItem(d, id)), true);
    if (s.size() > kMaxText) s.resize(kMaxText);
    return s;
}

bool AnyChecked(const CCheckList& list, int count) {
    for (int i = 0; i < count; ++i)
        if (list.GetCheck(i) != kUnchecked) return true;
    return false;
}

}  // namespace

uint32_t CodePointOfField(const std::wstring& f) {
    if (f.empty()) return kNoCodePoint;
    if (f.size() == 1) return f[0];
    if (f.size() == 2 && IsHigh(f[0]) && IsLow(f[1])) return 0x10000 + ((f[0] - 0xD800u) << 10) + (f[1] - 0xDC00u);
    size_t i = f.compare(0, 2, L"U+") == 0 ? 2 : 0;
    if (i == f.size()) return kNoCodePoint;
    uint32_t v = 0;
    for (; i < f.size(); ++i) {
        const wchar_t c = f[i];
        const int d = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'a' && c <= L'f' ? c - L'a' + 10 : c >= L'A' && c <= L'F' ? c - L'A' + 10 : -1;
        if (d < 0 || v > 0x0FFFFFFF) return kNoCodePoint;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return v;
}

void CStrCharRangeDlg::OnInitDialog() {
    resizer_.Init(m_hWnd);
    AddOptionAnchors(resizer_, kAnchors);
    resizer_.RestorePlacement(kPlacementKey, 0);

    static std::vector<std::string> categoryShown;
    if (categoryShown.empty())
        for (const CategoryName& c : kCategoryTable) categoryShown.push_back(WideToAnsi(c.shown));
    std::vector<const char*> shortNames, longNames;
    for (const ScriptName& s : kScriptTable) shortNames.push_back(s.shortName), longNames.push_back(s.longName);
    std::vector<const char*> categoryShort, categoryLong;
    for (int i = 0; i < kCategoryCount; ++i)
        categoryShort.push_back(kCategoryTable[i].shortName), categoryLong.push_back(categoryShown[i].c_str());
    // Two check-all boxes in one dialog: each list names its own, with its own access key.
    categories_.checkAllTextId = IDS_CR_ALL_CATEGORIES;
    categories_.checkSelectedTextId = IDS_CR_SELECTED_CATEGORIES;
    scripts_.checkAllTextId = IDS_CR_ALL_SCRIPTS;
    scripts_.checkSelectedTextId = IDS_CR_SELECTED_SCRIPTS;
    categories_.InitTriState(m_hWnd, IDC_CR_CATEGORIES, IDS_CR_CATEGORIES_COLUMN, true, IDC_CR_ALL_CATEGORIES);
    categories_.FillNamePairs(kCategoryCount, categoryShort.data(), categoryLong.data());
    scripts_.InitTriState(m_hWnd, IDC_CR_SCRIPTS, IDS_CR_SCRIPTS_COLUMN, true, IDC_CR_ALL_SCRIPTS);
    scripts_.FillNamePairs(kScriptCount, shortNames.data(), longNames.data());
    CheckRadioButton(m_hWnd, IDC_CR_RANGE, IDC_CR_STRING, isRange ? IDC_CR_RANGE : IDC_CR_STRING);
    CheckRadioButton(m_hWnd, IDC_CR_NO_EXCEPTIONS, IDC_CR_WITH_EXCEPTIONS,
                     noExceptions ? IDC_CR_NO_EXCEPTIONS : IDC_CR_WITH_EXCEPTIONS);
    if (!names.empty()) {
        ScriptCategoryFilter f;
        f.first = first, f.last = last, f.names = names;
        ParseScriptFilter(f);
        if (f.anyCategory)
            for (int i = 0; i < kCategoryCount; ++i) categories_.SetCheck(i, f.categories[i] ? kChecked : kUnchecked);
        if (f.anyScript)
            for (int i = 0; i < kScriptCount; ++i) scripts_.SetCheck(i, f.scripts[i] ? kChecked : kUnchecked);
    }
    firstEdit_.Attach(GetDlgItem(IDC_CR_FIRST), kCodePointChars, FieldText(first).c_str());
    lastEdit_.Attach(GetDlgItem(IDC_CR_LAST), kCodePointChars, FieldText(last).c_str());
    textEdit_.Attach(GetDlgItem(IDC_CR_TEXT), kTextChars, EscapeSearchTextForDisplay(text, false, false).c_str());
    exceptionsEdit_.Attach(GetDlgItem(IDC_CR_EXCEPTIONS), kTextChars,
                           EscapeSearchTextForDisplay(exceptions, false, false).c_str());
    categories_.UpdateButtons();
    scripts_.UpdateButtons();
    initialised_ = true;
    UpdateStates();
}

void CStrCharRangeDlg::UpdateStates() {
    if (!initialised_) return;
    isRange = Checked(m_hWnd, IDC_CR_RANGE);
    EnableDlgItem(m_hWnd, IDC_CR_TEXT, !isRange);
    for (int id : {IDC_CR_CATEGORIES, IDC_CR_SCRIPTS, IDC_CR_ALL_CATEGORIES, IDC_CR_ALL_SCRIPTS, IDC_CR_FIRST, IDC_CR_LAST})
        EnableDlgItem(m_hWnd, id, isRange);
    bool acceptable = false;
    if (!isRange) {
        text = Unescaped(m_hWnd, IDC_CR_TEXT);
        acceptable = !text.empty();
    } else {
        first = CodePointOfField(GetWindowString(GetDlgItem(IDC_CR_FIRST)));
        last = CodePointOfField(GetWindowString(GetDlgItem(IDC_CR_LAST)));
        // One code point given stands for itself at both ends.
        if (first == kNoCodePoint) first = last;
        else if (last == kNoCodePoint) last = first;
        SetDlgItemTextW(m_hWnd, IDC_CR_FIRST_CHAR, CodePointText(CodePointOfField(GetWindowString(GetDlgItem(IDC_CR_FIRST)))).c_str());
        SetDlgItemTextW(m_hWnd, IDC_CR_LAST_CHAR, CodePointText(CodePointOfField(GetWindowString(GetDlgItem(IDC_CR_LAST)))).c_str());
        acceptable = (first != kNoCodePoint && first <= last) || AnyChecked(scripts_, kScriptCount) ||
                     AnyChecked(categories_, kCategoryCount);
        text.clear();
    }
    noExceptions = Checked(m_hWnd, IDC_CR_NO_EXCEPTIONS);
    EnableDlgItem(m_hWnd, IDC_CR_EXCEPTIONS, !noExceptions);
    exceptions = noExceptions ? std::wstring() : Unescaped(m_hWnd, IDC_CR_EXCEPTIONS);
    SetDlgItemTextW(m_hWnd, IDC_CR_EXCEPTIONS_SHOWN, exceptions.c_str());
    EnableDlgItem(m_hWnd, IDOK, acceptable);
}

void CStrCharRangeDlg::OnOk() {
    UpdateStates();
    if (!IsWindowEnabled(GetDlgItem(IDOK))) return;
    bool scripts[kScriptCount] = {}, categories[kCategoryCount] = {};
    for (int i = 0; i < kScriptCount; ++i) scripts[i] = scripts_.GetCheck(i) != kUnchecked;
    for (int i = 0; i < kCategoryCount; ++i) categories[i] = categories_.GetCheck(i) != kUnchecked;
    names = JoinCharRangeNames(scripts, categories);
    EndDialog(IDOK);
}

LRESULT CStrCharRangeDlg::OnListRequest(WPARAM code, LPARAM) {
    if (code == CLN_CHECKCHANGED) UpdateStates();
    return 0;
}

BOOL CStrCharRangeDlg::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    if (categories_.RelayOwnerMessage(msg, wp, lp, &result) || scripts_.RelayOwnerMessage(msg, wp, lp, &result))
        return TRUE;
    if (HandleOptionDialogMessage(m_hWnd, resizer_, kSizeBoth, kHelpPage, msg, wp, lp, result)) return TRUE;
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;
    case WM_CHECKLIST_PARENT:
        result = OnListRequest(wp, lp);
        return TRUE;
    case WM_DESTROY:
        categories_.Detach();
        scripts_.Detach();
        break;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            OnOk();
            result = 0;
            return TRUE;
        case IDCANCEL:
            EndDialog(IDCANCEL);
            result = 0;
            return TRUE;
        case IDC_CR_RANGE:
        case IDC_CR_STRING:
        case IDC_CR_NO_EXCEPTIONS:
        case IDC_CR_WITH_EXCEPTIONS:
            if (HIWORD(wp) == BN_CLICKED) UpdateStates();
            result = 0;
            return TRUE;
        case IDC_CR_FIRST:
        case IDC_CR_LAST:
        case IDC_CR_TEXT:
        case IDC_CR_EXCEPTIONS:
            if (HIWORD(wp) == EN_CHANGE) UpdateStates();
            result = 0;
            return TRUE;
        }
        break;
    }
    return CMyDialogImpl<CStrCharRangeDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, result, mapId);
}

INT_PTR EditCharRangeEntry(HWND owner, CharRangeEntry& entry) {
    CStrCharRangeDlg dlg;
    dlg.first = entry.first;
    dlg.last = entry.last;
    dlg.names = entry.names;
    dlg.text = entry.text;
    dlg.exceptions = entry.exceptions;
    dlg.isRange = entry.isRange != 0;
    dlg.noExceptions = entry.exceptions.empty();
    const INT_PTR result = dlg.DoModal(owner);
    if (result != IDOK) return result;
    const uint8_t on = entry.on;
    entry = CharRangeEntry::Make(dlg.first, dlg.last, dlg.names, dlg.text, dlg.exceptions, dlg.isRange, on != 0);
    return result;
}
