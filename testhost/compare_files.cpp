/*
 * Compares two texts line by line and renders the result as a listing or as a report in plain text
 * or HTML. CompareTexts cuts both texts into lines, each with a key shaped by the ignore flags. It
 * matches lines by key alone and produces one ordered list of unchanged, first-only and
 * second-only lines. CompareListing and CompareReport work from that list without comparing again,
 * so they should get the same flags as the comparison for the option words to be true. Rows show
 * the original text, not the key.
 */
#include "compare_files.h"
#include "host_encoding.h"

#include <qzxdlg.h>
#include <windows.h>
#include <wctype.h>
#include <algorithm>

namespace {

// This is 16,777,216 cells of four bytes, or 64 MiB. Two middle parts of 4095 lines each just fit,
// as 4096 * 4096 is exactly the limit.
constexpr size_t kMaxCells = size_t{16} << 20;  // table cells of the line-by-line comparison

struct SourceLine {
    std::wstring text;  // without its line break
    std::wstring key;   // what is compared
    size_t number;      // 1-based
};

// A break ends a line and does not start another: "a\r\nb\r\n" gives two lines, and an empty text
// gives none. The order of the key's steps matters, because each works on the result of the one
// before.
std::vector<SourceLine> Lines(const std::wstring& text, uint32_t flags) {
    std::vector<SourceLine> out;
    size_t number = 0;
    for (size_t i = 0; i < text.size();) {
        size_t end = text.find_first_of(L"\r\n", i);
        if (end == std::wstring::npos) end = text.size();
        size_t next = end;
        // CR LF is taken as one break. At a lone CR or LF, also at the very end of the text, the
        // comparison fails and one character is skipped.
        if (next < text.size()) next += text.compare(next, 2, L"\r\n") == 0 ? 2 : 1;
        SourceLine line{text.substr(i, end - i), {}, ++number};
        std::wstring key = line.text;
        if (flags & COMPARE_IGNORE_8) key.erase(std::remove_if(key.begin(), key.end(), [](wchar_t c) { return iswspace(c) != 0; }), key.end());
        if (flags & COMPARE_IGNORE_40)
            while (!key.empty() && iswspace(key.back())) key.pop_back();
        if (flags & COMPARE_IGNORE_4) std::transform(key.begin(), key.end(), key.begin(), [](wchar_t c) { return static_cast<wchar_t>(towlower(c)); });
        // Each run of digits becomes a single "#", so "v7.5" and "v12.25" both turn into "v#.#".
        // The look back reads key, not masked, and so still sees the digit before.
        if (flags & COMPARE_IGNORE_8000) {
            std::wstring masked;
            for (size_t k = 0; k < key.size(); ++k)
                if (!iswdigit(key[k])) masked += key[k];
                else if (k == 0 || !iswdigit(key[k - 1])) masked += L'#';
            key = masked;
        }
        // Without the line-ending option a line that ends otherwise is another line.
        if (!(flags & COMPARE_IGNORE_20)) key += text.substr(end, next - end);
        // The line break joins the key only after the trimming, since iswspace matches CR and LF
        // as well and would remove it. A last line without a break therefore differs from the same
        // line with one.
        line.key = key;
        // Blankness is judged on the text, because the key may hold the line break by now. A
        // dropped line has already used up its number, so the others keep their numbers from the
        // source.
        if (!((flags & COMPARE_IGNORE_10) && line.text.find_first_not_of(L" \t") == std::wstring::npos))
            out.push_back(std::move(line));
        i = next;
    }
    return out;
}

// Counts runs of changed lines, not lines: same, -, -, +, same, + makes two differences. Lines
// must be pushed in output order for this to work, and at least one of a and b must be given. For
// a matched pair the first text's wording is kept.
void Push(CompareOutcome* o, CompareLine::Kind kind, const SourceLine* a, const SourceLine* b) {
    const bool startsRun = kind != CompareLine::kSame && (o->lines.empty() || o->lines.back().kind == CompareLine::kSame);
    if (startsRun) ++o->differences;
    o->lines.push_back({kind, a ? a->number : 0, b ? b->number : 0, a ? a->text : b->text});
}

}  // namespace

// Equal lines at both ends are matched directly, so the table has to cover only the middle part,
// of n and m lines.
CompareOutcome CompareTexts(const std::wstring& first, const std::wstring& second, uint32_t flags) {
    const std::vector<SourceLine> a = Lines(first, flags), b = Lines(second, flags);
    CompareOutcome o;
    size_t head = 0, tail = 0;
    while (head < a.size() && head < b.size() && a[head].key == b[head].key) ++head;
    // The limits leave out the lines already matched at the head. For "x", "x" against "x", head
    // is 1 and nothing is left for the tail, otherwise the second text's only line would be
    // matched twice.
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail].key == b[b.size() - 1 - tail].key)
        ++tail;
    for (size_t i = 0; i < head; ++i) Push(&o, CompareLine::kSame, &a[i], &b[i]);
    const size_t n = a.size() - head - tail, m = b.size() - head - tail;
    if (n && m && (n + 1) * (m + 1) <= kMaxCells) {
        // Longest common run of lines over the middle part, then walked from its start.
        std::vector<uint32_t> table((n + 1) * (m + 1), 0);
        // at(i, j) is the largest number of lines that can still be matched from i and j to the
        // ends. The extra row and column stay 0 and serve as the end condition, which is why the
        // filling runs backwards.
        auto at = [&](size_t i, size_t j) -> uint32_t& { return table[i * (m + 1) + j]; };
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                at(i, j) = a[head + i].key == b[head + j].key ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        size_t i = 0, j = 0;
        // For x, y against y, z, at(1, 0) is 1 and at(0, 1) is 0, so x is first-only, y matches
        // and z is second-only. The tests for j == m and i < n come before the table is read,
        // because i + 1 or j + 1 would otherwise leave it.
        while (i < n || j < m) {
            if (i < n && j < m && a[head + i].key == b[head + j].key) Push(&o, CompareLine::kSame, &a[head + i++], &b[head + j++]);
            // Within a change the first text's lines come before the second's.
            else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) Push(&o, CompareLine::kOnlyFirst, &a[head + i++], nullptr);
            else Push(&o, CompareLine::kOnlySecond, nullptr, &b[head + j++]);
        }
    } else {
        // With lines on one side only, the plain listing is exact and nothing was given up. With
        // both sides present the table was too large, and the whole middle counts as one
        // difference even if some of its lines match.
        o.gaveUp = n && m;
        for (size_t i = 0; i < n; ++i) Push(&o, CompareLine::kOnlyFirst, &a[head + i], nullptr);
        for (size_t j = 0; j < m; ++j) Push(&o, CompareLine::kOnlySecond, nullptr, &b[head + j]);
    }
    // tail counts from the end, so k runs down to put these lines out in file order.
    for (size_t k = tail; k-- > 0;) Push(&o, CompareLine::kSame, &a[a.size() - 1 - k], &b[b.size() - 1 - k]);
    return o;
}

namespace {

// Line numbers start at 1, so 0 means the line is absent on that side. It gives six blanks, as
// wide as a number of up to five digits and its space, and the columns stay aligned.
std::wstring Number(size_t n) {
    wchar_t t[16];
    if (n) swprintf(t, 16, L"%5zu ", n);
    else wcscpy(t, L"      ");
    return t;
}

wchar_t Mark(CompareLine::Kind k) { return k == CompareLine::kSame ? L' ' : k == CompareLine::kOnlyFirst ? L'-' : L'+'; }

std::wstring Row(const CompareLine& l, bool numbers) {
    std::wstring row(1, Mark(l.kind));
    row += L' ';
    if (numbers) row += Number(l.first) + Number(l.second);
    return row + l.text + L"\r\n";
}

// At width 40 a text of 45 characters keeps 39 and ends in "~", while one of exactly 40 stays
// whole.
std::wstring Padded(const std::wstring& s, size_t width) {
    std::wstring t = s.size() > width ? s.substr(0, width - 1) + L"~" : s;
    return t + std::wstring(width - t.size(), L' ');
}

}  // namespace

// The two layout bits are read together: both set means side by side, one alone means inline or
// one above the other, and neither means the differences only. Except for inline, unchanged lines
// are left out, so equal texts give an empty listing.
std::wstring CompareListing(const CompareOutcome& o, uint32_t flags) {
    const bool numbers = (flags & COMPARE_WINDOW_100) != 0;
    const uint32_t layout = flags & (COMPARE_LAYOUT_800 | COMPARE_LAYOUT_1000);
    std::wstring out;
    if (layout == COMPARE_LAYOUT_1000) {  // inline: every line
        for (const CompareLine& l : o.lines) out += Row(l, numbers);
        return out;
    }
    for (size_t i = 0; i < o.lines.size();) {
        if (o.lines[i].kind == CompareLine::kSame) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < o.lines.size() && o.lines[end].kind != CompareLine::kSame) ++end;
        // The pointers refer into o.lines, which does not change while the listing is built.
        std::vector<const CompareLine*> left, right;
        for (size_t k = i; k < end; ++k) (o.lines[k].kind == CompareLine::kOnlyFirst ? left : right).push_back(&o.lines[k]);
        out += L"@@ first " + (left.empty() ? std::wstring(L"-") : std::to_wstring(left.front()->first)) + L", second " +
               (right.empty() ? std::wstring(L"-") : std::to_wstring(right.front()->second)) + L" @@\r\n";
        if (layout == (COMPARE_LAYOUT_800 | COMPARE_LAYOUT_1000)) {  // side by side
            // The shorter side is filled up with empty cells. The number counts towards the 40
            // columns on the left, leaving 34 for the text, while the right side is not cut.
            for (size_t r = 0; r < std::max(left.size(), right.size()); ++r) {
                const std::wstring l = r < left.size() ? (numbers ? Number(left[r]->first) : L"") + left[r]->text : L"";
                const std::wstring rt = r < right.size() ? (numbers ? Number(right[r]->second) : L"") + right[r]->text : L"";
                out += Padded(l, 40) + L" | " + rt + L"\r\n";
            }
        } else {  // one above the other, or the differences only
            for (const CompareLine* l : left) out += Row(*l, numbers);
            if (layout == COMPARE_LAYOUT_800 && !left.empty() && !right.empty()) out += L"  ----\r\n";
            for (const CompareLine* l : right) out += Row(*l, numbers);
        }
        i = end;
    }
    return out;
}

std::wstring CompareOptionWords(uint32_t flags) {
    const struct {
        uint32_t bit;
        const wchar_t* words;
    } kWords[] = {{COMPARE_IGNORE_4, L"ignore case"},          {COMPARE_IGNORE_8, L"ignore spaces"},
                  {COMPARE_IGNORE_10, L"ignore empty lines"},  {COMPARE_IGNORE_20, L"ignore line endings"},
                  {COMPARE_IGNORE_40, L"ignore trailing spaces"}, {COMPARE_IGNORE_8000, L"ignore numbers"}};
    std::wstring out;
    for (const auto& w : kWords)
        if (flags & w.bit) out += (out.empty() ? L"" : L", ") + std::wstring(w.words);
    return out.empty() ? L"every character counts" : out;
}

namespace {

// Each character is replaced in a single pass, so the "&" of an entity just written is not escaped
// again.
std::wstring Html(const std::wstring& s) {
    std::wstring out;
    for (wchar_t c : s) {
        if (c == L'<') out += L"&lt;";
        else if (c == L'>') out += L"&gt;";
        else if (c == L'&') out += L"&amp;";
        else if (c == L'"') out += L"&quot;";
        else out += c;
    }
    return out;
}

}  // namespace

// The count in the summary covers the whole comparison, while unchanged lines appear in the body
// only on request.
std::string CompareReport(const CompareOutcome& o, const std::wstring& firstName, const std::wstring& secondName,
                          uint32_t flags) {
    const bool numbers = (flags & COMPARE_REPORT_400000) != 0, unchanged = (flags & COMPARE_REPORT_800000) != 0;
    const bool html = (flags & COMPARE_REPORT_10000000) != 0;
    const std::wstring summary = std::to_wstring(o.differences) + (o.differences == 1 ? L" difference" : L" differences") +
                                 L" (" + CompareOptionWords(flags) + L")";
    std::wstring body;
    for (const CompareLine& l : o.lines) {
        if (l.kind == CompareLine::kSame && !unchanged) continue;
        std::wstring row = Row(l, numbers);
        if (html) {
            // The CR LF is cut off before escaping, so that the break comes after the closing span
            // and not inside it. Inside the pre element that one newline ends the row.
            row = Html(row.substr(0, row.size() - 2));
            const wchar_t* style = l.kind == CompareLine::kSame ? L"" : l.kind == CompareLine::kOnlyFirst ? L" class=\"del\"" : L" class=\"ins\"";
            row = L"<span" + std::wstring(style) + L">" + row + L"</span>\n";
        }
        body += row;
    }
    std::wstring text;
    if (html) {
        text = L"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Comparison</title>\n"
               L"<style>.del{background:#fdd}.ins{background:#dfd}</style></head><body>\n<p>First: " + Html(firstName) +
               L"<br>Second: " + Html(secondName) + L"<br>" + Html(summary) + L"</p>\n<pre>\n" + body + L"</pre></body></html>\n";
    } else {
        text = L"First:  " + firstName + L"\r\nSecond: " + secondName + L"\r\n" + summary + L"\r\n\r\n" + body;
    }
    // 65001 is the UTF-8 code page, which matches the charset the HTML head declares.
    return EncodeHostText(text, 65001, true).bytes;
}
