// Small helpers of the search dialogs' source files.
#pragma once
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
