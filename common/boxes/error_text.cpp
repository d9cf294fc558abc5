// Texts of the library's own result codes and of Win32 errors.
#include "common/boxes/message_box.h"
#include "common/system/module_startup.h"
#include "resources/resource_ids.h"

#include <wchar.h>

namespace {

// One result code of the library and the resource string that explains it.
struct CodeText {
    DWORD code;
    UINT stringId;
};

// Searched from the front by ErrorCodeToStringId, so if a code were listed twice the first entry
// would count.
const CodeText kCodeTexts[] = {
    {0x20000004, IDS_RESULT_20000004}, {0x20000005, IDS_RESULT_20000005}, {0x20000007, IDS_RESULT_20000007},
    {0x2000000C, IDS_RESULT_2000000C}, {0x2000000F, IDS_RESULT_2000000F}, {0xA0000001, IDS_RESULT_A0000001},
    {0xA0000002, IDS_RESULT_A0000002}, {0xA0000003, IDS_RESULT_A0000003}, {0xA0000004, IDS_RESULT_A0000004},
    {0xA0000005, IDS_RESULT_A0000005}, {0xA0000006, IDS_RESULT_A0000006}, {0xA0000007, IDS_RESULT_A0000007},
    {0xA0000008, IDS_RESULT_A0000008}, {0xA0000009, IDS_RESULT_A0000009}, {0xA000000A, IDS_RESULT_A000000A},
    {0xA000000B, IDS_RESULT_A000000B}, {0xA000000C, IDS_RESULT_A000000C}, {0xA0000012, IDS_RESULT_A0000012},
    {0xA0000013, IDS_RESULT_A0000013}, {0xA0000014, IDS_RESULT_A0000014}, {0xA0000016, IDS_RESULT_A0000016},
    {0xA0000017, IDS_RESULT_A0000017}, {0xA0000018, IDS_RESULT_A0000018}, {0xA0000019, IDS_RESULT_A0000019},
    {0xA0000020, IDS_RESULT_A0000020}, {0xA0000021, IDS_RESULT_A0000021}, {0xA0000022, IDS_RESULT_A0000022},
    {0xA0000023, IDS_RESULT_A0000023}, {0xA0000024, IDS_RESULT_A0000024}, {0xA0000025, IDS_RESULT_A0000025},
    {0xA0000026, IDS_RESULT_A0000026}, {0xA0000030, IDS_RESULT_A0000030}, {0xA0000035, IDS_RESULT_A0000035},
    {0xA0000038, IDS_RESULT_A0000038}, {0xA0000039, IDS_INVALID_NUMBER_RANGE}, {0xA0000040, IDS_RESULT_A0000040},
    {0xA0000041, IDS_RESULT_A0000041}, {0xA0000042, IDS_RESULT_A0000042}, {0xA0000044, IDS_RESULT_A0000044},
    {0xA0000045, IDS_RESULT_A0000045}, {0xA0000046, IDS_RESULT_A0000046}, {0xA0000047, IDS_RESULT_A0000047},
    {0xA0000048, IDS_RESULT_A0000048}, {0xA0000050, IDS_RESULT_A0000050}, {0xA0000051, IDS_RESULT_A0000051},
    {0xA0000052, IDS_RESULT_A0000052}, {0xA0000053, IDS_RESULT_A0000053},
};

// Capacity in characters with the terminating null; LoadStringW cuts a longer string to 259.
constexpr size_t kOwnTextChars = 260;
// System messages of these errors name a file as "%1".
constexpr DWORD kFileNameErrorFirst = 129;
// Both ends belong to the range: 129 and 218 get the file name filled in, 128 and 219 do not.
constexpr DWORD kFileNameErrorLast = 218;

// Joins the first na characters of a, the first nb of b and all of c in a new block that the
// caller releases with LocalFree. "Open ", "a.txt" and " now" need 5 + 5 + 4 + 1 = 15 characters.
wchar_t* AllocCopy(const wchar_t* a, size_t na, const wchar_t* b, size_t nb, const wchar_t* c) {
    size_t nc = wcslen(c);
    auto* out = static_cast<wchar_t*>(LocalAlloc(LMEM_FIXED, (na + nb + nc + 1) * sizeof(wchar_t)));
    if (!out) return nullptr;
    wmemcpy(out, a, na);
    wmemcpy(out + na, b, nb);
    // The extra character copies the terminating null of c.
    wmemcpy(out + na + nb, c, nc + 1);
    return out;
}

}  // namespace

// Returns 0 for a code that is not in the table, which GetErrorText takes as the sign to ask the
// system.
UINT ErrorCodeToStringId(DWORD code) {
    for (const CodeText& t : kCodeTexts)
        if (t.code == code) return t.stringId;
    return 0;
}

// Returns null on failure, otherwise a text that the caller owns and releases with LocalFree. Both
// branches allocate that way, so the caller need not know which one answered.
wchar_t* GetErrorText(DWORD code, const wchar_t* fileName) {
    if (UINT id = ErrorCodeToStringId(code)) {
        auto* text = static_cast<wchar_t*>(LocalAlloc(LMEM_FIXED, kOwnTextChars * sizeof(wchar_t)));
        if (!text) return nullptr;
        // There is no fallback to the system's messages for a code of the library: without the
        // module or the string, the result is null.
        if (!g_hInstLoc || LoadStringW(g_hInstLoc, id, text, static_cast<int>(kOwnTextChars)) <= 0) {
            LocalFree(text);
            return nullptr;
        }
        return text;
    }
    wchar_t* text = nullptr;
    // No insert values are passed, so inserts must be ignored. This also leaves "%1" in the text,
    // where the search below finds it.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text),
                             0, nullptr);
    if (n == 0 || !text) return nullptr;
    TrimTrailingBlanks(text);
    if (fileName && code >= kFileNameErrorFirst && code <= kFileNameErrorLast) {
        if (const wchar_t* mark = wcsstr(text, L"%1")) {
            // Only the first mark is replaced; mark + 2 continues after "%1". If the allocation
            // fails, the text is returned with the mark still in it.
            wchar_t* filled = AllocCopy(text, static_cast<size_t>(mark - text), fileName, wcslen(fileName), mark + 2);
            if (filled) {
                LocalFree(text);
                text = filled;
            }
        }
    }
    return text;
}
