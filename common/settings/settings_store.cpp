/*
 * Keeps named settings either in the registry or in INI files. InitSettingsStorage makes that
 * choice once and records it in g_storage; it has to run before the first access, since nearly
 * every function below branches on iniMode. In registry mode a SettingsKey is an open HKEY; in INI
 * mode it is a number that DecodeIniKey turns into a section and a file. INI writes pass through
 * ProfileWrite or ProfileWriteStruct, which let the file be prepared first. Reads fall back to the
 * caller's default or return false, so a missing key or value needs no separate handling.
 */
#include "common/settings/settings_store.h"
#include "common/settings/unicode_ini.h"
#include "common/files/file_tests.h"
#include "common/system/seams.h"
#include "common/system/system_version.h"

#include <pathcch.h>
#include <shlwapi.h>
#include <stdio.h>
#include <wchar.h>
#include <new>
#include <string>

namespace {

// Zeroed at start, so until InitSettingsStorage has run the store behaves as registry mode. An
// empty iniDir means the INI files are located by GetAppFilePath.
SettingsStorage g_storage{};

const wchar_t kProductPath[] = L"Software\\Quorvel\\";
const wchar_t kProductName[] = L"Tavrix v3\\";
// In characters without the terminator. OpenProductKey's buffer is one longer, and with both fixed
// parts in the path (17 and 10 characters) 101 remain for the subkey name.
constexpr size_t kMaxKeyPath = 128;
// KEY_READ combined with KEY_WRITE.
constexpr DWORD kAccessReadWrite = 0x2001F;

struct IniSection {
    uintptr_t handle;
    const wchar_t* name;
};

// Gives the section alone; DecodeIniKey picks the file from the handle's value, which is why one
// section name can stand here twice. A handle missing from this table decodes to an empty section
// and so counts as no key.
const IniSection kIniSections[] = {
    {0x7FFFFF00, L"Common"},
    {0x7FFFFF02, L"Macros"},
    {0x7FFFFF03, L"PlugIns"},
    {0x7FFFFF04, L"Recent File List"},
    {0x7FFFFF05, L"Recent Folder List"},
    {0x7FFFFF06, L"Recent Font List"},
    {0x7FFFFF07, L"Recent Insert List"},
    {0x7FFFFF09, L"Recent Workspace List"},
    {0x7FFFFF0A, L"ActiveString"},
    {0x7FFFFF11, L"Common"},
};

bool IniMode() { return g_storage.iniMode; }

// Cuts to cch - 1 characters and terminates the result; a null text gives an empty string. With
// cch 4, "abcdef" becomes "abc".
void CopyText(wchar_t* out, size_t cch, const wchar_t* text) {
    if (!out || cch == 0) return;
    size_t n = text ? wcsnlen(text, cch - 1) : 0;
    if (n) wmemcpy(out, text, n);
    out[n] = 0;
}

// out must hold 16 characters. The value is written signed, so 0xFFFFFFFF becomes "-1"; the
// longest text, "-2147483648", takes 12 with its terminator.
void FormatSigned(wchar_t* out, uint32_t value) {
    swprintf(out, 16, L"%d", static_cast<int32_t>(value));
}

// A section name and file for an INI key, or false when it does not decode.
struct IniTarget {
    wchar_t section[MAX_PATH];
    // Points into g_storage and is not owned; running InitSettingsStorage again changes the path
    // behind it.
    const wchar_t* file;
};

bool Decode(SettingsKey key, IniTarget& t) { return DecodeIniKey(key, t.section, &t.file); }

// Every write of the store goes through these: the file is first made to keep what is written
// (unicode_ini.h), and a write it could not keep is refused with its error.
BOOL ProfileWrite(const wchar_t* section, const wchar_t* name, const wchar_t* text, const wchar_t* file) {
    if (DWORD error = PrepareUnicodeIniWrite(file, {section, name, text})) {
        SetLastError(error);
        return FALSE;
    }
    // A null text removes the name from the section instead of writing it.
    return WritePrivateProfileStringW(section, name, text, file);
}

BOOL ProfileWriteStruct(const wchar_t* section, const wchar_t* name, const void* data, UINT size, const wchar_t* file) {
    // The data is stored as hexadecimal digits, so the section and the name are the only texts
    // handed over here.
    if (DWORD error = PrepareUnicodeIniWrite(file, {section, name})) {
        SetLastError(error);
        return FALSE;
    }
    return WritePrivateProfileStructW(section, name, const_cast<void*>(data), size, file);
}

// A hand-edited file may name a key twice; removing only the first would bring the second
// back to life, so every copy goes (bounded, should the file refuse the write).
LONG RemoveEveryIniCopy(const IniTarget& t, const wchar_t* name) {
    // The default the profile function returns for a missing name. An empty entry comes back as ""
    // and thus still counts as a copy to remove. The probe may be tiny, because a longer value cut
    // to three characters still differs from this marker.
    static constexpr wchar_t kAbsent[] = L"\x1";
    for (int copies = 0; copies < 256; ++copies) {
        wchar_t probe[4];
        GetPrivateProfileStringW(t.section, name, kAbsent, probe, 4, t.file);
        if (wcscmp(probe, kAbsent) == 0) return 0;
        if (!WritePrivateProfileStringW(t.section, name, nullptr, t.file)) return static_cast<LONG>(GetLastError());
    }
    return 0;
}

// Size of a file in bytes, 0 when it cannot be read.
uint64_t FileSize(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &fa)) return 0;
    return (static_cast<uint64_t>(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow;
}

// Sets iniDir to an existing folder or leaves it empty. Empty is the failure result for each step,
// and IniFilePath then falls back to GetAppFilePath.
void ResolveIniDir(const wchar_t* raw) {
    wchar_t expanded[MAX_PATH];
    DWORD n = ExpandEnvironmentStringsW(raw, expanded, MAX_PATH);
    // The count includes the terminator, so MAX_PATH itself still fits; a larger count means the
    // text was not expanded into the buffer.
    if (n == 0 || n > MAX_PATH) { g_storage.iniDir[0] = 0; return; }
    // A relative folder belongs to the editor's installation, not to whatever folder the
    // editor was started in.
    if (PathIsRelativeW(expanded)) {
        wchar_t base[MAX_PATH];
        GetAppFilePath(L"", base, MAX_PATH);
        wchar_t joined[MAX_PATH];
        if (FAILED(PathCchCombineEx(joined, MAX_PATH, base, expanded, PATHCCH_ALLOW_LONG_PATHS))) {
            g_storage.iniDir[0] = 0;
            return;
        }
        wcscpy(expanded, joined);
    }
    // Creates the last folder of the path but not its parents. With a missing parent the test
    // below fails and iniDir stays empty.
    if (!DirectoryExists(expanded)) CreateDirectoryW(expanded, nullptr);
    if (DirectoryExists(expanded)) CopyText(g_storage.iniDir, MAX_PATH, expanded);
    else g_storage.iniDir[0] = 0;
}

// The cheap tests come first, so the package query is made when a manifest lies beside the host.
bool IsPackagedHost() {
    if (!IsWindows10OrLater()) return false;
    wchar_t manifest[MAX_PATH];
    GetAppFilePath(L"AppxManifest.xml", manifest, MAX_PATH);
    if (!FileExists(manifest)) return false;
    // The query supplies no buffer for the name: a packaged process answers that the buffer is too
    // small, while one without a package gives a different error.
    return GetSeams().queryPackageFamilyName() == ERROR_INSUFFICIENT_BUFFER;
}

}  // namespace

// out must hold 24 characters; the text takes 19 with its terminator. The width is fixed, so 255
// becomes "0x00000000000000ff".
void FormatIniQword(wchar_t* out, uint64_t value) {
    swprintf(out, 24, L"0x%016llx", static_cast<unsigned long long>(value));
}

// Accepts the form FormatIniQword writes as well as plain decimal: "0xff" and "255" give the same
// value.
uint64_t ParseIniQword(const wchar_t* text) {
    if (text[0] == L'0' && text[1] == L'x') return wcstoull(text + 2, nullptr, 16);
    return wcstoull(text, nullptr, 10);
}

// The profile functions give a value back without the blanks at its ends and without one pair
// of quotes around it. A value they would change so is written inside one more pair of quotes,
// which every reader of the file takes off again; any other value is written as it is.
namespace {
bool IsProfileBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x1A; }

bool NeedsIniQuotes(const wchar_t* text) {
    size_t n = wcslen(text);
    if (n == 0) return false;
    if (IsProfileBlank(text[0]) || IsProfileBlank(text[n - 1])) return true;
    // A pair needs two characters and the same quote at both ends: "\"abc\"" would come back as
    // abc and needs quoting, while a lone quote or one at the start alone comes back unchanged.
    return n >= 2 && (text[0] == L'"' || text[0] == L'\'') && text[n - 1] == text[0];
}

}  // namespace

// A null text passes straight on and deletes the name. The text " a " is written with a quote on
// each side, so the blanks are inside when a reader strips the outer pair.
BOOL WriteIniString(const wchar_t* section, const wchar_t* name, const wchar_t* text, const wchar_t* file) {
    if (!text || !NeedsIniQuotes(text)) return ProfileWrite(section, name, text, file);
    std::wstring quoted;
    // Building the quoted copy may throw; the failure is turned into a last error, so callers have
    // one way to learn of a failed write.
    try {
        quoted.reserve(wcslen(text) + 2);
        quoted.append(1, L'"').append(text).append(1, L'"');
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_OUTOFMEMORY);
        return FALSE;
    }
    return ProfileWrite(section, name, quoted.c_str(), file);
}

// Looks the function up at run time because older Windows versions do not export it; a static
// import would keep the program from loading there. The result is the function's own code or the
// reason it could not be called.
LONG RealQueryPackageFamilyName() {
    UINT old = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    HMODULE k32 = LoadLibraryExW(L"kernel32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The error mode belongs to the whole process, so it is put back as soon as the load is done.
    SetErrorMode(old);
    if (!k32) return ERROR_MOD_NOT_FOUND;
    using Fn = LONG(WINAPI*)(HANDLE, UINT32*, PWSTR);
    auto fn = reinterpret_cast<Fn>(GetProcAddress(k32, "GetPackageFamilyName"));
    LONG rc = ERROR_PROC_NOT_FOUND;
    if (fn) {
        UINT32 len = 0;
        rc = fn(GetCurrentProcess(), &len, nullptr);
    }
    FreeLibrary(k32);
    return rc;
}

const SettingsStorage& GetSettingsStorage() { return g_storage; }

void InitSettingsStorage() {
    // Clears the results of an earlier call, above all iniDir, which IniFilePath would otherwise
    // go on using.
    g_storage = SettingsStorage{};
    g_storage.packaged = IsPackagedHost();
    // A packaged host leaves here with iniMode false and uses the registry, even when the marker
    // file exists.
    if (g_storage.packaged) return;
    wchar_t marker[MAX_PATH];
    // This file has two roles: its presence switches INI mode on, and its IniDir entry may move
    // the other INI files elsewhere.
    GetAppFilePath(L"qvUseIni.ini", marker, MAX_PATH);
    g_storage.iniMode = FileExists(marker);
    if (!g_storage.iniMode) return;
    wchar_t raw[MAX_PATH];
    GetPrivateProfileStringW(L"IniDir", L"IniDir", L"", raw, MAX_PATH, marker);
    if (raw[0]) ResolveIniDir(raw);
    // The three paths are built after ResolveIniDir because IniFilePath reads iniDir.
    IniFilePath(L"qvCommon.ini", g_storage.commonIniPath, MAX_PATH);
    IniFilePath(L"qvConfig.ini", g_storage.configIniPath, MAX_PATH);
    IniFilePath(L"qvLM.ini", g_storage.lmIniPath, MAX_PATH);
}

// A path that cannot be joined within cch leaves out empty.
void IniFilePath(const wchar_t* name, wchar_t* out, size_t cch) {
    if (g_storage.iniDir[0]) {
        if (FAILED(PathCchCombineEx(out, cch, g_storage.iniDir, name, PATHCCH_ALLOW_LONG_PATHS)) && cch) out[0] = 0;
    } else {
        GetAppFilePath(name, out, cch);
    }
}

// Returns null with the last error set on failure; otherwise the caller owns the handle.
// kKeyReadOnly has an effect together with kKeyOpenExisting; without the latter the key is created
// if missing and opened for reading and writing.
HKEY OpenProductKey(const wchar_t* subName, uint32_t flags) {
    wchar_t path[kMaxKeyPath + 1];
    if (!subName) subName = L"";
    const wchar_t* product = (flags & kKeyNoProduct) ? L"" : kProductName;
    // Checked before formatting, so a name that is too long fails rather than leading to a wrong
    // key.
    if (wcslen(kProductPath) + wcslen(product) + wcslen(subName) > kMaxKeyPath) {
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return nullptr;
    }
    swprintf(path, kMaxKeyPath + 1, L"%ls%ls%ls", kProductPath, product, subName);
    size_t len = wcslen(path);
    // An empty subName leaves the path ending in the backslash of its last fixed part.
    if (len && path[len - 1] == L'\\') path[len - 1] = 0;
    HKEY root = (flags & kKeyMachine) ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY key = nullptr;
    LONG rc;
    if (flags & kKeyOpenExisting) {
        rc = RegOpenKeyExW(root, path, 0, (flags & kKeyReadOnly) ? KEY_READ : kAccessReadWrite, &key);
    } else {
        rc = RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccessReadWrite, nullptr, &key, nullptr);
    }
    if (rc != ERROR_SUCCESS) {
        // Registry functions return their error instead of setting it, so it is stored here for
        // callers that get just a null handle.
        SetLastError(rc);
        return nullptr;
    }
    return key;
}

// In INI mode nothing is opened: the result is a constant, and of the flags kKeyMachine alone
// matters.
SettingsKey OpenCommonKey(uint32_t flags) {
    if (IniMode()) return IniPseudoKey((flags & kKeyMachine) ? kIniKeyMachineCommon : kIniKeyCommon);
    return OpenProductKey(L"Common", flags);
}

// Does not look at the mode. The result is a registry handle even in INI mode, where the functions
// that take a SettingsKey would read it as an atom or a pseudo key.
HKEY OpenConfigKey(uint32_t flags) { return OpenProductKey(L"Config", flags); }

void CloseSettingsKey(SettingsKey key) {
    if (IniMode()) {
        uintptr_t v = reinterpret_cast<uintptr_t>(key);
        // Keys below kIniKeyCommon are atoms whose name is the section, and closing gives up one
        // reference to the atom. The fixed pseudo keys hold nothing to release.
        if (v < kIniKeyCommon && v != 0) DeleteAtom(static_cast<ATOM>(v));
        return;
    }
    if (key) RegCloseKey(key);
}

// section must hold MAX_PATH characters. filePath is set even when the result is false, so callers
// go by the result. Atoms lead to the config file, the pseudo keys to the common or the machine
// file.
bool DecodeIniKey(SettingsKey key, wchar_t* section, const wchar_t** filePath) {
    uintptr_t v = reinterpret_cast<uintptr_t>(key);
    section[0] = 0;
    if (v < kIniKeyCommon) {
        // Atoms have 16 bits. Without the range test the cast would turn 0x1C001 into 0xC001 and
        // name the section of another atom.
        if (v == 0 || v > 0xFFFF || !GetAtomNameW(static_cast<ATOM>(v), section, MAX_PATH)) section[0] = 0;
        *filePath = g_storage.configIniPath;
    } else {
        for (const IniSection& s : kIniSections)
            if (s.handle == v) CopyText(section, MAX_PATH, s.name);
        *filePath = v >= kIniKeyMachineCommon ? g_storage.lmIniPath : g_storage.commonIniPath;
    }
    return section[0] != 0;
}

uint32_t ReadSettingDword(SettingsKey key, const wchar_t* name, uint32_t def) {
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) return def;
        return GetPrivateProfileIntW(t.section, name, static_cast<INT>(def), t.file);
    }
    if (!key) return def;
    DWORD type = 0, value = 0, size = sizeof(value);
    // The type is tested as well as the size, because a short string or binary value can also be
    // four bytes long.
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != 4)
        return def;
    return value;
}

void WriteSettingDword(SettingsKey key, const wchar_t* name, uint32_t value) {
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) return;
        wchar_t text[16];
        FormatSigned(text, value);
        ProfileWrite(t.section, name, text, t.file);
        return;
    }
    if (key) RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

uint64_t ReadSettingQword(SettingsKey key, const wchar_t* name, uint64_t def) {
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) return def;
        wchar_t text[80];
        GetPrivateProfileStringW(t.section, name, L"", text, 80, t.file);
        if (!text[0]) return def;
        return ParseIniQword(text);
    }
    if (!key) return def;
    DWORD type = 0;
    uint64_t value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
        return def;
    if (type == REG_QWORD && size == 8) return value;
    // A stored DWORD supplies the low half and the default the high half: with def
    // 0x0000000500000001 and a stored 7 the result is 0x0000000500000007.
    if (type == REG_DWORD && size == 4) return (def & 0xFFFFFFFF00000000ull) | static_cast<uint32_t>(value);
    return def;
}

void WriteSettingQword(SettingsKey key, const wchar_t* name, uint64_t value) {
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) return;
        wchar_t text[24];
        FormatIniQword(text, value);
        ProfileWrite(t.section, name, text, t.file);
        return;
    }
    if (key) RegSetValueExW(key, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

// Zero is expressed by absence, so a reader gets it back when it passes 0 as its default.
void WriteSettingQwordOrDelete(SettingsKey key, const wchar_t* name, uint64_t value) {
    if (value == 0) DeleteSettingValue(key, name);
    else WriteSettingQword(key, name, value);
}

// The result is terminated and cut to cch; a null def gives an empty string where the value cannot
// be read.
void ReadSettingString(SettingsKey key, const wchar_t* name, wchar_t* buffer, size_t cch, const wchar_t* def) {
    if (!buffer || cch == 0) return;
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) { CopyText(buffer, cch, def); return; }
        GetPrivateProfileStringW(t.section, name, def ? def : L"", buffer, static_cast<DWORD>(cch), t.file);
        return;
    }
    if (!key) { CopyText(buffer, cch, def); return; }
    size_t capacityBytes = cch * sizeof(wchar_t);
    // The registry takes a 32-bit byte count, so a huge buffer is offered in part, still in whole
    // characters.
    DWORD got = capacityBytes > 0xFFFFFFF0u ? 0xFFFFFFF0u : static_cast<DWORD>(capacityBytes);
    LONG rc = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &got);
    if (rc == ERROR_SUCCESS) {
        size_t chars = got / sizeof(wchar_t);
        // Registry text may be stored without a terminator. Four characters filling a buffer of
        // four lose the last one: "abcd" becomes "abc".
        if (wmemchr(buffer, 0, chars) == nullptr) buffer[chars < cch ? chars : cch - 1] = 0;
        return;
    }
    if (rc != ERROR_MORE_DATA) {
        CopyText(buffer, cch, def);
        return;
    }
    // Longer than the buffer: read it whole and keep what fits.
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        CopyText(buffer, cch, def);
        return;
    }
    // One character more than the value, for the terminator set below in case the stored text has
    // none.
    wchar_t* whole = new (std::nothrow) wchar_t[size / sizeof(wchar_t) + 1];
    if (!whole) { CopyText(buffer, cch, def); return; }
    got = size;
    // The value may have grown since its size was asked; the call then fails and the default is
    // used.
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(whole), &got) != ERROR_SUCCESS) {
        CopyText(buffer, cch, def);
    } else {
        size_t chars = got / sizeof(wchar_t);
        whole[chars] = 0;
        size_t n = wcsnlen(whole, cch - 1);
        wmemcpy(buffer, whole, n);
        buffer[n] = 0;
    }
    delete[] whole;
}

// Null leaves the stored value alone, and an empty text deletes it and reports 0 even if there was
// none. A key that is null or does not decode also gives 0, so 0 does not prove that something was
// written.
LONG WriteSettingString(SettingsKey key, const wchar_t* name, const wchar_t* text) {
    if (!text) return 0;
    if (!text[0]) {
        DeleteSettingValue(key, name);
        return 0;
    }
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) return 0;
        return WriteIniString(t.section, name, text, t.file) ? 0 : static_cast<LONG>(GetLastError());
    }
    if (!key) return 0;
    // The terminator is part of a REG_SZ value's size.
    size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    if (bytes > 0xFFFFFFFFu) return ERROR_INVALID_PARAMETER;
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(bytes));
}

bool ReadSettingRect(SettingsKey key, const wchar_t* name, void* out16) {
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) return false;
        return GetPrivateProfileStructW(t.section, name, out16, 16, t.file) != FALSE;
    }
    if (!key) return false;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS || size != 16) return false;
    uint8_t tmp[16];
    // Reads into tmp so that out16 keeps its contents on failure. The size is tested again because
    // the value may change between the two calls.
    if (RegQueryValueExW(key, name, nullptr, nullptr, tmp, &size) != ERROR_SUCCESS || size != 16) return false;
    memcpy(out16, tmp, 16);
    return true;
}

void WriteSettingRect(SettingsKey key, const wchar_t* name, const void* rect16) {
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) return;
        ProfileWriteStruct(t.section, name, rect16, 16, t.file);
        return;
    }
    if (key) RegSetValueExW(key, name, 0, REG_BINARY, static_cast<const BYTE*>(rect16), 16);
}

// On success the caller owns the block and releases it with FreeSettingBlob. On failure *data is
// null, but in INI mode *size may already hold the stored number, so the result has to be tested.
bool ReadSettingBlob(SettingsKey key, const wchar_t* name, uint8_t** data, uint32_t* size) {
    *data = nullptr;
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) { *size = 0; return false; }
        // The profile function needs the exact size to read a struct, so the size is kept in a
        // second entry named after the value.
        wchar_t sizeName[300];
        swprintf(sizeName, 300, L"%ls-Size", name);
        int n = static_cast<int>(GetPrivateProfileIntW(t.section, sizeName, 0, t.file));
        *size = static_cast<uint32_t>(n);
        if (n <= 0) return false;
        // The struct text takes two digits a byte plus a checksum: a size the file cannot hold
        // is damage, not a reason to allocate.
        if (static_cast<uint64_t>(n) * 2 + 2 > FileSize(t.file)) return false;
        uint8_t* block = new (std::nothrow) uint8_t[n];
        if (!block) return false;
        if (!GetPrivateProfileStructW(t.section, name, block, static_cast<UINT>(n), t.file)) {
            delete[] block;
            return false;
        }
        *data = block;
        return true;
    }
    *size = 0;
    if (!key) return false;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &bytes) != ERROR_SUCCESS || bytes == 0) return false;
    uint8_t* block = new (std::nothrow) uint8_t[bytes];
    if (!block) return false;
    DWORD got = bytes;
    // A different count means the value changed after the block was sized, so the block is
    // dropped.
    if (RegQueryValueExW(key, name, nullptr, nullptr, block, &got) != ERROR_SUCCESS || got != bytes) {
        delete[] block;
        return false;
    }
    *data = block;
    *size = bytes;
    return true;
}

// Matches the new[] in ReadSettingBlob; null is allowed.
void FreeSettingBlob(uint8_t* data) { delete[] data; }

// Null data deletes the value, in INI mode together with its size entry. With noSizeValue no size
// is written, and ReadSettingBlob then depends on one already being there; this suits readers that
// know the size.
LONG WriteSettingBlob(SettingsKey key, const wchar_t* name, const void* data, uint32_t size, bool noSizeValue) {
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) return 0;
        wchar_t sizeName[300];
        swprintf(sizeName, 300, L"%ls-Size", name);
        if (!data) {
            RemoveEveryIniCopy(t, name);
            RemoveEveryIniCopy(t, sizeName);
            return 0;
        }
        if (!noSizeValue) {
            wchar_t text[16];
            swprintf(text, 16, L"%u", size);
            // The size goes first, and if it cannot be written the old data is left untouched.
            if (!ProfileWrite(t.section, sizeName, text, t.file)) return static_cast<LONG>(GetLastError());
        }
        return ProfileWriteStruct(t.section, name, data, size, t.file)
                   ? 0
                   : static_cast<LONG>(GetLastError());
    }
    if (!key) return 0;
    if (!data) {
        RegDeleteValueW(key, name);
        return 0;
    }
    return RegSetValueExW(key, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size);
}

LONG DeleteSettingValue(SettingsKey key, const wchar_t* name) {
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) return ERROR_INVALID_HANDLE;
        // An empty entry reads as absent and stays.
        wchar_t probe[4];
        // A null name must stop here: passed on to the profile write, it would remove the whole
        // section.
        if (!name) return ERROR_FILE_NOT_FOUND;
        GetPrivateProfileStringW(t.section, name, L"", probe, 4, t.file);
        if (!probe[0]) return ERROR_FILE_NOT_FOUND;
        return RemoveEveryIniCopy(t, name);
    }
    if (!key) return ERROR_INVALID_HANDLE;
    return RegDeleteValueW(key, name);
}

// In INI mode an entry with an empty value counts as missing. In the registry a value of any type
// or size counts as present.
bool SettingValueExists(SettingsKey key, const wchar_t* name) {
    if (IniMode()) {
        IniTarget t;
        if (!Decode(key, t)) return false;
        wchar_t text[MAX_PATH];
        GetPrivateProfileStringW(t.section, name, L"", text, MAX_PATH, t.file);
        return text[0] != 0;
    }
    if (!key) return false;
    DWORD size = 0;
    return RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
}

LONG DeleteSettingsSubkey(const wchar_t* name) {
    if (IniMode()) {
        // A null entry name removes the section with everything in it.
        return WritePrivateProfileStringW(name, nullptr, nullptr, g_storage.commonIniPath)
                   ? 0
                   : static_cast<LONG>(GetLastError());
    }
    // Built whole: a cut path would name, and delete, another key.
    std::wstring path = std::wstring(kProductPath) + kProductName + (name ? name : L"");
    // Deletes the key together with all its subkeys, which RegDeleteKeyW would refuse to do.
    return SHDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
}

// name must hold MAX_PATH characters, and the caller stops at the first false. In INI mode
// state->next walks a list of terminated names that ends with an empty one; that last step already
// moves past the end of the list.
bool EnumSettingsSubkeys(SettingsSubkeyEnum* state, wchar_t* name) {
    name[0] = 0;
    if (IniMode()) {
        if (!state->next) return false;
        CopyText(name, MAX_PATH, state->next);
        state->next += wcslen(state->next) + 1;
        return name[0] != 0;
    }
    if (!state->key) return false;
    DWORD cch = MAX_PATH;
    LONG rc = RegEnumKeyExW(state->key, state->index, name, &cch, nullptr, nullptr, nullptr, nullptr);
    ++state->index;
    if (rc != ERROR_SUCCESS) {
        name[0] = 0;
        return false;
    }
    return true;
}

uint32_t GetCommonDword(const wchar_t* name, uint32_t def) {
    if (IniMode()) return GetPrivateProfileIntW(L"Common", name, static_cast<INT>(def), g_storage.commonIniPath);
    CSettingsKey key(OpenCommonKey(kKeyRead));
    // A key that cannot be opened is treated like a missing value.
    if (!key) return def;
    return ReadSettingDword(key, name, def);
}

void GetCommonString(const wchar_t* name, wchar_t* buffer, size_t cch, const wchar_t* def) {
    if (IniMode()) {
        GetPrivateProfileStringW(L"Common", name, def ? def : L"", buffer, static_cast<DWORD>(cch),
                                 g_storage.commonIniPath);
        return;
    }
    CSettingsKey key(OpenCommonKey(kKeyRead));
    if (!key) {
        CopyText(buffer, cch, def);
        return;
    }
    ReadSettingString(key, name, buffer, cch, def);
}

void SetCommonDword(const wchar_t* name, uint32_t value) {
    if (IniMode()) {
        wchar_t text[16];
        FormatSigned(text, value);
        ProfileWrite(L"Common", name, text, g_storage.commonIniPath);
        return;
    }
    CSettingsKey key(OpenCommonKey(kKeyWrite));
    WriteSettingDword(key, name, value);
}

// A value equal to the default is stored as absence, so readers must pass the same default: after
// storing 5 with def 5, a read with default 3 gives 3.
void SetCommonDwordOrDelete(const wchar_t* name, uint32_t value, uint32_t def) {
    if (value == def) DeleteCommonValue(name);
    else SetCommonDword(name, value);
}

void SetCommonQword(const wchar_t* name, uint64_t value) {
    if (IniMode()) {
        wchar_t text[24];
        FormatIniQword(text, value);
        ProfileWrite(L"Common", name, text, g_storage.commonIniPath);
        return;
    }
    CSettingsKey key(OpenCommonKey(kKeyWrite));
    WriteSettingQword(key, name, value);
}

// In INI mode a null text removes the name, and an empty one is written as an empty entry. In
// registry mode WriteSettingString leaves null alone and deletes on empty, and the result is 0
// whatever it returned.
LONG SetCommonString(const wchar_t* name, const wchar_t* text) {
    if (IniMode()) {
        return WriteIniString(L"Common", name, text, g_storage.commonIniPath) ? 0 : static_cast<LONG>(GetLastError());
    }
    CSettingsKey key(OpenCommonKey(kKeyWrite));
    WriteSettingString(key, name, text);
    return 0;
}

void DeleteCommonValue(const wchar_t* name) {
    if (IniMode()) {
        DeleteSettingValue(IniPseudoKey(kIniKeyCommon), name);
        return;
    }
    // Looks first through a read key, so nothing is opened for writing when there is nothing to
    // delete. The inner block closes that key before the second one is opened.
    bool exists;
    {
        CSettingsKey key(OpenCommonKey(kKeyRead));
        exists = key && SettingValueExists(key, name);
    }
    if (!exists) return;
    CSettingsKey key(OpenCommonKey(kKeyWrite));
    DeleteSettingValue(key, name);
}

// out must hold 256 characters.
void GetFileFilter(wchar_t* out) {
    GetCommonString(L"FileFilter", out, 256, L"*.txt;*.bat;*.htm;*.html;*.ini;*.inf;*.log;*.mac");
}

// out must hold 85 characters, the longest locale name Windows uses with its terminator. An absent
// or empty setting gives the system's default locale.
void GetSortLocaleName(wchar_t* out) {
    GetCommonString(L"SortLocaleName", out, 85, L"");
    if (!out[0]) GetSystemDefaultLocaleName(out, 85);
}

bool IsExcludedFromExport(const wchar_t* name) {
    static const wchar_t* const kExcluded[] = {L"SendTo",         L"dummy",           L"RecentFilterList",
                                               L"CrashOnDestroy", L"PromptRecordMacro", L"MaxReplaceInFiles"};
    if (!name) return false;
    // Names are compared ignoring case, independent of the locale, so "sendto" is excluded as
    // well.
    for (const wchar_t* e : kExcluded)
        if (CompareStringOrdinal(name, -1, e, -1, TRUE) == CSTR_EQUAL) return true;
    return false;
}
