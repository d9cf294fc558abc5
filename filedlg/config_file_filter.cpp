/*
 * Builds the filter list of a file dialog as one block of name and pattern pairs, and picks the
 * entry to preselect. Configurations come first in the store's order, then the user's own filter
 * if there is one, then all files. The returned index counts from 1 in that same order, so the
 * order of the pairs and the index arithmetic must change together.
 */
#include "filedlg/config_file_filter.h"
#include "common/formats/file_associations.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "filedlg/wizard_util.h"
#include "resources/resource_ids.h"

#include <stdlib.h>
#include <string>
#include <vector>

namespace {

constexpr size_t kSectionNamesChars = 30000, kFilterNameChars = 32, kUserFilterChars = 256;
constexpr uint32_t kNoIndex = 0xFFFFFFFF;
enum : uint32_t { kFilterConfiguration = 0, kFilterUser = 1, kFilterAll = 2 };

// The configurations in the store's order: the Config key's sub-keys, or the sections of the
// configuration INI file.
std::vector<std::wstring> Configurations() {
    std::vector<std::wstring> names;
    if (GetSettingsStorage().iniMode) {
        std::vector<wchar_t> buffer(kSectionNamesChars, L'\0');
        DWORD n = GetPrivateProfileSectionNamesW(buffer.data(), static_cast<DWORD>(buffer.size()),
                                                 GetSettingsStorage().configIniPath);
        // The names lie end to end, each closed by a null: for "Text" and "C++" i goes 0, 5, 9. An
        // empty name or the returned length ends the walk.
        for (size_t i = 0; i < n && buffer[i];) {
            std::wstring name(buffer.data() + i);
            i += name.size() + 1;
            names.push_back(std::move(name));
        }
        return names;
    }
    CSettingsKey key(OpenConfigKey(kKeyRead));
    SettingsSubkeyEnum e{};
    e.key = key;
    wchar_t name[MAX_PATH];
    while (key && EnumSettingsSubkeys(&e, name)) names.emplace_back(name);
    return names;
}

// The nulls become part of the string and count in its size, which the final copy relies on.
void AddPair(std::wstring& block, const std::wstring& name, const std::wstring& patterns) {
    block += name;
    block += L'\0';
    block += patterns;
    block += L'\0';
}

}  // namespace

uint32_t BuildConfigFileFilter(wchar_t** list, const wchar_t* configuration, uint32_t* count, uint8_t* hasUserFilter,
                               uint8_t namesWithPatterns) {
    *list = nullptr;
    *count = 0;
    *hasUserFilter = 0;
    uint32_t index = kNoIndex;
    AssocList associations;
    LoadAssocList(&associations);
    std::wstring block;
    for (const std::wstring& name : Configurations()) {
        wchar_t patterns[kAssocPatternsChars];
        GetAssocPatterns(associations, name.c_str(), patterns);
        ++*count;
        // count has already been raised, so the first configuration gives 1. The comparison
        // ignores case.
        if (configuration && lstrcmpiW(name.c_str(), configuration) == 0) index = *count;
        AddPair(block, namesWithPatterns ? name + L" (" + patterns + L")" : name, patterns);
    }
    wchar_t user[kUserFilterChars];
    GetFileFilter(user);
    if (user[0]) {
        AddPair(block, LoadLocString(IDS_FILTER_USER, kFilterNameChars) + L" (" + user + L")", user);
        *hasUserFilter = 1;
    }
    uint32_t kind = GetSchemaValue(kRowFilterIndex);
    // With 3 configurations and a user filter, the user entry is 4 and all files 5; without one,
    // all files is 4. A stored choice of the user filter that is now empty falls back to the
    // matched configuration, or to all files when none matched.
    if (kind == kFilterUser && *hasUserFilter) index = *count + 1;
    else if (kind == kFilterAll || index == kNoIndex) index = *count + 1 + *hasUserFilter;
    AddPair(block, LoadLocString(IDS_FILTER_ALL_FILES, kFilterNameChars) + L" (*.*)", L"*.*");
    // Each pair already ends in a null; this extra one marks the end of the whole list.
    block += L'\0';
    // The block is handed over to the caller. If the allocation fails, list stays null while count
    // and the index are still set.
    auto* out = static_cast<wchar_t*>(malloc(block.size() * sizeof(wchar_t)));
    if (out) {
        memcpy(out, block.data(), block.size() * sizeof(wchar_t));
        *list = out;
    }
    return index;
}
