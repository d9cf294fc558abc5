// The test host's reading of a Find in Files command tail: one command-line parser, shared by
// the host's run and by the tests that check every switch it receives.
#pragma once
#include <stdint.h>
#include <string>
#include <vector>

// One argument of a command line, and whether any part of it was quoted (a quoted argument
// is never a switch, whatever it starts with).
struct TailArgument {
    std::wstring text;
    bool quoted = false;
};
// Splits at blanks and tabs outside quotes; 2n backslashes before a quote give n and the
// quote opens or closes, 2n+1 give n and a literal quote; other backslashes are literal.
std::vector<TailArgument> SplitCommandLine(const std::wstring& line);

struct GrepRun {
    bool ok = false;              // the tail was read whole
    std::wstring error;           // what was wrong otherwise
    bool matchCase = false;       // /fc (else /fi)
    std::wstring find;
    bool findForDisplay = false;  // find (and replaceWith) in the display form of a plain or
                                  // escape-sequence text, escapes not yet resolved
    bool subfolders = false;      // /fr
    bool wholeWord = false;       // /fw
    bool separateCrLf = false;    // /fcrlf
    bool regex = false;           // /x
    bool numberRange = false;     // /xnr
    std::wstring engine;          // "boost", "onigmo", "onigmoperl" or empty
    int fileNameDisplay = 0;      // /fn = 1, /fn2 .. /fn6
    bool outputBar = false;       // /uob
    bool gib = false;             // /gib
    bool gcf = false;             // /gcf
    bool ignoreFiles = false;     // /fu
    std::wstring ignorePattern;
    uint32_t codePage = 0;        // /cp
    std::wstring pathPattern;
    bool replace = false;         // /rw
    std::wstring replaceWith;
    bool keepOpen = false;        // /ko
    bool backup = false;          // /bk
    std::wstring backupFolder;
    uint64_t maxMatches = 0;      // /max
    std::wstring minDate, maxDate;  // /ffminmd, /ffmaxmd: "y-m-d"
    bool extract = false;         // /extla, /extlb, /extsep
    int linesAbove = 0, linesBelow = 0;
    std::wstring separator;
    bool fuzzy = false;           // /fzy
    std::vector<std::wstring> unknown;  // switches the host does not know
};
GrepRun ParseGrepTail(const std::wstring& tail);

// The folders and file types of a path pattern: the folder list before its last backslash,
// the types after it ("(?#<)" in front marks a regular expression).
struct PathPattern {
    std::vector<std::wstring> folders;
    std::wstring types;
    bool regexTypes = false;
};
PathPattern SplitPathPattern(const std::wstring& pattern);
