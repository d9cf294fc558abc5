#include "common/settings/unicode_ini.h"
#include "common/storage/byte_block.h"
#include "common/storage/whole_file.h"

#include <string.h>
#include <wchar.h>
#include <memory>
#include <new>

namespace {

const uint8_t kUtf16LeMark[] = {0xFF, 0xFE};
const uint8_t kUtf16BeMark[] = {0xFE, 0xFF};
const uint8_t kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

enum class IniForm { kMissing, kEmpty, kUnicode, kUtf8, kAnsi, kUnreadable };

IniForm FormOf(const wchar_t* file, DWORD* error) {
    HANDLE f = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return *error == ERROR_FILE_NOT_FOUND ? IniForm::kMissing : IniForm::kUnreadable;
    }
    uint8_t head[3] = {};
    DWORD got = 0;
    BOOL ok = ReadFile(f, head, sizeof(head), &got, nullptr);
    *error = ok ? 0 : GetLastError();
    CloseHandle(f);
    if (!ok) return IniForm::kUnreadable;
    if (got == 0) return IniForm::kEmpty;
    if (got >= 2 && (memcmp(head, kUtf16LeMark, 2) == 0 || memcmp(head, kUtf16BeMark, 2) == 0)) return IniForm::kUnicode;
    // The profile functions of some systems read this mark as UTF-8, others as three ANSI
    // characters: the file is left as it is and kept to what both read alike.
    if (got == 3 && memcmp(head, kUtf8Mark, 3) == 0) return IniForm::kUtf8;
    return IniForm::kAnsi;
}

// The ANSI code page's bytes of text[0..n) decoded again, compared with the text.
bool CodePageHolds(const wchar_t* text, int n) {
    if (n == 0) return true;
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, n, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return false;
    std::unique_ptr<char[]> ansi(new (std::nothrow) char[bytes]);
    if (!ansi || WideCharToMultiByte(CP_ACP, 0, text, n, ansi.get(), bytes, nullptr, nullptr) != bytes) return false;
    int back = MultiByteToWideChar(CP_ACP, 0, ansi.get(), bytes, nullptr, 0);
    if (back != n) return false;
    std::unique_ptr<wchar_t[]> again(new (std::nothrow) wchar_t[back]);
    return again && MultiByteToWideChar(CP_ACP, 0, ansi.get(), bytes, again.get(), back) == back &&
           wmemcmp(again.get(), text, n) == 0;
}

// Rewrites an ANSI file as UTF-16 when it holds no NUL and its bytes decode strictly in the
// ANSI code page and encode back to the same bytes: the profile functions then read the same
// text from it.
bool RewriteAnsiAsUnicode(const wchar_t* file) {
    CByteBlock block;
    uint32_t size = 0;
    if (ReadWholeFile(file, &block, &size, nullptr) != kWholeFileRead || size > 0x3FFFFFFFu) return false;
    const char* bytes = reinterpret_cast<const char*>(block.Data());
    // The profile functions read a NUL byte of an ANSI file otherwise than a NUL character of
    // a UTF-16 one: such a file would not read the same.
    if (memchr(bytes, 0, size)) return false;
    int n = static_cast<int>(size);
    int chars = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, n, nullptr, 0);
    if (chars <= 0) return false;
    std::unique_ptr<wchar_t[]> text(new (std::nothrow) wchar_t[static_cast<size_t>(chars) + 1]);
    if (!text) return false;
    text[0] = 0xFEFF;
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, n, text.get() + 1, chars) != chars) return false;
    int back = WideCharToMultiByte(CP_ACP, 0, text.get() + 1, chars, nullptr, 0, nullptr, nullptr);
    if (back != n) return false;
    std::unique_ptr<char[]> again(new (std::nothrow) char[back]);
    if (!again || WideCharToMultiByte(CP_ACP, 0, text.get() + 1, chars, again.get(), back, nullptr, nullptr) != back ||
        memcmp(again.get(), bytes, size) != 0)
        return false;
    return WriteWholeFile(file, text.get(), (static_cast<size_t>(chars) + 1) * sizeof(wchar_t));
}

bool HasLineBreak(const wchar_t* text) { return wcspbrk(text, L"\r\n") != nullptr; }

}  // namespace

DWORD CreateUnicodeIniFile(const wchar_t* path) {
    HANDLE f = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD put = 0;
    BOOL ok = WriteFile(f, kUtf16LeMark, sizeof(kUtf16LeMark), &put, nullptr) && put == sizeof(kUtf16LeMark);
    DWORD error = ok ? 0 : GetLastError();
    CloseHandle(f);
    return ok ? 0 : (error ? error : ERROR_WRITE_FAULT);
}

DWORD PrepareUnicodeIniWrite(const wchar_t* file, std::initializer_list<const wchar_t*> texts) {
    for (const wchar_t* t : texts)
        if (t && HasLineBreak(t)) return ERROR_INVALID_DATA;
    DWORD error = 0;
    switch (FormOf(file, &error)) {
    case IniForm::kUnicode:
        return 0;
    case IniForm::kUnreadable:
        // The profile function meets the same and reports it.
        return error == ERROR_PATH_NOT_FOUND ? 0 : error;
    case IniForm::kMissing: {
        // Never over a file that another writer has just made.
        HANDLE f = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) {
            error = GetLastError();
            if (error == ERROR_FILE_EXISTS) return PrepareUnicodeIniWrite(file, texts);
            return error == ERROR_PATH_NOT_FOUND ? 0 : error;
        }
        DWORD put = 0;
        BOOL ok = WriteFile(f, kUtf16LeMark, sizeof(kUtf16LeMark), &put, nullptr) && put == sizeof(kUtf16LeMark);
        error = ok ? 0 : GetLastError();
        CloseHandle(f);
        if (!ok) {
            DeleteFileW(file);
            return error ? error : ERROR_WRITE_FAULT;
        }
        return 0;
    }
    case IniForm::kEmpty:
        if (CreateUnicodeIniFile(file) == 0) return 0;
        break;
    case IniForm::kAnsi:
        if (RewriteAnsiAsUnicode(file)) return 0;
        break;
    case IniForm::kUtf8:
        break;
    }
    for (const wchar_t* t : texts)
        if (t && !CodePageHolds(t, static_cast<int>(wcslen(t)))) return ERROR_NO_UNICODE_TRANSLATION;
    return 0;
}
