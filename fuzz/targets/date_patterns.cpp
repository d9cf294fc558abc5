// Date patterns ("yyyy/MM/dd HH:mm", typed by the user for number ranges): an input is one
// UTF-16 pattern, an odd last byte picks the locale of the month names. A pattern that does
// not compile leaves the plain y-M-d fallback; one that compiles, written out again from its
// fields, compiles into the same fields. Lists split at "|" compile without fault.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/formats/date_patterns.h"

#include <string.h>

namespace {

// Compiles the input as one date pattern and checks the result by writing it out again. Run takes
// the text and a locale from the bytes; a failed parse must leave what IsFallback accepts, while a
// good one must pass Broken before Written turns its fields back into text. That text is parsed
// with the same locale, and Difference compares the two patterns field by field. The whole text
// then also goes through the list form, where each pattern is checked by Broken alone.
const wchar_t* const kLocales[] = {L"en-US", L"de-DE", L"fr-FR", L"ja-JP", L"ru-RU", L"ar-SA", L"zh-CN", L"el-GR"};

// The pattern text a compiled pattern stands for.
std::wstring Written(const DatePattern& p) {
    if (p.timePart == kTimeOnlyHms) return L"HH:mm:ss";
    if (p.timePart == kTimeOnlyHm) return L"HH:mm";
    // Indexed by the order value, so the rows must follow the order of the date order constants.
    // Broken has to run first, as it keeps the index within the five rows.
    static const wchar_t* const kLetters[] = {L"yMd", L"dMy", L"Mdy", L"yM", L"My"};
    std::wstring out;
    const std::wstring letters = kLetters[p.order];
    for (size_t i = 0; i < letters.size(); ++i) {
        const wchar_t c = letters[i];
        // monthForm serves directly as the number of M letters: a day-month-year pattern with form
        // 4, a four-digit year, a one-digit day and blanks as separators gives "d MMMM yyyy".
        const size_t run = c == L'y' ? (p.fourDigitYear ? 4 : 2) : c == L'M' ? p.monthForm : (p.twoDigitDay ? 2 : 1);
        out.append(run, c);
        if (i == 0) out += p.separator1;
        // With only two letters this puts separator2 after the last one, which keeps a closing
        // mark such as the one behind the month in "yyyy\x5e74MM\x6708".
        if (i == 1) out += p.separator2;
    }
    // Only orders with a day carry a time. The separator is written even when no time follows, so
    // text after the last field is not lost.
    if (letters.size() == 3) {
        out += p.dateTimeSeparator;
        if (p.timePart == kTimeAfterDateHms) out += L"HH:mm:ss";
        if (p.timePart == kTimeAfterDateHm) out += L"HH:mm";
    }
    return out;
}

// Gives the first group of fields that differs, or an empty string. The month names and their
// lengths are included, so both patterns must come from the same locale.
std::string Difference(const DatePattern& a, const DatePattern& b) {
    if (a.order != b.order || a.timePart != b.timePart) return "order or time part";
    if (a.separator1 != b.separator1 || a.separator2 != b.separator2 || a.dateTimeSeparator != b.dateTimeSeparator)
        return "separators";
    if (a.monthForm != b.monthForm || a.fourDigitYear != b.fourDigitYear || a.twoDigitDay != b.twoDigitDay)
        return "field widths";
    for (int m = 0; m < 12; ++m)
        if (a.monthNames[m] != b.monthNames[m]) return "month names";
    if (a.longestMonthName != b.longestMonthName || a.shortestMonthName != b.shortestMonthName ||
        a.asciiMonthNames != b.asciiMonthNames)
        return "month name lengths";
    return {};
}

// The fallback is y-M-d in its shortest widths, with no time, no trailing text and no month names
// left over from the failed attempt.
bool IsFallback(const DatePattern& p) {
    if (p.order != kDateOrderYMD || p.timePart != kTimeNone || p.separator1 != L"-" || p.separator2 != L"-") return false;
    if (p.monthForm != kMonthDigits || p.fourDigitYear || p.twoDigitDay || !p.dateTimeSeparator.empty()) return false;
    for (const std::wstring& n : p.monthNames)
        if (!n.empty()) return false;
    return true;
}

std::string Broken(const DatePattern& p) {
    if (p.order > kDateOrderMY || p.timePart > kTimeOnlyHm) return "an order or time part out of range";
    if (p.monthForm < kMonthDigits || p.monthForm > kMonthLongName) return "a month form out of range";
    // Names are needed only for the short and long forms. Each must then be filled and lie within
    // the shortest and longest lengths kept beside them.
    if (p.monthForm >= kMonthShortName) {
        for (const std::wstring& n : p.monthNames)
            if (n.empty() || n.size() < p.shortestMonthName || n.size() > p.longestMonthName) return "month names off their lengths";
    }
    return {};
}

void Run(FuzzInput in, FuzzResult& r) {
    // An odd last byte is not part of the text: 9 bytes give 4 units, and a last byte of 13 picks
    // entry 13 % 8 = 5, "ar-SA". An even size uses "en-US".
    std::wstring text(in.size / 2, L'\0');
    memcpy(text.data(), in.data, text.size() * 2);
    const wchar_t* locale = in.size % 2 ? kLocales[in.data[in.size - 1] % (sizeof(kLocales) / sizeof(kLocales[0]))] : L"en-US";
    DatePattern p;
    if (!p.Parse(text, locale)) {
        // No return here, so a text that fails as a single pattern still goes through the list
        // below.
        if (!IsFallback(p)) r.Fail("a pattern that did not compile leaves another pattern than the fallback");
    } else if (!text.empty()) {
        r.Accept();
        const std::string broken = Broken(p);
        if (!broken.empty()) return r.Fail(broken);
        const std::wstring written = Written(p);
        DatePattern again;
        if (!again.Parse(written, locale)) return r.Fail("a compiled pattern written out does not compile: " + Describe(written));
        const std::string diff = Difference(p, again);
        if (!diff.empty()) r.Fail("a compiled pattern written out as " + Describe(written) + " gives other " + diff);
    }
    DatePatternList list;
    SetDatePatterns(list, text, locale);
    for (const DatePattern& q : list.patterns) {
        const std::string broken = Broken(q);
        if (!broken.empty()) return r.Fail("in a list: " + broken);
    }
}

void Seeds(FuzzSeeds& seeds) {
    for (const wchar_t* p : {L"yyyy/MM/dd HH:mm", L"dd.MM.yyyy HH:mm:ss", L"M/d/yyyy", L"MMdd/yyyy", L"yyyyMMdd",
                             L"yyyy-MM-ddTHH:mm", L"HH:mm", L"HH:mm:ss", L"d MMMM yyyy", L"dd-MMM-yy", L"MMMM yyyy",
                             L"yyyy\x5e74MM\x6708", L"yyyy/MM/dd|dd.MM.yyyy|MMM d, yyyy", L"yyyy.MM", L""}) {
        // The size is in bytes and leaves out the terminator. It is even, so these seeds start
        // with the "en-US" names.
        seeds.Add(p, wcslen(p) * 2);
    }
    for (const wchar_t* t : {L"yyyy", L"yy", L"MMMM", L"MMM", L"MM", L"M", L"dd", L"d", L"HH:mm:ss", L"HH:mm", L"|", L"/"})
        seeds.AddToken(std::wstring(t));
}

const FuzzTargetRegistration g_target{{"date_patterns", "date patterns of number ranges", &Seeds, &Run}};

}  // namespace
