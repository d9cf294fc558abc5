/*
 * Reads the icon, title, tooltip and status of a macro from the "#" lines at the top of its file.
 * The path leads from opening the file over decoding its first bytes into UTF-16 to a line parser
 * that writes each known value to the caller's buffer. Title, tooltip and status start with a
 * marker for "not given", by which ReadMacroFileProps later tells a missing value from an empty
 * one and fills in defaults from the file name. PickLocalizedString works apart from this and
 * chooses one text from a quoted list by language.
 */
#include "common/formats/macro_header.h"
#include "common/files/path_exists.h"
#include "common/system/seams.h"

#include <shlwapi.h>
#include <string.h>
#include <wchar.h>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace {

struct HeaderKey {
    const wchar_t* name;
    size_t cch;
    bool unquote;
};

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Cuts where CopyWhole-style copying would refuse: with cch 4, "abcdef" becomes "abc". The result
// is terminated in either case.
void CopyCut(wchar_t* out, size_t cch, std::wstring_view text) {
    if (!out || cch == 0) return;
    size_t n = text.size() < cch - 1 ? text.size() : cch - 1;
    wmemcpy(out, text.data(), n);
    out[n] = 0;
}

// One header line after its "#" (line ends before its LF): the value of a known key, or false.
bool ParseHeaderLine(std::wstring_view line, const HeaderKey* keys, size_t keyCount, size_t* keyIndex,
                     std::wstring_view* value) {
    for (size_t k = 0; k < keyCount; ++k) {
        const std::wstring_view name = keys[k].name;
        // The key must follow the "#" directly and in lower case: "#title = x" counts, "# title =
        // x" does not.
        if (line.substr(0, name.size()) != name) continue;
        size_t i = name.size();
        while (i < line.size() && IsBlank(line[i])) ++i;
        // Stops "titlebar = x" from passing as title. Giving up at once is enough, since none of
        // the keys begins with another.
        if (i == line.size() || line[i] != L'=') return false;
        ++i;
        while (i < line.size() && IsBlank(line[i])) ++i;
        // Ends the value before the CR of a CR LF line end.
        size_t end = line.find(L'\r', i);
        *value = line.substr(i, (end == std::wstring_view::npos ? line.size() : end) - i);
        *keyIndex = k;
        return true;
    }
    return false;
}

void StoreValue(const HeaderKey& key, std::wstring_view value, wchar_t* out) {
    // Cut first and trimmed after, so that blanks which the cut brings to the end go too.
    CopyCut(out, key.cch, value);
    size_t n = wcslen(out);
    while (n && IsBlank(out[n - 1])) --n;
    out[n] = 0;
    // Has to follow the trimming, because the quotes are removed only when they stand at both
    // ends. Blanks inside the quotes survive.
    if (key.unquote) PathUnquoteSpacesW(out);
}

// GetDriveTypeW costs far more than reading a header under Wine, and a refresh asks for the
// same drive for every macro: the answers are kept a moment.
bool IsRemoteDrive(wchar_t letter) {
    constexpr ULONGLONG kKeepMs = 2000;
    struct Answer {
        ULONGLONG at = 0;
        bool remote = false;
    };
    // One table per thread needs no lock; the cost is that each thread asks for itself.
    thread_local Answer answers[26];
    // Clearing bit 0x20 turns "c" (0x63) into "C" (0x43). What is then outside A to Z is refused,
    // which keeps the array index within 0 to 25.
    const wchar_t upper = static_cast<wchar_t>(letter & ~0x20);
    if (upper < L'A' || upper > L'Z') return false;
    Answer& a = answers[upper - L'A'];
    const ULONGLONG now = GetTickCount64();
    // A time of 0 marks a letter not asked about yet.
    if (!a.at || now - a.at > kKeepMs) {
        const wchar_t root[] = {upper, L':', L'\\', 0};
        a.remote = GetDriveTypeW(root) == DRIVE_REMOTE;
        a.at = now;
    }
    return a.remote;
}

// A path the file system may answer only after a long wait: a share, or a mapped drive.
bool IsNetworkPath(const wchar_t* path) {
    std::wstring_view p = path;
    // This prefix must be tested before the shorter "\\?\" is stripped, or a share would look like
    // a local path. After stripping, "\\?\C:\x" is judged by its drive letter.
    if (p.substr(0, 8) == L"\\\\?\\UNC\\") return true;
    if (p.substr(0, 4) == L"\\\\?\\" || p.substr(0, 4) == L"\\\\.\\") p.remove_prefix(4);
    else if (p.substr(0, 2) == L"\\\\") return true;
    if (p.size() >= 2 && p[1] == L':') return IsRemoteDrive(p[0]);
    return false;
}

class CFileHandle {
public:
    explicit CFileHandle(HANDLE h) : h_(h) {}
    ~CFileHandle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    // A copy would close the same handle a second time.
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    HANDLE get() const { return h_; }
    bool ok() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// The view points into path, so it must not outlive that string.
std::wstring_view FileNameOf(const wchar_t* path) { return PathFindFileNameW(path); }

std::wstring_view WithoutExtension(std::wstring_view name) {
    // Only the last extension goes: "a.b.js" gives "a.b", and a name without a dot stays whole.
    size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? name : name.substr(0, dot);
}

bool Given(const wchar_t* value) { return wcscmp(value, kMacroValueNotGiven) != 0; }

}  // namespace

void ParseMacroHeader(const wchar_t* text, size_t length, wchar_t* icon, wchar_t* title, wchar_t* tooltip,
                      wchar_t* status) {
    const HeaderKey keys[] = {
        {L"icon", kMacroIconChars, false},
        {L"title", kMacroTitleChars, true},
        {L"tooltip", kMacroTooltipChars, true},
        {L"status", kMacroStatusChars, true},
    };
    wchar_t* outs[] = {icon, title, tooltip, status};
    const std::wstring_view all(text, text ? length : 0);
    size_t pos = 0;
    // The header ends at the first line that does not begin with "#". Unknown "#" lines are passed
    // over, and a key that comes twice keeps its later value.
    while (pos < all.size() && all[pos] == L'#') {
        const size_t lf = all.find(L'\n', pos);
        if (lf == std::wstring_view::npos) break;  // a last line without line feed counts for nothing
        size_t k;
        std::wstring_view value;
        if (ParseHeaderLine(all.substr(pos + 1, lf - pos - 1), keys, 4, &k, &value) && outs[k])
            StoreValue(keys[k], value, outs[k]);
        pos = lf + 1;
    }
}

void ParseMacroFileHead(const uint8_t* data, size_t size, wchar_t* icon, wchar_t* title, wchar_t* tooltip,
                        wchar_t* status) {
    if (!data || size == 0) return;
    if (size > kMacroHeadBytes) size = kMacroHeadBytes;
    if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF) return;  // UTF-16 big endian is not read
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        // An odd last byte is dropped: 7 bytes are 2 of signature and 2 units. The units are
        // already in the byte order of wchar_t on Windows.
        const size_t units = (size - 2) / 2;
        std::unique_ptr<wchar_t[]> text(new (std::nothrow) wchar_t[units + 1]);
        if (!text) return;
        memcpy(text.get(), data + 2, units * 2);
        ParseMacroHeader(text.get(), units, icon, title, tooltip, status);
        return;
    }
    UINT codePage = CP_ACP;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
        codePage = CP_UTF8;
        data += 3;
        size -= 3;
    }
    // A file holding nothing but the signature ends here, as a length of 0 is an error for
    // MultiByteToWideChar.
    if (size == 0) return;
    const char* bytes = reinterpret_cast<const char*>(data);
    const int n = static_cast<int>(size);
    // The first call measures and the second converts. With an explicit length no terminator is
    // written, which suits ParseMacroHeader, as it goes by length. Flags of 0 let a character
    // split at the end of the head pass without failing the whole conversion.
    const int wide = MultiByteToWideChar(codePage, 0, bytes, n, nullptr, 0);
    if (wide <= 0) return;
    std::unique_ptr<wchar_t[]> text(new (std::nothrow) wchar_t[static_cast<size_t>(wide)]);
    if (!text || MultiByteToWideChar(codePage, 0, bytes, n, text.get(), wide) != wide) return;
    ParseMacroHeader(text.get(), static_cast<size_t>(wide), icon, title, tooltip, status);
}

// Returns 1 when no file was opened and 0 once one was, even if it is no disk file or nothing
// could be read. The outputs then keep their starting values, so 0 does not mean that a header was
// found.
int ReadMacroFileHeader(const wchar_t* path, wchar_t* icon, wchar_t* title, wchar_t* tooltip, wchar_t* status) {
    if (icon) icon[0] = 0;
    for (wchar_t* v : {title, tooltip, status})
        if (v) wcscpy(v, kMacroValueNotGiven);
    if (!path || !path[0]) return 1;
    // Network paths are probed first, because CreateFileW takes no time limit of its own.
    if (IsNetworkPath(path) && !FileExistsTimeout(path)) return 1;
    // Sharing for writing lets the header be read while another program has the file open for
    // writing.
    CFileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok()) return 1;
    // Only files on a disk: a device or pipe could keep a read waiting for ever.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return 0;
    std::unique_ptr<uint8_t[]> head(new (std::nothrow) uint8_t[kMacroHeadBytes]);
    DWORD got = 0;
    if (head && ReadFile(file.get(), head.get(), static_cast<DWORD>(kMacroHeadBytes), &got, nullptr) && got)
        ParseMacroFileHead(head.get(), got, icon, title, tooltip, status);
    return 0;
}

std::wstring MacroFileTitle(const wchar_t* path) {
    return std::wstring(WithoutExtension(FileNameOf(path ? path : L"")));
}

int ReadMacroFileProps(const wchar_t* path, wchar_t* icon, wchar_t* title, wchar_t* tooltip, wchar_t* status) {
    int result = ReadMacroFileHeader(path, icon, title, tooltip, status);
    const std::wstring_view name = FileNameOf(path ? path : L"");
    // For "C:\m\Sort.js" without a header the title becomes "Sort", the tooltip "Sort.js" and the
    // status empty. A header line "#title =" counts as given, so that title stays empty.
    if (title && !Given(title)) CopyCut(title, MAX_PATH, WithoutExtension(name));
    if (tooltip && !Given(tooltip)) CopyCut(tooltip, kMacroTooltipChars, name);
    if (status && !Given(status)) status[0] = 0;
    return result;
}

// Takes plain text as it is, or a list such as "Open",1033,"Ouvrir",1036. The entry for the
// interface language wins at once, else the last one for 1033, else the last item read. With that
// list, 1036 gives "Ouvrir" and 1031 gives "Open".
void PickLocalizedString(wchar_t* out, size_t cch, const wchar_t* text) {
    if (!out || cch == 0) return;
    if (!text) text = L"";
    if (text[0] != L'"') {
        CopyCut(out, cch, text);
        return;
    }
    const LANGID ui = GetSeams().uiLanguage();
    const wchar_t* p = text;
    bool any = false, english = false;
    std::wstring_view last, lastEnglish;
    while (*p == L'"') {
        const wchar_t* start = p + 1;
        const wchar_t* end = wcschr(start, L'"');
        if (!end) break;
        const std::wstring_view item(start, static_cast<size_t>(end - start));
        any = true;
        // Recorded before the number is read, so an item without a language still serves as the
        // last resort.
        last = item;
        p = end + 1;
        while (IsBlank(*p)) ++p;
        if (*p != L',') break;
        ++p;
        while (IsBlank(*p)) ++p;
        if (*p < L'0' || *p > L'9') break;
        uint32_t id = 0;
        while (*p >= L'0' && *p <= L'9') {
            // Growth stops once the number reaches 0x10000. It cannot overflow however many digits
            // follow, and such a value cannot equal a 16-bit language id.
            if (id < 0x10000) id = id * 10 + static_cast<uint32_t>(*p - L'0');
            ++p;
        }
        if (id == ui) {
            CopyCut(out, cch, item);
            return;
        }
        if (id == 1033) {
            english = true;
            lastEnglish = item;
        }
        // Whatever stands between the number and the next comma is skipped.
        p = wcschr(p, L',');
        if (!p) break;
        ++p;
        while (IsBlank(*p)) ++p;
    }
    // Without one closed pair of quotes the whole text is taken, its opening quote included.
    if (!any)
        CopyCut(out, cch, text);
    else
        CopyCut(out, cch, english ? lastEnglish : last);
}
