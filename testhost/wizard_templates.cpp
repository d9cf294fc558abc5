// Placeholders the test host knows, as the library's placeholder menu lists them: the wizards'
// file-name templates and the external tools' commands are filled from the same values.
#include "answers_grep.h"
#include "host_encoding.h"
#include "test_host.h"
#include "wizard_host.h"

#include <shlwapi.h>
#include <lmcons.h>
#include <wctype.h>

namespace {

// The text before the last dot: "a.tar.gz" gives "a.tar", a name without a dot comes back whole,
// and ".rc" gives an empty string.
std::wstring StemOf(const std::wstring& path) {
    std::wstring name = NameOfPath(path);
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}
// The text after the last dot, without the dot itself. A name with no dot and one that ends in a
// dot both give an empty string.
std::wstring ExtOf(const std::wstring& path) {
    std::wstring name = NameOfPath(path);
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}
std::wstring Two(int v) { return (v < 10 ? L"0" : L"") + std::to_wstring(v); }

struct Caret {
    DWORD start = 0, end = 0;
    size_t line = 0, column = 0;  // 0-based, of the selection's start
};

// Reads the selection from the edit control on each call. The column is the start offset minus the
// offset of its line's first character: start 12 on a line that begins at 10 gives column 2, which
// $(CurCol) shows as 3.
Caret CaretOf(CTestHost& host) {
    Caret c;
    HWND edit = host.Edit();
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&c.start), reinterpret_cast<LPARAM>(&c.end));
    c.line = static_cast<size_t>(SendMessageW(edit, EM_LINEFROMCHAR, c.start, 0));
    c.column = c.start - static_cast<size_t>(SendMessageW(edit, EM_LINEINDEX, c.line, 0));
    return c;
}

bool IsWordChar(wchar_t c) { return iswalnum(c) || c == L'_'; }

// Grows left and right from the offset, so a caret just behind a word still finds it: in "foo bar"
// offset 3 gives "foo" and offset 4 gives "bar". An offset past the end is clamped first, and a
// place with no word character on either side gives an empty string.
std::wstring WordAt(const std::wstring& text, size_t at) {
    size_t a = at < text.size() ? at : text.size(), b = a;
    while (a > 0 && IsWordChar(text[a - 1])) --a;
    while (b < text.size() && IsWordChar(text[b])) ++b;
    return text.substr(a, b - a);
}

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) return text;
    // The clipboard owns this handle, so it is locked and unlocked here but never freed.
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
            // The block's size bounds the scan, so data without a terminating null can't be read
            // past its end.
            text.assign(p, wcsnlen(p, GlobalSize(h) / sizeof(wchar_t)));
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace

// Returns false for an unknown name and leaves *value alone, which lets ExpandHostTemplate keep
// the text as typed. Names are compared with case. The file placeholders come from the file
// argument, while the caret, selection and line ones describe the host's edit control even when
// file is another document.
bool HostPlaceholderValue(CTestHost& host, const std::wstring& name, const std::wstring& file,
                          const TemplateNumbers& numbers, std::wstring* value) {
    const HostDocumentList& docs = HostDocuments(host);
    if (name == L"Dir") *value = FolderOfPath(file);
    else if (name == L"Path") *value = file;
    else if (name == L"Filename") *value = StemOf(file);
    else if (name == L"Ext") *value = ExtOf(file);
    else if (name == L"Name") *value = NameOfPath(file);
    else if (name == L"CurLine") *value = std::to_wstring(CaretOf(host).line + 1);
    else if (name == L"CurCol") *value = std::to_wstring(CaretOf(host).column + 1);
    else if (name == L"CurSel") {
        // One read supplies both ends of the selection. The offsets index host.Text() directly, so
        // that text must count characters as the edit control does.
        const Caret c = CaretOf(host);
        *value = host.Text().substr(c.start, c.end - c.start);
    } else if (name == L"CurWord") *value = WordAt(host.Text(), CaretOf(host).start);
    else if (name == L"AppDir") {
        wchar_t app[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, app, MAX_PATH);
        PathRemoveFileSpecW(app);
        *value = app;
    } else if (name == L"DocCount") *value = std::to_wstring(docs.documents.size());
    else if (name == L"DocIndex") *value = std::to_wstring(docs.current + 1);
    else if (name == L"Config") *value = HostGrep(host).configName;
    else if (name == L"Encoding") *value = HostEncodingName(HostDocumentOf(host).encoding);
    else if (name == L"LineCount") *value = std::to_wstring(SendMessageW(host.Edit(), EM_GETLINECOUNT, 0, 0));
    else if (name == L"Modified") *value = SendMessageW(host.Edit(), EM_GETMODIFY, 0, 0) ? L"1" : L"0";
    else if (name == L"Date" || name == L"Time") {
        SYSTEMTIME now;
        // The clock is read once, so all parts belong to the same moment. The time is joined with
        // hyphens because a Windows file name can't hold a colon: 9:05:07 gives 09-05-07.
        GetLocalTime(&now);
        *value = name == L"Date" ? std::to_wstring(now.wYear) + L"-" + Two(now.wMonth) + L"-" + Two(now.wDay)
                                 : Two(now.wHour) + L"-" + Two(now.wMinute) + L"-" + Two(now.wSecond);
    } else if (name == L"User" || name == L"Computer") {
        wchar_t text[UNLEN + MAX_COMPUTERNAME_LENGTH + 2] = L"";
        // On entry this is the buffer's capacity in characters. The sum of both limits leaves room
        // for either name.
        DWORD n = UNLEN + MAX_COMPUTERNAME_LENGTH + 2;
        if (name == L"User") GetUserNameW(text, &n);
        else GetComputerNameW(text, &n);
        *value = text;
    } else if (name == L"SplitFileSerial") *value = std::to_wstring(numbers.fileSerial);
    else if (name == L"SplitRunSerial") *value = std::to_wstring(numbers.runSerial);
    else if (name == L"CombineCount") *value = std::to_wstring(numbers.count);
    else if (name == L"Clipboard") *value = ClipboardText(host.Frame());
    else if (name == L"SelStart") *value = std::to_wstring(CaretOf(host).start);
    else if (name == L"SelLength") {
        const Caret c = CaretOf(host);
        *value = std::to_wstring(c.end - c.start);
    } else if (name == L"FirstName") *value = StemOf(file);
    else return false;
    return true;
}

// Makes one pass from left to right. Inserted values go straight to the output and are not scanned
// again, so clipboard text that contains "$(Name)" stays as it is.
std::wstring ExpandHostTemplate(CTestHost& host, const std::wstring& pattern, const std::wstring& source,
                                uint32_t count, uint32_t fileSerial, uint32_t runSerial) {
    std::wstring file = source.empty() ? CurrentDocumentPath(host) : source;
    // With neither a source nor a document path, the file placeholders still get something to work
    // on: Filename gives "Untitled" and Ext gives "txt".
    if (file.empty()) file = HostDocumentFolder() + L"\\Untitled.txt";
    const TemplateNumbers numbers{count, fileSerial, runSerial};
    std::wstring out;
    for (size_t i = 0; i < pattern.size();) {
        // compare stops at the end of the pattern, so a lone "$" in last place is a mismatch and
        // not an out-of-range read.
        if (pattern.compare(i, 2, L"$(") == 0) {
            const size_t close = pattern.find(L')', i + 2);
            std::wstring value;
            if (close != std::wstring::npos &&
                HostPlaceholderValue(host, pattern.substr(i + 2, close - i - 2), file, numbers, &value)) {
                out += value;
                i = close + 1;
                continue;
            }
        }
        // An unknown or unclosed placeholder loses just one character to the output before the
        // scan resumes. In "$(A$(Name)" the name "A$(Name" is unknown, yet the inner $(Name) is
        // still found and filled in.
        out += pattern[i++];
    }
    return out;
}

std::wstring UnescapeHeader(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size()) {
            wchar_t c = text[i + 1];
            if (c == L'r' || c == L'n' || c == L'\\') {
                out += c == L'r' ? L'\r' : c == L'n' ? L'\n' : L'\\';
                // Skips the second character of the pair, so an escaped backslash followed by n
                // yields a backslash and an n, not a line feed.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
