#include "prompts/detect_preview.h"
#include "common/formats/encoding_value.h"

#include <limits.h>
#include <vector>

namespace {
constexpr size_t kHexLineBytes = 16;
constexpr uint32_t kUtf16LeCodePage = 1200, kUtf16BeCodePage = 1201;
}  // namespace

std::wstring FormatHexBytes(const uint8_t* data, size_t size) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring out;
    out.reserve(3 * size + 2 * (size / kHexLineBytes) + 1);
    for (size_t i = 0; i < size; ++i) {
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 0xF];
        out += L' ';
        if ((i + 1) % kHexLineBytes == 0) out += L"\r\n";
    }
    return out;
}

std::wstring BinaryCharacters(const uint8_t* data, size_t size) {
    std::wstring out(size, L'\0');
    for (size_t i = 0; i < size; ++i)
        out[i] = data[i] ? static_cast<wchar_t>(static_cast<int16_t>(static_cast<int8_t>(data[i]))) : L'@';
    return out;
}

std::wstring DecodeUtf16(const uint8_t* data, size_t size, bool bigEndian) {
    std::wstring out(size / 2, L'\0');
    for (size_t i = 0; i < size / 2; ++i) {
        const uint8_t a = data[2 * i], b = data[2 * i + 1];
        out[i] = static_cast<wchar_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    return out;
}

std::wstring PreviewText(IMultiLanguage2* mlang, uint32_t value, const uint8_t* data, size_t size) {
    if (!data) return std::wstring();
    const size_t n = size < kPreviewBytes ? size : kPreviewBytes;
    if (value == kEncodingBinary) return BinaryCharacters(data, n);
    if (value == kEncodingHex) return FormatHexBytes(data, n);
    if (value == kUtf16LeCodePage || value == kUtf16BeCodePage) return DecodeUtf16(data, n, value == kUtf16BeCodePage);
    if (!mlang || n == 0) return std::wstring();
    // The service converts from a copy of exactly the bytes given; at most n characters are kept.
    std::vector<char> source(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + n);
    std::wstring out(n + 1, L'\0');
    DWORD mode = 0;
    UINT sourceSize = static_cast<UINT>(n), outSize = static_cast<UINT>(n);
    if (FAILED(mlang->ConvertStringToUnicode(&mode, value, source.data(), &sourceSize, out.data(), &outSize))) return std::wstring();
    out.resize(outSize < n ? outSize : n);
    return out;
}
