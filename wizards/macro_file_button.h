// The macro split button of the combine destination and split files pages: a click browses
// for a macro file in the macro folder (made when missing), the drop-down offers the macros of
// the user's macro list. Either puts the choice into the page's macro edit.
#pragma once
#include <windows.h>
#include <string>

void BrowseMacroFile(HWND page, int editId);
void ShowRecentMacroMenu(HWND page, HWND button, int editId);
// The last element of a path, a trailing backslash removed first.
std::wstring StripToFileName(const std::wstring& path);
