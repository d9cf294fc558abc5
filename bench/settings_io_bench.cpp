// Settings export and import through INI files: a full Common key (every numeric setting of
// the schema, texts, 64-bit values and binary blocks) written as an INI set and read back.
// Each bare side does by hand what a caller would do for the same files and keys: the export
// writes every value in the same text form into a new file beside the target and renames it;
// the import replaces each key with the values of its section, typed as the caller knows them,
// read with one section read per section. Ours and bare are timed in turns in one run, with
// the messages of both sides pumped, and the medians reported.
#include "bench_util.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/system/seams.h"
#include "settings_transfer/ini_sets.h"
#include "settings_transfer/transfer.h"

#include <shlwapi.h>
#include <map>
#include <string>
#include <vector>

namespace {

const wchar_t kProduct[] = L"Software\\Quorvel\\Tavrix v3";
const wchar_t kCommon[] = L"Software\\Quorvel\\Tavrix v3\\Common";
const wchar_t* const kCommonSections[] = {L"Common", L"Macros", L"Recent File List", L"Recent Folder List",
                                          L"Recent Font List", L"Recent Insert List"};

// Stands in for the task dialog while wmain runs, so a confirmation is answered with Yes at once
// and no timed run waits for a user. Null out pointers are skipped, and the check box result is
// left as the caller set it.
HRESULT Yes(const TASKDIALOGCONFIG*, int* button, int* radio, BOOL*) {
    if (button) *button = IDYES;
    if (radio) *radio = 0;
    return S_OK;
}

// The medians of ours and bare over rounds, each round timing one of each in turn (which goes
// first alternates), with the messages either side leaves pumped inside its time.
template <typename Ours, typename Bare>
std::pair<double, double> InterleavedMedians(int rounds, Ours&& ours, Bare&& bare) {
    auto timed = [](auto& body) {
        double start = NowMs();
        body();
        PumpMessages();
        return NowMs() - start;
    };
    timed(ours);
    timed(bare);
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        if (i % 2) {
            b.push_back(timed(bare));
            a.push_back(timed(ours));
        } else {
            a.push_back(timed(ours));
            b.push_back(timed(bare));
        }
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
}

// Stores the values that both sides export. Setting a value replaces one of the same name, so a
// text or block whose name is also a schema row ends with the later type.
void FillCommon() {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kCommon, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    for (uint16_t i = 0; i < kSettingsSchemaRows; ++i) {
        // Each row gets its own non-zero number: row 0 gives 1, row 10 gives 371.
        DWORD v = i * 37u + 1;
        RegSetValueExW(key, SettingsSchema[i].key, 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
    }
    const wchar_t* texts[] = {L"DateFormat", L"TimeFormat", L"BatchSep", L"GrepIgnore", L"FileFilter", L"Theme"};
    for (const wchar_t* t : texts) {
        // The text starts and ends with a blank. For Theme it has 15 characters, so (15 + 1) * 2 =
        // 32 bytes are stored, the terminating null included.
        std::wstring s = std::wstring(L" text of ") + t + L" ";
        RegSetValueExW(key, t, 0, REG_SZ, reinterpret_cast<const BYTE*>(s.c_str()), static_cast<DWORD>((s.size() + 1) * 2));
    }
    // The top bit is set, so the value is 9223372036854775937 when read as unsigned and negative
    // when read as signed.
    uint64_t q = 0x8000000000000081ull;
    for (const wchar_t* n : {L"FindFlag", L"NumLines", L"AppTime"}) RegSetValueExW(key, n, 0, REG_QWORD, reinterpret_cast<BYTE*>(&q), 8);
    std::vector<uint8_t> block(2000, 0x5A);
    for (const wchar_t* n : {L"Tools", L"Accel", L"NewAssoc"}) RegSetValueExW(key, n, 0, REG_BINARY, block.data(), 2000);
    RegSetValueExW(key, L"FindDlgPos", 0, REG_BINARY, block.data(), 16);
    RegCloseKey(key);
}

// The types of the values, as a caller that stored them knows them.
std::map<std::wstring, DWORD> CommonTypes() {
    std::map<std::wstring, DWORD> types;
    HKEY key = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, kCommon, 0, KEY_READ, &key);
    wchar_t name[300];
    for (DWORD i = 0;; ++i) {
        DWORD chars = 300, type = 0;
        if (RegEnumValueW(key, i, name, &chars, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) break;
        types[name] = type;
    }
    RegCloseKey(key);
    return types;
}

void NewUnicodeFile(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD put = 0;
    WriteFile(f, "\xFF\xFE", 2, &put, nullptr);
    CloseHandle(f);
}

// The export by hand: each value in the text the INI settings store reads back (a text with
// blanks at its ends inside quotes, 64-bit values in hexadecimal, a block with its size),
// into a new file beside the target, then renamed over it.
void BareExport(const std::wstring& ini, const std::wstring& configIni) {
    const std::wstring temp = ini + L".new";
    NewUnicodeFile(temp);
    NewUnicodeFile(configIni + L".new");
    HKEY key = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, kCommon, 0, KEY_READ, &key);
    std::vector<uint8_t> data(4096);
    wchar_t name[300], text[40];
    for (DWORD i = 0;; ++i) {
        DWORD chars = 300, size = 4096, type = 0;
        if (RegEnumValueW(key, i, name, &chars, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) break;
        if (type == REG_DWORD) {
            swprintf(text, 40, L"%d", *reinterpret_cast<int32_t*>(data.data()));
            WritePrivateProfileStringW(L"Common", name, text, temp.c_str());
        } else if (type == REG_SZ) {
            std::wstring quoted = std::wstring(L"\"") + reinterpret_cast<wchar_t*>(data.data()) + L"\"";
            WritePrivateProfileStringW(L"Common", name, quoted.c_str(), temp.c_str());
        } else if (type == REG_QWORD) {
            swprintf(text, 40, L"0x%016llx", *reinterpret_cast<unsigned long long*>(data.data()));
            WritePrivateProfileStringW(L"Common", name, text, temp.c_str());
        } else if (type == REG_BINARY) {
            if (size != 16) {
                swprintf(text, 40, L"%lu", size);
                WritePrivateProfileStringW(L"Common", (std::wstring(name) + L"-Size").c_str(), text, temp.c_str());
            }
            WritePrivateProfileStructW(L"Common", name, data.data(), size, temp.c_str());
        }
    }
    RegCloseKey(key);
    MoveFileExW(temp.c_str(), ini.c_str(), MOVEFILE_REPLACE_EXISTING);
    MoveFileExW((configIni + L".new").c_str(), configIni.c_str(), MOVEFILE_REPLACE_EXISTING);
}

uint32_t Hex(wchar_t c) { return c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10; }

// One section by hand: the key replaced, the section read once, each entry set as its type.
void BareSection(HKEY product, const wchar_t* section, const std::wstring& ini, const std::map<std::wstring, DWORD>& types) {
    SHDeleteKeyW(product, section);
    HKEY key = nullptr;
    RegCreateKeyExW(product, section, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    std::vector<wchar_t> buffer(1 << 20);
    DWORD got = GetPrivateProfileSectionW(section, buffer.data(), static_cast<DWORD>(buffer.size()), ini.c_str());
    std::vector<uint8_t> bytes;
    for (const wchar_t* e = buffer.data(); e < buffer.data() + got && *e; e += wcslen(e) + 1) {
        const wchar_t* eq = wcschr(e, L'=');
        if (!eq) continue;
        std::wstring name(e, eq);
        const wchar_t* v = eq + 1;
        auto type = types.find(name);
        if (type == types.end()) continue;
        if (type->second == REG_DWORD) {
            DWORD d = static_cast<DWORD>(wcstol(v, nullptr, 10));
            RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&d), 4);
        } else if (type->second == REG_QWORD) {
            uint64_t q = wcstoull(v + 2, nullptr, 16);
            RegSetValueExW(key, name.c_str(), 0, REG_QWORD, reinterpret_cast<BYTE*>(&q), 8);
        } else if (type->second == REG_SZ) {
            std::wstring text(v + 1, wcslen(v) - 2);  // inside its quotes
            RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * 2));
        } else if (type->second == REG_BINARY) {
            bytes.resize((wcslen(v) - 2) / 2);
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(Hex(v[2 * i]) << 4 | Hex(v[2 * i + 1]));
            RegSetValueExW(key, name.c_str(), 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
        }
    }
    RegCloseKey(key);
}

// The import by hand: every Common section of the set into its key.
void BareImport(const std::wstring& ini, const std::map<std::wstring, DWORD>& types) {
    HKEY product = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kProduct, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &product, nullptr);
    for (const wchar_t* section : kCommonSections) BareSection(product, section, ini, types);
    RegCloseKey(product);
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    SeamOverride<HRESULT (*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*)> boxes(GetSeams().taskDialogIndirect, &Yes);
    ReportHeader("settings_io_bench");
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"Tavrix settings bench", bareFolder = folder + L" bare";
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW(bareFolder.c_str(), nullptr);
    const std::wstring ini = folder + L"\\qvCommon.ini", bareIni = bareFolder + L"\\qvCommon.ini";
    TransferContext c;
    FillCommon();
    const std::map<std::wstring, DWORD> types = CommonTypes();

    const int rounds = 7;
    auto exported = InterleavedMedians(rounds, [&] { ExportSettingsToIni(c, folder); },
                                       [&] { BareExport(bareIni, bareFolder + L"\\qvConfig.ini"); });
    ReportRow("export Common (430 values) to INI files", exported.first, exported.second);

    // Both sides read the same set.
    CopyFileW(ini.c_str(), bareIni.c_str(), FALSE);
    auto imported = InterleavedMedians(rounds, [&] { ImportSettingsFromIni(c, ini); }, [&] { BareImport(bareIni, types); });
    ReportRow("import Common (430 values) from INI files", imported.first, imported.second);

    HKEY product = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kProduct, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &product, nullptr);
    auto section = InterleavedMedians(rounds, [&] { IniSectionToRegistryKey(nullptr, product, L"Common", ini.c_str()); },
                                      [&] { BareSection(product, L"Common", bareIni, types); });
    ReportRow("import the Common section alone (430 values)", section.first, section.second);
    RegCloseKey(product);

    for (const std::wstring& f : {folder, bareFolder}) {
        for (const wchar_t* n : {L"\\qvCommon.ini", L"\\qvConfig.ini", L"\\qvPlugins.ini", L"\\qvUseIni.ini"}) DeleteFileW((f + n).c_str());
        RemoveDirectoryW(f.c_str());
    }
    return 0;
}
