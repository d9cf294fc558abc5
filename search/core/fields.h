// The find and replace fields of the search dialogs: the single-line combos (1057, 1060)
// and the multi-line edits (1528, 1531), with the "FindInit" modes of taking text from the
// editor.
#pragma once
#include "search/core/flags.h"
#include <windows.h>
#include <optional>
#include <string>
#include <string_view>

// Sets a multi-line edit: LF line breaks shown as CR LF; with escapedForm (a text in the
// escaped history form) "\n" is a line break too.
void SetMultilineFindText(HWND edit, std::wstring_view text, bool escapedForm);
// A history item as the multi-line text it stands for: each "\n" is a line break, every other
// backslash stays with the character after it.
std::wstring HistoryItemToMultiline(std::wstring_view item);
bool IsMultilineFindVisible(HWND dialog);
// The text of 1531 (replace) or 1528 without carriage returns; none when the edit is missing.
std::optional<std::wstring> GetMultilineFindText(HWND dialog, bool replace);
// The selected list item when it has 1 to 259 units, else the edit text, cut to 259.
void GetComboText(HWND dialog, int comboId, wchar_t out[260]);
// The text of a combo's list item; empty for a bad index.
std::wstring GetComboItemString(HWND combo, int index);
// Deletes the first list item equal to the text (case-sensitive); false when there is none.
bool DeleteComboItemByText(HWND combo, std::wstring_view text);

// The mode radio checked in the dialog, as a SearchModeIndex.
int CheckedSearchMode(HWND dialog);
void CheckSearchModeRadio(HWND dialog, int radioId);

// "FindInit" modes.
enum : uint32_t {
    kFindInitSelection = 1,
    kFindInitWord = 2,
    kFindInitSelectionOrWord = 3,
    kFindInitNothing = 0,
    kFindInitFixed = 4,
};
// "FindInit" AND 0xFF; for the fixed mode with a buffer, "FindInitFixed" is read into it.
uint32_t GetFindInitMode(wchar_t* buffer, uint32_t capacity);
