/*
 * Searches files line by line for a plain text. FindInFiles first turns away runs it cannot do,
 * giving the reason in notRun, then walks the folders of the path pattern with one CSearch. That
 * object filters names, has each file read and decoded, and appends matches to a result shared by
 * all folders, whose match count also ends the walk at the limit.
 */
#include "grep_files.h"

#include <windows.h>
#include <shlwapi.h>
#include <wctype.h>

namespace {

constexpr size_t kMaxFileBytes = 64u << 20;  // larger files are skipped

bool IsWordChar(wchar_t c) { return iswalnum(c) || c == L'_'; }

// The text sought must not be empty, as the whole word test reads its first and last character;
// FindInFiles refuses an empty one.
bool MatchAt(const std::wstring& line, const std::wstring& what, size_t at, const GrepRun& run) {
    if (at + what.size() > line.size()) return false;
    for (size_t i = 0; i < what.size(); ++i) {
        wchar_t a = line[at + i], b = what[i];
        if (!run.matchCase) a = static_cast<wchar_t>(towlower(a)), b = static_cast<wchar_t>(towlower(b));
        if (a != b) return false;
    }
    if (run.wholeWord) {
        // A neighbour matters only where the text sought has a word character at that end. "cat"
        // is refused in "concat", while "(x" is accepted in "f(x" because "(" is no word
        // character.
        if (at > 0 && IsWordChar(line[at - 1]) && IsWordChar(what.front())) return false;
        size_t end = at + what.size();
        if (end < line.size() && IsWordChar(line[end]) && IsWordChar(what.back())) return false;
    }
    return true;
}

bool LineMatches(const std::wstring& line, const std::wstring& what, const GrepRun& run) {
    // The sum is compared instead of subtracting the sizes, which would wrap round for a line
    // shorter than the text sought.
    for (size_t at = 0; at + what.size() <= line.size(); ++at)
        if (MatchAt(line, what, at, run)) return true;
    return false;
}

// Any of the ";"-separated wildcard patterns.
bool NameMatches(const std::wstring& name, const std::wstring& patterns) {
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t semi = patterns.find(L';', start);
        if (semi == std::wstring::npos) semi = patterns.size();
        std::wstring p = patterns.substr(start, semi - start);
        // Empty pieces, as between two semicolons, match nothing, so an empty ignore pattern
        // leaves out no file.
        if (!p.empty() && PathMatchSpecW(name.c_str(), p.c_str())) return true;
        start = semi + 1;
    }
    return false;
}

std::string ReadBytes(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be opened gives the same empty result as an empty or too large one;
    // CSearch still counts it as searched.
    if (h == INVALID_HANDLE_VALUE) return {};
    LARGE_INTEGER size{};
    std::string out;
    if (GetFileSizeEx(h, &size) && size.QuadPart > 0 && static_cast<uint64_t>(size.QuadPart) <= kMaxFileBytes) {
        out.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        if (!ReadFile(h, out.data(), static_cast<DWORD>(out.size()), &read, nullptr)) read = 0;
        // Cuts the buffer to what was really read, which may be less if the file shrank after its
        // size was taken.
        out.resize(read);
    }
    CloseHandle(h);
    return out;
}

class CSearch {
public:
    CSearch(const GrepRun& run, const std::wstring& types, GrepFilesResult& result)
        : run_(run), types_(types), result_(result) {}

    void Folder(const std::wstring& folder) {
        if (Full()) return;
        std::wstring base = folder;
        if (!base.empty() && base.back() != L'\\') base += L'\\';
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((base + L"*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return;
        // Sub-folders are kept until the listing is closed. A folder's own matches then come
        // before those below it, and recursion does not hold a find handle open for each level.
        std::vector<std::wstring> folders;
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // Reparse points are not entered, since a junction can lead back to a parent
                // folder and make the walk endless.
                if (run_.subfolders && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) folders.push_back(base + name);
                continue;
            }
            if (!NameMatches(name, types_)) continue;
            if (run_.ignoreFiles && NameMatches(name, run_.ignorePattern)) continue;
            File(base + name);
        } while (!Full() && FindNextFileW(h, &fd));
        FindClose(h);
        for (const std::wstring& f : folders) Folder(f);
    }

private:
    // A maximum of 0 means no limit.
    bool Full() const { return run_.maxMatches && result_.matches.size() >= run_.maxMatches; }

    void File(const std::wstring& path) {
        ++result_.filesSearched;
        const std::wstring text = DecodeFileText(ReadBytes(path));
        size_t start = 0, number = 1;
        bool any = false;
        while (start <= text.size() && !Full()) {
            size_t end = text.find(L'\n', start);
            if (end == std::wstring::npos) end = text.size();
            std::wstring line = text.substr(start, end - start);
            // Takes off the CR of a CR LF break, so that it does not show up in the recorded line.
            if (!line.empty() && line.back() == L'\r') line.pop_back();
            if (LineMatches(line, run_.find, run_)) {
                result_.matches.push_back({path, number, line});
                any = true;
            }
            if (end == text.size()) break;
            start = end + 1;
            ++number;
        }
        if (any) ++result_.filesMatched;
        if (Full()) result_.limited = true;
    }

    const GrepRun& run_;
    // Held by value because FindInFiles passes a temporary that is gone after the constructor
    // call. The run and the result are references and have to outlive the search.
    const std::wstring types_;
    GrepFilesResult& result_;
};

}  // namespace

std::wstring DecodeFileText(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        // The mark is left out and an odd last byte is dropped: FF FE 41 00 has (4 - 2) / 2 = 1
        // character, 0x0041.
        std::wstring w((n - 2) / 2, L'\0');
        for (size_t i = 0; i < w.size(); ++i) w[i] = static_cast<wchar_t>(b[2 + 2 * i] | (b[3 + 2 * i] << 8));
        return w;
    }
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        std::wstring w((n - 2) / 2, L'\0');
        for (size_t i = 0; i < w.size(); ++i) w[i] = static_cast<wchar_t>((b[2 + 2 * i] << 8) | b[3 + 2 * i]);
        return w;
    }
    size_t skip = n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF ? 3 : 0;
    const char* p = bytes.data() + skip;
    const int len = static_cast<int>(n - skip);
    UINT cp = CP_UTF8;
    // Strict UTF-8 is tried first, because one invalid sequence makes the call return 0 and so
    // selects the ANSI code page. An empty text also returns 0, hence the test of len below.
    int wn = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, p, len, nullptr, 0);
    if (wn <= 0 && len > 0) {
        cp = CP_ACP;
        wn = MultiByteToWideChar(cp, 0, p, len, nullptr, 0);
    }
    std::wstring w(wn > 0 ? static_cast<size_t>(wn) : 0, L'\0');
    if (wn > 0) MultiByteToWideChar(cp, cp == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0, p, len, w.data(), wn);
    return w;
}

GrepFilesResult FindInFiles(const GrepRun& run) {
    GrepFilesResult result;
    if (run.regex || run.numberRange || run.fuzzy) {
        result.notRun = L"regular expressions, number ranges and fuzzy runs are the editor's own";
        return result;
    }
    PathPattern pattern = SplitPathPattern(run.pathPattern);
    if (pattern.regexTypes) {
        result.notRun = L"file types as a regular expression are the editor's own";
        return result;
    }
    if (run.find.empty()) {
        result.notRun = L"nothing to find";
        return result;
    }
    // A pattern that ends in a backslash has no types, so every file name is taken.
    CSearch search(run, pattern.types.empty() ? std::wstring(L"*") : pattern.types, result);
    // Once the limit is reached, the remaining folders return at once.
    for (const std::wstring& folder : pattern.folders) search.Folder(folder);
    return result;
}
