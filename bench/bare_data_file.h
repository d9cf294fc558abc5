// What a caller writes by hand to read and write the lists of a data file, the bare side of
// the benchmarks that load and save them: a read with one ReadFile, the string section walked
// with bounds checks and every string built (UTF-16 units copied, UTF-8 bytes through
// MultiByteToWideChar); a save that builds the bytes section by section, writes them beside the
// file and renames them over it.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string.h>
#include <string>
#include <string_view>
#include <vector>

constexpr DWORD kBareShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The file's bytes into bytes, whose capacity stays from one read to the next.
inline bool BareReadFile(const std::wstring& path, std::vector<uint8_t>& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, kBareShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const DWORD size = GetFileSize(h, nullptr);
    if (bytes.size() < size) bytes.resize(size);
    DWORD got = 0;
    const bool ok = ReadFile(h, bytes.data(), size, &got, nullptr) && got == size;
    CloseHandle(h);
    bytes.resize(size);
    return ok;
}

// The strings of the image into out (its strings lend their buffers): the sections before them
// skipped by their counts (8-, 4-, 2- and 1-byte items). False on a short image.
inline bool BareParseStrings(const std::vector<uint8_t>& image, bool utf8, std::vector<std::wstring>& out) {
    const uint8_t* p = image.data();
    const uint8_t* end = p + image.size();
    auto u32 = [&](uint32_t* v) {
        if (end - p < 4) return false;
        memcpy(v, p, 4);
        p += 4;
        return true;
    };
    uint32_t v;
    if (!u32(&v)) return false;  // magic
    for (size_t item : {8, 4, 2, 1}) {
        if (!u32(&v) || static_cast<uint64_t>(v) * item > static_cast<uint64_t>(end - p)) return false;
        p += v * item;
    }
    uint32_t count;
    if (!u32(&count)) return false;
    out.resize(count);
    for (std::wstring& s : out) {
        uint32_t n = 0;
        if (utf8) {
            if (end - p < 2) return false;
            n = static_cast<uint32_t>(p[0] | (p[1] << 8));
            p += 2;
            if (static_cast<uint32_t>(end - p) < n) return false;
            const int wide = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(p), static_cast<int>(n), nullptr, 0);
            s.resize(static_cast<size_t>(wide > 0 ? wide : 0));
            if (wide > 0) MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(p), static_cast<int>(n), s.data(), wide);
            p += n;
        } else {
            if (!u32(&n) || static_cast<uint64_t>(n) * 2 > static_cast<uint64_t>(end - p)) return false;
            s.resize(n);
            if (n) memcpy(s.data(), p, n * 2u);
            p += n * 2u;
        }
    }
    return true;
}

inline bool BareReadStrings(const std::wstring& path, bool utf8, std::vector<uint8_t>& buffer,
                            std::vector<std::wstring>& out) {
    return BareReadFile(path, buffer) && BareParseStrings(buffer, utf8, out);
}

// The bare safe write: a new file beside, then renamed over the old one.
inline bool WriteBesideAndRename(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    const std::wstring temp = path + L".bare.tmp";
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, kBareShareAll, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(h);
    return ok && MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The file's bytes built by hand: the sections around the strings as counts and values, the
// strings in the kind's form.
struct BareLayout {
    uint32_t magic;
    bool utf8;
    std::vector<uint32_t> dwords, dwords2;
    std::vector<uint64_t> qwords;
};

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    const size_t at = out.size();
    out.resize(at + 4);
    memcpy(out.data() + at, &v, 4);
}

// strings: any list of texts that give a std::wstring_view.
template <class Texts>
void BuildBytes(const BareLayout& l, const Texts& strings, std::vector<uint8_t>& out) {
    out.clear();
    Put32(out, l.magic);
    Put32(out, static_cast<uint32_t>(l.qwords.size()));
    const size_t words = out.size();
    out.resize(words + 8 * l.qwords.size());
    if (!l.qwords.empty()) memcpy(out.data() + words, l.qwords.data(), 8 * l.qwords.size());
    Put32(out, static_cast<uint32_t>(l.dwords.size()));
    for (uint32_t v : l.dwords) Put32(out, v);
    Put32(out, 0);  // words
    Put32(out, 0);  // bytes
    Put32(out, static_cast<uint32_t>(strings.size()));
    for (std::wstring_view s : strings) {
        const size_t at = out.size();
        if (l.utf8) {
            out.resize(at + 2 + 3 * s.size());
            const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()),
                                              reinterpret_cast<char*>(out.data() + at + 2), static_cast<int>(3 * s.size()),
                                              nullptr, nullptr);
            const uint16_t count = static_cast<uint16_t>(n > 0 ? n : 0);
            memcpy(out.data() + at, &count, 2);
            out.resize(at + 2 + count);
        } else {
            Put32(out, static_cast<uint32_t>(s.size()));
            out.resize(at + 4 + 2 * s.size());
            memcpy(out.data() + at + 4, s.data(), 2 * s.size());
        }
    }
    Put32(out, 0);  // blobs
    Put32(out, 0);  // fonts
    Put32(out, static_cast<uint32_t>(l.dwords2.size()));
    for (uint32_t v : l.dwords2) Put32(out, v);
    for (int i = 0; i < 4; ++i) Put32(out, 0);  // bits, both maps, end marker
}
