// Wizards menu: combine, split and compare, run on the host's open documents (the files opened
// with File > Open and the samples) the way the editor runs them; the runs report in the
// status bar, the comparison in the results pane.
#include "compare_chooser.h"
#include "compare_files.h"
#include "host_encoding.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"
#include "wizard_host.h"

#include <memory>
#include <vector>

namespace {

// The editor's records live as long as it does.
template <class R>
R* HostRecord() {
    // Each record type gets its own static, zeroed when first asked for. A later run gets the same
    // object back, with whatever the run before left in its fields.
    static std::unique_ptr<R> record(new R{});
    return record.get();
}

// The compare options the user asked to keep ("Keep these options for the next comparison").
uint32_t& KeptCompareFlags() {
    static uint32_t flags = 0;
    return flags;
}

// Counts blank lines as pairs of line ends. Stepping on by 2 lets pairs overlap: "a\r\n\r\n\r\nb"
// matches at 1 and at 3, which gives 2.
uint32_t EmptyLines(const std::wstring& text) {
    uint32_t n = 0;
    for (size_t i = 0; (i = text.find(L"\r\n\r\n", i)) != std::wstring::npos; i += 2) ++n;
    return n;
}

uint64_t WriteTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA a{};
    // A path that can't be read, such as one with no file behind it, yields the unknown marker
    // instead of a time.
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a)) return COMPARE_TIME_UNKNOWN;
    return (static_cast<uint64_t>(a.ftLastWriteTime.dwHighDateTime) << 32) | a.ftLastWriteTime.dwLowDateTime;
}

uint64_t Now() {
    FILETIME t;
    GetSystemTimeAsFileTime(&t);
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// The run's own report stays in the status bar; otherwise what the export returned.
void Report(HostSession& s, const wchar_t* name, unsigned long long result) {
    // Works only if the caller emptied the bar before calling the export; text left from an
    // earlier command would hide the result.
    if (s.host.Status().empty()) ShowExportResult(s, name, result);
}

void Combine(HostSession& s) {
    EnsureSampleDocuments(s.host);
    const size_t count = HostDocuments(s.host).documents.size();
    CombineInfo* info = HostRecord<CombineInfo>();
    static std::vector<uint8_t> checked;
    static std::vector<uint32_t> numbers;
    checked.assign(count, 1);
    numbers.assign(count, 0);
    if (info->sourceList) GlobalFree(info->sourceList);
    info->sourceList = nullptr;
    info->checked = checked.data();
    info->documentNumbers = numbers.data();
    info->count = static_cast<uint32_t>(count);
    s.host.SetStatus(L"");
    Report(s, L"CombineWizard", static_cast<unsigned long long>(s.exports.CombineWizard(s.host.Frame(), info)));
}

void Split(HostSession& s) {
    SplitData* data = HostRecord<SplitData>();
    data->sourceFile[0] = 0;  // the document in the view
    data->count = EmptyLines(s.host.Text());
    s.host.SetStatus(L"");
    Report(s, L"SplitWizard", static_cast<unsigned long long>(s.exports.SplitWizard(s.host.Frame(), data)));
}

// A side of a comparison: the file the wizard names and the text the host compares.
struct CompareSide {
    std::wstring path;
    uint64_t time;
    std::wstring text;
    std::wstring name;  // as the results call it
};

// A file as the host reads it: an open document's in its encoding, any other detected.
CompareSide FileSide(CTestHost& host, const std::wstring& path) {
    const int doc = FindHostDocument(host, path);
    const uint32_t encoding = doc >= 0 ? HostDocuments(host).documents[static_cast<size_t>(doc)].encoding : kHostDetect;
    return {path, WriteTime(path), DecodeHostBytes(ReadHostFile(path), encoding), path};
}

void RunCompare(HostSession& s, uint8_t mode, const CompareSide& one, const CompareSide& two) {
    CompareInfo* info = HostRecord<CompareInfo>();
    *info = CompareInfo{};
    wcsncpy(info->file1, one.path.c_str(), 259);
    wcsncpy(info->file2, two.path.c_str(), 259);
    info->time1 = one.time;
    info->time2 = two.time;
    // The host keeps no markers in its texts: the wizard does not offer to ignore them.
    info->flags = (KeptCompareFlags() & ~COMPARE_SWAP) | COMPARE_NO_IGNORE_80;
    info->mode = mode;
    const INT_PTR r = s.exports.CompareWizard(s.host.Frame(), info);
    if (r <= 0) {
        ShowExportResult(s, L"CompareWizard", static_cast<unsigned long long>(r));
        return;
    }
    const uint32_t flags = info->flags;
    if (flags & COMPARE_FINISH_4000) KeptCompareFlags() = flags;
    const CompareSide& first = (flags & COMPARE_SWAP) ? two : one;
    const CompareSide& second = (flags & COMPARE_SWAP) ? one : two;
    const CompareOutcome outcome = CompareTexts(first.text, second.text, flags);
    std::wstring head = L"Compared " + first.name + L"\r\n    with " + second.name + L" (" + CompareOptionWords(flags) + L"):\r\n";
    const std::wstring verdict = outcome.differences == 0 ? std::wstring(L"no differences")
                                 : std::to_wstring(outcome.differences) + (outcome.differences == 1 ? L" difference" : L" differences");
    head += verdict + (outcome.gaveUp ? L" (too large to compare line by line: the middle is shown as one change)" : L"") + L"\r\n";
    s.host.SetResults((head + CompareListing(outcome, flags)).c_str());
    std::wstring status = L"Compare: " + verdict + L" between " + NameOfPath(first.name) + L" and " + NameOfPath(second.name);
    if (flags & COMPARE_REPORT) {
        const std::wstring report(info->reportPath, wcsnlen(info->reportPath, 260));
        if (!WriteHostFile(report, CompareReport(outcome, first.name, second.name, flags))) {
            status += L"; the report could not be written to " + report;
        } else {
            status += L"; report written to " + report;
            if (flags & COMPARE_REPORT_100000) OpenHostDocument(s.host, report, kHostDetect);
        }
    }
    s.host.SetStatus(status.c_str());
}

void Compare(HostSession& s) {
    EnsureSampleDocuments(s.host);
    std::wstring first, second;
    if (!ChooseFilesToCompare(s.host, &first, &second)) {
        s.host.SetStatus(L"Compare Files was cancelled.");
        return;
    }
    RunCompare(s, COMPARE_MODE_FULL, FileSide(s.host, first), FileSide(s.host, second));
}

// The document's file as last saved against the view's text; the wizard sees the text as a
// copy in the host's folder, written now.
void CompareSaved(HostSession& s) {
    const HostDocument d = HostDocumentOf(s.host);
    if (d.path.empty()) {
        s.host.SetStatus(L"The document has never been saved: there is no saved version to compare it with.");
        MessageBoxW(s.host.Frame(), L"The document has never been saved: there is no saved version to compare it with.",
                    L"Tavrix test host", MB_ICONINFORMATION);
        return;
    }
    const std::wstring folder = HostDocumentFolder() + L"\\Unsaved";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring copy = folder + L"\\" + NameOfPath(d.path);
    CompareSide unsaved{copy, Now(), s.host.Text(), NameOfPath(d.path) + L" as it stands in the view"};
    WriteHostFile(copy, EncodeHostText(unsaved.text, d.encoding, d.signature).bytes);
    unsaved.time = WriteTime(copy);
    CompareSide saved = FileSide(s.host, d.path);
    saved.name = d.path + L" as saved";
    RunCompare(s, 1, saved, unsaved);
}

}  // namespace

std::vector<HostMenuItem> WizardMenuItems() {
    return {
        {L"CombineWizard", L"&Combine Files...", &Combine},
        {L"SplitWizard", L"&Split the Current Document...", &Split},
        {L"CompareWizard", L"C&ompare Files...", &Compare},
        {L"CompareWizard", L"Compare with Sa&ved Version...", &CompareSaved},
    };
}
