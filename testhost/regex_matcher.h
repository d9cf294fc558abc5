// The test host's regular expressions: the C++ standard library's ECMAScript engine, with the
// request's match case and whole-word options, searched one line at a time.
#pragma once
#include "line_matcher.h"
#include <memory>
#include <regex>

class CRegexMatcher : public CLineMatcher {
public:
    // The error number the library's check expects: 0 when the pattern compiles, else the
    // number of what is wrong (2 to 13 in the order of the standard's error codes, 19 for a
    // pattern nested too deeply, 1 for anything else). Compile on a search thread: the engine
    // recurses per nesting level.
    int Compile(const std::wstring& pattern, bool matchCase, bool wholeWord);
    bool Next(std::wstring_view line, size_t from, CSearchBudget& budget, TextSpan* match) override;
    std::wstring Replacement(std::wstring_view line, const TextSpan& match, const std::wstring& with,
                             CSearchBudget& budget) override;
    size_t MaxLine() const override;

private:
    std::unique_ptr<std::wregex> re_;
    bool wholeWord_ = false;
};

// The pattern checked the way HM_CHECK_REGEX asks for it: 0, or minus the error number. Runs
// on a search thread of its own.
long CheckHostRegex(const wchar_t* pattern, uint64_t flags);
