// How the test host turns a file's bytes into the view's text and back, as the editor does for
// every encoding value the library hands it (code pages, UTF-8, UTF-16, the two binary views),
// and which characters do not survive the trip: the retry questions ask about those.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>

enum : uint32_t {
    kHostAnsi = 0x10000,     // the system code page
    kHostUtf16Le = 0x10001,
    kHostUtf16Be = 0x10002,
    kHostBinary = 0x10003,   // every byte a character
    kHostHex = 0x10004,      // the bytes in hexadecimal
    kHostDetect = 0x10303,   // detect from the signature and the bytes
    kHostDefault = 0x10304,  // the "default" item: the editor's choice
    kHostPageMask = 0x1FFFF,
    kHostSignatureBit = 0x20000,
};

// The encoding the bytes read as: a signature's, else UTF-8 when they are valid UTF-8, else
// the system code page.
uint32_t DetectHostEncoding(const std::string& bytes, bool* signature);

struct HostDecoded {
    std::wstring text;
    size_t unreadable = 0;                       // characters that could not be read (U+FFFD in text)
    size_t firstUnreadable = std::wstring::npos;  // where the first of them stands in text
};
// The text of bytes read in an encoding value (its low 17 bits; a signature of that encoding
// is skipped). Detect and default items detect.
HostDecoded DecodeHostText(const std::string& bytes, uint32_t encoding);
std::wstring DecodeHostBytes(const std::string& bytes, uint32_t encoding);

struct HostEncoded {
    std::string bytes;
    size_t unfit = 0;                       // characters the encoding cannot hold (written as its default character)
    size_t firstUnfit = std::wstring::npos;  // where the first of them stands in the text
};
// The bytes of the text in an encoding value (UTF-8 for the detect and default items), with
// the encoding's signature in front when asked and it has one.
HostEncoded EncodeHostText(const std::wstring& text, uint32_t encoding, bool signature);

// The view's CR LF line breaks as a LineEndIndex asks (0 default and 1 keep CR LF, 2 LF, 3 CR).
std::wstring WithHostLineEnd(const std::wstring& text, uint32_t lineEnd);
// A short name for the status bar: "UTF-8", "UTF-16 LE", "code page 1252".
std::wstring HostEncodingName(uint32_t encoding);
