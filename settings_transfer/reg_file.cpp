#include "settings_transfer/reg_file.h"

#include <windows.h>
#include <string.h>
#include <wchar.h>

const wchar_t kRegProductKey[] = L"HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3";
const wchar_t kRegPlugInKey[] = L"HKEY_CURRENT_USER\\Software\\Quorvel\\TavrixPlugIns";

namespace {

const wchar_t kHeaderV5[] = L"Windows Registry Editor Version 5.00";
const wchar_t kHeaderV4[] = L"REGEDIT4";
constexpr wchar_t kBom = 0xFEFF;

bool SameText(const wchar_t* a, size_t an, const wchar_t* b) {
    size_t bn = wcslen(b);
    return an == bn && (an == 0 || CompareStringOrdinal(a, static_cast<int>(an), b, static_cast<int>(bn), TRUE) == CSTR_EQUAL);
}

// The key lies in the tree of root: the root itself or a key below it.
bool InTree(const wchar_t* key, size_t n, const wchar_t* root) {
    size_t rn = wcslen(root);
    if (n < rn || CompareStringOrdinal(key, static_cast<int>(rn), root, static_cast<int>(rn), TRUE) != CSTR_EQUAL)
        return false;
    return n == rn || key[rn] == L'\\';
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// One line (without its end): true when it is no key line or a key line in the two trees.
bool CheckLine(const wchar_t* line, size_t n, RegFileCheck& check) {
    size_t i = 0;
    while (i < n && (IsBlank(line[i]) || line[i] == kBom)) ++i;
    if (i == n || line[i] != L'[') return true;
    ++i;
    if (i < n && line[i] == L'-') ++i;  // a key to delete
    size_t close = i;
    while (close < n && line[close] != L']') ++close;
    size_t end = close + 1;
    while (end < n && IsBlank(line[end])) ++end;
    if (close >= n || end != n || close == i) {
        check.verdict = RegFileVerdict::kNotRegFile;
        return false;
    }
    const wchar_t* key = line + i;
    size_t keyLength = close - i;
    if (InTree(key, keyLength, kRegProductKey) || InTree(key, keyLength, kRegPlugInKey)) return true;
    check.verdict = RegFileVerdict::kForeignKey;
    check.key.assign(key, keyLength);
    return false;
}

}  // namespace

RegFileCheck CheckRegFileKeys(const uint8_t* data, size_t size) {
    RegFileCheck check;
    if (!data) return check;
    std::wstring text;
    bool unicode = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    if (unicode) {
        if (size % 2) return check;
        text.resize((size - 2) / 2);
        if (!text.empty()) memcpy(&text[0], data + 2, text.size() * 2);
    } else {
        // Only the ASCII characters matter to the check; each byte stands for itself.
        text.reserve(size);
        for (size_t i = 0; i < size; ++i) text += static_cast<wchar_t>(data[i]);
    }
    // A NUL inside would end the text early for some readers and not for others.
    if (text.find(L'\0') != std::wstring::npos) return check;
    size_t pos = 0, lineNumber = 0;
    while (pos <= text.size()) {
        size_t end = text.find_first_of(L"\r\n", pos);
        if (end == std::wstring::npos) end = text.size();
        const wchar_t* line = text.c_str() + pos;
        size_t n = end - pos;
        if (lineNumber == 0) {
            if (!SameText(line, n, unicode ? kHeaderV5 : kHeaderV4)) return check;
        } else if (!CheckLine(line, n, check)) {
            return check;
        }
        ++lineNumber;
        pos = end + 1;
    }
    check.verdict = RegFileVerdict::kOwnKeysOnly;
    check.key.clear();
    return check;
}

std::vector<uint8_t> RegFileBody(const uint8_t* data, size_t size) {
    if (!data || size < 2 || size % 2 || data[0] != 0xFF || data[1] != 0xFE) return {};
    for (size_t i = 2; i + 1 < size; i += 2) {
        wchar_t c = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
        if (c == L'\r' || c == L'\n') return std::vector<uint8_t>(data + i, data + size);
    }
    return {};
}

bool RemoveFirstValueLine(std::vector<uint8_t>& text, const wchar_t* name) {
    if (!name || text.size() < 2) return false;
    std::wstring pattern = std::wstring(L"\n\"") + name + L"\"=";
    size_t chars = text.size() / 2;
    std::wstring whole(chars, L'\0');
    memcpy(&whole[0], text.data(), chars * 2);
    size_t found = whole.find(pattern);
    if (found == std::wstring::npos) return false;
    size_t next = whole.find(L'\n', found + 1);
    if (next == std::wstring::npos) return false;
    text.erase(text.begin() + static_cast<ptrdiff_t>(found * 2), text.begin() + static_cast<ptrdiff_t>(next * 2));
    return true;
}
