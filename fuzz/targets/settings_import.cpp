// Settings import: an input is checked as a registry file (the check that decides whether the
// system tool may import it), and written as an INI file whose [Common] section is imported
// into a scratch registry key. A registry file that passes must name only keys inside the
// editor's two trees, however its paths are read; every section imported must become a
// sub-key of the key it was imported into. Every value imported must have the type its name
// gives, a fixed-size value its size, and a variable one no more bytes than the file could hold.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/settings/settings_store.h"
#include "common/system/seams.h"
#include "settings_transfer/reg_file.h"
#include "settings_transfer/setting_names.h"
#include "settings_transfer/ini_section.h"
#include "settings_transfer/ini_sets.h"

#include <shlwapi.h>
#include <string.h>
#include <algorithm>
#include <vector>

namespace {

// Run puts the same bytes through two paths. CheckRegFile takes them in memory as a registry file;
// then they are written to the common INI path, imported below this scratch key and enumerated,
// with CheckValue judging each value by its name. The task-dialog override is set up before both
// paths and lasts until Run returns. The scratch key is deleted at the end, so the next input does
// not meet values of this one.
const wchar_t kScratch[] = L"Software\\Quorvel\\TavrixFuzzImport";

// Answers OK at once, so a message box cannot halt the run. The result pointers are optional for
// the real function, hence the null tests.
HRESULT NoBox(const TASKDIALOGCONFIG*, int* button, int* radio, BOOL*) {
    if (button) *button = IDOK;
    if (radio) *radio = 0;
    return S_OK;
}

bool InTree(const std::wstring& key, const wchar_t* root) {
    size_t n = wcslen(root);
    // The root must be followed by the end or a backslash, or a sibling such as "Tavrix v3x" would
    // count as inside "Tavrix v3". Case is ignored, as in registry key names. key[n] is read only
    // when the key is longer than the root.
    return key.size() >= n && _wcsnicmp(key.c_str(), root, n) == 0 && (key.size() == n || key[n] == L'\\');
}

// The key a path ends at when "." stays, ".." goes up and empty parts are dropped, the way a
// reader that walks the path would take it; its parts joined by single backslashes.
std::wstring WalkedKey(const std::wstring& path) {
    std::vector<std::wstring> parts;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        std::wstring part = path.substr(start, end - start);
        if (part == L"..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::wstring key;
    for (const std::wstring& p : parts) key += (key.empty() ? L"" : L"\\") + p;
    return key;
}

// Whether a key named section, made below another, is a key right below that one.
bool LandsRightBelow(const std::wstring& section) {
    const std::wstring parent = L"Parent\\", walked = WalkedKey(parent + section);
    return walked.size() > parent.size() && walked.compare(0, parent.size(), parent) == 0 &&
           walked.find(L'\\', parent.size()) == std::wstring::npos;
}

// The keys of the key lines of a registry file's text, read on their own.
std::vector<std::wstring> KeyLines(FuzzInput in) {
    std::wstring text;
    if (in.size >= 2 && in.data[0] == 0xFF && in.data[1] == 0xFE) {
        text.assign(reinterpret_cast<const wchar_t*>(in.data + 2), (in.size - 2) / 2);
    } else {
        for (size_t i = 0; i < in.size; ++i) text += static_cast<wchar_t>(in.data[i]);
    }
    std::vector<std::wstring> keys;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find_first_of(L"\r\n", pos);
        if (end == std::wstring::npos) end = text.size();
        size_t open = text.find_first_not_of(L" \t\xFEFF", pos);
        if (open < end && text[open] == L'[') {
            size_t from = open + 1 + (open + 1 < end && text[open + 1] == L'-');
            size_t close = text.find(L']', from);
            if (close < end) keys.push_back(text.substr(from, close - from));
        }
        pos = end + 1;
    }
    return keys;
}

void CheckRegFile(FuzzInput in, FuzzResult& r) {
    RegFileCheck check = CheckRegFileKeys(in.data, in.size);
    if (check.verdict == RegFileVerdict::kForeignKey) {
        // A path that walking leaves as it is names that key; any other may name another.
        if ((InTree(check.key, kRegProductKey) || InTree(check.key, kRegPlugInKey)) && WalkedKey(check.key) == check.key)
            r.Fail("a key of the editor's trees was called foreign: " + Describe(check.key));
    } else if (!check.key.empty()) {
        r.Fail("a verdict other than a foreign key names a key");
    }
    if (check.verdict == RegFileVerdict::kOwnKeysOnly) {
        r.Accept();
        for (const std::wstring& key : KeyLines(in)) {
            std::wstring walked = WalkedKey(key);
            if (!InTree(walked, kRegProductKey) && !InTree(walked, kRegPlugInKey))
                r.Fail("a file that passed names a key outside the editor's trees: " + Describe(key));
        }
    }
    std::vector<uint8_t> body = RegFileBody(in.data, in.size);
    if (body.size() > in.size) r.Fail("the body of a registry file is longer than the file");
    std::vector<uint8_t> text(in.data, in.data + in.size);
    if (RemoveFirstValueLine(text, L"ModulePath") && text.size() >= in.size) r.Fail("a removed line left the text as long");
}

void CheckValue(HKEY key, const wchar_t* name, DWORD type, DWORD size, uint64_t fileBytes, FuzzResult& r) {
    const std::string what = "the value " + Describe(name);
    // The order of the tests matters: a name with a fixed structure size is held to exactly that
    // size before the looser rule for binaries can apply.
    if (uint32_t fixed = GetStructSettingSize(name)) {
        if (type != REG_BINARY || size != fixed) r.Fail(what + " is not a binary of " + Num(fixed) + " bytes");
    } else if (IsBinarySetting(name)) {
        // A byte takes at least two hex digits in the file, so 99999 bytes would need 199998. The
        // cast keeps the doubling from wrapping in 32 bits.
        if (type != REG_BINARY || size == 0 || static_cast<uint64_t>(size) * 2 > fileBytes) r.Fail(what + " has a size the file cannot hold");
    } else if (IsQwordSetting(name)) {
        if (type != REG_QWORD || size != 8) r.Fail(what + " is not a 64-bit value");
    } else if (IsDwordSetting(name)) {
        if (type != REG_DWORD || size != 4) r.Fail(what + " is not a 32-bit value");
    } else if (IsStringSetting(name)) {
        // Four bytes are one character and its terminator, so an empty text stored as a lone
        // terminator fails as well.
        if (type != REG_SZ || size < 4 || size % 2) r.Fail(what + " is not a terminated text");
        // The spare unit leaves room for an odd size: 5 bytes get 3 units, which is 6 bytes.
        std::vector<wchar_t> text(size / 2 + 1);
        DWORD got = size;
        RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &got);
        // RegQueryValueExW returns the bytes as stored and adds no terminator, so the last unit
        // shows whether the import wrote one.
        if (got / 2 == 0 || text[got / 2 - 1] != 0) r.Fail(what + " has no terminator");
    } else {
        r.Fail(what + " has no type of its own and was imported");
    }
}

// The import reads a section once and takes each value from memory: every value must come out
// as the profile function that reads it from the file gives it.
void CheckSectionReads(const std::wstring& file, FuzzResult& r) {
    CIniSection section;
    section.Read(L"Common", file.c_str());
    int compared = 0;
    for (const CIniSection::Entry& e : section.Entries()) {
        if (++compared > 24) break;
        if (e.name.empty() || e.name.size() > 200) continue;
        const wchar_t* name = e.name.c_str();
        const CIniSection::Entry* read = section.Find(name);
        const std::string what = " of " + Describe(e.name) + " differs from the profile function's";
        wchar_t text[80];
        GetPrivateProfileStringW(L"Common", name, L"", text, 80, file.c_str());
        if (CIniSection::Text(read, 80) != text) r.Fail("the text" + what);
        if (CIniSection::Int(read, 7) != GetPrivateProfileIntW(L"Common", name, 7, file.c_str())) r.Fail("the integer" + what);
        const size_t size = read && read->value.size() >= 2 ? std::min<size_t>((read->value.size() - 2) / 2, 4096) : 4;
        std::vector<uint8_t> ours(size + 1), theirs(size + 1);
        if (CIniSection::Struct(read, ours.data(), size) &&
            (!GetPrivateProfileStructW(L"Common", name, theirs.data(), static_cast<UINT>(size), file.c_str()) || ours != theirs))
            r.Fail("the struct" + what);
    }
}

void Run(FuzzInput in, FuzzResult& r) {
    SeamOverride<HRESULT (*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*)> boxes(GetSeams().taskDialogIndirect, &NoBox);
    CheckRegFile(in, r);
    // The registry file check reads memory, the INI import goes through a file and the registry
    // at a hundred times its cost: one input in 32 takes that way too, so both get about as
    // many inputs a second as either would alone.
    static unsigned inputs = 0;
    if (++inputs % 32) return;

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
            DWORD i = 0;
            for (;; ++i) {
                DWORD chars = 16384, type = 0, size = 0;
                if (RegEnumValueW(key, i, name, &chars, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
                CheckValue(key, name, type, size, in.size, r);
            }
            RegCloseKey(key);
            if (i > 0) r.Accept();  // values came in: a section worth building on
        }
    }
    CheckSectionReads(file, r);
    // Every section that is imported becomes a key right below the one it was imported into.
    std::wstring names;
    ReadIniSectionNames(file.c_str(), names);
    int tried = 0;
    for (const wchar_t* name = names.c_str(); *name && tried < 8; name += wcslen(name) + 1, ++tried) {
        if (IniSectionToRegistryKey(nullptr, parent, name, file.c_str()) && !LandsRightBelow(name))
            r.Fail("the section " + Describe(std::wstring(name)) + " was imported as another key than one below its parent");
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
    // Exports of the editor's own trees as the tool writes them, one in each form.
    const wchar_t* const ownKeys[] = {L"", L"\\Common", L"\\Config", L"\\Config\\Default", L"\\Macros", L"\\Recent File List"};
    std::wstring own = L"\xFEFFWindows Registry Editor Version 5.00\r\n";
    std::string regedit4 = "REGEDIT4\r\n";
    for (const wchar_t* k : ownKeys) {
        own += std::wstring(L"\r\n[") + kRegProductKey + k + L"]\r\n";
        std::wstring line = std::wstring(L"\r\n[") + kRegPlugInKey + k + L"]\r\n";
        for (wchar_t ch : line) regedit4 += static_cast<char>(ch);
    }
    own += L"\"A\"=dword:00000001\r\n\r\n";
    regedit4 += "\"A\"=\"x\"\r\n\r\n";
    seeds.Add(own.data(), own.size() * sizeof(wchar_t));
    seeds.Add(regedit4.data(), regedit4.size());
    const char sections[] = "[Common]\r\nTrayIcon=1\r\n[HTML]\r\nTheme=x\r\n[Default]\r\n";
    seeds.Add(sections, sizeof(sections) - 1);
    for (const char* t : {"\\..", "\\..\\..", "\\.", "\\", "[..]"}) seeds.AddToken(std::string(t));
    for (const wchar_t* t : {L"[HKEY_CURRENT_USER\\Software\\Quorvel\\TavrixPlugIns]", L"\r\n", L"[", L"]", L"Tools-Size=", L"Cust=",
                             L"\\..", L"\\..\\..", L"\\.", L"\\"})
        seeds.AddToken(std::wstring(t));
}

const FuzzTargetRegistration g_target{{"settings_import", "registry file check and INI settings import", &Seeds, &Run}};

}  // namespace
