// The preview of the detection result: the first bytes of the file as text in the selected
// encoding. Everything reads only within the bytes the host gave.
#pragma once
#include <mlang.h>
#include <stddef.h>
#include <stdint.h>
#include <string>

constexpr size_t kPreviewBytes = 30000;

// Each byte as two upper-case hexadecimal digits and a blank, 16 to a line; every full line
// ends in CR LF.
std::wstring FormatHexBytes(const uint8_t* data, size_t size);
// Each byte as one character: 0 as "@", any other as its value read as a signed 8-bit number.
std::wstring BinaryCharacters(const uint8_t* data, size_t size);
// UTF-16 of either byte order; an odd last byte is left out.
std::wstring DecodeUtf16(const uint8_t* data, size_t size, bool bigEndian);
// The preview of at most kPreviewBytes bytes in value (a code page, 1200, 1201 or one of the
// binary views); empty when mlang is null for a code page.
std::wstring PreviewText(IMultiLanguage2* mlang, uint32_t value, const uint8_t* data, size_t size);
