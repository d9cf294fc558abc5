#include "search/find_in_files/settings.h"
#include "common/settings/settings_store.h"

std::wstring ReadGrepIgnorePattern() {
    wchar_t buf[kGrepIgnoreMaxChars + 1] = {};
    GetCommonString(kGrepIgnoreKey, buf, kGrepIgnoreMaxChars + 1, kGrepIgnoreDefault);
    return buf;
}

void ReadGrepDateBounds(uint64_t* earliest, uint64_t* latest) {
    CSettingsKey key(OpenCommonKey(kKeyRead));
    *earliest = ReadSettingQword(key, kGrepDateMinKey, 0);
    *latest = ReadSettingQword(key, kGrepDateMaxKey, 0);
}

void WriteGrepDateBounds(uint64_t earliest, uint64_t latest) {
    CSettingsKey key(OpenCommonKey(kKeyWrite));
    WriteSettingQwordOrDelete(key, kGrepDateMinKey, earliest);
    WriteSettingQwordOrDelete(key, kGrepDateMaxKey, latest);
}
