// Settings import: an input is checked as a registry file (the check that decides whether the
// system tool may import it), and written as an INI file whose [Common] section is imported
// into a scratch registry key. Every value imported must have the type its name gives, a
// fixed-size value its size, and a variable one no more bytes than the file could hold.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/settings/settings_store.h"
#include "common/system/seams.h"
#include "settings_transfer/reg_file.h"
#include "settings_transfer/setting_names.h"
#include "settings_transfer/ini_sets.h"

#include <shlwapi.h>
#include <string.h>
#include <vector>

namespace {

const wchar_t kScratch[] = L"Software\\Quorvel\\TavrixFuzzImport";

HRESULT NoBox(const TASKDIALOGCONFIG*, int* button, int* radio, BOOL*) {
    if (button) *button = IDOK;
    if (radio) *radio = 0;
    return S_OK;
}

bool InTree(const std::wstring& key, const wchar_t* root) {
    size_t n = wcslen(root);
    return key.size() >= n && _wcsnicmp(key.c_str(), root, n) == 0 && (key.size() == n || key[n] == L'\\');
}

void CheckRegFile(FuzzInput in, FuzzResult& r) {
    RegFileCheck check = CheckRegFileKeys(in.data, in.size);
    if (check.verdict == RegFileVerdict::kForeignKey) {
        if (InTree(check.key, kRegProductKey) || InTree(check.key, kRegPlugInKey))
            r.Fail("a key of the editor's trees was called foreign: " + Describe(check.key));
    } else if (!check.key.empty()) {
        r.Fail("a verdict other than a foreign key names a key");
    }
    std::vector<uint8_t> body = RegFileBody(in.data, in.size);
    if (body.size() > in.size) r.Fail("the body of a registry file is longer than the file");
    std::vector<uint8_t> text(in.data, in.data + in.size);
    if (RemoveFirstValueLine(text, L"ModulePath") && text.size() >= in.size) r.Fail("a removed line left the text as long");
}

void CheckValue(HKEY key, const wchar_t* name, DWORD type, DWORD size, uint64_t fileBytes, FuzzResult& r) {
    const std::string what = "the value " + Describe(name);
    if (uint32_t fixed = GetStructSettingSize(name)) {
        if (type != REG_BINARY || size != fixed) r.Fail(what + " is not a binary of " + Num(fixed) + " bytes");
    } else if (IsBinarySetting(name)) {
        if (type != REG_BINARY || size == 0 || static_cast<uint64_t>(size) * 2 > fileBytes) r.Fail(what + " has a size the file cannot hold");
    } else if (IsQwordSetting(name)) {
        if (type != REG_QWORD || size != 8) r.Fail(what + " is not a 64-bit value");
    } else if (IsDwordSetting(name)) {
        if (type != REG_DWORD || size != 4) r.Fail(what + " is not a 32-bit value");
    } else if (IsStringSetting(name)) {
        if (type != REG_SZ || size < 4 || size % 2) r.Fail(what + " is not a terminated text");
        std::vector<wchar_t> text(size / 2 + 1);
        DWORD got = size;
        RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &got);
        if (got / 2 == 0 || text[got / 2 - 1] != 0) r.Fail(what + " has no terminator");
    } else {
        r.Fail(what + " has no type of its own and was imported");
    }
}

void Run(FuzzInput in, FuzzResult& r) {
    SeamOverride<HRESULT (*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*)> boxes(GetSeams().taskDialogIndirect, &NoBox);
    CheckRegFile(in, r);

    const std::wstring file = GetSettingsStorage().commonIniPath;
    if (!WriteFileRaw(file, in.data, in.size)) return r.Fail("the input file could not be written");
    HKEY parent = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kScratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &parent, nullptr) != ERROR_SUCCESS)
        return r.Fail("the scratch key could not be made");
    if (IniSectionToRegistryKey(nullptr, parent, L"Common", file.c_str())) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(parent, L"Common", 0, KEY_READ, &key) != ERROR_SUCCESS) {
            r.Fail("the imported key is missing");
        } else {
            wchar_t name[16384];
            for (DWORD i = 0;; ++i) {
                DWORD chars = 16384, type = 0, size = 0;
                if (RegEnumValueW(key, i, name, &chars, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
                CheckValue(key, name, type, size, in.size, r);
            }
            RegCloseKey(key);
            r.Accept();
        }
    }
    if (IniSectionToRegistryKey(nullptr, parent, L"..\\Escape", file.c_str())) r.Fail("a section naming a path was imported");
    RegCloseKey(parent);
    SHDeleteKeyW(HKEY_CURRENT_USER, kScratch);
}

void Seeds(FuzzSeeds& seeds) {
    const wchar_t reg[] = L"\xFEFFWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\Common]\r\n"
                          L"\"ModulePath\"=\"C:\\\\x\"\r\n\"A\"=dword:00000001\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n";
    seeds.Add(reg, sizeof(reg) - sizeof(wchar_t));
    const wchar_t ini[] = L"\xFEFF[Common]\r\nTrayIcon=-1\r\nFindFlag=0x8000000000000081\r\nNumLines=12\r\nTools-Size=3\r\n"
                          L"Tools=010203F9\r\nFindDlgPos=0102030405060708090A0B0C0D0E0F1087\r\nBatchSep=\"  x  \"\r\n"
                          L"Accel-Size=99999\r\nAccel=00\r\nModulePath=C:\\x\r\nUnknown=1\r\n";
    seeds.Add(ini, sizeof(ini) - sizeof(wchar_t));
    const std::string ansi = "[Common]\r\nGrepIgnore=" + std::string(3000, 'g') + "\r\nCust=00\r\n";
    seeds.Add(ansi.data(), ansi.size());
    for (const char* t : {"[Common]\r\n", "-Size=", "=0x", "[-HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3]", "\r", "\"", "REGEDIT4\r\n"})
        seeds.AddToken(std::string(t));
    for (const wchar_t* t : {L"[HKEY_CURRENT_USER\\Software\\Quorvel\\TavrixPlugIns]", L"\r\n", L"[", L"]", L"Tools-Size=", L"Cust="})
        seeds.AddToken(std::wstring(t));
}

const FuzzTargetRegistration g_target{{"settings_import", "registry file check and INI settings import", &Seeds, &Run}};

}  // namespace
