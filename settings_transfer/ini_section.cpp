#include "settings_transfer/ini_section.h"

#include <memory>
#include <new>

namespace {

// The blanks the profile functions take off both ends of names and values.
bool IsProfileBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x1A; }

std::wstring Trimmed(const wchar_t* from, const wchar_t* to) {
    while (from < to && IsProfileBlank(*from)) ++from;
    while (to > from && IsProfileBlank(to[-1])) --to;
    return std::wstring(from, to);
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace

bool CIniSection::Less::operator()(const std::wstring& a, const std::wstring& b) const {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_LESS_THAN;
}

bool CIniSection::Read(const wchar_t* section, const wchar_t* file) {
    entries_.clear();
    first_.clear();
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!GetFileAttributesExW(file, GetFileExInfoStandard, &fa)) return false;
    const uint64_t bytes = (static_cast<uint64_t>(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow;
    if (bytes == 0) return true;
    if (bytes >= 0x40000000ull) return false;
    // A section holds no more characters than its file has bytes.
    const DWORD chars = static_cast<DWORD>(bytes) + 4;
    std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[chars]);
    if (!buffer) return false;
    const DWORD got = GetPrivateProfileSectionW(section, buffer.get(), chars, file);
    if (got + 2 >= chars) return false;  // filled the buffer: not read whole
    for (const wchar_t* e = buffer.get(); e < buffer.get() + got && *e; e += wcslen(e) + 1) {
        const wchar_t* end = e + wcslen(e);
        const wchar_t* eq = wcschr(e, L'=');
        Entry entry;
        entry.hasValue = eq != nullptr;
        entry.name = Trimmed(e, eq ? eq : end);
        if (eq) entry.value = Trimmed(eq + 1, end);
        first_.emplace(entry.name, entries_.size());  // a later entry of the same name is never read
        entries_.push_back(std::move(entry));
    }
    return true;
}

const CIniSection::Entry* CIniSection::Find(const wchar_t* name) const {
    auto it = first_.find(Trimmed(name, name + wcslen(name)));
    return it == first_.end() ? nullptr : &entries_[it->second];
}

std::wstring CIniSection::Text(const Entry* e, size_t cch, const wchar_t* def) {
    if (cch == 0) return {};
    std::wstring v = e && e->hasValue ? e->value : std::wstring(def ? def : L"");
    // One pair of quotes around the value goes, when the whole of it fits.
    bool quoted = false;
    if (v.size() >= 2 && (v[0] == L'"' || v[0] == L'\'') && v.back() == v[0]) {
        quoted = true;
        v.erase(0, 1);
    }
    const size_t length = v.size();
    if (v.size() > cch - 1) v.resize(cch - 1);
    if (quoted && cch >= length && !v.empty()) v.pop_back();
    return v;
}

uint32_t CIniSection::Int(const Entry* e, int def) {
    // The text into 30 characters, then read as a signed number that wraps at 32 bits: decimal,
    // or hexadecimal, octal or binary after "0x", "0o" or "0b".
    const std::wstring t = Text(e, 30);
    if (t.empty()) return static_cast<uint32_t>(def);
    size_t i = 0;
    while (i < t.size() && t[i] <= L' ') ++i;
    bool minus = false;
    if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) minus = t[i++] == L'-';
    uint32_t base = 10;
    if (i + 1 < t.size() && t[i] == L'0') {
        const wchar_t mark = t[i + 1];
        base = mark == L'x' ? 16 : mark == L'o' ? 8 : mark == L'b' ? 2 : 10;
        if (base != 10) i += 2;
    }
    uint32_t total = 0;
    for (; i < t.size(); ++i) {
        const wchar_t c = t[i];
        const uint32_t digit = c >= L'0' && c <= L'9'   ? c - L'0'
                               : c >= L'A' && c <= L'Z' ? c - L'A' + 10
                               : c >= L'a' && c <= L'z' ? c - L'a' + 10
                                                        : 99;
        if (digit >= base) break;
        total = total * base + digit;
    }
    return minus ? 0u - total : total;
}

bool CIniSection::Struct(const Entry* e, void* out, size_t size) {
    if (!e || !e->hasValue) return false;
    const std::wstring& v = e->value;
    // Two digits a byte, then two of the checksum.
    if (v.size() != 2 * size + 2) return false;
    for (wchar_t c : v)
        if (HexDigit(c) < 0) return false;
    uint8_t* bytes = static_cast<uint8_t*>(out);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(HexDigit(v[2 * i]) << 4 | HexDigit(v[2 * i + 1]));
        sum += bytes[i];
    }
    const size_t c = v.size() - 2;
    return static_cast<uint8_t>(HexDigit(v[c]) << 4 | HexDigit(v[c + 1])) == (sum & 0xFF);
}
