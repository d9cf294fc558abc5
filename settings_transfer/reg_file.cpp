#include "settings_transfer/reg_file.h"

#include <windows.h>
#include <string.h>
#include <wchar.h>
#include <algorithm>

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

bool LessIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_LESS_THAN;
}

// The key named by a key line ("[key]" or "[-key]" with blanks around); false for no key line.
bool KeyOfLine(const wchar_t* line, size_t n, size_t* start, size_t* length, bool* damaged) {
    size_t i = 0;
    *damaged = false;
    while (i < n && (IsBlank(line[i]) || line[i] == kBom)) ++i;
    if (i == n || line[i] != L'[') return false;
    ++i;
    if (i < n && line[i] == L'-') ++i;  // a key to delete
    size_t close = i;
    while (close < n && line[close] != L']') ++close;
    size_t end = close + 1;
    while (end < n && IsBlank(line[end])) ++end;
    *damaged = close >= n || end != n || close == i;
    *start = i;
    *length = close - i;
    return true;
}

// Calls each(line, length) for every line of the text after the first; lines end at CR or LF.
template <typename F>
bool ForEachLineAfterHeader(const std::wstring& text, const wchar_t* header, F&& each) {
    size_t pos = 0, lineNumber = 0;
    while (pos <= text.size()) {
        size_t end = text.find_first_of(L"\r\n", pos);
        if (end == std::wstring::npos) end = text.size();
        const wchar_t* line = text.c_str() + pos;
        size_t n = end - pos;
        if (lineNumber == 0) {
            if (!SameText(line, n, header)) return false;
        } else if (!each(line, n)) {
            return false;
        }
        ++lineNumber;
        pos = end + 1;
    }
    return true;
}

// One line (without its end): true when it is no key line or a key line in the two trees.
bool CheckLine(const wchar_t* line, size_t n, RegFileCheck& check) {
    size_t start = 0, length = 0;
    bool damaged = false;
    if (!KeyOfLine(line, n, &start, &length, &damaged)) return true;
    if (damaged) {
        check.verdict = RegFileVerdict::kNotRegFile;
        return false;
    }
    const wchar_t* key = line + start;
    // "." and ".." are no keys of their own, whatever the tree they start in.
    if (IsPlainKeyPath(key, length) && (InTree(key, length, kRegProductKey) || InTree(key, length, kRegPlugInKey)))
        return true;
    check.verdict = RegFileVerdict::kForeignKey;
    check.key.assign(key, length);
    return false;
}

// The text of a registry file: UTF-16LE after its byte-order mark, or each byte standing for
// itself (only the ASCII characters matter to the checks). False for an odd UTF-16 size.
bool RegFileText(const uint8_t* data, size_t size, std::wstring& text, bool* unicode) {
    *unicode = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    text.clear();
    if (*unicode) {
        if (size % 2) return false;
        text.resize((size - 2) / 2);
        if (!text.empty()) memcpy(&text[0], data + 2, text.size() * 2);
    } else {
        text.reserve(size);
        for (size_t i = 0; i < size; ++i) text += static_cast<wchar_t>(data[i]);
    }
    // A NUL inside would end the text early for some readers and not for others.
    return text.find(L'\0') == std::wstring::npos;
}

}  // namespace

bool IsPlainKeyPath(const wchar_t* path, size_t n) {
    if (!path) return false;
    size_t start = 0;
    for (size_t i = 0; i <= n; ++i) {
        if (i < n && path[i] != L'\\') continue;
        const size_t length = i - start;
        const wchar_t* part = path + start;
        if (length == 0 || (part[0] == L'.' && (length == 1 || (length == 2 && part[1] == L'.')))) return false;
        start = i + 1;
    }
    return true;
}

RegFileCheck CheckRegFileKeys(const uint8_t* data, size_t size) {
    RegFileCheck check;
    if (!data) return check;
    std::wstring text;
    bool unicode = false;
    if (!RegFileText(data, size, text, &unicode)) return check;
    if (!ForEachLineAfterHeader(text, unicode ? kHeaderV5 : kHeaderV4,
                                [&check](const wchar_t* line, size_t n) { return CheckLine(line, n, check); }))
        return check;
    check.verdict = RegFileVerdict::kOwnKeysOnly;
    check.key.clear();
    return check;
}

bool IsWholeRegExport(const uint8_t* data, size_t size, std::vector<std::wstring> keys) {
    if (!data) return false;
    std::wstring text;
    bool unicode = false;
    if (!RegFileText(data, size, text, &unicode) || !unicode) return false;
    // The tool ends the last key with an empty line; a cut file ends inside a key.
    if (text.size() < 4 || text.compare(text.size() - 4, 4, L"\r\n\r\n") != 0) return false;
    std::vector<std::wstring> lines;
    bool ok = ForEachLineAfterHeader(text, kHeaderV5, [&lines](const wchar_t* line, size_t n) {
        size_t start = 0, length = 0;
        bool damaged = false;
        if (!KeyOfLine(line, n, &start, &length, &damaged)) return true;
        if (damaged || line[start - 1] == L'-') return false;
        lines.emplace_back(line + start, length);
        return true;
    });
    if (!ok || lines.size() != keys.size()) return false;
    std::sort(lines.begin(), lines.end(), LessIgnoringCase);
    std::sort(keys.begin(), keys.end(), LessIgnoringCase);
    for (size_t i = 0; i < keys.size(); ++i)
        if (LessIgnoringCase(lines[i], keys[i]) || LessIgnoringCase(keys[i], lines[i])) return false;
    return true;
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
