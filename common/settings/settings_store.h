// The settings store: one key-handle interface over the per-user registry key of the editor
// and a set of INI files, chosen once at load. The host reads and writes the same names,
// types and text forms.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>

// Registry mode: an open HKEY. INI mode: an atom (a section of qvConfig.ini that the host
// made) or one of the pseudo handles below.
using SettingsKey = HKEY;

constexpr uintptr_t kIniKeyCommon = 0x7FFFFF00;
constexpr uintptr_t kIniKeyMacros = 0x7FFFFF02;
constexpr uintptr_t kIniKeyPlugIns = 0x7FFFFF03;
constexpr uintptr_t kIniKeyRecentFiles = 0x7FFFFF04;
constexpr uintptr_t kIniKeyRecentFolders = 0x7FFFFF05;
constexpr uintptr_t kIniKeyRecentFonts = 0x7FFFFF06;
constexpr uintptr_t kIniKeyRecentInserts = 0x7FFFFF07;
constexpr uintptr_t kIniKeyRecentWorkspaces = 0x7FFFFF09;
constexpr uintptr_t kIniKeyActiveString = 0x7FFFFF0A;
constexpr uintptr_t kIniKeyMachineCommon = 0x7FFFFF11;

inline SettingsKey IniPseudoKey(uintptr_t v) { return reinterpret_cast<SettingsKey>(v); }

// Flags of OpenProductKey / OpenCommonKey.
enum : uint32_t {
    kKeyOpenExisting = 1,  // open, never create
    kKeyMachine = 2,       // HKEY_LOCAL_MACHINE (INI: qvLM.ini)
    kKeyNoProduct = 4,     // leave "Tavrix v3\" out of the path
    kKeyReadOnly = 8,      // with kKeyOpenExisting: KEY_READ
    kKeyRead = kKeyOpenExisting | kKeyReadOnly,  // 9, for readers
    kKeyWrite = 0,                               // create, for writers
};

struct SettingsStorage {
    bool packaged;
    bool iniMode;
    wchar_t iniDir[MAX_PATH];
    wchar_t commonIniPath[MAX_PATH];
    wchar_t configIniPath[MAX_PATH];
    wchar_t lmIniPath[MAX_PATH];
};

const SettingsStorage& GetSettingsStorage();
// Decides between packaged, INI and registry storage; run once at load (tests run it again
// after changing the marker file).
void InitSettingsStorage();

HKEY OpenProductKey(const wchar_t* subName, uint32_t flags);
SettingsKey OpenCommonKey(uint32_t flags);
HKEY OpenConfigKey(uint32_t flags);
void CloseSettingsKey(SettingsKey key);
bool DecodeIniKey(SettingsKey key, wchar_t* section /*[260]*/, const wchar_t** filePath);
void IniFilePath(const wchar_t* name, wchar_t* out, size_t cch);

uint32_t ReadSettingDword(SettingsKey key, const wchar_t* name, uint32_t def);
void WriteSettingDword(SettingsKey key, const wchar_t* name, uint32_t value);
uint64_t ReadSettingQword(SettingsKey key, const wchar_t* name, uint64_t def);
void WriteSettingQword(SettingsKey key, const wchar_t* name, uint64_t value);
void WriteSettingQwordOrDelete(SettingsKey key, const wchar_t* name, uint64_t value);
void ReadSettingString(SettingsKey key, const wchar_t* name, wchar_t* buffer, size_t cch, const wchar_t* def);
LONG WriteSettingString(SettingsKey key, const wchar_t* name, const wchar_t* text);
bool ReadSettingRect(SettingsKey key, const wchar_t* name, void* out16);
void WriteSettingRect(SettingsKey key, const wchar_t* name, const void* rect16);
// The block is allocated with operator new[] of exactly *size bytes; free it with FreeSettingBlob.
bool ReadSettingBlob(SettingsKey key, const wchar_t* name, uint8_t** data, uint32_t* size);
void FreeSettingBlob(uint8_t* data);
LONG WriteSettingBlob(SettingsKey key, const wchar_t* name, const void* data, uint32_t size, bool noSizeValue);
LONG DeleteSettingValue(SettingsKey key, const wchar_t* name);
bool SettingValueExists(SettingsKey key, const wchar_t* name);

LONG DeleteSettingsSubkey(const wchar_t* name);

struct SettingsSubkeyEnum {
    SettingsKey key;
    const wchar_t* list;
    const wchar_t* next;
    uint32_t index;
};
bool EnumSettingsSubkeys(SettingsSubkeyEnum* state, wchar_t* name /*[260]*/);

uint32_t GetCommonDword(const wchar_t* name, uint32_t def);
void GetCommonString(const wchar_t* name, wchar_t* buffer, size_t cch, const wchar_t* def);
void SetCommonDword(const wchar_t* name, uint32_t value);
void SetCommonDwordOrDelete(const wchar_t* name, uint32_t value, uint32_t def);
void SetCommonQword(const wchar_t* name, uint64_t value);
LONG SetCommonString(const wchar_t* name, const wchar_t* text);
void DeleteCommonValue(const wchar_t* name);

void GetFileFilter(wchar_t* out /*[256]*/);
void GetSortLocaleName(wchar_t* out /*[85]*/);
bool IsExcludedFromExport(const wchar_t* name);

// The INI text forms of the store, for whatever else copies values into or out of its files:
// "0x" and 16 hexadecimal digits for 64-bit values (read back also from decimal text), and
// texts whose blanks or quotes the profile functions would strip written so that they read
// back unchanged.
void FormatIniQword(wchar_t* out /*[24]*/, uint64_t value);
uint64_t ParseIniQword(const wchar_t* text);
BOOL WriteIniString(const wchar_t* section, const wchar_t* name, const wchar_t* text, const wchar_t* file);

// Closes a settings key when it goes out of scope.
class CSettingsKey {
public:
    explicit CSettingsKey(SettingsKey key = nullptr) : key_(key) {}
    ~CSettingsKey() { CloseSettingsKey(key_); }
    CSettingsKey(const CSettingsKey&) = delete;
    CSettingsKey& operator=(const CSettingsKey&) = delete;
    SettingsKey get() const { return key_; }
    operator SettingsKey() const { return key_; }

private:
    SettingsKey key_;
};
