// The macro folder and the resolution of stored macro paths, with the macro settings the
// macro file dialogs use.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>

// Resolves a stored macro path in place within path[cch]: environment variables expanded;
// every "$(AppDir)" replaced by the host executable's folder (then done, not canonicalized);
// else a relative path that is no URL is joined to base, or without base to the macro folder,
// and canonicalized. A step whose result would not fit path[cch] leaves path as it was and
// the result is false.
bool ExpandMacroPath(wchar_t* path, size_t cch, const wchar_t* base);
// "MacroFolder" with environment variables expanded and made absolute against the host
// executable's folder; GetDefaultMacroFolder when it is empty. Empty when it does not fit.
void GetMacroFolder(wchar_t* out, size_t cch);
// INI mode: the host executable's folder; else "My Macros" in the documents folder. No
// trailing backslash.
void GetDefaultMacroFolder(wchar_t* out, size_t cch);
bool GetDefMacroLang();
// Filter index of the macro file dialogs ("MFIndex", always written, never deleted).
uint32_t GetMFIndex(uint32_t def);
void SetMFIndex(uint32_t value);
