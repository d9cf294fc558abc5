/*
 * Converts between the bytes of a list file and its characters, and splits text into lines and
 * rows. A file's bytes yield a character range, the range is walked line by line, and a line is
 * parsed into columns with an optional check state. The ranges are half-open pointer pairs into
 * the caller's memory, which must outlive them.
 */
#include "common/controls/check_list_text.h"

#include <string.h>

namespace {

constexpr uint8_t kByteOrderMark[2] = {0xFF, 0xFE};

bool Is(const wchar_t* first, const wchar_t* end, const wchar_t* word) {
    size_t n = wcslen(word);
    return static_cast<size_t>(end - first) == n && wmemcmp(first, word, n) == 0;
}

}  // namespace

// Returns the number of lines visited, including one at which visit returns false. CR LF counts as
// one break, and a break at the very end starts no further line, so "a", CR LF, "b", LF is two
// lines.
size_t ForEachTextLine(const wchar_t* first, const wchar_t* end,
                       const std::function<bool(const wchar_t*, const wchar_t*)>& visit) {
    size_t lines = 0;
    const wchar_t* p = first;
    while (first && p < end) {
        const wchar_t* stop = p;
        while (stop < end && *stop != L'\r' && *stop != L'\n') ++stop;
        ++lines;
        if (!visit(p, stop)) break;
        if (stop == end) break;
        p = stop + ((*stop == L'\r' && stop + 1 < end && stop[1] == L'\n') ? 2 : 1);
    }
    return lines;
}

bool CheckListFileChars(const void* bytes, size_t size, const wchar_t** first, const wchar_t** end) {
    if (!bytes || size < sizeof(kByteOrderMark) || memcmp(bytes, kByteOrderMark, sizeof(kByteOrderMark)) != 0)
        return false;
    const auto* chars = reinterpret_cast<const wchar_t*>(static_cast<const uint8_t*>(bytes) + sizeof(kByteOrderMark));
    *first = chars;
    *end = chars + (size - sizeof(kByteOrderMark)) / sizeof(wchar_t);
    return true;
}

std::string CheckListFileBytes(const std::wstring& text) {
    std::string bytes(reinterpret_cast<const char*>(kByteOrderMark), sizeof(kByteOrderMark));
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return bytes;
}

CheckListRowFields ParseCheckListRow(const wchar_t* first, const wchar_t* end, bool tabbed, bool checkBoxes) {
    CheckListRowFields row;
    if (!tabbed) {
        row.columns.emplace_back(first, end);
        return row;
    }
    bool leading = checkBoxes;
    const wchar_t* p = first;
    for (;;) {
        const wchar_t* stop = p;
        while (stop < end && *stop != L'\t') ++stop;
        // The word counts as a check state just when a tab follows: "on", tab, "Name" gives check
        // 1 and one column, while "on" alone stays a column.
        if (leading && stop < end && (Is(p, stop, L"on") || Is(p, stop, L"off"))) row.check = p[1] == L'n' ? 1 : 0;
        else row.columns.emplace_back(p, stop);
        leading = false;
        if (stop == end) break;
        p = stop + 1;
    }
    return row;
}

void AppendBounded(wchar_t* dst, size_t capacity, const wchar_t* src) {
    size_t used = wcsnlen(dst, capacity);
    // A buffer with no terminator within its capacity is left as it is.
    if (used >= capacity) return;
    while (*src && used + 1 < capacity) dst[used++] = *src++;
    dst[used] = 0;
}
