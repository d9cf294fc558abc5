// Combine, split and compare wizards: document queries, template expansion, real runs with progress.
#include "answers_grep.h"
#include "host_document.h"
#include "host_answers.h"
#include "host_state.h"
#include "test_host.h"
#include "wizard_host.h"

#include <wchar.h>

namespace {

constexpr size_t kDefaultBufferChars = 260;  // a request without its capacity

// The capacity a request carries in bits 32-63 of wParam (or wParam itself), else the
// smallest buffer the library ever passes.
size_t Capacity(uint64_t carried) { return carried ? static_cast<size_t>(carried) : kDefaultBufferChars; }

// Copies as much as fits and terminates it: with cch 5, "Sample" arrives as "Samp" and "Text"
// arrives whole. A null buffer or a capacity of 0 writes nothing, because cch - 1 would wrap
// around at 0.
void Put(wchar_t* out, size_t cch, const std::wstring& text) {
    if (!out || cch == 0) return;
    size_t n = text.size() < cch ? text.size() : cch - 1;
    wmemcpy(out, text.data(), n);
    out[n] = 0;
}

}  // namespace

WizardHostState& WizardState(CTestHost& host) { return PerHostState<WizardHostState>(host); }
void ForgetWizardState(CTestHost& host) { ForgetPerHostState<WizardHostState>(host); }

// Returning false passes the message on with *result untouched, which also covers queries other
// than the three handled here. The state is held by reference, so what one message stores is there
// for the next.
bool AnswerWizardMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    WizardHostState& s = WizardState(host);
    const std::vector<HostDocument>& documents = HostDocuments(host).documents;
    switch (msg) {
    case HM_QUERY: {
        // Bits 0-15 of wParam hold the query and bits 16-31 the document. A 2 there means
        // documents[1], and 0 names no document, so the tests for doc >= 1 keep doc - 1 from
        // wrapping.
        size_t doc = HIWORD(wp);  // document number + 1
        switch (LOWORD(wp)) {
        case HQ_DOC_COUNT:
            *result = static_cast<LRESULT>(documents.size());
            return true;
        case HQ_DOC_TITLE:
            // The title request has no structure, so lParam is the buffer itself and the capacity
            // travels in the upper half of wParam. A number past the list leaves the buffer as it
            // was.
            if (doc >= 1 && doc <= documents.size())
                Put(reinterpret_cast<wchar_t*>(lp), Capacity(static_cast<uint64_t>(wp) >> 32), documents[doc - 1].title);
            *result = 1;
            return true;
        case HQ_DOC_PATH: {  // a numbered document; the current one is Find in Files' answer
            auto* r = reinterpret_cast<PathRequest*>(lp);
            if (r && doc >= 1 && doc <= documents.size())
                Put(r->buffer, static_cast<size_t>(r->capacity), documents[doc - 1].path);
            *result = 1;
            return true;
        }
        }
        return false;
    }
    case HM_EXPAND_TEMPLATE: {
        auto* r = reinterpret_cast<TemplateExpandRequest*>(wp);
        if (!r || !r->output) return true;
        std::wstring source = r->source ? r->source : L"";
        // A null pattern or source is expanded as empty text. The last argument is one more than
        // splitRuns, so it is 1 while splitRuns is 0.
        Put(r->output, static_cast<size_t>(r->capacity),
            ExpandHostTemplate(host, r->pattern ? r->pattern : L"", source, r->count, 1,
                               static_cast<uint32_t>(s.splitRuns) + 1));
        *result = 1;
        return true;
    }
    case HM_COMBINE_RUN:
        *result = RunCombine(host, reinterpret_cast<HWND>(wp), reinterpret_cast<CombineInfo*>(lp));
        return true;
    case HM_SPLIT_RUN:
        *result = RunSplit(host, reinterpret_cast<HWND>(wp), reinterpret_cast<SplitData*>(lp));
        return true;
    case HM_OPEN_FILE: {
        const wchar_t* path = reinterpret_cast<const wchar_t*>(lp);
        // The path is recorded before the attempt to open it, so a file that cannot be opened is
        // also kept in the state and named in the status bar.
        s.opened = path ? path : L"";
        std::wstring status = (OpenWizardDocument(host, s.opened) ? L"Opened " : L"Cannot open ") + s.opened;
        host.SetStatus(status.c_str());
        *result = 0;
        return true;
    }
    }
    return false;
}
