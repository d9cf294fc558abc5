// Batch runs of both search dialogs, carried out the way the editor would: each row of the run
// on the view's text (Find dialog) or on the files (Find in Files), with its own texts and
// options on top of the dialog's; the counts written back into the rows and told in the
// status bar. Like the single requests, this host searches plain text and escape sequences:
// rows in regular-expression, number-range or fuzzy mode, and file rows, are skipped and said so.
#include "answers_find.h"
#include "answers_grep.h"
#include "grep_files.h"
#include "host_answers.h"
#include "host_search_flags.h"
#include "test_host.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <wchar.h>

namespace {

using namespace hostflags;

constexpr size_t kNamedRows = 8;              // the status bar names the first rows' counts
// A limit for the whole run, not for each row.
constexpr size_t kListedMatches = 2000;

// Takes the stated length and does not look for a terminator.
std::wstring Text(const BatchText& t) { return std::wstring(BatchTextChars(t), static_cast<size_t>(t.length)); }

// One of these four flags is enough to rule a row out for the Find dialog. The file batch does not
// use this test: it skips file rows itself and leaves the other modes to FindInFiles.
bool Searchable(uint64_t flags) { return !(flags & (kRegex | kNumberRange | kFuzzy | kFileRow)); }

std::wstring Counted(size_t n, const wchar_t* one, const wchar_t* many) {
    return std::to_wstring(n) + L" " + (n == 1 ? one : many);
}

// The rows of the run: the number the record gives, never more than the array holds.
size_t RunRows(const BatchRow* rows, uint32_t stated) {
    // The smaller of the two numbers wins: a record stating 10 rows over an array of 4 gives 4. A
    // null array gives 0, which both batch answers treat as nothing to do.
    return rows ? std::min<size_t>(stated, static_cast<size_t>(BatchRowArrayCount(rows))) : 0;
}

// "fox 2, dog 1" for the first rows of the run.
std::wstring RowCounts(const BatchRow* rows, size_t n) {
    std::wstring s;
    for (size_t i = 0; i < n && i < kNamedRows; ++i) {
        if (!s.empty()) s += L", ";
        // A negative count is shown as "-". Skipped rows are not written to, so they show the
        // count they came with.
        s += Text(rows[i].find) + L" " + (rows[i].count >= 0 ? std::to_wstring(rows[i].count) : std::wstring(L"-"));
    }
    if (n > kNamedRows) s += L", ...";
    return s;
}

// Empty when nothing was skipped, and otherwise starts with a space, so callers can append it
// without a test.
std::wstring SkippedNote(size_t skipped) {
    if (!skipped) return {};
    return L" " + Counted(skipped, L"row", L"rows") +
           L" skipped: this host searches plain text and escape sequences only.";
}

// Find Next over the rows: the nearest match of any row in the search's direction.
LRESULT FindNextOfRows(CTestHost& host, BatchRow* rows, size_t n) {
    // All rows are measured from the same selection, s to e, and nothing is moved until the
    // nearest one is known.
    const std::wstring text = host.Text();
    DWORD s = 0, e = 0;
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    size_t best = std::wstring::npos, bestDistance = std::wstring::npos;
    for (size_t i = 0; i < n; ++i) {
        if (!Searchable(rows[i].flags)) continue;
        const std::wstring what = HostRequestText(BatchTextChars(rows[i].find), rows[i].flags);
        const size_t at = HostFindInText(text, what, s, e, rows[i].flags);
        if (at == std::wstring::npos) continue;
        const bool down = rows[i].flags & kDownward;
        // Distance from the selection, with a match beyond the wrap ranked behind those ahead. In
        // a text of 100 characters with 40 to 45 selected, a downward match at 50 gives 5 and one
        // at 10 gives 110; an upward match at 30 gives 10 and one at 80 gives 60.
        const size_t distance = down ? (at >= e ? at - e : at + text.size()) : (at < s ? s - at : s + text.size() - at);
        // Strictly less, so of two rows at the same distance the earlier one wins.
        if (distance < bestDistance) bestDistance = distance, best = i;
    }
    if (best == std::wstring::npos) {
        host.SetStatus(L"Batch: none of the searches was found.");
        return FIND_REPLY_NOT_FOUND;
    }
    // The winning row is searched once more through the host's ordinary Find Next, with its own
    // flags, and that answer becomes the reply.
    return HostFindNext(host, HostRequestText(BatchTextChars(rows[best].find), rows[best].flags), rows[best].flags);
}

// Runs the rows one by one, writes each count back into its row, and returns the total, which is 0
// for an empty run. The record's flags say what kind of run it is; each row's flags say how that
// row is searched.
LRESULT AnswerFindBatch(CTestHost& host, WPARAM code, FindRecord& r) {
    BatchRow* rows = r.batchRows;
    const size_t n = RunRows(rows, r.batchRowCount);
    if (!n) return 0;
    const uint64_t word = r.flags;
    // A plain find moves to a single match instead of going through all of them, so it leaves the
    // row counts untouched.
    if (code == FC_FIND && !(word & (kCount | kExtract))) return FindNextOfRows(host, rows, n);
    size_t total = 0, skipped = 0;
    for (size_t i = 0; i < n; ++i) {
        BatchRow& row = rows[i];
        if (!Searchable(row.flags)) {
            ++skipped;
            continue;
        }
        const std::wstring what = HostRequestText(BatchTextChars(row.find), row.flags);
        size_t found = 0;
        // Only this code changes the text; the other codes just count. Whether one match is
        // replaced is taken from the record's flags, not from the row's.
        if (code == FC_BATCH_REPLACE)
            found = HostReplaceMatches(host, what, HostRequestText(BatchTextChars(row.replace), row.flags), row.flags,
                                       (word & kReplaceOne) ? 1 : 0);
        else
            found = HostCountMatches(host, what, row.flags);
        row.count = static_cast<int64_t>(found);
        total += found;
    }
    std::wstring status;
    switch (code) {
    case FC_BATCH_REPLACE:
        status = L"Batch replace: " + Counted(total, L"occurrence", L"occurrences") + L" replaced";
        break;
    case FC_BATCH_BOOKMARK:
        status = L"Batch bookmark: " + Counted(total, L"match", L"matches") + L" (this host's view has no bookmarks)";
        break;
    case FC_BATCH_SELECT:
        status = L"Batch select all: " + Counted(total, L"match", L"matches") + L" (this host's view selects one range)";
        break;
    default:
        status = ((word & kExtract) ? L"Batch extract: " : L"Batch count: ") + Counted(total, L"match", L"matches");
        break;
    }
    status += L" (" + RowCounts(rows, n) + L")." + SkippedNote(skipped);
    host.SetStatus(status.c_str());
    return static_cast<LRESULT>(total);
}

// One row of a Find in Files batch as a run of the host's file search.
GrepRun RowRun(const GrepRecord& r, const BatchRow& row) {
    // The row gives the texts and the match modes, while the folders, the ignore pattern, the
    // subfolder option, the match limit and the run kind come from the record and are the same for
    // each row.
    GrepRun run;
    run.ok = true;
    const uint64_t f = row.flags;
    run.find = Text(row.find);
    if (f & kEscapeSequences) {
        std::wstring resolved = HostRequestText(run.find.c_str(), f);
        run.find.swap(resolved);
    }
    run.matchCase = f & kMatchCase;
    run.wholeWord = f & kWholeWord;
    run.regex = f & kRegex;
    run.numberRange = f & kNumberRange;
    run.fuzzy = f & kFuzzy;
    run.subfolders = r.options & kSubfolders;
    run.ignoreFiles = r.options & kIgnoreFiles;
    // The length is bounded by the array, so a pattern that fills it without a terminator is still
    // read correctly.
    run.ignorePattern.assign(r.ignorePattern, wcsnlen(r.ignorePattern, std::size(r.ignorePattern)));
    run.maxMatches = r.maxMatches;
    run.pathPattern.assign(r.folders, wcsnlen(r.folders, std::size(r.folders)));
    run.replace = r.runKind == GREP_RUN_REPLACE;
    if (run.replace) run.replaceWith = Text(row.replace);
    return run;
}

// Searches the files once per row and builds the results view and the status line together.
// Returns 1 when there were rows, whatever was found, and 0 when there were none; the total
// appears only in the status.
LRESULT AnswerGrepBatch(CTestHost& host, GrepRecord& r) {
    BatchRow* rows = r.batchRows;
    const size_t n = RunRows(rows, r.batchRowCount);
    if (!n) return 0;
    const std::wstring pattern(r.folders, wcsnlen(r.folders, std::size(r.folders)));
    std::wstring view = L"Batch Find in Files received " + Counted(n, L"search", L"searches") + L" in " + pattern + L"\r\n";
    size_t total = 0, skipped = 0, listed = 0;
    for (size_t i = 0; i < n; ++i) {
        BatchRow& row = rows[i];
        if (row.flags & kFileRow) {
            ++skipped;
            continue;
        }
        const GrepFilesResult res = FindInFiles(RowRun(r, row));
        // A search that could not run gives its reason here. The row counts as skipped and keeps
        // its old count, but unlike a file row it gets a line in the view.
        if (!res.notRun.empty()) {
            ++skipped;
            view += L"\"" + Text(row.find) + L"\": not searched, " + res.notRun + L"\r\n";
            continue;
        }
        row.count = static_cast<int64_t>(res.matches.size());
        total += res.matches.size();
        view += L"\"" + Text(row.find) + L"\": " + Counted(res.matches.size(), L"match", L"matches") + L" in " +
                Counted(res.filesMatched, L"file", L"files") + L"\r\n";
        for (const GrepMatch& m : res.matches) {
            // The counter runs on across rows: after 1990 listed matches, a row with 50 more lists
            // 10. Later rows still get their heading line, and the counts and the total include
            // the matches not listed.
            if (listed++ >= kListedMatches) break;
            view += L"  " + m.path + L"(" + std::to_wstring(m.line) + L"): " + m.text + L"\r\n";
        }
    }
    host.SetResults(view.c_str());
    std::wstring status = L"Batch Find in Files: " + Counted(total, L"match", L"matches") + L" (" + RowCounts(rows, n) + L").";
    if (r.runKind == GREP_RUN_REPLACE) status += L" Nothing replaced: the test host only lists.";
    status += SkippedNote(skipped);
    host.SetStatus(status.c_str());
    return 1;
}

// A range test, so it relies on the batch codes having consecutive values from FC_BATCH_REPLACE to
// FC_BATCH_BEGIN.
bool IsBatchCode(WPARAM code) { return code >= FC_BATCH_REPLACE && code <= FC_BATCH_BEGIN; }

}  // namespace

// Returns true when the message was answered here, with *result set. False leaves *result alone
// and the message to the plain answers.
bool AnswerBatchMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    // This form of the run message is taken even when there is no record or no batch is running;
    // the result is then 0.
    if (msg == HM_GREP_RUN && wp == 1) {
        GrepRecord* r = HostGrep(host).record;
        *result = r && r->batchRunning ? AnswerGrepBatch(host, *r) : 0;
        return true;
    }
    if (msg != HM_FIND_COMMAND) return false;
    FindRecord* r = HostFindRecord(host);
    // While a batch runs, ordinary find codes are taken here too, which is how FC_FIND reaches the
    // rows. Outside a batch only the batch codes are.
    if (!r || (!IsBatchCode(wp) && !r->batchRunning)) return false;
    switch (wp) {
    case FC_BATCH_BEGIN:
        *result = 0;
        return true;
    case FC_BATCH_MARKER:
        host.SetStatus(lp ? L"Batch markers on: each search's matches start with a marker."
                          : L"Batch markers off.");
        *result = 0;
        return true;
    case FC_QUERY_SELECTION:
        return false;  // the plain answer stands
    // A batch code that arrives while no batch is running is still taken, but answered with 0 and
    // without touching the rows.
    default:
        *result = r->batchRunning ? AnswerFindBatch(host, wp, *r) : 0;
        return true;
    }
}
