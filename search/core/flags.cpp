#include "search/core/flags.h"
#include "common/settings/settings_schema.h"

namespace {
constexpr const wchar_t kFindFlagName[] = L"FindFlag";
}

SearchFlags ReadFindFlag(SettingsKey key, bool grep) {
    SearchFlags flags = ReadSettingQword(key, kFindFlagName, FIND_FLAG_DEFAULT) & FIND_FLAG_MASK;
    if (grep) {
        SearchFlags grepBits = GetSchemaValueFromKey(key, kRowGrepFlag);
        flags = (flags & ~GREP_FLAG_MASK) | (grepBits & GREP_FLAG_MASK);
    }
    return flags;
}

void WriteFindFlag(SettingsKey key, bool grep, SearchFlags flags) {
    if (!key) return;
    if (!grep) {
        WriteSettingQword(key, kFindFlagName, flags & FIND_FLAG_MASK);
        return;
    }
    SetSchemaValueInKey(key, kRowGrepFlag, static_cast<uint32_t>(flags & GREP_FLAG_MASK));
    SearchFlags stored = ReadSettingQword(key, kFindFlagName, FIND_FLAG_DEFAULT);
    WriteSettingQword(key, kFindFlagName, ((flags & ~GREP_FLAG_MASK) | (stored & GREP_FLAG_MASK)) & FIND_FLAG_MASK);
}

int SearchModeRadioFromFlags(SearchFlags flags) {
    if (flags & FIND_NUMBER_RANGE) return IDC_MODE_NUMBER_RANGE;
    if (flags & FIND_REGEX) return IDC_MODE_REGEX;
    if (flags & FIND_ESCAPE_SEQ) return IDC_MODE_ESCAPE;
    return IDC_MODE_NORMAL;
}

int SearchModeIndexFromFlags(SearchFlags flags) {
    if (flags & FIND_NUMBER_RANGE) return kSearchModeNumberRange;
    if (flags & FIND_REGEX) return kSearchModeRegex;
    if (flags & FIND_ESCAPE_SEQ) return kSearchModeEscape;
    return kSearchModeNormal;
}

bool IsAdvancedFindActive(SearchFlags flags) {
    return (flags & ADVANCED_FIND_MASK) != 0 || GetSchemaValue(kRowLinesSearch) != 0;
}

bool IsAdvancedGrepActive(SearchFlags flags) {
    return (flags & ADVANCED_GREP_MASK) != 0 || !(flags & FIND_CLOSE_WHEN_DONE) ||
           GetSchemaValue(kRowPromptGrepFolder) == 0;
}
