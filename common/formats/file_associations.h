// File-type associations: which file-name patterns open in which configuration. The host
// keeps them in the Common binary value "NewAssoc"; the library reads them to preselect the
// file types of a configuration.
//
// "NewAssoc", little-endian without padding: u32 magic 0x00FF0501, u32 count, then count
// records of u32 flags, u32 n1, n1 UTF-16 units of pattern, u32 n2, n2 UTF-16 units of
// configuration (no terminators). Valid only when it ends right after the last record.
#pragma once
#include "common/settings/settings_store.h"

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

constexpr uint32_t kNewAssocMagic = 0x00FF0501;
// (flags AND kAssocKindMask) == kAssocFileName marks a file-name pattern.
constexpr uint32_t kAssocKindMask = 7;
constexpr uint32_t kAssocFileName = 1;
constexpr size_t kAssocPatternsChars = 260;

struct AssocRecord {
    std::wstring pattern;        // "*.txt", "rakefile"
    std::wstring configuration;  // the configuration's name
    uint32_t flags = kAssocFileName;
};
using AssocList = std::vector<AssocRecord>;

// The built-in configurations with their file extensions.
struct ConfigExtensionRow {
    const wchar_t* configuration;
    const wchar_t* const* extensions;  // null-terminated
};
extern const ConfigExtensionRow ConfigExtensions[30];

// "NewAssoc" of the Common key (opened read-only), else the built-in list. Always 1.
int LoadAssocList(AssocList* list);
// Reads "NewAssoc" of key into list (emptied first); true only for a valid value.
bool ReadNewAssoc(SettingsKey key, AssocList* list);
// The same on the value's bytes.
bool ParseNewAssoc(const uint8_t* data, size_t size, AssocList* list);
// "rakefile" and "gemfile" for Ruby, then "*.<extension>" for each extension of each
// built-in configuration in order; all file-name patterns.
void SetDefaultAssoc(AssocList* list);
// The file-name patterns of configuration (compared ignoring case), in list order, joined
// with ";" into out[260]; a pattern that would not fit whole ends the list; a pattern counts
// up to a NUL a damaged value may hold, and one empty there is skipped. "*.*" when none.
void GetAssocPatterns(const AssocList& list, const wchar_t* configuration, wchar_t* out /*[260]*/);
// LoadAssocList, then GetAssocPatterns.
void GetConfigFilePatterns(const wchar_t* configuration, wchar_t* out /*[260]*/);
