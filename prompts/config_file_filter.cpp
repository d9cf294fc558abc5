#include "prompts/config_file_filter.h"
#include "common/formats/file_associations.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/system/resource_modules.h"
#include "resources/resource_ids.h"

#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <memory>

namespace {

constexpr DWORD kSectionNamesChars = 30000;
constexpr int kFilterNameChars = 32;
constexpr size_t kUserFilterChars = 256;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;
// The kinds "FilterIndex" stores.
enum : uint32_t { kFilterKindConfiguration = 0, kFilterKindUser = 1, kFilterKindAllFiles = 2 };

// The list grows with realloc; once an allocation failed everything gathered is dropped and
// nothing more is added.
class CFilterBlock {
public:
    ~CFilterBlock() { free(data_); }
    void Add(const wchar_t* text) { Append(text, wcslen(text) + 1); }
    // "name (patterns)" as one string.
    void AddNamed(const wchar_t* name, const wchar_t* patterns) {
        Append(name, wcslen(name));
        Append(L" (", 2);
        Append(patterns, wcslen(patterns));
        Append(L")", 2);
    }
    void Close() { Append(L"", 1); }
    wchar_t* Release() {
        wchar_t* d = failed_ ? nullptr : data_;
        if (!failed_) data_ = nullptr;
        return d;
    }

private:
    void Append(const wchar_t* text, size_t n) {
        if (failed_) return;
        if (used_ + n > capacity_) {
            size_t cap = capacity_ ? capacity_ * 2 : 1024;
            while (cap < used_ + n) cap *= 2;
            auto* grown = static_cast<wchar_t*>(realloc(data_, cap * sizeof(wchar_t)));
            if (!grown) {
                free(data_);
                data_ = nullptr;
                failed_ = true;
                return;
            }
            data_ = grown;
            capacity_ = cap;
        }
        memcpy(data_ + used_, text, n * sizeof(wchar_t));
        used_ += n;
    }
    wchar_t* data_ = nullptr;
    size_t used_ = 0, capacity_ = 0;
    bool failed_ = false;
};

// Calls add for each configuration in the store's order: the Config key's sub-keys, or the
// sections of the configuration INI file.
template <typename F>
void ForEachConfiguration(F add) {
    SettingsSubkeyEnum e{};
    std::unique_ptr<wchar_t[]> sections;
    CSettingsKey key;
    if (GetSettingsStorage().iniMode) {
        sections.reset(new (std::nothrow) wchar_t[kSectionNamesChars]);
        if (!sections) return;
        sections[0] = sections[1] = 0;
        GetPrivateProfileSectionNamesW(sections.get(), kSectionNamesChars, GetSettingsStorage().configIniPath);
        e.list = e.next = sections.get();
    } else {
        e.key = OpenConfigKey(kKeyRead);
    }
    CSettingsKey owner(GetSettingsStorage().iniMode ? nullptr : e.key);
    wchar_t name[MAX_PATH];
    while (EnumSettingsSubkeys(&e, name)) add(name);
}

}  // namespace

uint32_t BuildConfigFileFilter(wchar_t** list, const wchar_t* configuration, uint32_t* count, uint8_t* hasUserFilter,
                               uint8_t namesWithPatterns) {
    uint32_t n = 0, entry = kNoEntry;
    uint8_t user = 0;
    CFilterBlock block;
    AssocList associations;
    LoadAssocList(&associations);
    ForEachConfiguration([&](const wchar_t* name) {
        wchar_t patterns[kAssocPatternsChars];
        GetAssocPatterns(associations, name, patterns);
        ++n;
        // Ordinal, as the configuration's file-type patterns are found: the user's locale does
        // not decide which configuration a name means.
        if (configuration && CompareStringOrdinal(name, -1, configuration, -1, TRUE) == CSTR_EQUAL) entry = n;
        if (namesWithPatterns) block.AddNamed(name, patterns);
        else block.Add(name);
        block.Add(patterns);
    });

    wchar_t filter[kUserFilterChars];
    GetFileFilter(filter);
    if (filter[0]) {
        block.AddNamed(LoadLocalizedString(IDS_FILTER_USER, kFilterNameChars).c_str(), filter);
        block.Add(filter);
        user = 1;
    }

    const uint32_t kind = GetSchemaValue(kRowFilterIndex);
    if (kind == kFilterKindUser && user) entry = n + 1;
    else if (kind == kFilterKindAllFiles || entry == kNoEntry) entry = n + 1 + user;

    block.AddNamed(LoadLocalizedString(IDS_FILTER_ALL_FILES, kFilterNameChars).c_str(), L"*.*");
    block.Add(L"*.*");
    block.Close();
    if (list) *list = block.Release();
    if (count) *count = n;
    if (hasUserFilter) *hasUserFilter = user;
    return entry;
}
