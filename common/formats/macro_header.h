// The header of a macro file: leading lines "#key=value" for the keys "icon", "title",
// "tooltip" and "status", read from the head of the file in UTF-8 (with signature), UTF-16 LE
// (with signature) or the system ANSI code page. Titles and tooltips may be localized lists
// (PickLocalizedString).
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <string>

constexpr size_t kMacroIconChars = 260;
constexpr size_t kMacroTitleChars = 2048;
constexpr size_t kMacroTooltipChars = 2048;
constexpr size_t kMacroStatusChars = 260;
// Only this much of a file is read: a header is a few lines at its start.
constexpr size_t kMacroHeadBytes = 64 * 1024;
// What title, tooltip and status hold when the header does not give them.
constexpr wchar_t kMacroValueNotGiven[] = L"\n";

// Reads the header of the file at path into icon[260], title[2048], tooltip[2048] and
// status[260]. A title not given becomes the file name without extension, a tooltip the file
// name, a status empty. 1 when the file cannot be opened (a network path is first tested by
// the path-exists worker, so an unreachable one counts as missing at once), else 0.
int ReadMacroFileProps(const wchar_t* path, wchar_t* icon, wchar_t* title, wchar_t* tooltip, wchar_t* status);
// The same, leaving kMacroValueNotGiven in what the header does not give.
int ReadMacroFileHeader(const wchar_t* path, wchar_t* icon, wchar_t* title, wchar_t* tooltip, wchar_t* status);
// Decodes the head of a file by its signature and parses its header into values the caller
// has set beforehand (to kMacroValueNotGiven or empty).
void ParseMacroFileHead(const uint8_t* data, size_t size, wchar_t* icon, wchar_t* title, wchar_t* tooltip,
                        wchar_t* status);
// Parses the header lines of text[length] (a header line counts only when a line feed ends it).
void ParseMacroHeader(const wchar_t* text, size_t length, wchar_t* icon, wchar_t* title, wchar_t* tooltip,
                      wchar_t* status);
// The file name of path without its extension.
std::wstring MacroFileTitle(const wchar_t* path);
// text is either a plain text, copied whole, or a list of items "\"text\", languageId, ..."
// separated by commas: the item of the UI language, else the last one of 1033 (English),
// else the last one read. Cut to out[cch].
void PickLocalizedString(wchar_t* out, size_t cch, const wchar_t* text);
