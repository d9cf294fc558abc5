#include "common/formats/date_patterns.h"
#include "common/settings/settings_store.h"

#include <algorithm>

namespace {

constexpr wchar_t kTimeHms[] = L"HH:mm:ss";
constexpr wchar_t kTimeHm[] = L"HH:mm";
constexpr int kMonthNameChars = 164;  // 163 characters and the terminator
constexpr int kShortDateChars = 260;

// The hour, minute and second letters count too, so a date separator ends where a time begins.
bool IsFieldLetter(wchar_t c) { return c == L'y' || c == L'M' || c == L'd' || c == L'H' || c == L'm' || c == L's'; }
bool IsDateLetter(wchar_t c) { return c == L'y' || c == L'M' || c == L'd'; }

struct LocaleName {
    wchar_t name[LOCALE_NAME_MAX_LENGTH + 1] = {};
    // The array is zero-filled and one character longer than the copy limit, so the name stays
    // terminated even when wcsncpy fills the limit.
    explicit LocaleName(const wchar_t* given) {
        if (given) wcsncpy(name, given, LOCALE_NAME_MAX_LENGTH);
        else GetSortLocaleName(name);
    }
};

void SetFailed(DatePattern& p) {
    p.order = kDateOrderYMD;
    p.timePart = kTimeNone;
    p.separator1 = L"-";
    p.separator2 = L"-";
    p.monthForm = kMonthDigits;
    p.fourDigitYear = 0;
    p.twoDigitDay = 0;
    for (std::wstring& n : p.monthNames) n.clear();
    p.dateTimeSeparator.clear();
    p.longestMonthName = p.shortestMonthName = 0;
    p.asciiMonthNames = 0;
}

// Reads one date field at pos; its letter in *letter. False for a run of a length the letter
// does not allow.
bool ReadField(std::wstring_view t, size_t& pos, DatePattern& p, wchar_t* letter, size_t* run) {
    // The caller guarantees pos < t.size(). The whole run of the letter is consumed before its
    // length is judged, so "ddd" is one field of length 3 and is refused.
    const wchar_t c = t[pos];
    size_t n = 0;
    while (pos + n < t.size() && t[pos + n] == c) ++n;
    pos += n;
    *letter = c;
    *run = n;
    switch (c) {
    case L'y':
        if (n != 2 && n != 4) return false;
        p.fourDigitYear = n == 4;
        return true;
    case L'M':
        if (n > 4) return false;
        // The run length is the DateMonthForm value itself: "MMM" gives 3, kMonthShortName.
        p.monthForm = static_cast<uint8_t>(n);
        return true;
    case L'd':
        if (n > 2) return false;
        p.twoDigitDay = n == 2;
        return true;
    default:
        return false;
    }
}

// Accepts five sequences. Others, such as "dM", "ydM" or a repeated letter, fail the whole
// pattern.
bool OrderFromLetters(const std::wstring& letters, uint32_t* order) {
    if (letters == L"yMd") *order = kDateOrderYMD;
    else if (letters == L"yM") *order = kDateOrderYM;
    else if (letters == L"Mdy") *order = kDateOrderMDY;
    else if (letters == L"My") *order = kDateOrderMY;
    else if (letters == L"dMy") *order = kDateOrderDMY;
    else return false;
    return true;
}

bool LoadMonthNames(DatePattern& p, const wchar_t* locale) {
    const wchar_t* format = p.monthForm == kMonthShortName ? L"MMM" : L"MMMM";
    p.longestMonthName = 0;
    p.shortestMonthName = UINT32_MAX;
    p.asciiMonthNames = 1;
    for (int m = 0; m < 12; ++m) {
        SYSTEMTIME st{};
        st.wYear = 2022;
        st.wMonth = static_cast<WORD>(m + 1);
        st.wDay = 1;
        wchar_t name[kMonthNameChars] = {};
        const int n = GetDateFormatEx(locale, 0, &st, format, name, kMonthNameChars, nullptr);
        if (n <= 1) return false;
        const size_t len = wcsnlen(name, kMonthNameChars);
        for (size_t i = 0; i < len; ++i)
            if (name[i] >= 128) p.asciiMonthNames = 0;
        wchar_t lower[kMonthNameChars] = {};
        const int ln = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, name, static_cast<int>(len), lower,
                                     kMonthNameChars - 1, nullptr, nullptr, 0);
        p.monthNames[m] = WithoutDirectionMarks(std::wstring_view(lower, ln > 0 ? static_cast<size_t>(ln) : 0));
        if (p.monthNames[m].empty()) return false;
        p.longestMonthName = std::max<uint32_t>(p.longestMonthName, static_cast<uint32_t>(p.monthNames[m].size()));
        p.shortestMonthName = std::min<uint32_t>(p.shortestMonthName, static_cast<uint32_t>(p.monthNames[m].size()));
    }
    return true;
}

// Traced for "yyyy/MM/dd HH:mm": the loop collects "yMd" with "/" as both separators and stops at
// position 10; "HH:mm:ss" is not found, "HH:mm" is found at 11, the text between becomes the
// date-time separator " ", and position 16 is the end. Text left over at the end makes the pattern
// fail.
bool ParseInto(DatePattern& p, std::wstring_view t, const wchar_t* locale) {
    if (t == kTimeHms) {
        p.timePart = kTimeOnlyHms;
        return true;
    }
    if (t == kTimeHm) {
        p.timePart = kTimeOnlyHm;
        return true;
    }
    std::wstring letters;
    size_t pos = 0;
    while (letters.size() < 3 && pos < t.size() && IsDateLetter(t[pos])) {
        wchar_t letter;
        size_t run;
        if (!ReadField(t, pos, p, &letter, &run)) return false;
        letters += letter;
        if (letters.size() == 3 || pos >= t.size()) break;
        if (IsFieldLetter(t[pos])) {
            // A one-letter number has no fixed width, so it needs a separator.
            if (run == 1 && (letter == L'M' || letter == L'd')) return false;
            // Adjacent fields leave the separator empty, as in "yyyyMMdd", while "yyyyMdd" has
            // been refused above.
            continue;
        }
        // The separator runs to the next field letter or to the end. With two fields, trailing
        // text therefore lands in separator2: "yyyy.MM." gives "." twice.
        size_t sepEnd = pos;
        while (sepEnd < t.size() && !IsFieldLetter(t[sepEnd])) ++sepEnd;
        (letters.size() == 1 ? p.separator1 : p.separator2).assign(t.substr(pos, sepEnd - pos));
        pos = sepEnd;
    }
    if (letters.size() == 3 && pos < t.size()) {
        size_t at = std::wstring_view::npos;
        if (pos + 1 < t.size()) {
            // The longer form is tried first because "HH:mm" is also found inside "HH:mm:ss" and
            // would leave ":ss" over. Searching from pos + 1 demands at least one separator
            // character, so "ddHH:mm" fails.
            at = t.find(kTimeHms, pos + 1);
            p.timePart = kTimeAfterDateHms;
            if (at == std::wstring_view::npos) {
                at = t.find(kTimeHm, pos + 1);
                p.timePart = kTimeAfterDateHm;
            }
        }
        if (at != std::wstring_view::npos) {
            std::wstring_view sep = t.substr(pos, at - pos);
            for (wchar_t c : sep)
                if (IsFieldLetter(c)) return false;
            p.dateTimeSeparator.assign(sep);
            pos = at + (p.timePart == kTimeAfterDateHms ? wcslen(kTimeHms) : wcslen(kTimeHm));
            if (pos != t.size()) return false;
        } else {
            // Takes back the time form set tentatively above; what follows the last field may then
            // only be literal text.
            p.timePart = kTimeNone;
            size_t end = pos;
            while (end < t.size() && !IsFieldLetter(t[end])) ++end;
            p.dateTimeSeparator.assign(t.substr(pos, end - pos));
            if (end != t.size()) return false;
        }
    } else if (pos != t.size()) {
        return false;
    }
    if (!OrderFromLetters(letters, &p.order)) return false;
    // Names are loaded last, once the form is known and the order has been accepted.
    if (p.monthForm >= kMonthShortName && !LoadMonthNames(p, locale)) return false;
    return true;
}

}  // namespace

void GetUserShortDateFormat(wchar_t out[260], const wchar_t* locale) {
    LocaleName name(locale);
    out[0] = 0;
    if (GetLocaleInfoEx(name.name, LOCALE_SSHORTDATE, out, kShortDateChars) <= 0) out[0] = 0;
    out[kShortDateChars - 1] = 0;
}

std::wstring WithoutDirectionMarks(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text)
        if (!IsDirectionMark(c)) out += c;
    return out;
}

bool DatePattern::Parse(std::wstring_view pattern, const wchar_t* locale) {
    LocaleName name(locale);
    *this = DatePattern();
    wchar_t shortDate[kShortDateChars];
    if (pattern.empty()) {
        GetUserShortDateFormat(shortDate, name.name);
        pattern = std::wstring_view(shortDate, wcsnlen(shortDate, kShortDateChars - 1));
    }
    if (ParseInto(*this, WithoutDirectionMarks(pattern), name.name)) return true;
    SetFailed(*this);
    return false;
}

bool CompileDatePatterns(DatePatternList& list, const std::vector<std::wstring>& patterns, const wchar_t* locale) {
    LocaleName name(locale);
    list = DatePatternList();
    if (patterns.empty()) {
        // With no patterns the list still gets one entry, the locale's short date or the y-M-d
        // fallback, and the result is true either way.
        DatePattern p;
        p.Parse(L"", name.name);  // kept whether it compiled or not
        list.order = p.order;
        list.hasMonthNames = p.monthForm >= kMonthShortName;
        list.hasDatePart = p.HasDatePart();
        list.patterns.push_back(std::move(p));
        return true;
    }
    for (size_t i = 0; i < patterns.size(); ++i) {
        DatePattern p;
        if (!p.Parse(patterns[i], name.name)) return false;
        if (i == 0) {
            list.order = p.order;
            list.hasDatePart = p.HasDatePart();
        } else if (p.HasDatePart() != (list.hasDatePart != 0)) {
            return false;
        }
        if (p.monthForm >= kMonthShortName) list.hasMonthNames = 1;
        for (const DatePattern& q : list.patterns) {
            // "MM/dd/yyyy" and "dd/MM/yyyy" clash, as 01/02/2022 fits both. "yyyy-MM-dd" beside
            // "MM/dd/yyyy" passes because the separators differ, and a month name in either
            // pattern also tells the two apart.
            const bool numeric = p.monthForm <= kMonthTwoDigits && q.monthForm <= kMonthTwoDigits;
            if (p.order != q.order && numeric && p.separator1 == q.separator1 && p.separator2 == q.separator2)
                return false;  // the same text would read as two different dates
        }
        list.patterns.push_back(std::move(p));
    }
    return true;
}

bool SetDatePatterns(DatePatternList& list, std::wstring_view text, const wchar_t* locale) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    // The bound includes text.size(), where a last empty piece is looked at and skipped. "a||b|a"
    // gives a and b; an empty text or a lone "|" gives no pieces, which selects the locale's
    // format.
    while (start <= text.size()) {
        size_t bar = text.find(L'|', start);
        if (bar == std::wstring_view::npos) bar = text.size();
        std::wstring piece(text.substr(start, bar - start));
        if (!piece.empty() && std::find(pieces.begin(), pieces.end(), piece) == pieces.end())
            pieces.push_back(std::move(piece));
        start = bar + 1;
    }
    return CompileDatePatterns(list, pieces, locale);
}
