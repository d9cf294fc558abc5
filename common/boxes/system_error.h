// The system's text of a Win32 error, and a warning box showing it.
#pragma once
#include <windows.h>

// LocalAlloc'd text (free with LocalFree), or null.
wchar_t* FormatSystemMessage(DWORD code);
// Shows nothing for code 0 or a code without system text; returns 0.
int ShowSystemErrorMessage(DWORD code, const wchar_t* content);
