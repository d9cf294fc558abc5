// Small helpers of the Find/Replace dialog's source files.
#pragma once
#include "resources/resource_ids.h"
#include "search/core/flags.h"
#include <windows.h>
#include <string>
#include <wchar.h>

// Record text fields: 50,000 characters and the terminator.
constexpr size_t kRecordTextChars = 50001;
// The record's copy of the Advanced caption, terminator included.
constexpr size_t kAdvancedCaptionChars = 40;

inline void SetDlgCheck(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
inline bool IsDlgChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// A host text, read only within its field: a record whose text is not terminated there gives
// the first 50,000 characters.
inline std::wstring RecordText(const wchar_t* field) { return std::wstring(field, wcsnlen(field, kRecordTextChars - 1)); }

// The option check boxes and the bit of the flag word each carries. Every request collects
// them all; the dialog sets them from the word when it opens, except "in selection", which
// comes from the record.
struct FindOptionCheck {
    int id;
    SearchFlags bit;
    bool setAtOpening;
};
constexpr FindOptionCheck kFindOptionChecks[] = {
    {IDC_MATCH_CASE, FIND_MATCH_CASE, true},         {IDC_WHOLE_WORD, FIND_WHOLE_WORD, true},
    {IDC_IN_SELECTION, FIND_IN_SELECTION, false},    {IDC_SEARCH_AROUND, FIND_OPTION_1116, true},
    {IDC_FUZZY, FIND_FUZZY, true},                   {IDC_CLOSE_WHEN_DONE, FIND_CLOSE_WHEN_DONE, true},
    {IDC_ALL_DOCUMENTS, FIND_OPTION_1518, true},     {IDC_SEARCH_WHILE_TYPING, FIND_AS_YOU_TYPE, true},
};
