/*
 * Lets fuzz targets place an input on disk and read files back, decide which inputs also take the
 * file path, draw texts from input bytes and word their failure reports. Nothing here keeps state
 * between calls, and the choices made from an input rest on its bytes alone, so the same input
 * gives the same decision and texts. File errors come back as false or an empty vector, not as
 * exceptions.
 */
#include "fuzz_util.h"

#include <stdio.h>

std::wstring FuzzFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    size_t slash = p.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : p.substr(0, slash + 1);
}

bool WriteFileRaw(const std::wstring& path, const void* data, size_t size) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // An empty input skips WriteFile; written stays 0, which equals size, so creating the empty
    // file counts as success.
    BOOL ok = size == 0 || WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(h);
    return ok && written == size;
}

// A missing, empty or unreadable file and one of 1 GiB or more all give an empty vector, so
// callers can't tell them apart.
std::vector<uint8_t> ReadFileRaw(const std::wstring& path) {
    std::vector<uint8_t> out;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return out;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(h, &size) && size.QuadPart > 0 && size.QuadPart < (1ll << 30)) {
        out.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(h, out.data(), static_cast<DWORD>(out.size()), &got, nullptr)) got = 0;
        out.resize(got);
    }
    CloseHandle(h);
    return out;
}

bool ThroughFile(FuzzInput in) {
    // FNV-1a of the size and the first bytes: enough to spread the inputs, cheap for large ones.
    uint32_t h = 2166136261u ^ static_cast<uint32_t>(in.size);
    for (size_t i = 0; i < in.size && i < 4096; ++i) h = (h ^ in.data[i]) * 16777619u;
    // The remainder by 256 sees only the low byte, and the multiplications never carry high bits
    // down into it, so the upper half is folded in first.
    return (h ^ (h >> 16)) % kFileTripEvery == 0;
}

std::wstring CRecipe::Text(size_t maxUnits) {
    static const wchar_t kSpecial[] = {L' ', L'"', L'\'', L'\\', L'\t', L'\r', L'\n', 0x0000, 0x0001, 0x001F,
                                       L'=', L'[', L']', L';', 0x00E9, 0x20AC, 0x200B, 0xFEFF, 0xFFFD, 0xFFFF};
    std::wstring s;
    size_t n = Below(maxUnits + 1);
    // Stopping at Done() matters because a used-up input yields zeros, which would pad the text
    // with 'a'.
    while (s.size() < n && !Done()) {
        uint8_t kind = U8();
        if (kind < 128) {
            s += static_cast<wchar_t>(L'a' + kind % 26);
        } else if (kind < 200) {
            s += kSpecial[U8() % (sizeof(kSpecial) / sizeof(kSpecial[0]))];
        } else if (kind < 220) {
            s += static_cast<wchar_t>(U16());
        } else if (kind < 240) {
            s += static_cast<wchar_t>(0xD800 + U8() % 0x400);  // a pair
            s += static_cast<wchar_t>(0xDC00 + U8() % 0x400);
        } else {
            s += static_cast<wchar_t>((kind & 1 ? 0xDC00 : 0xD800) + U8());  // a lone half
        }
    }
    // A pair adds two units, so with one place left it overshoots by one; this cut then leaves a
    // lone high half at the end.
    if (s.size() > maxUnits) s.resize(maxUnits);
    return s;
}

std::wstring StoredUtf8Form(const std::wstring& text) {
    constexpr size_t kMaxBytes = 0xFFFF;
    std::wstring out;
    size_t bytes = 0;
    for (size_t i = 0; i < text.size();) {
        wchar_t c = text[i];
        size_t units = 1, len;
        bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) units = 2, len = 4;
        else if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD, len = 3;
        else len = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        // Checked before appending, so a pair is never split. For example, 21,845 units of U+20AC
        // take exactly 65,535 bytes and all stay; after them even a one-byte letter ends the text.
        if (bytes + len > kMaxBytes) break;
        bytes += len;
        if (pair) out.append(text, i, 2);
        else out += c;
        i += units;
    }
    return out;
}

std::string Describe(const std::wstring& text) {
    std::string out = "\"";
    size_t shown = 0;
    for (wchar_t c : text) {
        if (++shown > 48) {
            out += "...";
            break;
        }
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            // Room for the backslash, the u, four hex digits and the terminator: seven bytes for a
            // 16-bit unit.
            char esc[8];
            snprintf(esc, sizeof(esc), "\\u%04x", static_cast<unsigned>(c));
            out += esc;
        }
    }
    return out + "\" (" + Num(text.size()) + " units)";
}

std::string DescribeBytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    std::string out;
    for (size_t i = 0; i < size && i < 32; ++i) {
        char b[4];
        snprintf(b, sizeof(b), "%02x", p[i]);
        if (i) out += ' ';
        out += b;
    }
    if (size > 32) out += " ...";
    return out + " (" + Num(size) + " bytes)";
}

std::string Num(uint64_t value) { return std::to_string(value); }
