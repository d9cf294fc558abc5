/*
 * Builds a popup from the placeholder menu resource, tracks it below a button and types the choice
 * into an edit. The public Show functions differ in the length of their exclusion table and in
 * whether line breaks are appended; ShowForm does the work for them, with LoadPlaceholderPopup
 * making the menu and PlaceholderText turning the chosen id into text. That text is read back from
 * the menu, so the menu must live until then.
 */
#include "wizards/placeholder_menus.h"
#include "common/system/scoped_handle.h"
#include "framework/module.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kItemTextChars = 80;

// The label is what the menu shows, the escape what is typed: a backslash and a letter, not the
// control character itself.
struct LineBreakItem {
    UINT id;
    const wchar_t* label;
    const wchar_t* escape;
};
constexpr LineBreakItem kLineBreaks[] = {
    {ID_NEWLINE_CRLF, L"\\r\\n\t(CR+LF)", L"\\r\\n"},
    {ID_NEWLINE_CR, L"\\r\t(CR)", L"\\r"},
    {ID_NEWLINE_LF, L"\\n\t(LF)", L"\\n"},
};

void ShowForm(HWND dialog, HWND button, uint32_t editId, const uint16_t* exclusions, size_t count, bool lineBreaks) {
    HMENU loaded = nullptr;
    HMENU popup = LoadPlaceholderPopup(&loaded, exclusions, count, lineBreaks);
    // The popup is a sub-menu of the loaded menu and goes with it, so the loaded handle is the one
    // to hold.
    CScopedMenu menu(loaded);
    if (!popup) return;
    RECT r{};
    GetWindowRect(button, &r);
    UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON;
    bool right = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
    if (right) flags |= TPM_RIGHTALIGN;
    // With right alignment the x coordinate names the menu's right edge, hence the button's right
    // side.
    UINT id = static_cast<UINT>(TrackPopupMenu(popup, flags, right ? r.right : r.left, r.bottom, 0, dialog, nullptr));
    std::wstring text = PlaceholderText(popup, id);
    // EM_REPLACESEL replaces a selection or inserts at the caret; TRUE lets the user undo it.
    if (!text.empty())
        SendDlgItemMessageW(dialog, static_cast<int>(editId), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

// What each edit leaves out of the placeholder menu (indexes; the items' ids are one higher).
const uint16_t kCombineDestExclusions[kPlaceholderExclusions] = {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 19, 20, 21, 22, 23, 24};
const uint16_t kSplitFolderExclusions[kPlaceholderExclusions] = {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 19, 22, 23, 24, 25, 26};
const uint16_t kSplitFileExclusions[kPlaceholderExclusions] = {0, 1, 5, 6, 7, 8, 10, 11, 13, 14, 15, 22, 23, 24, 25, 26};
const uint16_t kSplitHeaderExclusions[kNewlineExclusions] = {5, 6, 7, 8, 10, 11, 13, 14, 15, 22, 23, 24, 25, 26};
const uint16_t kToolExclusions[kToolPlaceholderExclusions] = {19, 20, 22, 25, 26};

HMENU LoadPlaceholderPopup(HMENU* loaded, const uint16_t* exclusions, size_t count, bool lineBreaks) {
    *loaded = LoadMenuW(fw::Module().ResourceInstance(), MAKEINTRESOURCEW(IDM_PLACEHOLDERS));
    HMENU popup = *loaded ? GetSubMenu(*loaded, 0) : nullptr;
    if (!popup) {
        // Cleared after destroying, so that the caller's own clean-up does not destroy the menu a
        // second time.
        if (*loaded) DestroyMenu(*loaded);
        *loaded = nullptr;
        return nullptr;
    }
    // Removal goes by command id, not position, so earlier removals do not shift later ones: index
    // 5 removes id 6.
    for (size_t i = 0; i < count; ++i) DeleteMenu(popup, static_cast<UINT>(exclusions[i]) + 1, MF_BYCOMMAND);
    if (lineBreaks)
        for (const LineBreakItem& b : kLineBreaks) AppendMenuW(popup, MF_STRING, b.id, b.label);
    return popup;
}

std::wstring PlaceholderText(HMENU popup, UINT id) {
    if (id == 0) return {};
    for (const LineBreakItem& b : kLineBreaks)
        if (b.id == id) return b.escape;
    // Placeholder ids must therefore stay below ID_NEWLINE_CRLF.
    if (id >= ID_NEWLINE_CRLF) return {};
    wchar_t text[kItemTextChars] = {};
    if (GetMenuStringW(popup, id, text, kItemTextChars, MF_BYCOMMAND) <= 0) return {};
    std::wstring s = text;
    size_t tab = s.find(L'\t');
    if (tab != std::wstring::npos) s.resize(tab);
    return s;
}

// The array reference fixes the table's length at compile time, so table and count cannot
// disagree.
void ShowPlaceholderMenu(HWND dialog, HWND button, uint32_t editId, const uint16_t (&exclusions)[kPlaceholderExclusions]) {
    ShowForm(dialog, button, editId, exclusions, kPlaceholderExclusions, false);
}

void ShowNewlineMenu(HWND dialog, HWND button, uint32_t editId, const uint16_t (&exclusions)[kNewlineExclusions]) {
    ShowForm(dialog, button, editId, exclusions, kNewlineExclusions, true);
}

void ShowToolPlaceholderMenu(HWND dialog, HWND button, uint32_t editId,
                             const uint16_t (&exclusions)[kToolPlaceholderExclusions]) {
    ShowForm(dialog, button, editId, exclusions, kToolPlaceholderExclusions, false);
}
