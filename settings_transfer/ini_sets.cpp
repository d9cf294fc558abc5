/*
 * Carries registry values into INI text and back, one key to one section. Going out, the value's
 * registry type picks the text form; coming back, tests on the entry's name pick the type, so a
 * size that the name alone cannot give travels in a second entry. Both directions skip the same
 * barred names. CreateUnicodeIniFile has to run before the export fills the file, because the
 * profile functions keep whatever encoding the file already has. One bad value stops neither
 * direction: the export remembers the first write error and goes on, the import shows a warning
 * and goes on.
 */
#include "settings_transfer/ini_sets.h"
#include "common/files/paths.h"
#include "common/boxes/message_box.h"
#include "common/files/file_tests.h"
#include "common/settings/settings_store.h"
#include "settings_transfer/ini_section.h"
#include "settings_transfer/reg_file.h"
#include "settings_transfer/setting_names.h"

#include <shlwapi.h>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr size_t kEntryNameChars = 80;  // a name is cut at "=" within this many characters
// Windows limits a value name to 16383 characters, so a name always fits and ERROR_MORE_DATA below
// can only concern the data.
constexpr DWORD kMaxValueNameChars = 16384;
const wchar_t kSizeSuffix[] = L"-Size";

// A file that is missing or cannot be queried counts as 0 bytes, the same as an empty one.
uint64_t FileBytes(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &fa)) return 0;
    return (static_cast<uint64_t>(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow;
}

bool Same(const wchar_t* a, const wchar_t* b) { return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL; }

// The host executable's folder in its relative form: the form a portable copy reads back.
std::wstring PortableFolder(const std::wstring& path) {
    wchar_t base[MAX_PATH], relative[MAX_PATH];
    GetAppFilePath(L"", base, MAX_PATH);
    // Without a relative form, as between two drives, the path goes out unchanged.
    return RelativePathFrom(relative, base, path.c_str(), true) ? std::wstring(relative) : path;
}

// The text of a string value (REG_SZ or REG_MULTI_SZ data), without its terminator.
std::wstring DataText(const std::vector<uint8_t>& data, DWORD size, bool multi) {
    // The registry does not check string sizes: an odd last byte is dropped, so 7 bytes give 3
    // characters.
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (!text.empty()) memcpy(&text[0], data.data(), text.size() * sizeof(wchar_t));
    if (multi) {
        // The first two strings joined by "|".
        size_t first = text.find(L'\0');
        // "a", NUL, "b", NUL, NUL becomes "a|b"; a list holding only "a" becomes "a|", and strings
        // from the third on are cut off below.
        if (first != std::wstring::npos) text[first] = L'|';
    }
    // Stored strings need not end in NUL; without one the whole data is the text.
    size_t end = text.find(L'\0');
    if (end != std::wstring::npos) text.resize(end);
    return text;
}

void WarnValue(HWND owner, const wchar_t* name, DWORD error = ERROR_INVALID_DATA) { ShowWin32ErrorWarning(owner, error, name); }

LONG SetValue(HKEY key, const wchar_t* name, DWORD type, const void* data, size_t size) {
    return RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
}

}  // namespace

DWORD CreateUnicodeIniFile(const wchar_t* path) {
    HANDLE f = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return GetLastError();
    static const uint8_t kBomBytes[] = {0xFF, 0xFE};
    DWORD put = 0;
    BOOL ok = WriteFile(f, kBomBytes, sizeof(kBomBytes), &put, nullptr) && put == sizeof(kBomBytes);
    // Taken before CloseHandle, which may change the last error.
    DWORD error = ok ? 0 : GetLastError();
    CloseHandle(f);
    // A short write may set no error code; ERROR_WRITE_FAULT keeps such a failure from returning
    // 0.
    return ok ? 0 : (error ? error : ERROR_WRITE_FAULT);
}

bool ReadIniSectionNames(const wchar_t* file, std::wstring& list) {
    list.clear();
    uint64_t bytes = FileBytes(file);
    if (bytes == 0) return true;
    if (bytes >= 0x40000000ull) return false;
    DWORD chars = static_cast<DWORD>(bytes) + 4;
    std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[chars]);
    if (!buffer) return false;
    DWORD got = GetPrivateProfileSectionNamesW(buffer.get(), chars, file);
    // A list that was cut returns the buffer size less 2: for a file of 100 bytes the buffer has
    // 104 characters, and a result of 102 means cut.
    if (got + 2 >= chars) return false;
    // The length is passed because NULs separate the names; assigning by terminator would keep
    // only the first name.
    list.assign(buffer.get(), got);
    return true;
}

LONG RegistryKeyToIniSection(HKEY key, const wchar_t* section, const wchar_t* file) {
    DWORD maxData = 0;
    LONG rc = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxData,
                               nullptr, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    std::vector<wchar_t> name(kMaxValueNameChars + 1);
    std::vector<uint8_t> data;
    LONG first = 0;
    // Must directly follow the write it judges, as it reads the last error; later failures do not
    // replace the first.
    auto note = [&first](BOOL ok) {
        if (!ok && !first) first = static_cast<LONG>(GetLastError() ? GetLastError() : ERROR_WRITE_FAULT);
    };
    for (DWORD i = 0;; ++i) {
        // The extra bytes keep the buffer from being empty when maxData is 0.
        data.assign(static_cast<size_t>(maxData) + sizeof(wchar_t), 0);
        // RegEnumValueW overwrites both sizes with what it found, so they are set anew for each
        // value.
        DWORD nameChars = kMaxValueNameChars + 1, size = maxData, type = 0;
        rc = RegEnumValueW(key, i, name.data(), &nameChars, nullptr, &type, data.data(), &size);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc == ERROR_MORE_DATA) {  // the value grew meanwhile
            DWORD need = 0;
            nameChars = kMaxValueNameChars + 1;
            if (RegEnumValueW(key, i, name.data(), &nameChars, nullptr, nullptr, nullptr, &need) != ERROR_SUCCESS) return ERROR_MORE_DATA;
            maxData = need;
            // Reads the same index again with the larger buffer; at index 0 the unsigned wrap is
            // undone by the loop's ++i.
            --i;
            continue;
        }
        if (rc != ERROR_SUCCESS) return rc;
        const wchar_t* n = name.data();
        // The INI line ends the name at "=", so such a name would give its value to another.
        if (!n[0] || wcschr(n, L'=') || Same(n, L"ModulePath") || IsExcludedFromExport(n)) continue;
        switch (type) {
        case REG_DWORD:
            if (size == sizeof(uint32_t)) {
                // Written signed: 0xFFFFFFFF goes out as "-1", which the import wraps back to
                // 0xFFFFFFFF.
                int32_t v;
                memcpy(&v, data.data(), sizeof(v));
                note(WritePrivateProfileStringW(section, n, std::to_wstring(v).c_str(), file));
            }
            break;
        case REG_QWORD:
            if (size == sizeof(uint64_t)) {
                uint64_t v;
                memcpy(&v, data.data(), sizeof(v));
                wchar_t text[24];
                FormatIniQword(text, v);
                note(WritePrivateProfileStringW(section, n, text, file));
            }
            break;
        case REG_BINARY:
            // The struct reader must be told the byte count beforehand. Struct settings need no
            // such entry, since the import gets their size from the name.
            if (IsBinarySetting(n)) {
                std::wstring sizeName = std::wstring(n) + kSizeSuffix;
                note(WritePrivateProfileStringW(section, sizeName.c_str(), std::to_wstring(size).c_str(), file));
            }
            note(WritePrivateProfileStructW(section, n, data.data(), size, file));
            break;
        case REG_SZ:
        case REG_MULTI_SZ: {
            std::wstring text = DataText(data, size, type == REG_MULTI_SZ);
            // A line break would end the entry and start another one.
            if (text.find_first_of(L"\r\n") != std::wstring::npos) break;
            if (type == REG_SZ && Same(n, L"PlugInsFolder")) text = PortableFolder(text);
            note(WriteIniString(section, n, text.c_str(), file));
            break;
        }
        default:
            break;
        }
    }
    return first;
}

bool IniSectionToRegistryKey(HWND owner, HKEY parent, const wchar_t* section, const wchar_t* file) {
    // Checked before anything is deleted, because SHDeleteKeyW removes a whole tree.
    if (!section || wcschr(section, L'\\') || !IsPlainKeyPath(section, wcslen(section))) return false;
    // Clearing the key first means settings absent from the section do not survive; a key that did
    // not exist is no error.
    SHDeleteKeyW(parent, section);
    HKEY key = nullptr;
    LONG rc = RegCreateKeyExW(parent, section, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                              nullptr);
    if (rc != ERROR_SUCCESS) {
        ShowWin32ErrorWarning(owner, static_cast<DWORD>(rc), section);
        return false;
    }
    // Read once: every value below comes from memory in the form its profile function gives.
    const uint64_t fileBytes = FileBytes(file);
    CIniSection entries;
    entries.Read(section, file);
    for (const CIniSection::Entry& entry : entries.Entries()) {
        // The name is cut at "=" within its first characters; a longer one is no setting.
        if (!entry.hasValue || entry.name.empty() || entry.name.size() >= kEntryNameChars) continue;
        const wchar_t* name = entry.name.c_str();
        if (Same(name, L"ModulePath") || IsExcludedFromExport(name)) continue;
        // With "A=1" and then "a=2", both rounds look up the first entry and store 1, so a
        // repeated name cannot change the result.
        const CIniSection::Entry* read = entries.Find(name);
        // The first test that accepts the name decides the type; a name that none accepts is
        // skipped without a warning.
        if (uint32_t size = GetStructSettingSize(name)) {
            std::vector<uint8_t> block(size);
            if (CIniSection::Struct(read, block.data(), size)) SetValue(key, name, REG_BINARY, block.data(), size);
            else WarnValue(owner, name);
        } else if (IsBinarySetting(name)) {
            std::wstring sizeName = entry.name + kSizeSuffix;
            int bytes = static_cast<int>(CIniSection::Int(entries.Find(sizeName.c_str()), 0));
            // A missing size reads as 0 and one above 2147483647 turns negative; both skip the
            // value silently.
            if (bytes < 1) continue;
            // Two digits a byte and a checksum: a size the file cannot hold is damage.
            if (static_cast<uint64_t>(bytes) * 2 + 2 > fileBytes) {
                // A size of 100 needs 202 digits, so a 200-byte file fails here, before memory is
                // claimed for it. The 64-bit product cannot overflow.
                WarnValue(owner, name);
                continue;
            }
            std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bytes]);
            if (block && CIniSection::Struct(read, block.get(), static_cast<size_t>(bytes)))
                SetValue(key, name, REG_BINARY, block.get(), static_cast<size_t>(bytes));
            else WarnValue(owner, name, block ? ERROR_INVALID_DATA : ERROR_OUTOFMEMORY);
        } else if (IsQwordSetting(name)) {
            std::wstring text = CIniSection::Text(read, 80);
            if (text.empty()) continue;
            uint64_t v = ParseIniQword(text.c_str());
            SetValue(key, name, REG_QWORD, &v, sizeof(v));
        } else if (IsDwordSetting(name)) {
            // Unlike the empty texts of the other types, an entry with nothing after "=" is
            // stored, as 0.
            DWORD v = CIniSection::Int(read, 0);
            SetValue(key, name, REG_DWORD, &v, sizeof(v));
        } else if (IsStringSetting(name)) {
            std::wstring text = CIniSection::Text(read);
            // The size counts the terminator: "abc" is stored as 8 bytes.
            if (!text.empty()) SetValue(key, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        }
    }
    RegCloseKey(key);
    // Reports that the key was made, even if some values drew warnings.
    return true;
}
