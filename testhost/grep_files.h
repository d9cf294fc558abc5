// The test host's plain find over the files of a Find in Files run: match case, whole word,
// file types, sub-folders, the ignore pattern and the match limit. Regular expressions,
// number ranges and fuzzy runs are not searched by this host.
#pragma once
#include "grep_tail.h"
#include <string>
#include <vector>

struct GrepMatch {
    std::wstring path;
    size_t line;       // 1-based
    std::wstring text;  // the whole line
};

struct GrepFilesResult {
    std::vector<GrepMatch> matches;
    size_t filesSearched = 0;
    size_t filesMatched = 0;
    bool limited = false;      // stopped at the run's maximum
    std::wstring notRun;       // why nothing was searched, when nothing was
};

GrepFilesResult FindInFiles(const GrepRun& run);
// A file's text: UTF-16 with its byte-order mark, UTF-8 with or without one, else the ANSI
// code page.
std::wstring DecodeFileText(const std::string& bytes);
