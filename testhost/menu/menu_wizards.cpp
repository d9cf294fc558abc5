// Wizards menu: combine, split and compare, run on the host's open documents the way the
// editor runs them; the host's runs report in the status bar.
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

// The run's own report stays in the status bar; otherwise what the export returned.
void Report(HostSession& s, const wchar_t* name, unsigned long long result) {
    // Works only if the caller emptied the bar before calling the export; text left from an
    // earlier command would hide the result.
    if (s.host.Status().empty()) ShowExportResult(s, name, result);
}

void Combine(HostSession& s) {
    EnsureSampleDocuments(s.host);
    WizardHostState& w = WizardState(s.host);
    CombineInfo* info = HostRecord<CombineInfo>();
    // The record outlives this call and keeps raw pointers into both vectors, so they have to be
    // static as well.
    static std::vector<uint8_t> checked;
    static std::vector<uint32_t> numbers;
    // Every document starts checked, with number 0. Resizing can move the storage, so the pointers
    // are taken again below on each run.
    checked.assign(w.documents.size(), 1);
    numbers.assign(w.documents.size(), 0);
    // The list left in the record by the run before is released here; clearing the pointer keeps
    // it from being freed twice.
    if (info->sourceList) GlobalFree(info->sourceList);
    info->sourceList = nullptr;
    info->checked = checked.data();
    info->documentNumbers = numbers.data();
    info->count = static_cast<uint32_t>(w.documents.size());
    s.host.SetStatus(L"");
    Report(s, L"CombineWizard", static_cast<unsigned long long>(s.exports.CombineWizard(s.host.Frame(), info)));
}

void Split(HostSession& s) {
    EnsureSampleDocuments(s.host);
    SplitData* data = HostRecord<SplitData>();
    data->sourceFile[0] = 0;  // the current document
    data->count = EmptyLines(s.host.Text());
    s.host.SetStatus(L"");
    Report(s, L"SplitWizard", static_cast<unsigned long long>(s.exports.SplitWizard(s.host.Frame(), data)));
}

void RunCompare(HostSession& s, uint8_t mode, const std::wstring& file1, const std::wstring& file2) {
    CompareInfo* info = HostRecord<CompareInfo>();
    wcsncpy(info->file1, file1.c_str(), 259);
    wcsncpy(info->file2, file2.c_str(), 259);
    info->time1 = WriteTime(file1);
    info->time2 = WriteTime(file2);
    info->mode = mode;
    INT_PTR r = s.exports.CompareWizard(s.host.Frame(), info);
    // Zero or a negative result ends here with the bare number shown; the record's flags are read
    // only after a positive one.
    if (r <= 0) {
        ShowExportResult(s, L"CompareWizard", static_cast<unsigned long long>(r));
        return;
    }
    wchar_t text[700];
    // The names follow the swap flag: for files a and b with COMPARE_SWAP set, the text reads
    // "Compare b with a". The report path is printed only when its flag is set.
    swprintf(text, 700, L"Compare %ls with %ls: options 0x%08x%ls%ls", (info->flags & COMPARE_SWAP) ? info->file2 : info->file1,
             (info->flags & COMPARE_SWAP) ? info->file1 : info->file2, info->flags,
             (info->flags & COMPARE_REPORT) ? L", report to " : L"", (info->flags & COMPARE_REPORT) ? info->reportPath : L"");
    s.host.SetStatus(text);
}

void Compare(HostSession& s) {
    EnsureSampleDocuments(s.host);
    const std::vector<OpenDocument>& docs = WizardState(s.host).documents;
    // The first two documents are compared, or the first with itself when it is the only one.
    // docs[0] needs a list that isn't empty.
    RunCompare(s, COMPARE_MODE_FULL, docs[0].path, docs.size() > 1 ? docs[1].path : docs[0].path);
}

void CompareSaved(HostSession& s) {
    EnsureSampleDocuments(s.host);
    std::wstring path = CurrentDocumentPath(s.host);
    // Both sides name the same file, so only the mode sets this run apart from a full compare.
    RunCompare(s, 1, path, path);
}

}  // namespace

std::vector<HostMenuItem> WizardMenuItems() {
    return {
        {L"CombineWizard", L"&Combine Files...", &Combine},
        {L"SplitWizard", L"&Split File...", &Split},
        {L"CompareWizard", L"C&ompare Files...", &Compare},
        {L"CompareWizard", L"Compare with Sa&ved Version...", &CompareSaved},
    };
}
