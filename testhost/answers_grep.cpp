// Find/Replace in Files: runs over real files on a thread of their own, document folders,
// configuration names.
#include "answers_grep.h"
#include "host_pump.h"
#include "host_answers.h"
#include "search_worker.h"
#include "test_host.h"

#include <map>
#include <new>
#include <iterator>
#include <string.h>
#include <wchar.h>

// Runs a Find in Files request on a worker thread and reports on it from the window's thread.
// RunHostGrep parses the record's command tail and starts a thread that fills one of these jobs;
// ProgressTimer polls the job and, once done is set, waits for the thread, keeps the result and
// shows it. The job is shared by both threads: progress may be read and stop raised during the
// run, but result belongs to the worker until done is set. The per-host state has no lock, so it
// stays on the window's thread. The same state answers the dialog's questions about folder,
// document and configuration name.
struct HostGrepJob {
    GrepRun run;
    DWORD lineLimitMs = 0;
    GrepProgress progress;
    GrepFilesResult result;
    std::atomic<bool> done{false};
    HANDLE thread = nullptr;
    std::wstring header;  // what the results pane says above the matches
};

namespace {

constexpr size_t kDefaultCapacity = MAX_PATH;  // a request without its buffer size
constexpr size_t kListedMatches = 2000;        // the results pane lists no more
constexpr UINT_PTR kProgressTimer = 0x6752;    // on the frame, while a run lasts
constexpr UINT kProgressMs = 100;

// Never destroyed: a host that outlives the statics (a global one) still forgets itself here.
std::map<const CTestHost*, HostGrepState>& States() {
    static auto* states = new std::map<const CTestHost*, HostGrepState>;
    return *states;
}

// Looks a state up without creating one, unlike HostGrep, so that asking about a host or
// forgetting it leaves no empty entry behind.
HostGrepState* ExistingState(const CTestHost* host) {
    auto it = States().find(host);
    return it == States().end() ? nullptr : &it->second;
}

// Capacities count characters, not bytes. A stated size of 0 means the caller gave none, and
// MAX_PATH (260) is assumed.
size_t CapacityOf(uint64_t stated) { return stated ? static_cast<size_t>(stated) : kDefaultCapacity; }

// Cuts the text to fit and ends it with a null: with capacity 5, "abcdef" arrives as "abcd". A
// null buffer or zero capacity writes nothing.
void CopyOut(wchar_t* out, size_t capacity, const std::wstring& text) {
    if (!out || !capacity) return;
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    wmemcpy(out, text.data(), n);
    out[n] = 0;
}

std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

const wchar_t* OnOff(bool on) { return on ? L"on" : L"off"; }

std::wstring Describe(const GrepRun& r) {
    std::wstring s = r.replace ? L"replace \"" + r.find + L"\" with \"" + r.replaceWith + L"\"" : L"find \"" + r.find + L"\"";
    if (r.regex) s += L" (regular expression)";
    if (r.numberRange) s += L" (number range)";
    s += std::wstring(L", match case ") + OnOff(r.matchCase) + L", whole word " + OnOff(r.wholeWord) +
         L", subfolders " + OnOff(r.subfolders) + L", in " + r.pathPattern;
    if (r.ignoreFiles) s += L", skipping " + r.ignorePattern;
    if (r.maxMatches) s += L", at most " + std::to_wstring(r.maxMatches) + L" matches";
    return s;
}

// Esc in a host's frame (its view, its results) stops the run going on there. A hook of the
// thread's message retrieval, so it works in every message loop, modal ones included.
HHOOK g_escHook = nullptr;

LRESULT CALLBACK EscHook(int code, WPARAM wp, LPARAM lp) {
    MSG* m = reinterpret_cast<MSG*>(lp);
    // Only a message being removed from the queue counts; one merely peeked at will be retrieved
    // again and would be handled twice.
    if (code == HC_ACTION && wp == PM_REMOVE && m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE && m->hwnd) {
        // Keys go to the focused child window, so its root window is what identifies the host.
        CTestHost* host = CTestHost::FromWindow(GetAncestor(m->hwnd, GA_ROOT));
        if (host && HostGrepRunning(*host)) {
            StopHostGrep(*host);
            // The window that had the focus gets a null message instead of the Esc, so the key
            // that stops a run does nothing else.
            m->message = WM_NULL;
        }
    }
    return CallNextHookEx(g_escHook, code, wp, lp);
}

bool AnyRunGoingOn() {
    for (auto& [host, state] : States())
        if (state.job) return true;
    return false;
}

// Brings the hook in line with the runs: one hook serves all hosts and lasts while at least one
// has a job. Call it after each change to a state's job. The hook is tied to the calling thread,
// so runs must be started on the thread that retrieves the windows' messages.
void KeepEscHook() {
    const bool wanted = AnyRunGoingOn();
    if (wanted && !g_escHook) g_escHook = SetWindowsHookExW(WH_GETMESSAGE, &EscHook, nullptr, GetCurrentThreadId());
    if (!wanted && g_escHook) {
        UnhookWindowsHookEx(g_escHook);
        g_escHook = nullptr;
    }
}

std::wstring Counted(size_t n, const wchar_t* one, const wchar_t* many) {
    return std::to_wstring(n) + L" " + (n == 1 ? one : many);
}

// The matches in the results pane, the count and anything left out in the status bar.
void ShowRunResult(CTestHost& host, const HostGrepJob& job) {
    const GrepFilesResult& res = job.result;
    std::wstring pane = job.header;
    if (!res.notRun.empty()) {
        pane += L"Not searched: " + res.notRun + L".\r\n";
        host.SetResults(pane.c_str());
        host.SetStatus((L"Find in Files: not searched, " + res.notRun).c_str());
        return;
    }
    for (const std::wstring& f : res.missingFolders) pane += L"Folder not found: " + f + L"\r\n";
    for (size_t i = 0; i < res.matches.size() && i < kListedMatches; ++i) {
        const GrepMatch& m = res.matches[i];
        pane += m.path + L"(" + std::to_wstring(m.line) + L"): " + m.text + L"\r\n";
    }
    if (res.matches.size() > kListedMatches)
        pane += L"... and " + std::to_wstring(res.matches.size() - kListedMatches) + L" more.\r\n";
    std::wstring status = res.stopped ? L"Find in Files stopped: " : L"Find in Files: ";
    status += std::to_wstring(res.matches.size()) + L" matches in " + std::to_wstring(res.filesMatched) + L" of " +
              std::to_wstring(res.filesSearched) + L" files";
    // On a stopped run the file count covers only what was reached, as in "5 matches in 2 of 10
    // files searched".
    if (res.stopped) status += L" searched";
    if (res.limited) status += L" (stopped at the limit)";
    if (!res.gaveUp.empty()) {
        // The limit is rounded up to whole seconds, so 1500 ms reads as 2 s and a limit below one
        // second never reads as 0 s.
        const std::wstring why = L"gave up at " + res.gaveUp + L": the regular expression took longer than " +
                                 std::to_wstring((job.lineLimitMs + 999) / 1000) + L" s on that line";
        pane += L"Search " + why + L".\r\n";
        status += L"; " + why;
    }
    if (res.longLines) {
        const std::wstring left = Counted(res.longLines, L"line", L"lines") + L" too long to search left out";
        pane += left + L".\r\n";
        status += L"; " + left;
    }
    if (!res.missingFolders.empty()) status += L"; folder not found: " + res.missingFolders.front();
    if (job.run.replace) status += L"; nothing replaced: the test host only lists";
    host.SetResults(pane.c_str());
    host.SetStatus(status.c_str());
}

// Waits for the run's thread and forgets the run.
void EndJob(HostGrepState& state) {
    // The job leaves the state before the wait, so KeepEscHook no longer counts it. The wait has
    // no time limit: raise progress.stop first unless the search is already done.
    std::shared_ptr<HostGrepJob> job = std::move(state.job);
    if (!job) return;
    if (job->thread) {
        WaitForSingleObject(job->thread, INFINITE);
        CloseHandle(job->thread);
        job->thread = nullptr;
    }
    KeepEscHook();
}

void CALLBACK ProgressTimer(HWND frame, UINT, UINT_PTR id, DWORD) {
    CTestHost* host = CTestHost::FromWindow(frame);
    HostGrepState* state = host ? ExistingState(host) : nullptr;
    // A run can be ended elsewhere, for instance when a new request replaces it and then fails to
    // parse. The timer left over finds no job here and removes itself.
    if (!state || !state->job) {
        KillTimer(frame, id);
        return;
    }
    HostGrepJob& job = *state->job;
    if (!job.done.load()) {
        const std::wstring text = std::wstring(job.progress.stop.load() ? L"Find in Files: stopping, " : L"Find in Files: ") +
                                  Counted(job.progress.filesSearched.load(), L"file", L"files") + L" searched, " +
                                  Counted(job.progress.matches.load(), L"match", L"matches") + L" so far (Esc stops)";
        host->SetStatus(text.c_str());
        return;
    }
    KillTimer(frame, id);
    // EndJob drops the state's reference, so this one keeps the job alive until its result has
    // been copied and shown.
    std::shared_ptr<HostGrepJob> ended = state->job;
    EndJob(*state);
    state->lastResult = ended->result;
    ShowRunResult(*host, *ended);
}

}  // namespace

// Creates the state on first use. The reference stays valid while other hosts are added, until
// ForgetHostGrep erases this host's entry.
HostGrepState& HostGrep(CTestHost& host) { return States()[&host]; }

void ForgetHostGrep(CTestHost& host) {
    HostGrepState* state = ExistingState(&host);
    if (!state) return;
    // Stop is raised before EndJob, which would otherwise wait for the search to run its full
    // course.
    if (state->job) state->job->progress.stop = true;
    EndJob(*state);
    if (host.Frame()) KillTimer(host.Frame(), kProgressTimer);
    States().erase(&host);
    KeepEscHook();
}

GrepRecord* NewHostGrepRecord(bool replace, bool batch) {
    GrepRecord* r = new (std::nothrow) GrepRecord;
    if (!r) return nullptr;
    // Every field starts at zero, so the command tail is empty until somebody fills it in.
    memset(r, 0, sizeof(*r));
    r->replace = replace ? 1 : 0;
    r->batch = batch ? 1 : 0;
    return r;
}

void DeleteHostGrepRecord(GrepRecord* record) { delete record; }

// Stays true after the search thread has finished, until ProgressTimer collects the result; once
// it turns false after a normal end, lastResult is set.
bool HostGrepRunning(CTestHost& host) {
    HostGrepState* state = ExistingState(&host);
    return state && state->job;
}

// Only asks for the stop and returns at once; the job remains until ProgressTimer sees it done and
// shows what was found so far.
void StopHostGrep(CTestHost& host) {
    HostGrepState* state = ExistingState(&host);
    if (!state || !state->job) return;
    state->job->progress.stop = true;
    host.SetStatus(L"Find in Files: stopping...");
}

// Messages have to be pumped while waiting, because the run is ended by a timer on this thread; a
// plain blocking wait would never see it end.
bool WaitForHostGrep(CTestHost& host, DWORD ms) {
    return PumpUntil([&] { return !HostGrepRunning(host); }, ms);
}

void RunHostGrep(CTestHost& host) {
    HostGrepState& state = HostGrep(host);
    if (!state.record) return;
    if (state.job) {  // a new run takes the place of one going on
        state.job->progress.stop = true;
        EndJob(state);
    }
    const GrepRecord& rec = *state.record;
    // The length is bounded by the array, so a tail that fills it without a terminating null is
    // still read correctly.
    const std::wstring tail(rec.commandTail, wcsnlen(rec.commandTail, std::size(rec.commandTail)));
    state.tails.push_back(tail);
    state.lastRun = ParseGrepTail(tail);
    // Cleared before parsing, so a request that cannot run does not leave the previous run's
    // matches looking like its own.
    state.lastResult = GrepFilesResult{};
    std::wstring header = L"Find in Files received:" + tail + L"\r\n";
    if (!state.lastRun.ok) {
        header += L"The host cannot run it: " + state.lastRun.error + L".\r\n";
        host.SetResults(header.c_str());
        host.SetStatus((L"Find in Files: " + state.lastRun.error).c_str());
        return;
    }
    header += Describe(state.lastRun) + L"\r\n";
    host.SetResults(header.c_str());
    // With searching switched off, the request is still recorded, parsed and described in the
    // results pane, but no file is read.
    if (!state.searchFiles) return;
    auto job = std::make_shared<HostGrepJob>();
    job->run = state.lastRun;
    job->lineLimitMs = state.lineLimitMs;
    job->header = header;
    // The lambda holds its own reference to the job, so the worker's data outlives the state's.
    // done is set last because it tells the timer that result is complete.
    job->thread = StartSearchThread([job] {
        job->result = FindInFiles(job->run, &job->progress, job->lineLimitMs);
        job->done = true;
    });
    if (!job->thread) {
        host.SetStatus(L"Find in Files: the host could not start the search");
        return;
    }
    state.job = job;
    KeepEscHook();
    host.SetStatus(L"Find in Files: searching (Esc stops)");
    // Setting a timer with the same id on the same window replaces the earlier one, so a run that
    // takes over from another still has a single timer.
    SetTimer(host.Frame(), kProgressTimer, kProgressMs, &ProgressTimer);
}

bool AnswerGrepMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    HostGrepState& state = HostGrep(host);
    switch (msg) {
    case HM_GREP_RUN:
        if (wp == 0) RunHostGrep(host);
        *result = 0;
        return true;
    case HM_GREP_CLOSED:
        if (wp == GREP_CLOSED_FOR_RUN) RunHostGrep(host);
        *result = 0;
        return true;
    case HM_GET_CONFIG_NAME:
        CopyOut(reinterpret_cast<wchar_t*>(lp), CapacityOf(wp), state.configName);
        *result = 1;
        return true;
    case HM_QUERY: {
        // The query packs three values: the code in the low word, the document number in the next,
        // and the buffer size in the upper 32 bits. Widening first keeps the shift valid where
        // WPARAM has only 32 bits; the size is then 0 and the fallbacks apply.
        const uint64_t capacity = static_cast<uint64_t>(wp) >> 32;
        if (LOWORD(wp) == HQ_DOC_FOLDER) {
            CopyOut(reinterpret_cast<wchar_t*>(lp), CapacityOf(capacity), FolderOf(state.documentPath));
            *result = 1;
            return true;
        }
        // A numbered document (high word) is the wizards' to answer; this is the current one.
        if (LOWORD(wp) == HQ_DOC_PATH && HIWORD(wp) == 0) {
            auto* request = reinterpret_cast<PathRequest*>(lp);
            // The size in the message wins, then the one in the request, then MAX_PATH.
            if (request) CopyOut(request->buffer, CapacityOf(capacity ? capacity : request->capacity), state.documentPath);
            *result = 1;
            return true;
        }
        return false;
    }
    }
    return false;
}
