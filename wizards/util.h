// Small helpers the wizard pages share: item texts and check boxes, fixed fields of the host's
// records, link markup and the sheet's buttons.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <string>

// Room for a status line or a box text of the localized module (LoadLocalizedString).
constexpr int kStatusChars = 1024;
// The item's text, at most maxChars - 1 characters.
std::wstring ItemText(HWND dialog, int id, size_t maxChars = 32768);
bool IsChecked(HWND dialog, int id);
void SetCheck(HWND dialog, int id, bool checked);
// Sets or clears bit from the check box.
void BitFromCheck(uint32_t& flags, uint32_t bit, HWND dialog, int id);
// The page's sheet shows these wizard buttons (posted, as the sheet may be busy).
void PostWizardButtons(HWND page, DWORD buttons);
// Copies a text of at most cch - 1 characters into a fixed field, always terminated.
void CopyToField(wchar_t* field, size_t cch, const std::wstring& text);
// A host field read no further than its size (an unterminated one gives its first cch - 1).
std::wstring FieldText(const wchar_t* field, size_t cch);
// Link markup naming target; a target that could break the markup stays plain text.
std::wstring LinkMarkup(const std::wstring& target);
