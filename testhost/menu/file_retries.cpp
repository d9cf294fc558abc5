#include "menu/file_retries.h"
#include "host_document.h"
#include "host_encoding.h"
#include "host_exports.h"
#include "host_menu.h"
#include "host_settings.h"
#include "test_host.h"

#include <vector>

namespace {

constexpr uint32_t kPathChars = 32768;

void Status(HostSession& s, const std::wstring& text) { s.host.SetStatus(text.c_str()); }

std::wstring Counted(size_t n, const wchar_t* one, const wchar_t* many) {
    return std::to_wstring(n) + L" " + (n == 1 ? one : many);
}

void SelectAt(HostSession& s, size_t at) {
    SendMessageW(s.host.Edit(), EM_SETSEL, at, at + 1);
    SendMessageW(s.host.Edit(), EM_SCROLLCARET, 0, 0);
}

// The value behind "Don't ask again": the editor stops asking once the user ticked it.
uint32_t& RetryOpenNoMore() {
    static uint32_t noMore = 0;
    return noMore;
}

bool Open(HostSession& s, const std::wstring& path, uint32_t encoding, const wchar_t* how, const HostDecoded& read) {
    if (!OpenHostDocument(s.host, path, encoding)) {
        Status(s, L"Could not read " + path);
        return false;
    }
    std::wstring text = std::wstring(how) + L": opened " + path + L" (" + HostEncodingName(HostDocumentOf(s.host).encoding) + L")";
    if (read.unreadable) text += L"; " + Counted(read.unreadable, L"character", L"characters") + L" could not be read";
    Status(s, text);
    return true;
}

}  // namespace

bool OpenChecked(HostSession& s, const std::wstring& path, uint32_t encoding, const wchar_t* how) {
    const std::string bytes = ReadHostFile(path);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        Status(s, L"Could not read " + path);
        return false;
    }
    bool signature = false;
    uint32_t e = encoding & kHostPageMask;
    if (e == kHostDetect || e == kHostDefault) e = DetectHostEncoding(bytes, &signature);
    const HostDecoded read = DecodeHostText(bytes, e);
    if (!read.unreadable) return Open(s, path, e, how, read);
    uint32_t choice = s.exports.DoRetryOpen(s.host.Frame(), e, kRetryOpenMessage, path.c_str(), &RetryOpenNoMore(), 1);
    // Not asked again: the choice the user made last time.
    if (choice == RETRY_NOT_ASKED) choice = ReadCommonDword(L"RetryOpen", 1) & 0xFF;
    if (choice > 4) {
        Status(s, std::wstring(how) + L" was cancelled: " + path + L" does not read in " + HostEncodingName(e));
        return false;
    }
    return ActOnRetryOpen(s, path, e, choice);
}

bool ActOnRetryOpen(HostSession& s, const std::wstring& path, uint32_t encoding, uint32_t choice) {
    const HostDecoded read = DecodeHostText(ReadHostFile(path), encoding);
    switch (choice) {
    case 1: return ReopenInChosenEncoding(s, path);
    case 2: return Open(s, path, kHostBinary, L"Reopen as binary", HostDecoded{});
    case 3:
    case 4:
        if (!Open(s, path, encoding, L"Open", read)) return false;
        if (!read.unreadable) return true;
        if (choice == 4) SelectAt(s, read.firstUnreadable);
        Status(s, L"Opened " + path + L" in " + HostEncodingName(encoding) + L": " +
                      Counted(read.unreadable, L"character", L"characters") + L" could not be read, shown as \xFFFD" +
                      (choice == 4 ? L"; the first is selected" : L""));
        return true;
    default: return Open(s, path, encoding, L"Open", read);
    }
}

bool ReopenInChosenEncoding(HostSession& s, const std::wstring& path) {
    std::vector<wchar_t> file(kPathChars, L'\0');
    wcsncpy(file.data(), path.c_str(), kPathChars - 1);
    wchar_t config[260] = {};
    uint32_t readOnly = 0, encoding = 0, lineEnd = 0, bom = 0;
    const std::wstring folder = FolderOfPath(path);
    const uint32_t r = s.exports.DoPromptFileName(s.host.Frame(), file.data(), kPathChars, nullptr, PROMPT_MODE_OPEN_EXISTING,
                                                  &readOnly, config, folder.c_str(), &encoding, &lineEnd, &bom, nullptr, 1, 1);
    if (r != PROMPT_CHOSEN) {
        Status(s, L"Reopen in another encoding was cancelled: " + path + L" stays as it was");
        return false;
    }
    return OpenChecked(s, file.data(), encoding, L"Reopen");
}

bool SaveChecked(HostSession& s, const std::wstring& path, uint32_t encoding, bool signature, uint32_t lineEnd) {
    HostDocument& d = HostDocumentOf(s.host);
    uint32_t e = encoding & kHostPageMask;
    if (e == kHostDefault || e == kHostDetect || e == 0) e = d.encoding, signature = d.signature;
    const std::wstring text = s.host.Text();
    const HostEncoded fit = EncodeHostText(text, e, signature);
    uint32_t choice = 3;  // everything fits: saved as asked
    if (fit.unfit) choice = s.exports.DoRetrySave(s.host.Frame(), e, kRetrySaveMessage, signature ? 1 : 0, path.c_str());
    switch (choice) {
    case 0: return SaveChecked(s, path, 65001, signature, lineEnd);
    case 1: return SaveChecked(s, path, kHostUtf16Le, true, lineEnd);
    case 2: return SaveInChosenEncoding(s, path);
    case 3: {
        const bool ok = SaveHostDocument(s.host, path, e, signature, lineEnd);
        std::wstring status = (ok ? L"Saved " : L"Could not save ") + path + L" (" + HostEncodingName(e) +
                              (signature ? L" with signature" : L"") + L", line ending " + std::to_wstring(lineEnd) + L")";
        if (ok && fit.unfit) status += L"; " + Counted(fit.unfit, L"character", L"characters") + L" could not be written and were lost";
        Status(s, status);
        return ok;
    }
    case 4:
        SelectAt(s, fit.firstUnfit);
        Status(s, L"Not saved: the selected character cannot be written in " + HostEncodingName(e) + L" (" +
                      Counted(fit.unfit, L"character", L"characters") + L" in all)");
        return false;
    default:
        Status(s, L"Not saved: " + Counted(fit.unfit, L"character", L"characters") + L" cannot be written in " + HostEncodingName(e));
        return false;
    }
}

bool SaveInChosenEncoding(HostSession& s, const std::wstring& path) {
    HostDocument& d = HostDocumentOf(s.host);
    std::vector<wchar_t> file(kPathChars, L'\0');
    const std::wstring proposed = !path.empty() ? path : HostDocumentFolder() + L"\\" + d.title + L".txt";
    wcsncpy(file.data(), proposed.c_str(), kPathChars - 1);
    const bool fits = EncodeHostText(s.host.Text(), d.encoding, d.signature).unfit == 0;
    wchar_t config[260] = {};
    uint32_t readOnly = 0, encoding = fits ? d.encoding : 65001, lineEnd = d.lineEnd, bom = d.signature ? 1 : 0;
    const uint32_t r = s.exports.DoPromptFileName(s.host.Frame(), file.data(), kPathChars, nullptr, PROMPT_MODE_SAVE, &readOnly,
                                                  config, nullptr, &encoding, &lineEnd, &bom, L"txt", 0, 0);
    if (r != PROMPT_CHOSEN) {
        ShowExportResult(s, L"DoPromptFileName", r);
        return false;
    }
    return SaveChecked(s, file.data(), encoding, bom != 0, lineEnd);
}
