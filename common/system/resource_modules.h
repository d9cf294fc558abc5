// The two resource modules beside the host executable: qzxres.dll (images) and the localized
// qzxloc.dll in a language folder below "mui".
#pragma once
#include <windows.h>
#include <string>

HMODULE LoadResourceModule(const wchar_t* path);
HMODULE LoadImageResourceModule();
HMODULE LoadLocalizedResourceModule();
HMODULE LoadLocalizedModuleFile(const wchar_t* path);

bool FindLocalizedModule(wchar_t* out /*[260]*/);
bool GetLanguageFolder(wchar_t* out /*[260]*/);
bool FindFallbackLanguageFolder(wchar_t* out /*[260]*/);
bool FindFirstLanguageFolder(wchar_t* out /*[260]*/);
bool MakeLanguageFolderPath(wchar_t* out /*[260]*/, bool useUiLanguage, const wchar_t* name);
bool IsLanguageFolder(const wchar_t* name);

// A string of the localized module, at most maxChars - 1 characters as LoadStringW would cut
// it into a buffer of maxChars; empty when the module or the string is missing.
std::wstring LoadLocalizedString(UINT id, int maxChars);
