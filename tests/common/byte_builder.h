// Builds little-endian byte fixtures for data-file tests.
#pragma once
#include <stdint.h>
#include <string.h>
#include <string>

class Bytes {
public:
    Bytes& u8(uint8_t v) { return raw(&v, 1); }
    Bytes& u16(uint16_t v) { return raw(&v, 2); }
    Bytes& u32(uint32_t v) { return raw(&v, 4); }
    Bytes& u64(uint64_t v) { return raw(&v, 8); }
    Bytes& raw(const void* p, size_t n) {
        s_.append(static_cast<const char*>(p), n);
        return *this;
    }
    Bytes& text(const char* t) { return raw(t, strlen(t)); }
    // A UTF-8 kind's string: u16 byte count and the bytes.
    Bytes& s8(const char* t) { return u16(static_cast<uint16_t>(strlen(t))).text(t); }
    // A UTF-16 kind's string: u32 unit count and the units.
    Bytes& s16(const wchar_t* t) {
        u32(static_cast<uint32_t>(wcslen(t)));
        return raw(t, wcslen(t) * 2);
    }
    Bytes& zeros(int n) {
        for (int i = 0; i < n; ++i) u32(0);
        return *this;
    }
    const std::string& str() const { return s_; }
    size_t size() const { return s_.size(); }

private:
    std::string s_;
};
