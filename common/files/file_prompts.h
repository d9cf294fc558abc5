// The classic open and save prompts with a filter from the localized module and the chosen
// filter kept in a schema row.
#pragma once
#include <windows.h>
#include <commdlg.h>

constexpr DWORD kPromptFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING;
constexpr int kNoFilterRow = -1;

// Whether a file prompt can be started in folder: shorter than MAX_PATH, no device name (CON,
// NUL, COM1, "C:\\windows\\CON") and an existing folder, asked through the path-exists worker.
// The system's prompts hang or fault on the others.
bool IsShowableStartFolder(const wchar_t* folder);

// filter: a buffer of 260 characters that receives the filter (string filterId with its
// vertical bars turned into terminators). An initial folder the prompt cannot show is dropped.
void InitOpenFileName(HWND owner, OPENFILENAMEW* ofn, wchar_t* file, DWORD fileChars, const wchar_t* initialDir,
                      wchar_t* filter, UINT filterId, const wchar_t* defaultExt, DWORD filterIndex);
// The chosen filter index, or -1 when the user cancelled.
int PromptSaveFile(HWND owner, wchar_t* file, DWORD fileChars, const wchar_t* initialDir, UINT filterId,
                   const wchar_t* defaultExt, int schemaRow);
int PromptOpenFile(HWND owner, wchar_t* file, DWORD fileChars, const wchar_t* initialDir, UINT filterId,
                   const wchar_t* defaultExt, DWORD defaultIndex, int schemaRow, DWORD extraFlags);
