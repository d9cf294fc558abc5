// The test host's combine and split runs: real files read and written, progress reported to
// the wizard's page, and the user's stop honoured between files.
#include "host_document.h"
#include "host_encoding.h"
#include "test_host.h"
#include "wizard_host.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxSourceBytes = size_t{1} << 30;

bool ReadAll(const std::wstring& path, std::string* out) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    *out = ReadHostFile(path);
    return out->size() < kMaxSourceBytes;
}

// Where a relative name lands: beside the current document (an untitled one lives in the
// host's document folder).
std::wstring Resolve(CTestHost& host, const std::wstring& name) {
    if (name.empty() || !PathIsRelativeW(name.c_str())) return name;
    std::wstring folder = CurrentDocumentFolder(host);
    if (folder.empty()) folder = HostDocumentFolder();
    return folder + L"\\" + name;
}

// The checked files of a combine source list, read no further than its block.
std::vector<std::wstring> SourceList(HGLOBAL list) {
    std::vector<std::wstring> out;
    if (!list) return out;
    const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(list));
    if (!p) return out;
    size_t chars = GlobalSize(list) / sizeof(wchar_t), i = 0;
    // The names stand one after another, each ended by a null, and an empty name ends the list:
    // "a", null, "b", null, null gives a and b. The bound on chars also ends a last name that has
    // no null.
    while (i < chars && p[i]) {
        size_t start = i;
        while (i < chars && p[i]) ++i;
        out.emplace_back(p + start, i - start);
        ++i;
    }
    GlobalUnlock(list);
    return out;
}

// Returns the failure value of a run, so callers can report and leave in one statement.
LRESULT Fail(CTestHost& host, const std::wstring& why) {
    host.SetStatus(why.c_str());
    return -1;
}

// One open document as a combine source: its unsaved text when asked for (or when it has no
// file), else its file as last saved, read in its encoding.
bool DocumentSource(CTestHost& host, size_t index, bool unsaved, std::wstring* text) {
    const HostDocumentList& list = HostDocuments(host);
    const HostDocument& d = list.documents[index];
    if (unsaved || d.path.empty()) {
        *text = HostDocumentText(host, index);
        return true;
    }
    std::string bytes;
    if (!ReadAll(d.path, &bytes)) return false;
    *text = DecodeHostBytes(bytes, d.encoding);
    return true;
}

// Files are joined as they are, byte for byte: the wizard offers no encoding for them.
LRESULT CombineFiles(CTestHost& host, HWND page, const std::vector<std::wstring>& files, const std::wstring& destination) {
    std::string combined;
    for (const std::wstring& path : files) {
        if (PumpAndAskStop(page)) return Fail(host, L"Combine stopped: nothing was written.");
        SendMessageW(page, HM_RUN_PROGRESS, 1, reinterpret_cast<LPARAM>(path.c_str()));
        std::string bytes;
        if (!ReadAll(path, &bytes)) return Fail(host, L"Combine failed: cannot read " + path);
        combined += bytes;
    }
    if (PumpAndAskStop(page)) return Fail(host, L"Combine stopped: nothing was written.");
    if (!WriteHostFile(destination, combined)) return Fail(host, L"Combine failed: cannot write " + destination);
    host.SetStatus((L"Combined " + std::to_wstring(files.size()) + L" files into " + destination + L" (" +
                    std::to_wstring(combined.size()) + L" bytes)")
                       .c_str());
    return static_cast<LRESULT>(files.size());
}

// Documents are joined as text and written in the chosen encoding and line ending; the
// "default" encoding is the first document's.
LRESULT CombineDocuments(CTestHost& host, HWND page, const CombineInfo* info, const std::wstring& destination,
                         std::vector<size_t>* combinedDocuments) {
    const HostDocumentList& list = HostDocuments(host);
    std::wstring combined;
    uint32_t firstEncoding = 0;
    bool firstSignature = false;
    for (uint32_t i = 0; i < info->count && info->checked && info->documentNumbers; ++i) {
        const uint32_t doc = info->documentNumbers[i];
        if (!info->checked[i] || doc >= list.documents.size()) continue;
        const HostDocument& d = list.documents[doc];
        if (PumpAndAskStop(page)) return Fail(host, L"Combine stopped: nothing was written.");
        const std::wstring shown = d.path.empty() ? d.title : d.path;
        SendMessageW(page, HM_RUN_PROGRESS, 1, reinterpret_cast<LPARAM>(shown.c_str()));
        std::wstring text;
        if (!DocumentSource(host, doc, (info->options & COMBINE_OPTION_8) != 0, &text))
            return Fail(host, L"Combine failed: cannot read " + d.path);
        if (combinedDocuments->empty()) firstEncoding = d.encoding, firstSignature = d.signature;
        if ((info->options & COMBINE_OPTION_1) && !combinedDocuments->empty()) combined += L"\r\n";
        combined += text;
        combinedDocuments->push_back(doc);
    }
    if (PumpAndAskStop(page)) return Fail(host, L"Combine stopped: nothing was written.");
    uint32_t encoding = info->encoding & kHostPageMask;
    bool signature = (info->encoding & kHostSignatureBit) != 0;
    if (encoding == kHostDefault || encoding == kHostDetect || encoding == 0) encoding = firstEncoding, signature = firstSignature;
    if (!encoding) encoding = 65001;
    const HostEncoded out = EncodeHostText(WithHostLineEnd(combined, info->lineEnd), encoding, signature);
    if (!WriteHostFile(destination, out.bytes)) return Fail(host, L"Combine failed: cannot write " + destination);
    std::wstring status = L"Combined " + std::to_wstring(combinedDocuments->size()) + L" documents into " + destination +
                          L" (" + std::to_wstring(out.bytes.size()) + L" bytes, " + HostEncodingName(encoding) + L")";
    if (out.unfit) status += L"; " + std::to_wstring(out.unfit) + L" characters could not be written in it";
    host.SetStatus(status.c_str());
    return static_cast<LRESULT>(combinedDocuments->size());
}

// The closed documents leave the list; the view then shows one of those left (an untitled
// one when none is).
void CloseDocuments(CTestHost& host, std::vector<size_t> indexes) {
    HostDocumentList& list = HostDocuments(host);
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::vector<HostDocument> kept;
    size_t current = 0;
    bool currentKept = false;
    for (size_t i = 0; i < list.documents.size(); ++i) {
        if (std::binary_search(indexes.begin(), indexes.end(), i)) continue;
        HostDocument d = list.documents[i];
        if (i == list.current) {
            d.heldText = host.Text();
            currentKept = true;
            current = kept.size();
        }
        d.held = d.held || i == list.current;
        kept.push_back(d);
    }
    if (kept.empty()) kept.push_back(HostDocument{L"Untitled", L""});
    const bool samples = list.samplesOpened;
    const size_t show = currentKept ? current : 0;
    const std::wstring text = kept[show].held ? kept[show].heldText : DecodeHostBytes(ReadHostFile(kept[show].path), kept[show].encoding);
    SetHostDocuments(host, std::move(kept), show);
    HostDocuments(host).samplesOpened = samples;
    host.SetText(text.c_str());
}

}  // namespace

bool OpenWizardDocument(CTestHost& host, const std::wstring& path) { return OpenHostDocument(host, path, kHostDetect); }

bool PumpAndAskStop(HWND page) {
    MSG m;
    // The queue is emptied before the page is asked, so a click on its stop button has already
    // been handled. A message that IsDialogMessageW takes must not be dispatched again, hence the
    // continue.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        HWND root = m.hwnd ? GetAncestor(m.hwnd, GA_ROOT) : nullptr;
        if (root && IsDialogMessageW(root, &m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    // Handling the messages may have destroyed the page. It then cannot ask for a stop, and the
    // run goes on.
    return IsWindow(page) && SendMessageW(page, HM_RUN_PROGRESS, 0, 0) == 1;
}

LRESULT RunCombine(CTestHost& host, HWND page, CombineInfo* info) {
    WizardHostState& s = WizardState(host);
    s.written.clear();
    std::wstring first(info->firstSource, wcsnlen(info->firstSource, 32768));
    std::wstring pattern(info->destination, wcsnlen(info->destination, 32768));
    const std::wstring destination = Resolve(host, ExpandHostTemplate(host, pattern, first, info->count, 0, 0));
    if (destination.empty()) return Fail(host, L"Combine failed: the destination template gives no file name");
    std::vector<size_t> documents;
    const LRESULT r = (info->options & COMBINE_FILES) ? CombineFiles(host, page, SourceList(info->sourceList), destination)
                                                     : CombineDocuments(host, page, info, destination, &documents);
    if (r < 0) return r;
    s.written.push_back(destination);
    const std::wstring status = host.Status();
    if (info->options & COMBINE_OPTION_4) CloseDocuments(host, documents);
    if (info->options & COMBINE_CLOSE_WHEN_DONE) OpenWizardDocument(host, destination);
    host.SetStatus(status.c_str());
    return r;
}

LRESULT RunSplit(CTestHost& host, HWND page, SplitData* data) {
    WizardHostState& s = WizardState(host);
    s.written.clear();
    std::wstring source(data->sourceFile, wcsnlen(data->sourceFile, 32768));
    std::wstring text;
    uint32_t encoding = HostDocumentOf(host).encoding;
    bool signature = HostDocumentOf(host).signature;
    if (source.empty()) {
        text = host.Text();  // the document in the view, as it stands
    } else {
        std::string bytes;
        if (!ReadAll(source, &bytes)) return Fail(host, L"Split failed: cannot read " + source);
        encoding = DetectHostEncoding(bytes, &signature);
        text = DecodeHostBytes(bytes, encoding);
    }
    // The pieces: every N lines, or at each empty line.
    std::vector<std::wstring> lines;
    for (size_t i = 0; i <= text.size();) {
        size_t end = text.find_first_of(L"\r\n", i);
        if (end == std::wstring::npos) end = text.size();
        lines.push_back(text.substr(i, end - i));
        if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ++end;
        i = end + 1;
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<std::vector<std::wstring>> pieces(1);
    const bool byLines = (data->options & SPLIT_BY_LINES) != 0;
    if (byLines && data->lines == 0) return Fail(host, L"Split failed: no line count");
    for (const std::wstring& line : lines) {
        if (!byLines && line.empty()) {
            if (!pieces.back().empty()) pieces.emplace_back();
            continue;
        }
        if (byLines && pieces.back().size() == data->lines) pieces.emplace_back();
        pieces.back().push_back(line);
    }
    if (pieces.back().empty()) pieces.pop_back();

    std::wstring folderPattern(data->folderTemplate, wcsnlen(data->folderTemplate, 32768));
    std::wstring filePattern(data->fileTemplate, wcsnlen(data->fileTemplate, 32768));
    uint32_t run = static_cast<uint32_t>(s.splitRuns) + 1;
    std::wstring folder = Resolve(host, ExpandHostTemplate(host, folderPattern, source, 0, 1, run));
    for (; PathFileExistsW(folder.c_str()) && folderPattern.find(L"$(SplitRunSerial)") != std::wstring::npos; ++run)
        folder = Resolve(host, ExpandHostTemplate(host, folderPattern, source, 0, 1, run + 1));
    if (folder.empty()) return Fail(host, L"Split failed: the folder template gives no folder");
    int made = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS)
        return Fail(host, L"Split failed: cannot make the folder " + folder);
    s.splitRuns = static_cast<int>(run);
    std::wstring header(data->header, wcsnlen(data->header, 10001)), footer(data->footer, wcsnlen(data->footer, 10001));
    if (data->options & SPLIT_OPTION_400) {
        header = ExpandHostTemplate(host, header, source, 0, 0, run);
        footer = ExpandHostTemplate(host, footer, source, 0, 0, run);
    }
    header = UnescapeHeader(header);
    footer = UnescapeHeader(footer);
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (PumpAndAskStop(page)) return Fail(host, L"Split stopped after " + std::to_wstring(k) + L" pieces.");
        std::wstring name = ExpandHostTemplate(host, filePattern, source, 0, static_cast<uint32_t>(k + 1), run);
        if (name.empty()) return Fail(host, L"Split failed: the name template gives no file name");
        SendMessageW(page, HM_RUN_PROGRESS, reinterpret_cast<WPARAM>(folder.c_str()), reinterpret_cast<LPARAM>(name.c_str()));
        std::wstring body;
        if (!(k == 0 && (data->options & SPLIT_OPTION_100))) body += header;
        for (const std::wstring& line : pieces[k]) body += line + L"\r\n";
        if (!(k + 1 == pieces.size() && (data->options & SPLIT_OPTION_200))) body += footer;
        std::wstring path = folder + L"\\" + name;
        // Each piece in the encoding of what was split, its signature too.
        if (!WriteHostFile(path, EncodeHostText(body, encoding, signature).bytes)) return Fail(host, L"Split failed: cannot write " + path);
        s.written.push_back(path);
    }
    if ((data->options & SPLIT_CLOSE_WHEN_DONE) && !s.written.empty()) OpenWizardDocument(host, s.written[0]);
    std::wstring status = L"Split into " + std::to_wstring(pieces.size()) + L" pieces in " + folder;
    host.SetStatus(status.c_str());
    return static_cast<LRESULT>(pieces.size());
}
