// The test host's combine and split runs: real files read and written, progress reported to
// the wizard's page, and the user's stop honoured between files.
#include "host_document.h"
#include "test_host.h"
#include "wizard_host.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kDetectEncoding = 0x10303;  // the host reads the file as its signature and bytes say

// Reads a whole file in one call. Use out only when the result is true: a short or failed read
// leaves it at full size, with zeros where nothing arrived.
bool ReadAll(const std::wstring& path, std::string* out) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // Files of 1 GiB or more are refused, so the size fits the DWORD that ReadFile takes.
    bool ok = GetFileSizeEx(f, &size) && size.QuadPart < (1ll << 30);
    out->assign(ok ? static_cast<size_t>(size.QuadPart) : 0, '\0');
    DWORD got = 0;
    if (ok && !out->empty()) ok = ReadFile(f, out->data(), static_cast<DWORD>(out->size()), &got, nullptr) && got == out->size();
    CloseHandle(f);
    return ok;
}

// Replaces an existing file. Empty bytes still create the file, just without a write.
bool WriteAll(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    bool ok = bytes.empty() || (WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size());
    CloseHandle(f);
    return ok;
}

// The first call measures and the second fills. The length is passed explicitly, so nulls inside
// the text survive; empty text gives n = 0 and an empty string.
std::string Utf8(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring Decode(const std::string& bytes) {
    // FF FE marks UTF-16 little endian. The rest is taken in whole units: 7 bytes give (7 - 2) / 2
    // = 2 characters, and the odd last byte is dropped.
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE)
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    // Everything else is read as UTF-8, less its three-byte signature. With flags 0 an invalid
    // sequence becomes a replacement character instead of failing the call.
    size_t skip = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data() + skip, static_cast<int>(bytes.size() - skip), nullptr, 0);
    std::wstring s(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, bytes.data() + skip, static_cast<int>(bytes.size() - skip), s.data(), n);
    return s;
}

// Line endings of the combined text: 0 keeps them, 1 CR+LF, 2 LF, 3 CR.
std::string WithLineEnds(const std::string& text, uint8_t lineEnd) {
    if (lineEnd == 0 || lineEnd > 3) return text;
    const char* eol = lineEnd == 1 ? "\r\n" : lineEnd == 2 ? "\n" : "\r";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR+LF pair is one line end, so its LF is skipped here. With lineEnd 2, "a\r\nb\rc"
            // becomes "a\nb\nc".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += eol;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A relative name belongs to the current document's folder. Without such a folder it stays
// relative.
std::wstring Resolve(CTestHost& host, const std::wstring& name) {
    if (!PathIsRelativeW(name.c_str())) return name;
    std::wstring folder = CurrentDocumentFolder(host);
    return folder.empty() ? name : folder + L"\\" + name;
}

// The checked files of a combine source list, read no further than its block.
std::vector<std::wstring> SourceList(HGLOBAL list) {
    std::vector<std::wstring> out;
    if (!list) return out;
    const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(list));
    if (!p) return out;
    size_t chars = GlobalSize(list) / sizeof(wchar_t), i = 0;
    // The names stand one after another, each ended by a null, and an empty name ends the list:
    // "a", null, "b", null, null gives a and b. The bound on chars also ends a last name that has
    // no null.
    while (i < chars && p[i]) {
        size_t start = i;
        while (i < chars && p[i]) ++i;
        out.emplace_back(p + start, i - start);
        ++i;
    }
    GlobalUnlock(list);
    return out;
}

// Returns the failure value of a run, so callers can report and leave in one statement.
LRESULT Fail(CTestHost& host, const std::wstring& why) {
    host.SetStatus(why.c_str());
    return -1;
}

}  // namespace

bool OpenWizardDocument(CTestHost& host, const std::wstring& path) {
    if (!OpenHostDocument(host, path, kDetectEncoding)) return false;
    // The list is copied, extended and handed back whole, because SetHostDocuments takes the list
    // and the current index together. The new document goes last, so its index is size - 1. When
    // the file cannot be opened, the list is left as it was.
    std::vector<OpenDocument> documents = WizardState(host).documents;
    size_t slash = path.find_last_of(L"\\/");
    documents.push_back({slash == std::wstring::npos ? path : path.substr(slash + 1), path});
    size_t current = documents.size() - 1;
    SetHostDocuments(host, std::move(documents), current);
    return true;
}

bool PumpAndAskStop(HWND page) {
    MSG m;
    // The queue is emptied before the page is asked, so a click on its stop button has already
    // been handled. A message that IsDialogMessageW takes must not be dispatched again, hence the
    // continue.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        HWND root = m.hwnd ? GetAncestor(m.hwnd, GA_ROOT) : nullptr;
        if (root && IsDialogMessageW(root, &m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    // Handling the messages may have destroyed the page. It then cannot ask for a stop, and the
    // run goes on.
    return IsWindow(page) && SendMessageW(page, HM_RUN_PROGRESS, 0, 0) == 1;
}

// Joins the sources in memory and writes the destination once at the end. A stop or a read error
// on the way therefore leaves no partial file, and the destination may itself be one of the
// sources. Returns the number of sources.
LRESULT RunCombine(CTestHost& host, HWND page, CombineInfo* info) {
    WizardHostState& s = WizardState(host);
    s.written.clear();
    std::wstring first(info->firstSource, wcsnlen(info->firstSource, 32768));
    std::wstring pattern(info->destination, wcsnlen(info->destination, 32768));
    // The first source fills the file placeholders of the destination; when it is empty, they fall
    // back to the current document.
    std::wstring destination = Resolve(host, ExpandHostTemplate(host, pattern, first, info->count, 0, 0));
    struct Source {
        std::wstring path;
        bool view;  // the current document with its unsaved text
    };
    // The list is complete before the first messages are handled, so documents opened or closed
    // during the run do not change which paths are read.
    std::vector<Source> sources;
    const bool files = (info->options & COMBINE_FILES) != 0;
    if (files) {
        for (std::wstring& p : SourceList(info->sourceList)) sources.push_back({p, false});
    } else {
        for (uint32_t i = 0; i < info->count && info->checked && info->documentNumbers; ++i) {
            uint32_t doc = info->documentNumbers[i];
            // Unchecked entries and numbers beyond the open documents are passed over: with three
            // documents only 0 to 2 count.
            if (!info->checked[i] || doc >= s.documents.size()) continue;
            bool view = doc == s.current && (info->options & COMBINE_OPTION_8);
            sources.push_back({s.documents[doc].path, view});
        }
    }
    std::string combined;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (PumpAndAskStop(page)) return Fail(host, L"Combine stopped: nothing more was written.");
        SendMessageW(page, HM_RUN_PROGRESS, 1, reinterpret_cast<LPARAM>(sources[i].path.c_str()));
        std::string bytes;
        if (sources[i].view) bytes = Utf8(host.Text());
        else if (!ReadAll(sources[i].path, &bytes)) return Fail(host, L"Combine failed: cannot read " + sources[i].path);
        // Only documents get this separator, and only between two of them: "a" and "b" give
        // "a\r\nb". WithLineEnds later converts it along with the rest.
        if (!files && (info->options & COMBINE_OPTION_1) && i > 0) combined += "\r\n";
        combined += bytes;
    }
    // Last chance to stop, after the final source was read and before the destination is touched.
    if (PumpAndAskStop(page)) return Fail(host, L"Combine stopped: nothing was written.");
    if (!WriteAll(destination, WithLineEnds(combined, info->lineEnd)))
        return Fail(host, L"Combine failed: cannot write " + destination);
    s.written.push_back(destination);
    if (info->options & COMBINE_CLOSE_WHEN_DONE) OpenWizardDocument(host, destination);
    std::wstring status = L"Combined " + std::to_wstring(sources.size()) + L" files into " + destination + L" (" +
                          std::to_wstring(combined.size()) + L" bytes)";
    host.SetStatus(status.c_str());
    return static_cast<LRESULT>(sources.size());
}

// Cuts the text into pieces in memory, settles the folder and run number, then writes one file per
// piece. Only the last stage can leave part of the work on disk.
LRESULT RunSplit(CTestHost& host, HWND page, SplitData* data) {
    WizardHostState& s = WizardState(host);
    s.written.clear();
    std::wstring source(data->sourceFile, wcsnlen(data->sourceFile, 32768));
    std::wstring text;
    if (source.empty()) {
        text = host.Text();
    } else {
        std::string bytes;
        if (!ReadAll(source, &bytes)) return Fail(host, L"Split failed: cannot read " + source);
        text = Decode(bytes);
    }
    // The pieces: every N lines, or at each empty line.
    std::vector<std::wstring> lines;
    // The condition is <= so that the text after the last line end is taken too, even when empty.
    // "a\r\nb\r\n" gives a, b and an empty line, which is dropped below; "a\r\nb" gives just a and
    // b.
    for (size_t i = 0; i <= text.size();) {
        size_t end = text.find_first_of(L"\r\n", i);
        if (end == std::wstring::npos) end = text.size();
        lines.push_back(text.substr(i, end - i));
        if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ++end;
        i = end + 1;
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<std::vector<std::wstring>> pieces(1);
    const bool byLines = (data->options & SPLIT_BY_LINES) != 0;
    // With 0 the size test below would match on the empty first piece and then never again,
    // putting all lines into the second.
    if (byLines && data->lines == 0) return Fail(host, L"Split failed: no line count");
    for (const std::wstring& line : lines) {
        if (!byLines && line.empty()) {
            // Several empty lines in a row make a single cut, and the empty lines themselves go
            // into no piece.
            if (!pieces.back().empty()) pieces.emplace_back();
            continue;
        }
        // A full piece is closed only when another line comes: 5 lines at 2 each give pieces of 2,
        // 2 and 1.
        if (byLines && pieces.back().size() == data->lines) pieces.emplace_back();
        pieces.back().push_back(line);
    }
    // Empty lines at the end, or a text without lines, leave an empty last piece. An empty text
    // thus gives no pieces at all.
    if (pieces.back().empty()) pieces.pop_back();

    std::wstring folderPattern(data->folderTemplate, wcsnlen(data->folderTemplate, 32768));
    std::wstring filePattern(data->fileTemplate, wcsnlen(data->fileTemplate, 32768));
    uint32_t run = static_cast<uint32_t>(s.splitRuns) + 1;
    std::wstring folder = Resolve(host, ExpandHostTemplate(host, folderPattern, source, 0, 1, run));
    // Looks for a run number whose folder does not exist yet. If run 1 is taken, the body tries 2
    // and then ++run makes run 2, so run and folder agree afterwards. Without the placeholder each
    // number would give the same folder and the loop would not end, hence the second condition.
    for (; PathFileExistsW(folder.c_str()) && folderPattern.find(L"$(SplitRunSerial)") != std::wstring::npos; ++run)
        folder = Resolve(host, ExpandHostTemplate(host, folderPattern, source, 0, 1, run + 1));
    if (folder.empty()) return Fail(host, L"Split failed: the folder template gives no folder");
    // Missing parent folders are made as well, and a folder that exists already is accepted.
    int made = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS)
        return Fail(host, L"Split failed: cannot make the folder " + folder);
    // Stored only once the folder is there, so a run that fails earlier uses up no number.
    s.splitRuns = static_cast<int>(run);
    std::wstring header(data->header, wcsnlen(data->header, 10001)), footer(data->footer, wcsnlen(data->footer, 10001));
    if (data->options & SPLIT_OPTION_400) {
        header = ExpandHostTemplate(host, header, source, 0, 0, run);
        footer = ExpandHostTemplate(host, footer, source, 0, 0, run);
    }
    header = UnescapeHeader(header);
    footer = UnescapeHeader(footer);
    for (size_t k = 0; k < pieces.size(); ++k) {
        // Pieces written before a stop stay on disk and in s.written.
        if (PumpAndAskStop(page)) return Fail(host, L"Split stopped after " + std::to_wstring(k) + L" pieces.");
        // Piece numbers count from 1 while k counts from 0.
        std::wstring name = ExpandHostTemplate(host, filePattern, source, 0, static_cast<uint32_t>(k + 1), run);
        if (name.empty()) return Fail(host, L"Split failed: the name template gives no file name");
        SendMessageW(page, HM_RUN_PROGRESS, reinterpret_cast<WPARAM>(folder.c_str()), reinterpret_cast<LPARAM>(name.c_str()));
        std::wstring body;
        if (!(k == 0 && (data->options & SPLIT_OPTION_100))) body += header;
        // Each line ends in CR+LF here, whatever line ends the source had.
        for (const std::wstring& line : pieces[k]) body += line + L"\r\n";
        if (!(k + 1 == pieces.size() && (data->options & SPLIT_OPTION_200))) body += footer;
        std::wstring path = folder + L"\\" + name;
        if (!WriteAll(path, Utf8(body))) return Fail(host, L"Split failed: cannot write " + path);
        s.written.push_back(path);
    }
    if ((data->options & SPLIT_CLOSE_WHEN_DONE) && !s.written.empty()) OpenWizardDocument(host, s.written[0]);
    std::wstring status = L"Split into " + std::to_wstring(pieces.size()) + L" pieces in " + folder;
    host.SetStatus(status.c_str());
    return static_cast<LRESULT>(pieces.size());
}
