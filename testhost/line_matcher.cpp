#include "line_matcher.h"

#include <algorithm>
#include <wctype.h>

bool IsSearchWordChar(wchar_t c) { return iswalnum(c) || c == L'_'; }

bool IsWholeWordAt(std::wstring_view text, size_t start, size_t length) {
    if (!length) return true;
    if (start > 0 && IsSearchWordChar(text[start - 1]) && IsSearchWordChar(text[start])) return false;
    const size_t end = start + length;
    return !(end < text.size() && IsSearchWordChar(text[end]) && IsSearchWordChar(text[end - 1]));
}

CTextScan::CTextScan(const std::wstring& text, CLineMatcher& matcher, CSearchBudget& budget)
    : text_(text), matcher_(matcher), budget_(budget) {
    size_t start = 0;
    for (;;) {
        const size_t lf = text.find(L'\n', start);
        const size_t end = lf == std::wstring::npos ? text.size() : lf;
        const size_t length = end > start && text[end - 1] == L'\r' && lf != std::wstring::npos ? end - 1 - start
                                                                                                 : end - start;
        lines_.push_back({start, length});
        if (lf == std::wstring::npos) break;
        start = lf + 1;
    }
}

size_t CTextScan::LineIndexOf(size_t at) const {
    auto it = std::upper_bound(lines_.begin(), lines_.end(), at, [](size_t a, const Line& l) { return a < l.start; });
    return it == lines_.begin() ? 0 : static_cast<size_t>(it - lines_.begin()) - 1;
}

size_t CTextScan::LineOf(size_t at) const { return LineIndexOf(at) + 1; }

bool CTextScan::LineTooLong(size_t index) {
    if (lines_[index].length <= matcher_.MaxLine()) return false;
    status_ = {ScanOutcome::LineTooLong, index + 1};
    return true;
}

// Runs walk(index) for the lines from lineIndex on while it asks for more; a spent budget ends
// the scan with the line it was in.
template <class Walk> void CTextScan::Guarded(size_t lineIndex, Walk walk) {
    status_ = {};
    size_t i = lineIndex;
    try {
        while (i < lines_.size() && !LineTooLong(i) && walk(i)) ++i;
    } catch (const SearchStopped&) {
        status_ = {budget_.TimedOut() ? ScanOutcome::TimedOut : ScanOutcome::Stopped, i + 1};
    }
}

bool CTextScan::First(size_t from, size_t to, TextSpan* match) {
    bool found = false;
    Guarded(LineIndexOf(from), [&](size_t i) {
        const Line& l = lines_[i];
        if (l.start >= to && !(l.start == to && from == to)) return false;
        const std::wstring_view v = View(l);
        TextSpan m;
        for (size_t pos = from > l.start ? from - l.start : 0; pos <= l.length && matcher_.Next(v, pos, budget_, &m);) {
            if (l.start + m.End() <= to) {
                *match = {l.start + m.start, m.length};
                found = true;
                return false;
            }
            if (l.start + m.start >= to) return false;
            pos = m.start + 1;  // a later match may still end in time
        }
        return true;
    });
    return found;
}

bool CTextScan::Last(size_t from, size_t to, TextSpan* match) {
    bool found = false;
    const size_t first = LineIndexOf(from);
    // From the line of to upward: each line's matches one after another, the last that fits.
    for (size_t i = LineIndexOf(to) + 1; i-- > first && !found;) {
        bool more = true;
        Guarded(i, [&](size_t index) {
            const Line& l = lines_[index];
            const std::wstring_view v = View(l);
            TextSpan m;
            for (size_t pos = from > l.start ? from - l.start : 0;
                 pos <= l.length && l.start + pos <= to && matcher_.Next(v, pos, budget_, &m);) {
                if (l.start + m.End() <= to) {
                    *match = {l.start + m.start, m.length};
                    found = true;
                }
                pos = m.length ? m.End() : m.start + 1;
            }
            return false;
        });
        if (status_.outcome != ScanOutcome::Finished) more = false;
        if (!more) break;
    }
    return found && status_.outcome == ScanOutcome::Finished;
}

void CTextScan::All(size_t from, size_t to, size_t most, std::vector<TextSpan>* matches, const std::wstring* with,
                    std::vector<std::wstring>* replacements) {
    Guarded(LineIndexOf(from), [&](size_t i) {
        const Line& l = lines_[i];
        if (l.start > to || (l.start == to && i > 0 && to != from)) return false;
        const std::wstring_view v = View(l);
        TextSpan m;
        for (size_t pos = from > l.start ? from - l.start : 0; pos <= l.length && matcher_.Next(v, pos, budget_, &m);) {
            if (l.start + m.End() > to) {
                if (l.start + m.start >= to) return false;
                pos = m.start + 1;
                continue;
            }
            matches->push_back({l.start + m.start, m.length});
            if (with && replacements) replacements->push_back(matcher_.Replacement(v, m, *with, budget_));
            if (most && matches->size() >= most) return false;
            pos = m.length ? m.End() : m.start + 1;
        }
        return true;
    });
}
