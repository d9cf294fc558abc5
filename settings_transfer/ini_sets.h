// Registry keys of the settings as sections of INI files and back: each value goes by its
// registry type into the text forms the INI settings store reads, and comes back with the
// type its name gives (setting_names.h).
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>

// Creates (or empties) file holding only the UTF-16LE byte-order mark, so that the profile
// functions write UTF-16 text into it. 0 or the error.
DWORD CreateUnicodeIniFile(const wchar_t* path);

// Writes the values of key as section of file: 0, or the first error of a read or a write.
// Values that INI text cannot carry (names with "=", texts with line breaks) and the values
// never exported are left out.
LONG RegistryKeyToIniSection(HKEY key, const wchar_t* section, const wchar_t* file);

// Replaces parent's sub-key named section with the section's values. An empty section name,
// "." or ".." or one with "\" is refused (it would name another key than a sub-key of parent). Boxes with MB_ICONWARNING owned by owner report a
// key that cannot be made and values that cannot be read. False when the key was not made.
bool IniSectionToRegistryKey(HWND owner, HKEY parent, const wchar_t* section, const wchar_t* file);

// The names of the sections of file (a missing file has none).
bool ReadIniSectionNames(const wchar_t* file, std::wstring& list);
