// The test host's search over the files of a Find in Files run: plain text, regular expressions
// and number ranges, match case, whole word, file types, sub-folders, the ignore pattern and
// the match limit. Files are read a block at a time and searched line by line, so a file of
// any size costs little memory; fuzzy runs and file types as a regular expression are the
// editor's own.
#pragma once
#include "grep_tail.h"
#include <windows.h>
#include <atomic>
#include <string>
#include <vector>

struct GrepMatch {
    std::wstring path;
    size_t line;        // 1-based
    std::wstring text;  // the whole line
};

struct GrepFilesResult {
    std::vector<GrepMatch> matches;
    size_t filesSearched = 0;
    size_t filesMatched = 0;
    bool limited = false;                // stopped at the run's maximum
    bool stopped = false;                // the user stopped the run
    std::wstring gaveUp;                 // "path(line)" where a line took longer than its limit
    size_t longLines = 0;                // lines too long to search, left out
    std::vector<std::wstring> missingFolders;
    std::wstring notRun;                 // why nothing was searched, when nothing was
};

// What a run shows while it lasts, and how the user stops it; shared with the window's thread.
struct GrepProgress {
    std::atomic<size_t> filesSearched{0};
    std::atomic<size_t> matches{0};
    std::atomic<bool> stop{false};
};

// Searches the run's files. lineLimitMs bounds the time a regular expression may take on one
// line (0: none); progress, when given, is kept up to date and its stop flag honoured.
GrepFilesResult FindInFiles(const GrepRun& run, GrepProgress* progress = nullptr, DWORD lineLimitMs = 3000);
