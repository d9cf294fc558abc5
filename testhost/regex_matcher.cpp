/*
 * Runs a std::wregex over one line at a time. Next reports matches as offsets into the line, and
 * Replacement repeats a match to expand the replacement text from its groups. Both go through
 * Search, whose iterators carry the budget into the engine, so a spent budget leaves either method
 * as a SearchStopped exception for the caller to catch.
 */
#include "regex_matcher.h"
#include "host_search_flags.h"

#include <iterator>
#include <new>

namespace {

using namespace hostflags;

// The engine recurses a few times per character; the search thread's stack holds this much.
constexpr size_t kMaxRegexLine = 200000;

// A line's characters as the engine walks them, asking the budget at every step, so that a
// pattern that backtracks badly is given up wherever the engine is.
class CBudgetIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = wchar_t;
    using difference_type = ptrdiff_t;
    using pointer = const wchar_t*;
    using reference = const wchar_t&;

    CBudgetIterator() = default;
    CBudgetIterator(const wchar_t* p, CSearchBudget* budget) : p_(p), budget_(budget) {}
    reference operator*() const {
        // Only reading a character asks the budget. SearchStopped is no std::regex_error, so the
        // catch in Next lets it through.
        if (budget_->Spent()) throw SearchStopped{};
        return *p_;
    }
    CBudgetIterator& operator++() {
        ++p_;
        return *this;
    }
    CBudgetIterator operator++(int) {
        CBudgetIterator old = *this;
        ++p_;
        return old;
    }
    CBudgetIterator& operator--() {
        --p_;
        return *this;
    }
    CBudgetIterator operator--(int) {
        CBudgetIterator old = *this;
        --p_;
        return old;
    }
    bool operator==(const CBudgetIterator& o) const { return p_ == o.p_; }
    bool operator!=(const CBudgetIterator& o) const { return p_ != o.p_; }
    const wchar_t* Pointer() const { return p_; }

private:
    const wchar_t* p_ = nullptr;
    CSearchBudget* budget_ = nullptr;
};

using Results = std::match_results<CBudgetIterator>;

// The standard leaves the values of error_type to the library, so the number comes from the place
// in this table: error_paren, at index 5, gives 7.
int ErrorNumber(std::regex_constants::error_type code) {
    using namespace std::regex_constants;
    static const error_type kInOrder[] = {error_collate, error_ctype,  error_escape,   error_backref,
                                          error_brack,   error_paren,  error_brace,    error_badbrace,
                                          error_range,   error_space,  error_badrepeat, error_complexity};
    for (size_t i = 0; i < std::size(kInOrder); ++i)
        if (code == kInOrder[i]) return static_cast<int>(i) + 2;
    return code == error_stack ? 19 : 1;
}

bool Search(const std::wregex& re, std::wstring_view line, size_t from, CSearchBudget& budget, Results* m,
            std::regex_constants::match_flag_type extra = std::regex_constants::match_default) {
    CSearchBudget* b = &budget;
    const CBudgetIterator begin(line.data() + from, b), end(line.data() + line.size(), b);
    auto flags = extra;
    // Tells the engine that the character before the starting point can be read; otherwise ^ would
    // match in mid-line at from.
    if (from > 0) flags |= std::regex_constants::match_prev_avail;
    return std::regex_search(begin, end, *m, re, flags);
}

}  // namespace

int CRegexMatcher::Compile(const std::wstring& pattern, bool matchCase, bool wholeWord) {
    wholeWord_ = wholeWord;
    // Dropped first, so that after a failed compile no older pattern remains and Next finds
    // nothing.
    re_.reset();
    auto syntax = std::regex_constants::ECMAScript;
    if (!matchCase) syntax |= std::regex_constants::icase;
    try {
        re_ = std::make_unique<std::wregex>(pattern, syntax);
        return 0;
    } catch (const std::regex_error& e) {
        return ErrorNumber(e.code());
    } catch (const std::bad_alloc&) {
        return ErrorNumber(std::regex_constants::error_space);
    } catch (...) {
        return 1;
    }
}

size_t CRegexMatcher::MaxLine() const { return kMaxRegexLine; }

bool CRegexMatcher::Next(std::wstring_view line, size_t from, CSearchBudget& budget, TextSpan* match) {
    if (!re_) return false;
    Results m;
    // from may equal the line's size: an empty match, as of $, can lie there.
    while (from <= line.size()) {
        try {
            if (!Search(*re_, line, from, budget, &m)) return false;
        } catch (const std::regex_error&) {
            return false;  // the engine's own limits (too complex on this line)
        }
        // Measured from the line's start; m.position() would count from where this search began.
        const size_t start = static_cast<size_t>(m[0].first.Pointer() - line.data());
        const size_t length = static_cast<size_t>(m[0].second.Pointer() - m[0].first.Pointer());
        if (!wholeWord_ || IsWholeWordAt(line, start, length)) {
            *match = {start, length};
            return true;
        }
        // One past the refused match's start, not its end, so overlapping candidates are still
        // tried. In "concat cat", if cat at 3 is refused, the search goes on from 4 and reaches 7.
        from = start + 1;
    }
    return false;
}

std::wstring CRegexMatcher::Replacement(std::wstring_view line, const TextSpan& match, const std::wstring& with,
                                        CSearchBudget& budget) {
    Results m;
    // match_continuous pins the match to match.start, and the whole rest of the line is searched
    // so that lookahead sees the same text as in Next. With (\w)=(\w) on "a=b", "$2=$1" becomes
    // "b=a".
    if (!re_ || !Search(*re_, line, match.start, budget, &m, std::regex_constants::match_continuous))
        return with;
    std::wstring out;
    m.format(std::back_inserter(out), with.data(), with.data() + with.size());
    return out;
}

long CheckHostRegex(const wchar_t* pattern, uint64_t flags) {
    int number = 0;
    const std::wstring text = pattern ? pattern : L"";
    // The lambda may capture locals by reference because the call returns only after the thread
    // has ended.
    if (!RunSearchOffThread([&] {
            CRegexMatcher m;
            number = m.Compile(text, (flags & kMatchCase) != 0, (flags & kWholeWord) != 0);
        }))
        return -1;
    return -static_cast<long>(number);
}
