// The test host answers the Find/Replace dialog's requests on the text of its view, the way
// the editor would in normal and escape-sequence mode (the other modes are
// answers_find_modes.cpp): a plain search that honours match case, whole word, direction and
// wrap-around, selects the match, scrolls it into sight and
// moves the dialog off it, counts and replaces, tells the outcome in its status bar and
// returns the dialog's result codes. Tests that need other answers script them through
// CTestHost::script, which runs first.
#include "answers_find.h"
#include "host_answers.h"
#include "host_search_flags.h"
#include "line_matcher.h"
#include "regex_matcher.h"
#include "test_host.h"
#include "view_match.h"

#include <algorithm>
#include <map>
#include <new>
#include <string.h>
#include <wctype.h>

namespace {

using namespace hostflags;


// Answers of this host: a match found (or how many were counted or replaced), nothing found
// (the dialog says so), nothing to look for.
constexpr LRESULT kFound = 1;
constexpr LRESULT kNotFound = FIND_REPLY_NOT_FOUND;
constexpr LRESULT kNothingToFind = FIND_REPLY_QUIET;

constexpr DWORD kDefaultTimeLimitMs = 3000;

struct HostFindState {
    FindRecord* record = nullptr;
    DWORD timeLimitMs = kDefaultTimeLimitMs;
};

// Never destroyed: a host that outlives the statics (a global one) still forgets itself here.
std::map<const CTestHost*, HostFindState>& States() {
    static auto* states = new std::map<const CTestHost*, HostFindState>;
    return *states;
}

bool MatchesAt(const std::wstring& text, const std::wstring& what, size_t at, uint64_t flags) {
    if (at + what.size() > text.size()) return false;
    for (size_t i = 0; i < what.size(); ++i) {
        wchar_t a = text[at + i], b = what[i];
        if (!(flags & kMatchCase)) a = static_cast<wchar_t>(towlower(a)), b = static_cast<wchar_t>(towlower(b));
        if (a != b) return false;
    }
    return !(flags & kWholeWord) || IsWholeWordAt(text, at, what.size());
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

void AppendCodePoint(std::wstring& out, uint32_t cp) {
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        cp -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (cp >> 10));
        out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
    } else if (cp > 0 && cp < 0x10000) {
        out += static_cast<wchar_t>(cp);
    }
}

// The editor's reading of an escape-sequence text: \n \r \t \a \b \f \v, \uXXXX, \xXX (up to
// six digits), and a backslash before any other character stands for that character.
std::wstring ResolveEscapes(const wchar_t* s) {
    std::wstring out;
    for (; *s; ++s) {
        if (*s != L'\\') {
            out += *s;
            continue;
        }
        const wchar_t c = *++s;
        if (!c) break;
        switch (c) {
        case L'n': out += L'\n'; break;
        case L'r': out += L'\r'; break;
        case L't': out += L'\t'; break;
        case L'a': out += L'\a'; break;
        case L'b': out += L'\b'; break;
        case L'f': out += L'\f'; break;
        case L'v': out += L'\v'; break;
        case L'u':
        case L'x':
        case L'X': {
            const int most = c == L'u' ? 4 : 6;
            uint32_t cp = 0;
            int n = 0;
            for (; n < most && HexDigit(s[1]) >= 0; ++n) cp = cp * 16 + static_cast<uint32_t>(HexDigit(*++s));
            if (n) AppendCodePoint(out, cp);
            else out += c;
            break;
        }
        default: out += c; break;
        }
    }
    return out;
}

// The dialog sends line breaks as LF; the view's edit holds CR LF.
std::wstring ToViewLineBreaks(const std::wstring& s) {
    std::wstring out;
    for (wchar_t c : s) {
        if (c == L'\n' && (out.empty() || out.back() != L'\r')) out += L'\r';
        out += c;
    }
    return out;
}

// A text of the request as the view holds it.
std::wstring RequestText(const wchar_t* text, uint64_t flags) {
    return ToViewLineBreaks(flags & kEscapeSequences ? ResolveEscapes(text) : std::wstring(text));
}

void Selection(CTestHost& host, size_t* start, size_t* end) {
    DWORD s = 0, e = 0;
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    *start = s;
    *end = e;
}

std::wstring Number(size_t n) { return std::to_wstring(n); }

std::wstring Counted(size_t n, const wchar_t* one, const wchar_t* many) {
    return Number(n) + L" " + (n == 1 ? one : many);
}

// Where a match lies, as the status bar tells it: the line as the view numbers it.
std::wstring Position(CTestHost& host, size_t at) {
    const LRESULT line = SendMessageW(host.Edit(), EM_LINEFROMCHAR, at, 0);
    const LRESULT lineStart = SendMessageW(host.Edit(), EM_LINEINDEX, line, 0);
    return L"line " + Number(static_cast<size_t>(line) + 1) + L", column " +
           Number(at - static_cast<size_t>(lineStart) + 1);
}

LRESULT FindNext(CTestHost& host, const std::wstring& what, uint64_t flags) {
    size_t s, e;
    Selection(host, &s, &e);
    // While the user types, the match grows from where it starts (upward: where it ends).
    if (flags & kAutomatic) {
        if (flags & kDownward) e = s;
        else s = e;
    }
    size_t at = HostFindInText(host.Text(), what, s, e, flags);
    if (at == std::wstring::npos) {
        if (flags & kAutomatic) return kNothingToFind;
        host.SetStatus(L"Not found.");
        return kNotFound;
    }
    ShowHostMatch(host, at, what.size());
    return kFound;
}

// The part of the text a whole-text command works on: the selection when asked, else all.
void CommandRange(CTestHost& host, uint64_t flags, size_t textSize, size_t* from, size_t* to) {
    *from = 0;
    *to = textSize;
    if (flags & kInSelection) Selection(host, from, to);
}

LRESULT Count(CTestHost& host, const std::wstring& what, uint64_t flags) {
    return HostTellCount(host, HostCountMatches(host, what, flags));
}

LRESULT Replace(CTestHost& host, const FindRecord& r, const std::wstring& what) {
    size_t s, e;
    Selection(host, &s, &e);
    std::wstring text = host.Text();
    if (e > s && e - s == what.size() && MatchesAt(text, what, s, r.flags)) {
        std::wstring with = RequestText(r.replaceText, r.flags);
        SendMessageW(host.Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(with.c_str()));
    }
    return FindNext(host, what, r.flags | kDownward);
}

LRESULT ReplaceAll(CTestHost& host, const FindRecord& r, const std::wstring& what) {
    const size_t count = HostReplaceMatches(host, what, RequestText(r.replaceText, r.flags), r.flags, 0);
    return HostTellReplaced(host, count);
}

LRESULT AnswerFindCommand(CTestHost& host, WPARAM command, LPARAM lp) {
    FindRecord* r = HostFindRecord(host);
    if (!r) return 0;
    if ((r->flags & (kRegex | kNumberRange)) && r->findText[0] && command >= FC_FIND && command <= FC_REPLACE_ALL)
        return AnswerModeFindCommand(host, command, *r);
    std::wstring what = RequestText(r->findText, r->flags);
    const bool asked = command == FC_FIND || command == FC_REPLACE || command == FC_REPLACE_ALL;
    if (asked && what.empty() && !(r->flags & kAutomatic)) host.SetStatus(L"Nothing to find: the find text is empty.");
    switch (command) {
    case FC_FIND:
        if (what.empty()) return kNothingToFind;
        return (r->flags & kCount) ? Count(host, what, r->flags) : FindNext(host, what, r->flags);
    case FC_REPLACE:
        return what.empty() ? kNothingToFind : Replace(host, *r, what);
    case FC_REPLACE_ALL:
        return what.empty() ? kNothingToFind : ReplaceAll(host, *r, what);
    case FC_QUERY_SELECTION: {
        size_t s, e;
        Selection(host, &s, &e);
        return e > s ? 1 : 0;
    }
    default:
        return 0;  // highlighting and batch codes: nothing to show in a plain edit
    }
}

}  // namespace

void ShowHostMatch(CTestHost& host, size_t at, size_t length) {
    FindRecord* r = HostFindRecord(host);
    ShowViewMatch(host, at, length, r && r->dialog && IsWindow(r->dialog) ? r->dialog : nullptr);
    host.SetStatus((L"Found at " + Position(host, at) + L".").c_str());
}

LRESULT HostTellCount(CTestHost& host, size_t count) {
    host.SetStatus((L"Count: " + Counted(count, L"match", L"matches") + L".").c_str());
    return count ? static_cast<LRESULT>(count) : kNotFound;
}

LRESULT HostTellReplaced(CTestHost& host, size_t count) {
    if (count == 0) {
        host.SetStatus(L"Nothing replaced: not found.");
        return kNotFound;
    }
    host.SetStatus((L"Replaced " + Counted(count, L"occurrence", L"occurrences") + L".").c_str());
    return static_cast<LRESULT>(count);
}

std::wstring HostRequestText(const wchar_t* text, uint64_t flags) { return RequestText(text, flags); }

LRESULT HostFindNext(CTestHost& host, const std::wstring& what, uint64_t flags) { return FindNext(host, what, flags); }

size_t HostCountMatches(CTestHost& host, const std::wstring& what, uint64_t flags) {
    const std::wstring text = host.Text();
    size_t from, to;
    CommandRange(host, flags, text.size(), &from, &to);
    size_t count = 0;
    for (size_t i = from; !what.empty() && i + what.size() <= to;) {
        if (MatchesAt(text, what, i, flags)) {
            ++count;
            i += what.size();
        } else {
            ++i;
        }
    }
    return count;
}

size_t HostReplaceMatches(CTestHost& host, const std::wstring& what, const std::wstring& with, uint64_t flags,
                          size_t most) {
    const std::wstring text = host.Text();
    size_t from, to;
    CommandRange(host, flags, text.size(), &from, &to);
    std::wstring out = text.substr(0, from);
    size_t count = 0;
    for (size_t i = from; i < to;) {
        if (!what.empty() && (!most || count < most) && i + what.size() <= to && MatchesAt(text, what, i, flags)) {
            out += with;
            i += what.size();
            ++count;
        } else {
            out += text[i++];
        }
    }
    out += text.substr(to);
    if (count) host.SetText(out.c_str());
    return count;
}

size_t HostFindInText(const std::wstring& text, const std::wstring& what, size_t selStart, size_t selEnd,
                      uint64_t flags) {
    if (what.empty() || what.size() > text.size()) return std::wstring::npos;
    const size_t last = text.size() - what.size();
    if (flags & kDownward) {
        for (size_t i = selEnd; i <= last; ++i)
            if (MatchesAt(text, what, i, flags)) return i;
        if (flags & kWrapAround)
            for (size_t i = 0; i < selEnd && i <= last; ++i)
                if (MatchesAt(text, what, i, flags)) return i;
    } else {
        // A match upward ends at or before the selection's start.
        size_t first = selStart >= what.size() ? std::min(last, selStart - what.size()) + 1 : 0;
        for (size_t i = first; i-- > 0;)
            if (MatchesAt(text, what, i, flags)) return i;
        if (flags & kWrapAround)
            for (size_t i = last + 1; i-- > first;)
                if (MatchesAt(text, what, i, flags)) return i;
    }
    return std::wstring::npos;
}

LRESULT HostRepeatFind(CTestHost& host, bool next) {
    FindRecord* r = HostFindRecord(host);
    if (!r || !r->findText[0]) return kNothingToFind;
    const uint64_t flags = r->flags & ~(kAutomatic | kCount);
    return FindNext(host, RequestText(r->findText, flags), next ? flags | kDownward : flags & ~kDownward);
}

void SetHostFindRecord(CTestHost& host, FindRecord* record) {
    if (record) States()[&host].record = record;
    else States().erase(&host);
}

void ForgetHostFind(CTestHost& host) { States().erase(&host); }

FindRecord* HostFindRecord(CTestHost& host) {
    auto it = States().find(&host);
    return it == States().end() ? nullptr : it->second.record;
}

void SetHostSearchTimeLimit(CTestHost& host, DWORD ms) { States()[&host].timeLimitMs = ms; }

DWORD HostSearchTimeLimit(CTestHost& host) {
    auto it = States().find(&host);
    return it == States().end() ? kDefaultTimeLimitMs : it->second.timeLimitMs;
}

FindRecord* NewHostFindRecord(const wchar_t* findText, bool replace, bool batch) {
    FindRecord* r = new (std::nothrow) FindRecord;
    if (!r) return nullptr;
    memset(r, 0, sizeof(*r));
    if (findText) wcsncpy(r->findText, findText, 50000);
    r->replace = replace ? 1 : 0;
    r->batch = batch ? 1 : 0;
    return r;
}

void DeleteHostFindRecord(FindRecord* record) { delete record; }

bool AnswerFindMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    switch (msg) {
    case HM_FIND_COMMAND:
        *result = AnswerFindCommand(host, wp, lp);
        return true;
    case HM_CHECK_REGEX: {
        const auto* request = reinterpret_cast<const RegexCheckRequest*>(lp);
        *result = request ? CheckHostRegex(request->pattern, request->flags) : 0;
        return true;
    }
    case HM_RUN_COMMAND:
    case HM_SLOW_SEARCH_TIP:
        *result = 0;
        return true;
    case HM_FIND_CLOSED:
        *result = 0;
        return true;
    }
    return false;
}
