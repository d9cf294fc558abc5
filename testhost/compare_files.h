// The comparison the test host runs after the compare wizard: two texts compared line by line
// with the wizard's ignore options, shown in the results pane in the chosen layout, and the
// report file written when asked for.
#pragma once
#include <stdint.h>
#include <string>
#include <vector>

struct CompareLine {
    enum Kind : uint8_t { kSame, kOnlyFirst, kOnlySecond };
    Kind kind;
    size_t first;   // 1-based line numbers; 0 where the line has none on that side
    size_t second;
    std::wstring text;
};

struct CompareOutcome {
    std::vector<CompareLine> lines;  // every line of both texts in order, the changes marked
    size_t differences = 0;          // runs of changed lines
    bool gaveUp = false;             // too large to compare line by line: one change in the middle
};

// The texts' lines compared with the COMPARE_* option flags (ignore case, spaces, empty
// lines, line endings, trailing spaces, numbers).
CompareOutcome CompareTexts(const std::wstring& first, const std::wstring& second, uint32_t flags);
// What the results pane shows: the layout and line numbers of the flags' window options.
std::wstring CompareListing(const CompareOutcome& outcome, uint32_t flags);
// The report: plain text or HTML, with or without unchanged lines and line numbers.
std::string CompareReport(const CompareOutcome& outcome, const std::wstring& firstName, const std::wstring& secondName,
                          uint32_t flags);
// The options in words, for the pane's head ("ignore case, ignore spaces").
std::wstring CompareOptionWords(uint32_t flags);
