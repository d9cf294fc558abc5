// The test host answers the Find/Replace dialog's requests on the text of its view, the way
// the editor would in normal mode: a plain search that honours match case, whole word,
// direction and wrap-around, selects the match and returns the dialog's result codes. Tests
// that need other answers script them through CTestHost::script, which runs first.
#include "answers_find.h"
#include "host_answers.h"
#include "test_host.h"

#include <algorithm>
#include <map>
#include <new>
#include <string.h>
#include <wctype.h>

namespace {

// Bits of the request word the host reads (the dialog's SearchFlags numbering).
constexpr uint64_t kDownward = 1ull << 0;
constexpr uint64_t kMatchCase = 1ull << 1;
constexpr uint64_t kInSelection = 1ull << 3;
constexpr uint64_t kWholeWord = 1ull << 6;
constexpr uint64_t kWrapAround = 1ull << 7;
constexpr uint64_t kAutomatic = 1ull << 5;  // search while typing: a miss is not worth a box

// Answers of this host: a match found (or how many were replaced), nothing found (the dialog
// says so), nothing to look for.
constexpr LRESULT kFound = 1;
constexpr LRESULT kNotFound = FIND_REPLY_NOT_FOUND;
constexpr LRESULT kNothingToFind = FIND_REPLY_QUIET;

std::map<const CTestHost*, FindRecord*>& Records() {
    static std::map<const CTestHost*, FindRecord*> records;
    return records;
}

bool IsWordChar(wchar_t c) { return iswalnum(c) || c == L'_'; }

bool MatchesAt(const std::wstring& text, const std::wstring& what, size_t at, uint64_t flags) {
    if (at + what.size() > text.size()) return false;
    for (size_t i = 0; i < what.size(); ++i) {
        wchar_t a = text[at + i], b = what[i];
        if (!(flags & kMatchCase)) a = static_cast<wchar_t>(towlower(a)), b = static_cast<wchar_t>(towlower(b));
        if (a != b) return false;
    }
    if (flags & kWholeWord) {
        if (at > 0 && IsWordChar(text[at - 1]) && IsWordChar(what.front())) return false;
        size_t end = at + what.size();
        if (end < text.size() && IsWordChar(text[end]) && IsWordChar(what.back())) return false;
    }
    return true;
}

// The dialog sends line breaks as LF; the view's edit holds CR LF.
std::wstring ToViewLineBreaks(const wchar_t* s) {
    std::wstring out;
    for (; *s; ++s) {
        if (*s == L'\n' && (out.empty() || out.back() != L'\r')) out += L'\r';
        out += *s;
    }
    return out;
}

void Selection(CTestHost& host, size_t* start, size_t* end) {
    DWORD s = 0, e = 0;
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    *start = s;
    *end = e;
}

void Select(CTestHost& host, size_t start, size_t length) {
    SendMessageW(host.Edit(), EM_SETSEL, start, start + length);
    SendMessageW(host.Edit(), EM_SCROLLCARET, 0, 0);
}

LRESULT FindNext(CTestHost& host, const std::wstring& what, uint64_t flags) {
    size_t s, e;
    Selection(host, &s, &e);
    size_t at = HostFindInText(host.Text(), what, s, e, flags);
    if (at == std::wstring::npos) return (flags & kAutomatic) ? kNothingToFind : kNotFound;
    Select(host, at, what.size());
    return kFound;
}

LRESULT Replace(CTestHost& host, const FindRecord& r, const std::wstring& what) {
    size_t s, e;
    Selection(host, &s, &e);
    std::wstring text = host.Text();
    if (e > s && e - s == what.size() && MatchesAt(text, what, s, r.flags)) {
        std::wstring with = ToViewLineBreaks(r.replaceText);
        SendMessageW(host.Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(with.c_str()));
    }
    return FindNext(host, what, r.flags | kDownward);
}

LRESULT ReplaceAll(CTestHost& host, const FindRecord& r, const std::wstring& what) {
    std::wstring text = host.Text();
    size_t from = 0, to = text.size();
    if (r.flags & kInSelection) Selection(host, &from, &to);
    std::wstring with = ToViewLineBreaks(r.replaceText);
    std::wstring out = text.substr(0, from);
    LRESULT count = 0;
    for (size_t i = from; i < to;) {
        if (!what.empty() && i + what.size() <= to && MatchesAt(text, what, i, r.flags)) {
            out += with;
            i += what.size();
            ++count;
        } else {
            out += text[i++];
        }
    }
    out += text.substr(to);
    if (count == 0) return kNotFound;
    host.SetText(out.c_str());
    return count;
}

LRESULT AnswerFindCommand(CTestHost& host, WPARAM command, LPARAM lp) {
    FindRecord* r = HostFindRecord(host);
    if (!r) return 0;
    std::wstring what = ToViewLineBreaks(r->findText);
    switch (command) {
    case FC_FIND:
        return what.empty() ? kNothingToFind : FindNext(host, what, r->flags);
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

void SetHostFindRecord(CTestHost& host, FindRecord* record) {
    if (record) Records()[&host] = record;
    else Records().erase(&host);
}

FindRecord* HostFindRecord(CTestHost& host) {
    auto it = Records().find(&host);
    return it == Records().end() ? nullptr : it->second;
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
    case HM_CHECK_REGEX:  // every pattern is valid to a plain search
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
