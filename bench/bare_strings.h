// What a caller writes by hand to get the strings of a data file: the file read with one
// ReadFile, its string section walked with bounds checks and every string built (UTF-16 units
// copied, UTF-8 bytes through MultiByteToWideChar). The bare side of the benchmarks that load
// lists of strings.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

// The file's bytes into bytes, whose capacity stays from one read to the next.
inline bool BareReadFile(const std::wstring& path, std::vector<uint8_t>& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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
