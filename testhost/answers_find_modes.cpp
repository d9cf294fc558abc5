// The Find dialog's requests in regular-expression and number-range mode, as the editor carries
// them out: the view's text searched line by line on a search thread (the regular-expression
// engine recurses per character) within a time limit, and a clear message when the search
// gives up, so the host never freezes.
#include "answers_find.h"
#include "host_search_flags.h"
#include "line_matcher.h"
#include "number_range_reader.h"
#include "regex_matcher.h"
#include "test_host.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace hostflags;


// One request's search: the matcher of its mode, or why the host does not search it.
struct ModeSearch {
    std::unique_ptr<CLineMatcher> matcher;
    std::wstring notSearched;
};

// Made on the search thread: compiling recurses as deep as the pattern nests.
ModeSearch MakeSearch(const FindRecord& r) {
    ModeSearch s;
    const bool matchCase = r.flags & kMatchCase, wholeWord = r.flags & kWholeWord;
    if (r.flags & kRegex) {
        auto re = std::make_unique<CRegexMatcher>();
        if (re->Compile(r.findText, matchCase, wholeWord) != 0) s.notSearched = L"The regular expression is not valid";
        else s.matcher = std::move(re);
        return s;
    }
    const HostNumberRange range = ReadHostNumberRange(r.findText, ReadHostNumberLocale());
    if (!range.ok) s.notSearched = L"Number range: " + range.notSearched;
    else s.matcher = std::make_unique<CNumberRangeMatcher>(range, matchCase, wholeWord);
    return s;
}

struct Selection {
    size_t start = 0, end = 0;
};

Selection ViewSelection(CTestHost& host) {
    DWORD s = 0, e = 0;
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {s, e};
}

// What one scan of the view found, made on the search thread and shown on the window's.
struct ModeAnswer {
    std::wstring notSearched;
    ScanStatus status;
    bool found = false;
    TextSpan match;
    std::vector<TextSpan> matches;
    std::vector<std::wstring> replacements;
};

// Runs scan(matcher, text scan) on a search thread over the view's text as it is now.
template <class Scan> ModeAnswer RunScan(CTestHost& host, const FindRecord& r, const std::wstring& text, Scan scan) {
    ModeAnswer a;
    const DWORD limit = HostSearchTimeLimit(host);
    RunSearchOffThread([&] {
        ModeSearch search = MakeSearch(r);
        if (!search.matcher) {
            a.notSearched = search.notSearched;
            return;
        }
        CSearchBudget budget(nullptr, limit);
        CTextScan walk(text, *search.matcher, budget);
        scan(walk, a);
        a.status = walk.Status();
    });
    return a;
}

// The answer when the scan did not end: the host says why, in a box unless the user is typing.
LRESULT GaveUp(CTestHost& host, const FindRecord& r, const ModeAnswer& a) {
    std::wstring text;
    if (!a.notSearched.empty()) {
        text = a.notSearched + L".";
    } else {
        const std::wstring what = (r.flags & kRegex) ? L"regular-expression search" : L"number-range search";
        const std::wstring line = L"line " + std::to_wstring(a.status.line);
        if (a.status.outcome == ScanOutcome::LineTooLong)
            text = L"The " + what + L" stopped at " + line + L": the line is too long to search.";
        else
            text = L"The " + what + L" gave up after " + std::to_wstring((HostSearchTimeLimit(host) + 999) / 1000) +
                   L" s at " + line + L": it takes too long there. Simplify the expression.";
    }
    host.SetStatus(text.c_str());
    if (!(r.flags & kAutomatic) && a.notSearched.empty())
        MessageBoxW(host.Frame(), text.c_str(), L"Tavrix test host", MB_ICONWARNING);
    return FIND_REPLY_QUIET;
}

bool Ended(const ModeAnswer& a) { return a.notSearched.empty() && a.status.outcome == ScanOutcome::Finished; }

LRESULT FindNext(CTestHost& host, const FindRecord& r) {
    const std::wstring text = host.Text();
    const Selection sel = ViewSelection(host);
    const bool down = r.flags & kDownward, automatic = r.flags & kAutomatic, wrap = r.flags & kWrapAround;
    const ModeAnswer a = RunScan(host, r, text, [&](CTextScan& scan, ModeAnswer& out) {
        if (down) {
            // While the user types, the match grows from where it starts.
            size_t from = automatic ? sel.start : sel.end;
            out.found = scan.First(from, text.size(), &out.match);
            // An empty match where the caret stands would be found again and again.
            if (out.found && !out.match.length && out.match.start == from && sel.start == sel.end && !automatic &&
                from < text.size())
                out.found = scan.First(from + 1, text.size(), &out.match);
            if (!out.found && wrap && scan.Status().outcome == ScanOutcome::Finished)
                out.found = scan.First(0, text.size(), &out.match);
        } else {
            out.found = scan.Last(0, automatic ? sel.end : sel.start, &out.match);
            if (!out.found && wrap && scan.Status().outcome == ScanOutcome::Finished)
                out.found = scan.Last(0, text.size(), &out.match);
        }
    });
    if (!Ended(a)) return GaveUp(host, r, a);
    if (!a.found) {
        if (automatic) return FIND_REPLY_QUIET;
        host.SetStatus(L"Not found.");
        return FIND_REPLY_NOT_FOUND;
    }
    ShowHostMatch(host, a.match.start, a.match.length);
    return 1;
}

// The part of the text a whole-text command works on: the selection when asked, else all.
Selection CommandRange(CTestHost& host, const FindRecord& r, size_t size) {
    return (r.flags & kInSelection) ? ViewSelection(host) : Selection{0, size};
}

LRESULT Count(CTestHost& host, const FindRecord& r) {
    const std::wstring text = host.Text();
    const Selection range = CommandRange(host, r, text.size());
    const ModeAnswer a = RunScan(host, r, text, [&](CTextScan& scan, ModeAnswer& out) {
        scan.All(range.start, range.end, 0, &out.matches);
    });
    if (!Ended(a)) return GaveUp(host, r, a);
    return HostTellCount(host, a.matches.size());
}

LRESULT Replace(CTestHost& host, const FindRecord& r) {
    const std::wstring text = host.Text();
    const Selection sel = ViewSelection(host);
    const std::wstring with = r.replaceText;
    // The selection is replaced when it is a match, the way Find Next left it.
    const ModeAnswer a = RunScan(host, r, text, [&](CTextScan& scan, ModeAnswer& out) {
        if (sel.end > sel.start) scan.All(sel.start, sel.end, 1, &out.matches, &with, &out.replacements);
    });
    if (!Ended(a)) return GaveUp(host, r, a);
    if (!a.matches.empty() && a.matches[0].start == sel.start && a.matches[0].End() == sel.end)
        SendMessageW(host.Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(a.replacements[0].c_str()));
    FindRecord next = r;
    next.flags |= kDownward;
    return FindNext(host, next);
}

LRESULT ReplaceAll(CTestHost& host, const FindRecord& r) {
    const std::wstring text = host.Text();
    const Selection range = CommandRange(host, r, text.size());
    const std::wstring with = r.replaceText;
    const ModeAnswer a = RunScan(host, r, text, [&](CTextScan& scan, ModeAnswer& out) {
        scan.All(range.start, range.end, 0, &out.matches, &with, &out.replacements);
    });
    if (!Ended(a)) return GaveUp(host, r, a);
    if (!a.matches.empty()) {
        std::wstring out;
        size_t at = 0;
        for (size_t i = 0; i < a.matches.size(); ++i) {
            out.append(text, at, a.matches[i].start - at);
            out += a.replacements[i];
            at = a.matches[i].End();
        }
        out.append(text, at, std::wstring::npos);
        host.SetText(out.c_str());
    }
    return HostTellReplaced(host, a.matches.size());
}

}  // namespace

LRESULT AnswerModeFindCommand(CTestHost& host, WPARAM command, FindRecord& r) {
    switch (command) {
    case FC_FIND:
        return (r.flags & kCount) ? Count(host, r) : FindNext(host, r);
    case FC_REPLACE:
        return Replace(host, r);
    case FC_REPLACE_ALL:
        return ReplaceAll(host, r);
    default:
        return 0;
    }
}
