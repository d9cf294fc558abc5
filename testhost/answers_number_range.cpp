// Number ranges and fuzzy options, the way the editor answers them: in number-range mode a
// find command looks for a number between the bounds in the view (whole and decimal numbers
// with a point; other kinds are only reported), the locale command and the fuzzy options'
// change broadcast show in the status bar.
#include "answers_find.h"
#include "host_answers.h"
#include "test_host.h"

#include <stdlib.h>
#include <string>

namespace {

constexpr uint64_t kNumberRange = 1ull << 44;
constexpr uint64_t kDownward = 1ull << 0;
constexpr WPARAM kLocaleCommand = 9053;

struct Range {
    double lower = -1e308, upper = 1e308;
    bool lowerIncluded = true, upperIncluded = true;
};

bool ParseBound(const std::wstring& s, double* v) {
    size_t a = s.find_first_not_of(L" \t"), b = s.find_last_not_of(L" \t");
    if (a == std::wstring::npos) return true;  // no limit
    std::wstring t = s.substr(a, b - a + 1);
    wchar_t* end = nullptr;
    *v = wcstod(t.c_str(), &end);
    return end && *end == 0;
}

// [a, b] or (a, b) with optional text around it; false for what this host does not read.
bool ParseRange(const std::wstring& e, Range* r) {
    const size_t open = e.find_first_of(L"[("), close = e.find_last_of(L"])");
    if (open == std::wstring::npos || close == std::wstring::npos || close < open) return false;
    const std::wstring inner = e.substr(open + 1, close - open - 1);
    const size_t comma = inner.find(L',');
    if (comma == std::wstring::npos || inner.find_first_of(L"\":/") != std::wstring::npos) return false;
    std::wstring upper = inner.substr(comma + 1);
    if (size_t step = upper.find(L','); step != std::wstring::npos) upper.resize(step);
    r->lowerIncluded = e[open] == L'[';
    r->upperIncluded = e[close] == L']';
    return ParseBound(inner.substr(0, comma), &r->lower) && ParseBound(upper, &r->upper);
}

bool InRange(const Range& r, double v) {
    if (r.lowerIncluded ? v < r.lower : v <= r.lower) return false;
    return r.upperIncluded ? v <= r.upper : v < r.upper;
}

bool IsNumberChar(wchar_t c) { return (c >= L'0' && c <= L'9') || c == L'.'; }

LRESULT FindNumber(CTestHost& host, const FindRecord& record) {
    Range range;
    if (!ParseRange(record.findText, &range)) {
        host.SetStatus(L"Number range: the test host matches whole and decimal numbers only");
        return FIND_REPLY_QUIET;
    }
    const std::wstring text = host.Text();
    DWORD selStart = 0, selEnd = 0;
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    const bool down = (record.flags & kDownward) != 0;
    size_t best = std::wstring::npos, bestLength = 0;
    for (size_t i = 0; i < text.size();) {
        const bool sign = text[i] == L'-' && i + 1 < text.size() && IsNumberChar(text[i + 1]);
        if (!IsNumberChar(text[i]) && !sign) {
            ++i;
            continue;
        }
        size_t j = i + (sign ? 1 : 0);
        while (j < text.size() && IsNumberChar(text[j])) ++j;
        const double v = wcstod(text.substr(i, j - i).c_str(), nullptr);
        const bool after = i >= selEnd, before = j <= selStart;
        if (InRange(range, v) && ((down && after && best == std::wstring::npos) || (!down && before))) {
            best = i;
            bestLength = j - i;
        }
        i = j;
    }
    if (best == std::wstring::npos) return FIND_REPLY_NOT_FOUND;
    SendMessageW(host.Edit(), EM_SETSEL, best, best + bestLength);
    SendMessageW(host.Edit(), EM_SCROLLCARET, 0, 0);
    return 1;
}

}  // namespace

bool AnswerNumberRangeMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    switch (msg) {
    case HM_FIND_COMMAND: {
        const FindRecord* r = HostFindRecord(host);
        if (!r || wp != FC_FIND || !(r->flags & kNumberRange)) return false;
        *result = FindNumber(host, *r);
        return true;
    }
    case HM_RUN_COMMAND:
        if (wp != kLocaleCommand) return false;
        host.SetStatus(L"Locale settings: the editor would open its sort locale options here");
        *result = 0;
        return true;
    case HM_SETTINGS_CHANGED: {
        const uint64_t mask = static_cast<uint32_t>(wp) | (static_cast<uint64_t>(static_cast<uint32_t>(lp)) << 32);
        if (mask & SCM_FUZZY) host.SetStatus(L"Fuzzy search options changed");
        return false;  // the host's own answer follows
    }
    }
    return false;
}
