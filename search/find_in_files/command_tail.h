// The command-line tail of a Find in Files run: the words and quoted arguments the host reads
// to search, replace or extract in files, in the order it expects them.
#pragma once
#include "search/core/flags.h"
#include <qzxdlg.h>
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <string_view>

// The longest tail the record holds, without its terminator.
constexpr size_t kGrepTailMaxChars = sizeof(GrepRecord::commandTail) / sizeof(wchar_t) - 1;

// Bits of the file-name display choice and of the output choice.
constexpr SearchFlags kGrepFileNameDisplayBits =
    GREP_FILE_NAME_DISPLAY_A | FIND_OPTION_1518 | GREP_FILE_NAME_DISPLAY_B | GREP_FILE_NAME_DISPLAY_C;
constexpr SearchFlags kGrepOutputBits = EXTRACT_DEST_A | FIND_REQUEST_BIT_28;
// The bits of an extraction that its options replace in the run's word.
constexpr SearchFlags kGrepExtractBits = kGrepFileNameDisplayBits | kGrepOutputBits | GREP_SWITCH_GCF;
constexpr int kFileNameDisplayCount = 7;

// The file-name display index (0 to 6) of a word, and the bits of a combo selection.
int FileNameDisplayIndex(SearchFlags flags);
SearchFlags FileNameDisplayBits(int selection);

// The text between the double quotes of an argument: each quote gets a backslash, and a run
// of backslashes before a quote or the end is doubled, so the argument ends only at its
// closing quote.
std::wstring QuoteCommandArgument(std::wstring_view text);
void AppendQuotedArgument(std::wstring& out, std::wstring_view text);
// prefix and the local calendar date "y-m-d" of a FILETIME; empty for 0.
std::wstring FormatFileDateOption(uint64_t fileTime, std::wstring_view prefix);

struct GrepTailInput {
    uint8_t kind = GREP_RUN_FIND;   // GREP_RUN_*
    SearchFlags flags = 0;          // the word the words are taken from
    std::wstring_view find;         // the find argument as it is to be quoted
    std::wstring_view replace;      // replace runs
    std::wstring_view pathPattern;
    std::wstring_view ignorePattern;
    std::wstring_view backupFolder;
    uint32_t codePage = 0;
    uint64_t maxMatches = 0;
    uint64_t earliestDate = 0;
    uint64_t latestDate = 0;
    uint8_t linesAbove = 0;         // extract runs
    uint8_t linesBelow = 0;
    std::wstring_view extractSeparator;
};
std::wstring BuildGrepTail(const GrepTailInput& in);
