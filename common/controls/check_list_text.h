// The check-box list's text forms, on plain buffers: the lines of pasted or imported text, the
// fields of one row, and the UTF-16 text file (byte-order mark FF FE, then the rows, no
// terminator). Foreign data reaches the list only through these.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <functional>
#include <string>
#include <vector>

// Splits the text into lines: CR LF, CR or LF end a line and are not part of it; text after the
// last separator is a last line, an empty remainder none. visit(first, end) returns false to
// stop. Returns the lines visited.
size_t ForEachTextLine(const wchar_t* first, const wchar_t* end,
                       const std::function<bool(const wchar_t* lineFirst, const wchar_t* lineEnd)>& visit);

// The characters of a check-box list file: after the UTF-16LE byte-order mark up to the last
// whole character (an odd last byte is dropped). False, with nothing set, without the mark.
// bytes must be aligned for wchar_t.
bool CheckListFileChars(const void* bytes, size_t size, const wchar_t** first, const wchar_t** end);

// The bytes of a check-box list file holding text.
std::string CheckListFileBytes(const std::wstring& text);

// One line as the list writes it: with check boxes a leading "on" or "off" field (check 1 or 0;
// -1 when the line has no such field), then the columns, TAB-separated when tabbed.
struct CheckListRowFields {
    int check = -1;
    std::vector<std::wstring> columns;
};
CheckListRowFields ParseCheckListRow(const wchar_t* first, const wchar_t* end, bool tabbed, bool checkBoxes);

// Appends src to the terminated text in a buffer of capacity characters, as much as fits; the
// text stays terminated (nothing happens for a capacity of 0).
void AppendBounded(wchar_t* dst, size_t capacity, const wchar_t* src);
