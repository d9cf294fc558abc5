// Combine, split and compare wizards: document queries, template expansion, real runs with progress.
#include "answers_grep.h"
#include "host_document.h"
#include "host_answers.h"
#include "test_host.h"
#include "wizard_host.h"

#include <map>
#include <wchar.h>

namespace {

constexpr size_t kDefaultBufferChars = 260;  // a request without its capacity

// The capacity a request carries in bits 32-63 of wParam (or wParam itself), else the
// smallest buffer the library ever passes.
size_t Capacity(uint64_t carried) { return carried ? static_cast<size_t>(carried) : kDefaultBufferChars; }

// Room for the terminator is kept: with cch 5, "abcd" is copied whole and "abcde" is cut to
// "abcd".
void Put(wchar_t* out, size_t cch, const std::wstring& text) {
    if (!out || cch == 0) return;
    size_t n = text.size() < cch ? text.size() : cch - 1;
    wmemcpy(out, text.data(), n);
    out[n] = 0;
}

// Title and content of each sample. Plain ASCII matters: the bytes go to disk as they are and are
// widened one by one for the title and the view.
const char* const kSamples[][2] = {
    {"Notes.txt", "Notes for the week\r\n\r\nBuy paper\r\nCall the printer\r\n"},
    {"Letter.txt", "Dear reader,\r\n\r\nthank you for trying the wizards.\r\n"},
    {"List.txt", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n"},
};

}  // namespace

namespace {
std::map<CTestHost*, WizardHostState>& WizardStates() {
    static std::map<CTestHost*, WizardHostState> states;
    return states;
}
}  // namespace

WizardHostState& WizardState(CTestHost& host) { return WizardStates()[&host]; }
// Drops the host's documents and counters. Any later WizardState call for the same address starts
// again from a default state.
void ForgetWizardState(CTestHost& host) { WizardStates().erase(&host); }

void SetHostDocuments(CTestHost& host, std::vector<OpenDocument> documents, size_t current) {
    WizardHostState& s = WizardState(host);
    s.documents = std::move(documents);
    // Tested against the new list, since the parameter has been moved from. An index out of range
    // falls back to 0: with three documents, 5 selects the first. An empty list also gives 0,
    // which is why the path below is checked again.
    s.current = current < s.documents.size() ? current : 0;
    // One current document for every area of the host.
    std::wstring path = s.current < s.documents.size() ? s.documents[s.current].path : std::wstring();
    // Find in Files and the host document each keep their own copy of the path. Both are set here
    // so that their answers agree with the wizards' list.
    HostGrep(host).documentPath = path;
    HostDocumentOf(host).path = path;
}

// Does nothing once the host has documents, so a list set by a test is kept. Otherwise it writes
// the samples to the temporary folder, makes the first one current and may fill the view.
void EnsureSampleDocuments(CTestHost& host) {
    if (!WizardState(host).documents.empty()) return;
    std::vector<OpenDocument> documents;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so the folder name is appended directly.
    std::wstring folder = std::wstring(temp) + L"Tavrix test host";
    // The result is ignored because the folder usually exists from an earlier run; the call then
    // fails and changes nothing.
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const auto& sample : kSamples) {
        std::wstring name(sample[0], sample[0] + strlen(sample[0]));
        std::wstring path = folder + L"\\" + name;
        // CREATE_ALWAYS resets a sample that an earlier run changed.
        HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD put = 0;
        if (f != INVALID_HANDLE_VALUE) {
            WriteFile(f, sample[1], static_cast<DWORD>(strlen(sample[1])), &put, nullptr);
            CloseHandle(f);
        }
        documents.push_back({name, path});
    }
    SetHostDocuments(host, std::move(documents), 0);
    // Text already in the view is kept, even though the first sample becomes the current document.
    if (host.Text().empty()) {
        std::string first = kSamples[0][1];
        host.SetText(std::wstring(first.begin(), first.end()).c_str());
    }
}

// Reads the copy held by Find in Files, so a path set there directly counts as well, not just one
// from SetHostDocuments.
std::wstring CurrentDocumentPath(CTestHost& host) { return HostGrep(host).documentPath; }

// Accepts both kinds of slash, whereas the HQ_DOC_FOLDER answer in Find in Files splits at
// backslashes only.
std::wstring CurrentDocumentFolder(CTestHost& host) {
    std::wstring path = CurrentDocumentPath(host);
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool AnswerWizardMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    WizardHostState& s = WizardState(host);
    switch (msg) {
    case HM_QUERY: {
        // 2 means documents[1]. 0 stands for no numbered document and fails the range checks
        // below, as does a number past the end; the buffer then stays untouched though the answer
        // is still 1.
        size_t doc = HIWORD(wp);  // document number + 1
        switch (LOWORD(wp)) {
        case HQ_DOC_COUNT:
            *result = static_cast<LRESULT>(s.documents.size());
            return true;
        case HQ_DOC_TITLE:
            if (doc >= 1 && doc <= s.documents.size())
                Put(reinterpret_cast<wchar_t*>(lp), Capacity(static_cast<uint64_t>(wp) >> 32), s.documents[doc - 1].title);
            *result = 1;
            return true;
        case HQ_DOC_PATH: {  // a numbered document; the current one is Find in Files' answer
            // Number 0 is claimed here too without writing a path, so AnswerGrepMessage has to be
            // asked first for the current document. The capacity comes from the request itself,
            // not from wParam.
            auto* r = reinterpret_cast<PathRequest*>(lp);
            if (r && doc >= 1 && doc <= s.documents.size())
                Put(r->buffer, static_cast<size_t>(r->capacity), s.documents[doc - 1].path);
            *result = 1;
            return true;
        }
        }
        return false;
    }
    case HM_EXPAND_TEMPLATE: {
        // The request arrives in wParam here, unlike the queries above, which pass their buffer in
        // lParam.
        auto* r = reinterpret_cast<TemplateExpandRequest*>(wp);
        if (!r || !r->output) return true;
        // A null source or pattern is expanded as empty text. The last argument is splitRuns + 1,
        // so it is 1 while splitRuns is 0.
        std::wstring source = r->source ? r->source : L"";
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
        // Copied before the attempt, so tests can read the requested path even when opening fails.
        // A null path is kept as empty text.
        s.opened = path ? path : L"";
        std::wstring status = (OpenWizardDocument(host, s.opened) ? L"Opened " : L"Cannot open ") + s.opened;
        host.SetStatus(status.c_str());
        *result = 0;
        return true;
    }
    }
    return false;
}
