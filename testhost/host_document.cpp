/*
 * Keeps each host's list of open documents and moves their text between the host, memory and
 * files. The current document's text lives in the host itself; one that was left keeps its text in
 * heldText, and one not shown yet is read from its file when asked for. ShowHostDocument makes the
 * switch, and opening or creating a document relies on it to keep the text being left. When the
 * current document or its path changes, ShareCurrentPath passes the path on to Find in Files.
 */
#include "host_document.h"
#include "answers_grep.h"
#include "host_encoding.h"
#include "host_state.h"
#include "test_host.h"

#include <string.h>

namespace {

HostDocument Untitled() { return HostDocument{L"Untitled", L""}; }

// The path every area of the host asks for: Find in Files answers it as the current document's.
void ShareCurrentPath(CTestHost& host, const HostDocumentList& list) {
    HostGrep(host).documentPath = list.documents[list.current].path;
}

// The samples: small files a user can combine, split and compare at once. Letter.txt holds a
// euro sign, which US-ASCII and the DOS code pages cannot write; Latin-1.txt is written in
// Windows code page 1252, which does not read as UTF-8.
const struct {
    const wchar_t* name;
    // Written to the file byte for byte. A hex escape takes in all hex digits behind it, so a
    // letter from a to f right after one would need a split literal.
    const char* bytes;
} kSamples[] = {
    {L"Notes.txt", "Notes for the week\r\n\r\nBuy paper\r\nCall the printer\r\n"},
    {L"Letter.txt", "Dear reader,\r\n\r\nthank you for trying the wizards.\r\nThe paper costs 12 \xE2\x82\xAC.\r\n"},
    {L"List.txt", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n"},
    {L"Latin-1.txt", "Caf\xE9 cr\xE8me, d\xE9j\xE0 vu\r\n"},
};

}  // namespace

HostDocumentList& HostDocuments(CTestHost& host) {
    HostDocumentList& list = PerHostState<HostDocumentList>(host);
    // Keeps the list from being empty, so that documents[current] exists for the other functions
    // here.
    if (list.documents.empty()) {
        list.documents.push_back(Untitled());
        list.current = 0;
    }
    return list;
}

// The reference points into the vector: adding or replacing documents can leave it dangling.
HostDocument& HostDocumentOf(CTestHost& host) {
    HostDocumentList& list = HostDocuments(host);
    return list.documents[list.current];
}

void ForgetHostDocument(CTestHost& host) { ForgetPerHostState<HostDocumentList>(host); }

void SetHostDocuments(CTestHost& host, std::vector<HostDocument> documents, size_t current) {
    HostDocumentList& list = HostDocuments(host);
    list.documents = std::move(documents);
    if (list.documents.empty()) list.documents.push_back(Untitled());
    // An index out of range falls back to the first document.
    list.current = current < list.documents.size() ? current : 0;
    // The current document is not held, since its text is the host's; the host's text itself is
    // left as it is.
    list.documents[list.current].held = false;
    ShareCurrentPath(host, list);
}

std::wstring HostDocumentText(CTestHost& host, size_t index) {
    HostDocumentList& list = HostDocuments(host);
    if (index >= list.documents.size()) return {};
    if (index == list.current) return host.Text();
    const HostDocument& d = list.documents[index];
    // An untitled document has no file to read, so it gives heldText, which is empty if it was not
    // shown yet.
    if (d.held || d.path.empty()) return d.heldText;
    return DecodeHostBytes(ReadHostFile(d.path), d.encoding);
}

bool ShowHostDocument(CTestHost& host, size_t index) {
    HostDocumentList& list = HostDocuments(host);
    if (index >= list.documents.size()) return false;
    if (index == list.current) return true;
    // Fetched before current changes: for the current index HostDocumentText returns the host's
    // text, which still belongs to the document being left.
    const std::wstring text = HostDocumentText(host, index);
    HostDocument& leaving = list.documents[list.current];
    // Must come before SetText, which replaces the only copy of this text.
    leaving.heldText = host.Text();
    leaving.held = true;
    list.current = index;
    list.documents[index].held = false;
    list.documents[index].heldText.clear();
    host.SetText(text.c_str());
    ShareCurrentPath(host, list);
    return true;
}

// An empty path finds nothing; otherwise it would match the untitled documents. Paths are compared
// as text without regard to case, so another spelling of the same file is not found.
int FindHostDocument(CTestHost& host, const std::wstring& path) {
    const HostDocumentList& list = HostDocuments(host);
    for (size_t i = 0; i < list.documents.size(); ++i)
        if (!path.empty() && _wcsicmp(list.documents[i].path.c_str(), path.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

// "C:\notes\a.txt" gives "C:\notes", and "C:\a.txt" gives "C:" without its backslash. A bare name
// gives an empty folder.
std::wstring FolderOfPath(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring NameOfPath(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::string ReadHostFile(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    // A file that cannot be opened reads as empty, so callers that must tell the two apart check
    // that it exists first.
    if (f == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof(buffer), &got, nullptr) && got) bytes.append(buffer, got);
    CloseHandle(f);
    return bytes;
}

bool WriteHostFile(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // Empty text needs no write, as CREATE_ALWAYS has already emptied the file. A write that stops
    // short counts as failed.
    const bool ok = bytes.empty() ||
                    (WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size());
    CloseHandle(f);
    return ok;
}

bool OpenHostDocument(CTestHost& host, const std::wstring& path, uint32_t encoding) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    const std::string bytes = ReadHostFile(path);
    uint32_t e = encoding & kHostPageMask;
    bool signature = false;
    // With a chosen encoding, signature becomes true only if the file has one and it belongs to
    // that encoding. The detection on the left of && runs first, so the signature on the right is
    // the one it has just set.
    if (e == kHostDetect || e == kHostDefault) e = DetectHostEncoding(bytes, &signature);
    // The file's own signature, whatever the prompt's bits say: saving keeps what it had.
    else signature = DetectHostEncoding(bytes, &signature) == e && signature;
    HostDocumentList& list = HostDocuments(host);
    int index = FindHostDocument(host, path);
    if (index < 0) {
        // An untitled document nobody typed into gives its place to the file, as in an editor.
        HostDocument& current = list.documents[list.current];
        // Worked out before the list grows, because push_back may move the documents and leave
        // current dangling.
        const bool emptyUntitled = current.path.empty() && host.Text().empty();
        if (!emptyUntitled) {
            list.documents.push_back(Untitled());
            ShowHostDocument(host, list.documents.size() - 1);
        }
        index = static_cast<int>(list.current);
    } else {
        // A file already open is not added twice; its document is shown and takes the file's text
        // again below.
        ShowHostDocument(host, static_cast<size_t>(index));
    }
    // Taken only now that the list has its final size.
    HostDocument& d = list.documents[static_cast<size_t>(index)];
    d.title = NameOfPath(path);
    d.path = path;
    d.encoding = e;
    d.signature = signature;
    host.SetText(DecodeHostBytes(bytes, e).c_str());
    // Needed even after ShowHostDocument, which ran before the new document had its path.
    ShareCurrentPath(host, list);
    return true;
}

void NewHostDocument(CTestHost& host, const std::wstring& title, const std::wstring& text) {
    HostDocumentList& list = HostDocuments(host);
    HostDocument d = Untitled();
    d.title = title;
    list.documents.push_back(d);
    // Shown before its text is set, so that the text of the document being left is held first.
    ShowHostDocument(host, list.documents.size() - 1);
    host.SetText(text.c_str());
}

bool SaveHostDocument(CTestHost& host, const std::wstring& path, uint32_t encoding, bool signature, uint32_t lineEnd) {
    HostDocument& d = HostDocumentOf(host);
    uint32_t e = encoding & kHostPageMask;
    // Without a definite encoding the document keeps its own, and its own signature replaces the
    // caller's; both assignments belong to the if.
    if (e == kHostDefault || e == kHostDetect || e == 0) e = d.encoding, signature = d.signature;
    // The document's fields change only after the file is written, so a failed save leaves them as
    // they were.
    if (!WriteHostFile(path, EncodeHostText(WithHostLineEnd(host.Text(), lineEnd), e, signature).bytes)) return false;
    d.title = NameOfPath(path);
    d.path = path;
    d.encoding = e;
    d.signature = signature;
    d.lineEnd = lineEnd;
    ShareCurrentPath(host, HostDocuments(host));
    return true;
}

std::wstring HostDocumentFolder() {
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends the path with a backslash, so none is added. Creating the folder fails
    // harmlessly when it already exists.
    std::wstring folder = std::wstring(temp) + L"Tavrix test host";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void EnsureSampleDocuments(CTestHost& host) {
    HostDocumentList& list = HostDocuments(host);
    if (list.samplesOpened) return;
    // Set at the start, so later calls add nothing.
    list.samplesOpened = true;
    const std::wstring folder = HostDocumentFolder();
    for (const auto& sample : kSamples) {
        const std::wstring path = folder + L"\\" + sample.name;
        // A sample already there keeps its text and its time: the user may have changed it.
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) WriteHostFile(path, sample.bytes);
        if (FindHostDocument(host, path) >= 0) continue;
        HostDocument d{sample.name, path};
        // Detected from the file, not from the sample, because the user may have saved it in
        // another encoding. The text is not held and is read when first wanted.
        d.encoding = DetectHostEncoding(ReadHostFile(path), &d.signature);
        list.documents.push_back(d);
    }
}

std::wstring CurrentDocumentPath(CTestHost& host) { return HostDocumentOf(host).path; }

// Empty while the current document is untitled.
std::wstring CurrentDocumentFolder(CTestHost& host) { return FolderOfPath(CurrentDocumentPath(host)); }
