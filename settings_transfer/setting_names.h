// The registry type each settings value takes when it comes back from an INI file, told by its
// name (ordinal comparisons that ignore case).
#pragma once
#include <stdint.h>

bool IsQwordSetting(const wchar_t* name);
bool IsDwordSetting(const wchar_t* name);
bool IsStringSetting(const wchar_t* name);
// Binary values of variable size, kept in INI files with a "<name>-Size" companion.
bool IsBinarySetting(const wchar_t* name);
// The byte size of a fixed-size binary value, 0 for any other name.
uint32_t GetStructSettingSize(const wchar_t* name);
