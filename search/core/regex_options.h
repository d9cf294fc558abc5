// The regular-expression option group of both advanced dialogs: engine list, separate CR/LF,
// embedded newline and dot-matches-newline.
#pragma once
#include "search/core/flags.h"
#include <windows.h>

// Upper end of the lines spin and of the "LinesSearch" value the advanced dialog stores.
constexpr int32_t kLinesSearchMax = 10000000;

void InitRegexOptionGroup(HWND dialog, SearchFlags flags);
void ResetRegexOptionGroup(HWND dialog);
void ReadRegexOptionGroup(HWND dialog, SearchFlags* flags);
// An embedded newline implies separate CR/LF: checked and locked while 1882 is checked.
void UpdateRegexOptionGroup(HWND dialog);

// Name of the engine the "RegexEngine" setting selects.
const wchar_t* RegexEngineSettingName();
