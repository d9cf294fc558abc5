/*
 * Searches the files of one run line by line and collects one match for each matching line.
 * FindInFiles turns away runs it does not handle, builds the matcher for the run's mode and hands
 * it to a CSearch, which walks the folders, filters file names and feeds decoded lines from a
 * CLineReader to the matcher. Matches, counts and stop reasons meet in one GrepFilesResult that
 * CSearch fills through a reference. The match limit, the user's stop flag and a line that ran out
 * of time are tested together in Done(), which ends the run wherever it is.
 */
#include "grep_files.h"
#include "answers_find.h"
#include "host_search_flags.h"
#include "line_matcher.h"
#include "number_range_reader.h"
#include "regex_matcher.h"

#include <shlwapi.h>
#include <memory>

namespace {

using namespace hostflags;

constexpr size_t kBlockBytes = 1u << 20;
constexpr size_t kMaxLineBytes = 4u << 20;  // longer lines are left out and counted

// Plain text in a line: the line folded to lower case once when case does not matter.
class CPlainMatcher : public CLineMatcher {
public:
    CPlainMatcher(const std::wstring& what, bool matchCase, bool wholeWord)
        : what_(matchCase ? what : Lower(what)), matchCase_(matchCase), wholeWord_(wholeWord) {}
    bool Next(std::wstring_view line, size_t from, CSearchBudget&, TextSpan* match) override {
        // An empty text would be found at every position, so it matches nothing instead.
        if (what_.empty()) return false;
        // CharLowerBuffW changes characters in place and keeps the length, so a position in the
        // lowered copy is the same position in line. The copy is a member because hay only views
        // it.
        if (!matchCase_) lowered_ = Lower(std::wstring(line));
        const std::wstring_view hay = matchCase_ ? line : std::wstring_view(lowered_);
        // Goes on one character after a hit that is not a whole word; the word test reads the
        // original line. With "cat" in "concat cat", the hit at 3 is refused and the one at 7
        // taken.
        for (size_t at = hay.find(what_, from); at != std::wstring_view::npos; at = hay.find(what_, at + 1))
            if (!wholeWord_ || IsWholeWordAt(line, at, what_.size())) {
                *match = {at, what_.size()};
                return true;
            }
        return false;
    }

private:
    static std::wstring Lower(std::wstring s) {
        if (!s.empty()) CharLowerBuffW(s.data(), static_cast<DWORD>(s.size()));
        return s;
    }
    std::wstring what_;
    bool matchCase_, wholeWord_;
    std::wstring lowered_;
};

// Any of the ";"-separated wildcard patterns.
bool NameMatches(const std::wstring& name, const std::wstring& patterns) {
    // "*.txt;*.log" is cut at 5 into "*.txt", then from 6 to the end at 11 into "*.log"; start
    // becomes 12 and the loop ends. Empty pieces are skipped, so an empty list matches no name.
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t semi = patterns.find(L';', start);
        if (semi == std::wstring::npos) semi = patterns.size();
        std::wstring p = patterns.substr(start, semi - start);
        if (!p.empty() && PathMatchSpecW(name.c_str(), p.c_str())) return true;
        start = semi + 1;
    }
    return false;
}

// A file's lines, read a block at a time: UTF-16 with its byte-order mark, else UTF-8 (with or
// without one) and, for a line that is not UTF-8, the ANSI code page.
class CLineReader {
public:
    // Full sharing lets a file be read while another program has it open for writing. If it cannot
    // be opened, file_ stays invalid and the first Next returns false.
    explicit CLineReader(const std::wstring& path)
        : file_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {
        LARGE_INTEGER size{};
        if (file_ != INVALID_HANDLE_VALUE && GetFileSizeEx(file_, &size)) left_ = static_cast<uint64_t>(size.QuadPart);
    }
    ~CLineReader() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    // The next line; false at the end. tooLong: the line was left out.
    bool Next(std::wstring* line, bool* tooLong) {
        *tooLong = false;
        for (;;) {
            // Worked out anew on each pass, because the first Fill may set utf16_.
            const size_t unit = utf16_ ? 2 : 1;
            // Steps by whole code units: in little-endian UTF-16 the characters U+0A00 U+0100 are
            // the bytes 00 0A 00 01, where a line break seems to stand at the odd offset 1.
            for (size_t i = scan_ > head_ ? scan_ : head_; i + unit <= bytes_.size(); i += unit) {
                const bool lf = utf16_ ? (utf16_ == 1 ? bytes_[i] == '\n' && bytes_[i + 1] == 0
                                                      : bytes_[i] == 0 && bytes_[i + 1] == '\n')
                                       : bytes_[i] == '\n';
                if (!lf) continue;
                Take(i, i + unit, line, tooLong);
                return true;
            }
            bytes_.erase(0, head_);  // once a block, not once a line
            head_ = 0;
            // The whole units so far have been searched, so the next pass begins with the new
            // bytes; half a UTF-16 unit at the end is looked at once its other byte is there.
            scan_ = bytes_.size() - bytes_.size() % unit;
            // Tested before the next read, so the buffer never grows past 4 MB plus one block of 1
            // MB. The rest of the line is thrown away in the same way until its break turns up,
            // and Take then reports a single line left out.
            if (bytes_.size() > kMaxLineBytes) {  // no line break in sight: the line is left out
                skipping_ = true;
                bytes_.clear();
                scan_ = 0;
            }
            if (!Fill()) {
                if (ended_) return false;
                // A last line without a break is handed out once; ended_ makes the call after it
                // return false.
                ended_ = true;
                // head_ is 0 here, so this asks whether bytes are left. A line being skipped may
                // have an empty buffer and must still be reported.
                if (bytes_.size() == head_ && !skipping_) return false;  // the file ended with a line break
                Take(bytes_.size(), bytes_.size(), line, tooLong);
                return true;
            }
        }
    }

private:
    bool Fill() {
        if (file_ == INVALID_HANDLE_VALUE) return false;
        // A block at most, and no more than the file still holds (most files are small).
        const size_t want = static_cast<size_t>(left_ < kBlockBytes ? left_ + 1 : kBlockBytes);
        const size_t old = bytes_.size();
        bytes_.resize(old + want);
        DWORD got = 0;
        // A failed read counts as the end of the file.
        if (!ReadFile(file_, bytes_.data() + old, static_cast<DWORD>(want), &got, nullptr)) got = 0;
        bytes_.resize(old + got);
        // One byte more than left_ can arrive, so the subtraction stops at 0 instead of wrapping
        // round.
        left_ -= got < left_ ? got : left_;
        if (first_) {
            first_ = false;
            const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data());
            if (bytes_.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) utf16_ = 1, bytes_.erase(0, 2);
            else if (bytes_.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) utf16_ = 2, bytes_.erase(0, 2);
            else if (bytes_.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) bytes_.erase(0, 3);
        }
        return got > 0;
    }

    // The bytes up to end make the line; the line break up to next goes.
    void Take(size_t end, size_t next, std::wstring* line, bool* tooLong) {
        *tooLong = skipping_;
        skipping_ = false;
        line->clear();
        if (!*tooLong) Decode(bytes_.data() + head_, end - head_, line);
        // Done after decoding, when the carriage return is one character whatever the encoding.
        if (!line->empty() && line->back() == L'\r') line->pop_back();
        head_ = scan_ = next;
    }

    void Decode(const char* p, size_t n, std::wstring* out) const {
        if (utf16_) {
            out->resize(n / 2);
            for (size_t i = 0; i < out->size(); ++i) {
                // Through unsigned char, since a negative char would be sign-extended and spoil
                // the other half of the unit.
                const auto a = static_cast<unsigned char>(p[2 * i]), b = static_cast<unsigned char>(p[2 * i + 1]);
                (*out)[i] = static_cast<wchar_t>(utf16_ == 1 ? (b << 8 | a) : (a << 8 | b));
            }
            return;
        }
        const int len = static_cast<int>(n);
        UINT cp = CP_UTF8;
        // Strict UTF-8 returns 0 for invalid bytes, and then just this line is read in the ANSI
        // code page, so one file can hold lines of both kinds. An empty line also gives 0, hence
        // the test of len.
        int wn = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, p, len, nullptr, 0);
        if (wn <= 0 && len > 0) cp = CP_ACP, wn = MultiByteToWideChar(cp, 0, p, len, nullptr, 0);
        out->resize(wn > 0 ? static_cast<size_t>(wn) : 0);
        if (wn > 0) MultiByteToWideChar(cp, cp == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0, p, len, out->data(), wn);
    }

    HANDLE file_;
    uint64_t left_ = 0;  // bytes of the file not read yet, as its size said
    std::string bytes_;
    size_t head_ = 0;  // where the next line begins
    size_t scan_ = 0;  // where the search for its line break goes on
    int utf16_ = 0;  // 1 little-endian, 2 big-endian
    bool first_ = true;
    bool skipping_ = false;
    bool ended_ = false;
};

// Keeps references to the run, the matcher and the result, which must outlive it, but its own copy
// of the types, because FindInFiles passes a temporary.
class CSearch {
public:
    CSearch(const GrepRun& run, const std::wstring& types, CLineMatcher& matcher, GrepFilesResult& result,
            GrepProgress* progress, DWORD lineLimitMs)
        : run_(run), types_(types), matcher_(matcher), result_(result), progress_(progress),
          budget_(progress ? &progress->stop : nullptr, lineLimitMs) {}

    void Folder(const std::wstring& folder) {
        if (Done()) return;
        std::wstring base = folder;
        if (!base.empty() && base.back() != L'\\') base += L'\\';
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((base + L"*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return;
        std::vector<std::wstring> folders;
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // Links to other folders are not followed, so a junction to a parent cannot make
                // the walk endless.
                if (run_.subfolders && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) folders.push_back(base + name);
                continue;
            }
            if (!NameMatches(name, types_)) continue;
            if (run_.ignoreFiles && NameMatches(name, run_.ignorePattern)) continue;
            File(base + name);
        } while (!Done() && FindNextFileW(h, &fd));
        FindClose(h);
        // Sub-folders wait until the find handle is closed, so a deep tree holds one handle at a
        // time.
        for (const std::wstring& f : folders) Folder(f);
    }

private:
    // A maxMatches of 0 means no limit.
    bool Full() const { return run_.maxMatches && result_.matches.size() >= run_.maxMatches; }
    bool Stopped() const { return progress_ && progress_->stop.load(std::memory_order_relaxed); }
    bool Done() const { return Full() || Stopped() || !result_.gaveUp.empty(); }

    void File(const std::wstring& path) {
        ++result_.filesSearched;
        CLineReader reader(path);
        std::wstring line;
        bool tooLong = false, any = false;
        // The number goes up for lines left out too, so matches behind them keep their true line
        // numbers.
        for (size_t number = 1; !Done() && reader.Next(&line, &tooLong); ++number) {
            if (tooLong || line.size() > matcher_.MaxLine()) {
                ++result_.longLines;
                continue;
            }
            budget_.Restart();
            TextSpan m;
            try {
                // One search from the start is enough: a line is listed once, however many matches
                // it holds.
                if (!matcher_.Next(line, 0, budget_, &m)) continue;
            } catch (const SearchStopped&) {
                // A line out of time is noted as, say, "C:\a.txt(12)", and Done() then ends the
                // whole run, not just this file.
                if (budget_.TimedOut()) result_.gaveUp = path + L"(" + std::to_wstring(number) + L")";
                break;
            }
            result_.matches.push_back({path, number, line});
            if (progress_) progress_->matches.store(result_.matches.size(), std::memory_order_relaxed);
            any = true;
        }
        if (any) ++result_.filesMatched;
        if (Full()) result_.limited = true;
        if (progress_) progress_->filesSearched.store(result_.filesSearched, std::memory_order_relaxed);
    }

    const GrepRun& run_;
    const std::wstring types_;
    CLineMatcher& matcher_;
    GrepFilesResult& result_;
    GrepProgress* progress_;
    CSearchBudget budget_;
};

// The matcher of the run's mode, or null with why the host does not search it.
std::unique_ptr<CLineMatcher> MakeMatcher(const GrepRun& run, std::wstring* notRun) {
    if (run.regex) {
        auto re = std::make_unique<CRegexMatcher>();
        if (re->Compile(run.find, run.matchCase, run.wholeWord) == 0) return re;
        *notRun = L"the regular expression is not valid";
        return nullptr;
    }
    if (run.numberRange) {
        const HostNumberRange range = ReadHostNumberRange(run.find, ReadHostNumberLocale());
        if (range.ok) return std::make_unique<CNumberRangeMatcher>(range, run.matchCase, run.wholeWord);
        *notRun = range.notSearched;
        return nullptr;
    }
    // ParseGrepTail leaves plain text in its display form; here it becomes the text to look for,
    // once per run.
    const std::wstring what = run.findForDisplay ? HostRequestText(run.find.c_str(), kEscapeSequences) : run.find;
    return std::make_unique<CPlainMatcher>(what, run.matchCase, run.wholeWord);
}

}  // namespace

GrepFilesResult FindInFiles(const GrepRun& run, GrepProgress* progress, DWORD lineLimitMs) {
    GrepFilesResult result;
    if (run.fuzzy) {
        result.notRun = L"fuzzy runs are the editor's own";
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
    std::unique_ptr<CLineMatcher> matcher = MakeMatcher(run, &result.notRun);
    if (!matcher) return result;
    CSearch search(run, pattern.types.empty() ? std::wstring(L"*") : pattern.types, *matcher, result, progress,
                   lineLimitMs);
    for (const std::wstring& folder : pattern.folders) {
        // A folder that is missing, or is really a file, is noted and the others are still
        // searched.
        const DWORD a = GetFileAttributesW(folder.c_str());
        if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) result.missingFolders.push_back(folder);
        else search.Folder(folder);
    }
    result.stopped = progress && progress->stop.load();
    return result;
}
