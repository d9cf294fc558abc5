// The classic open and save prompts with a filter from the localized module and the chosen
// filter kept in a schema row.
#pragma once
#include <windows.h>
#include <commdlg.h>

constexpr DWORD kPromptFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING;
constexpr int kNoFilterRow = -1;

// filter: a buffer of 260 characters that receives the filter (string filterId with its
// vertical bars turned into terminators).
void InitOpenFileName(HWND owner, OPENFILENAMEW* ofn, wchar_t* file, DWORD fileChars, const wchar_t* initialDir,
                      wchar_t* filter, UINT filterId, const wchar_t* defaultExt, DWORD filterIndex);
// The chosen filter index, or -1 when the user cancelled.
int PromptSaveFile(HWND owner, wchar_t* file, DWORD fileChars, const wchar_t* initialDir, UINT filterId,
                   const wchar_t* defaultExt, int schemaRow);
int PromptOpenFile(HWND owner, wchar_t* file, DWORD fileChars, const wchar_t* initialDir, UINT filterId,
                   const wchar_t* defaultExt, DWORD defaultIndex, int schemaRow, DWORD extraFlags);
