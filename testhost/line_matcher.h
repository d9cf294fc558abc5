// How one search mode of the test host finds its matches in a line of text, and the host's
// walk over the lines of a text with such a matcher.
#pragma once
#include "search_worker.h"
#include <stddef.h>
#include <string>
#include <string_view>
#include <vector>

struct TextSpan {
    size_t start = 0;
    size_t length = 0;
    size_t End() const { return start + length; }
};

class CLineMatcher {
public:
    virtual ~CLineMatcher() = default;
    // The first match in line (without its line break) that starts at or after from; the
    // characters before from are seen as context. May throw SearchStopped.
    virtual bool Next(std::wstring_view line, size_t from, CSearchBudget& budget, TextSpan* match) = 0;
    // What replaces a match the last Next found in this line ($1 and the like for a regular
    // expression).
    virtual std::wstring Replacement(std::wstring_view line, const TextSpan& match, const std::wstring& with,
                                     CSearchBudget& budget) {
        return with;
    }
    // Lines longer than this are not searched.
    virtual size_t MaxLine() const { return std::wstring_view::npos; }
};

// The editor's rule for whole words, shared by its search modes: a match that begins (ends)
// with a letter, digit or underscore must not have one just before (after) it.
bool IsWholeWordAt(std::wstring_view text, size_t start, size_t length);
bool IsSearchWordChar(wchar_t c);

enum class ScanOutcome {
    Finished,
    TimedOut,     // the budget's time ran out
    Stopped,      // the user stopped it
    LineTooLong,  // a line longer than the matcher takes
};
struct ScanStatus {
    ScanOutcome outcome = ScanOutcome::Finished;
    size_t line = 0;  // 1-based line where it ended otherwise
};

// A text of the view (lines broken by CR LF or LF) searched line by line; positions are
// offsets into the whole text.
class CTextScan {
public:
    CTextScan(const std::wstring& text, CLineMatcher& matcher, CSearchBudget& budget);
    // The first match lying in [from, to).
    bool First(size_t from, size_t to, TextSpan* match);
    // The last match lying in [from, to), the matches of each line taken one after another.
    bool Last(size_t from, size_t to, TextSpan* match);
    // Every match lying in [from, to), at most most of them (0: all), with their replacements
    // when with is given.
    void All(size_t from, size_t to, size_t most, std::vector<TextSpan>* matches,
             const std::wstring* with = nullptr, std::vector<std::wstring>* replacements = nullptr);
    const ScanStatus& Status() const { return status_; }
    // The 1-based line of an offset.
    size_t LineOf(size_t at) const;

private:
    struct Line {
        size_t start, length;
    };
    template <class Walk> void Guarded(size_t lineIndex, Walk walk);
    size_t LineIndexOf(size_t at) const;
    std::wstring_view View(const Line& l) const { return std::wstring_view(text_).substr(l.start, l.length); }
    bool LineTooLong(size_t index);

    const std::wstring& text_;
    CLineMatcher& matcher_;
    CSearchBudget& budget_;
    std::vector<Line> lines_;
    ScanStatus status_;
};
