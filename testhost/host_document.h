// The document each test-host frame holds: its file, the encoding it was read in, and how it
// is written back. The view shows its text; opening, saving and the prompts work on it as the
// editor would.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>

class CTestHost;

struct HostDocument {
    std::wstring path;          // empty: untitled
    uint32_t encoding = 65001;  // EncodingValue it was read in (low 17 bits)
    bool signature = false;
    uint32_t lineEnd = 0;       // LineEndIndex: 0 keeps CR LF
};

HostDocument& HostDocumentOf(CTestHost& host);
void ForgetHostDocument(CTestHost& host);
// The file's bytes decoded (0x10303 detects from the signature and UTF-8 validity) into the
// view; false when the file cannot be read.
bool OpenHostDocument(CTestHost& host, const std::wstring& path, uint32_t encoding);
// The view's text encoded and written; false when the file cannot be written.
bool SaveHostDocument(CTestHost& host, const std::wstring& path, uint32_t encoding, bool signature, uint32_t lineEnd);
// The bytes of a file; empty when it cannot be read.
std::string ReadHostFile(const std::wstring& path);
// Text of bytes in an encoding value (code pages, UTF-16, the two binary views).
std::wstring DecodeHostBytes(const std::string& bytes, uint32_t encoding);
