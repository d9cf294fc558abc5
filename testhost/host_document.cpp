#include "host_document.h"
#include "test_host.h"

#include <map>

namespace {

constexpr uint32_t kUtf16Le = 0x10001, kUtf16Be = 0x10002, kBinary = 0x10003, kHex = 0x10004, kAnsi = 0x10000,
                   kDetect = 0x10303, kDefault = 0x10304, kPageMask = 0x1FFFF;

bool ValidUtf8(const std::string& s) {
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), static_cast<int>(s.size()), nullptr, 0) > 0 || s.empty();
}

std::wstring FromCodePage(const std::string& s, UINT cp) {
    const int n = MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string ToCodePage(const std::wstring& w, UINT cp) {
    const int n = WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring WithLineEnd(std::wstring text, uint32_t lineEnd) {
    if (lineEnd < 2) return text;
    const wchar_t* to = lineEnd == 2 ? L"\n" : L"\r";
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            out += to;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

namespace {
// Never destroyed: a host that outlives the statics (a global one) still forgets itself here.
std::map<CTestHost*, HostDocument>& Documents() {
    static auto* documents = new std::map<CTestHost*, HostDocument>;
    return *documents;
}
}  // namespace

HostDocument& HostDocumentOf(CTestHost& host) { return Documents()[&host]; }
void ForgetHostDocument(CTestHost& host) { Documents().erase(&host); }

std::string ReadHostFile(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof(buffer), &got, nullptr) && got) bytes.append(buffer, got);
    CloseHandle(f);
    return bytes;
}

std::wstring DecodeHostBytes(const std::string& bytes, uint32_t encoding) {
    const uint32_t e = encoding & kPageMask;
    if (e == kUtf16Le || e == kUtf16Be) {
        std::wstring w(bytes.size() / 2, L'\0');
        for (size_t i = 0; i < w.size(); ++i) {
            const auto a = static_cast<uint8_t>(bytes[2 * i]), b = static_cast<uint8_t>(bytes[2 * i + 1]);
            w[i] = static_cast<wchar_t>(e == kUtf16Be ? (a << 8 | b) : (b << 8 | a));
        }
        if (!w.empty() && w[0] == 0xFEFF) w.erase(0, 1);
        return w;
    }
    if (e == kBinary) return FromCodePage(bytes, 28591);
    if (e == kHex) {
        std::wstring w;
        wchar_t cell[4];
        for (size_t i = 0; i < bytes.size(); ++i) {
            swprintf(cell, 4, L"%02X ", static_cast<uint8_t>(bytes[i]));
            w += cell;
            if (i % 16 == 15) w += L"\r\n";
        }
        return w;
    }
    if (e == 65001) return FromCodePage(bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes, CP_UTF8);
    return FromCodePage(bytes, e == kAnsi ? CP_ACP : e);
}

bool OpenHostDocument(CTestHost& host, const std::wstring& path, uint32_t encoding) {
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    const std::string bytes = ReadHostFile(path);
    uint32_t e = encoding & kPageMask;
    bool signature = false;
    if (e == kDetect || e == kDefault) {
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) e = 65001, signature = true;
        else if (bytes.compare(0, 2, "\xFF\xFE") == 0) e = kUtf16Le, signature = true;
        else if (bytes.compare(0, 2, "\xFE\xFF") == 0) e = kUtf16Be, signature = true;
        else e = ValidUtf8(bytes) ? 65001 : GetACP();
    }
    HostDocument& d = HostDocumentOf(host);
    d.path = path;
    d.encoding = e;
    d.signature = signature;
    host.SetText(DecodeHostBytes(bytes, e).c_str());
    return true;
}

bool SaveHostDocument(CTestHost& host, const std::wstring& path, uint32_t encoding, bool signature, uint32_t lineEnd) {
    HostDocument& d = HostDocumentOf(host);
    uint32_t e = encoding & kPageMask;
    if (e == kDefault || e == kDetect || e == 0) e = d.encoding, signature = d.signature;
    const std::wstring text = WithLineEnd(host.Text(), lineEnd);
    std::string bytes;
    if (e == kUtf16Le || e == kUtf16Be) {
        if (signature) bytes += e == kUtf16Le ? "\xFF\xFE" : "\xFE\xFF";
        for (wchar_t c : text) {
            const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            bytes += e == kUtf16Le ? lo : hi;
            bytes += e == kUtf16Le ? hi : lo;
        }
    } else {
        if (e == 65001 && signature) bytes = "\xEF\xBB\xBF";
        bytes += ToCodePage(text, e == 65001 ? CP_UTF8 : e == kAnsi ? CP_ACP : e);
    }
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(f);
    if (!ok) return false;
    d.path = path;
    d.encoding = e;
    d.signature = signature;
    d.lineEnd = lineEnd;
    return true;
}
