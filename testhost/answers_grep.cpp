// Find/Replace in Files: runs over real files, document folders, configuration names.
#include "answers_grep.h"
#include "host_answers.h"
#include "test_host.h"

#include <map>
#include <new>
#include <iterator>
#include <string.h>
#include <wchar.h>

namespace {

constexpr size_t kDefaultCapacity = MAX_PATH;  // a request without its buffer size
constexpr size_t kListedMatches = 2000;        // the view lists no more

// Keyed by the host's address and filled on first use. Map nodes do not move, so a reference from
// HostGrep stays good while other hosts are added, until ForgetHostGrep erases that entry.
std::map<const CTestHost*, HostGrepState>& States() {
    static std::map<const CTestHost*, HostGrepState> states;
    return states;
}

size_t CapacityOf(uint64_t stated) { return stated ? static_cast<size_t>(stated) : kDefaultCapacity; }

// Cuts the text to fit and always terminates it: with a capacity of 4, "Text" becomes "Tex". A
// null buffer or zero capacity writes nothing.
void CopyOut(wchar_t* out, size_t capacity, const std::wstring& text) {
    if (!out || !capacity) return;
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    wmemcpy(out, text.data(), n);
    out[n] = 0;
}

// The result has no trailing backslash: C:\docs\a.txt gives C:\docs. A path without a backslash
// gives an empty string.
std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

const wchar_t* OnOff(bool on) { return on ? L"on" : L"off"; }

std::wstring Describe(const GrepRun& r) {
    std::wstring s = r.replace ? L"replace \"" + r.find + L"\" with \"" + r.replaceWith + L"\"" : L"find \"" + r.find + L"\"";
    s += std::wstring(L", match case ") + OnOff(r.matchCase) + L", whole word " + OnOff(r.wholeWord) +
         L", subfolders " + OnOff(r.subfolders) + L", in " + r.pathPattern;
    if (r.ignoreFiles) s += L", skipping " + r.ignorePattern;
    // A maxMatches of 0 adds nothing to the description.
    if (r.maxMatches) s += L", at most " + std::to_wstring(r.maxMatches) + L" matches";
    return s;
}

}  // namespace

HostGrepState& HostGrep(CTestHost& host) { return States()[&host]; }
// Needed when a host goes away, or a later host at the same address would inherit its state. The
// record is only pointed to, so it is not freed here.
void ForgetHostGrep(CTestHost& host) { States().erase(&host); }

// Zeroing comes before the two flags are set and leaves commandTail as an empty string. Returns
// null when memory runs out; otherwise the caller frees the record with DeleteHostGrepRecord.
GrepRecord* NewHostGrepRecord(bool replace, bool batch) {
    GrepRecord* r = new (std::nothrow) GrepRecord;
    if (!r) return nullptr;
    memset(r, 0, sizeof(*r));
    r->replace = replace ? 1 : 0;
    r->batch = batch ? 1 : 0;
    return r;
}

void DeleteHostGrepRecord(GrepRecord* record) { delete record; }

void RunHostGrep(CTestHost& host) {
    HostGrepState& state = HostGrep(host);
    if (!state.record) return;
    const GrepRecord& rec = *state.record;
    // The length is bounded by the array, so a tail that fills it without a terminator is not read
    // past its end.
    const std::wstring tail(rec.commandTail, wcsnlen(rec.commandTail, std::size(rec.commandTail)));
    // Stored before parsing, so tests also see tails that the parser refuses.
    state.tails.push_back(tail);
    state.lastRun = ParseGrepTail(tail);
    // Cleared first, so a run that ends early does not leave the matches of the previous one
    // behind.
    state.lastResult = GrepFilesResult{};
    std::wstring view = L"Find in Files received:" + tail + L"\r\n";
    if (!state.lastRun.ok) {
        view += L"The host cannot run it: " + state.lastRun.error + L".\r\n";
        host.SetText(view.c_str());
        host.SetStatus((L"Find in Files: " + state.lastRun.error).c_str());
        return;
    }
    view += Describe(state.lastRun) + L"\r\n";
    // With searching off, the view shows the tail and its description, the status bar keeps its
    // text and lastResult stays empty.
    if (!state.searchFiles) {
        host.SetText(view.c_str());
        return;
    }
    state.lastResult = FindInFiles(state.lastRun);
    const GrepFilesResult& res = state.lastResult;
    if (!res.notRun.empty()) {
        view += L"Not searched: " + res.notRun + L".\r\n";
        host.SetText(view.c_str());
        host.SetStatus((L"Find in Files: not searched, " + res.notRun).c_str());
        return;
    }
    // Only the listing is capped: 2500 matches give 2000 lines here, while the status bar below
    // still says 2500.
    for (size_t i = 0; i < res.matches.size() && i < kListedMatches; ++i) {
        const GrepMatch& m = res.matches[i];
        view += m.path + L"(" + std::to_wstring(m.line) + L"): " + m.text + L"\r\n";
    }
    host.SetText(view.c_str());
    std::wstring status = L"Find in Files: " + std::to_wstring(res.matches.size()) + L" matches in " +
                          std::to_wstring(res.filesMatched) + L" of " + std::to_wstring(res.filesSearched) + L" files";
    if (res.limited) status += L" (stopped at the limit)";
    if (state.lastRun.replace) status += L"; nothing replaced: the test host only lists";
    host.SetStatus(status.c_str());
}

bool AnswerGrepMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    HostGrepState& state = HostGrep(host);
    switch (msg) {
    case HM_GREP_RUN:
        if (wp == 0) RunHostGrep(host);
        *result = 0;
        return true;
    case HM_GREP_CLOSED:
        // Any other close reason is acknowledged without a run.
        if (wp == GREP_CLOSED_FOR_RUN) RunHostGrep(host);
        *result = 0;
        return true;
    case HM_GET_CONFIG_NAME:
        CopyOut(reinterpret_cast<wchar_t*>(lp), CapacityOf(wp), state.configName);
        *result = 1;
        return true;
    case HM_QUERY: {
        // The upper half of wParam holds the buffer size. Widening to 64 bits first keeps the
        // shift by 32 defined where WPARAM has only 32 bits.
        const uint64_t capacity = static_cast<uint64_t>(wp) >> 32;
        if (LOWORD(wp) == HQ_DOC_FOLDER) {
            CopyOut(reinterpret_cast<wchar_t*>(lp), CapacityOf(capacity), FolderOf(state.documentPath));
            *result = 1;
            return true;
        }
        // A numbered document (high word) is the wizards' to answer; this is the current one.
        if (LOWORD(wp) == HQ_DOC_PATH && HIWORD(wp) == 0) {
            auto* request = reinterpret_cast<PathRequest*>(lp);
            // The size in wParam wins, then the one in the request, then kDefaultCapacity.
            if (request) CopyOut(request->buffer, CapacityOf(capacity ? capacity : request->capacity), state.documentPath);
            *result = 1;
            return true;
        }
        // Leaves *result alone, so another handler can still answer the query.
        return false;
    }
    }
    return false;
}
