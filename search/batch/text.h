// Batch rows as text: the tab-separated row lines of the clipboard and of text files (the one
// writer and the one reader, side by side), the decoding of an imported file, and the
// JavaScript and VBScript macro lines of an export.
#pragma once
#include "search/batch/row.h"
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <string_view>

// Limits of the fields a row line can carry.
constexpr size_t kBatchFieldMaxChars = 50000;
constexpr size_t kBatchLettersMaxChars = 255;
constexpr size_t kBatchTitleMaxChars = 79;
// No real list comes near this; a larger file is refused before anything is allocated.
constexpr uint64_t kBatchImportMaxBytes = 256ull << 20;

// ---- Row lines ----
// One row line ended by CR LF: with full rows "on"/"off", find, replace, the option letters
// and the title, TAB-separated, then TAB and count when count is given; else the find text alone.
void AppendBatchRowText(std::wstring& out, const BatchRow& row, bool checked, bool fullRows, const wchar_t* count);
// Appends one row per line of the text. An over-long field is cut and the rest of it skipped.
void ParseBatchRowsText(BatchRowList& out, const wchar_t* text, ptrdiff_t length);

// ---- Files ----
// The text of a file's bytes: UTF-8 or UTF-16 by its byte-order mark; without one, 7-bit text
// as UTF-8 and other text in the code page the user chooses (AskUtf8ForBatch). False, with
// out empty, when nothing could be decoded or the user cancelled.
bool DecodeTextToUtf16(const uint8_t* bytes, size_t size, std::wstring* out);
// Reads, decodes and parses a file into out (nothing is appended when it gave no text). S_OK
// when the file was read, else the HRESULT of the failure.
HRESULT ReadBatchRowsFile(BatchRowList& out, const wchar_t* path);

// Filter indexes of the export prompt.
enum BatchExportFormat : int {
    kBatchExportRows = 1,
    kBatchExportJavaScript = 2,
    kBatchExportVbScript = 3,
    kBatchExportFindTexts = 4,
};
// An index that names no format gives the full rows, which lose nothing.
BatchExportFormat BatchExportFormatFromIndex(int filterIndex);
// The text of an export file after its byte-order mark FF FE; the check state is bit 0.
std::wstring BuildBatchExportText(const BatchRowList& rows, BatchExportFormat format, bool replaceMode);

// ---- Macro lines ----
// A text as a JavaScript or VBScript string literal.
std::wstring QuoteMacroString(std::wstring_view text, bool javaScript);
// The flags expression and the extra expression of a row's macro line.
struct MacroFlagNames {
    std::string flags;
    std::string extra;
};
MacroFlagNames BuildMacroFlagNames(SearchFlags flags, bool javaScript, bool replaceMode);
// " | " before the name when the list is not empty; the list holds at most 255 characters.
void AppendMacroFlagName(std::string& list, const char* name);
// The list as the language writes it: VBScript reads "Or" for every "|".
std::string JoinMacroFlagNames(const std::string& list, bool javaScript);
// The macro line of a row with its CR LF. A plain row's texts are escaped so that the macro,
// which searches with escape sequences, finds what the row finds; a row no macro line can
// express (number range, fuzzy, file row) becomes a comment saying so.
std::wstring BuildBatchMacroLine(const BatchRow& row, bool javaScript, bool replaceMode);
