/*
 * Maintains lists of code page numbers and builds the text that names an encoding. A list comes
 * from a data file or, when that does not load, from the built-in table; EnumCodePages collects
 * the pages the system's MLang service knows beyond a given list. Names are put together in
 * FormatCodePageName, from localized strings for the special encodings and from MLang for the
 * others. The overloads that take an MLang pointer let a caller use one object for many calls.
 */
#include "common/formats/code_pages.h"
#include "common/formats/mlang.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/system/resource_modules.h"
#include "common/system/seams.h"
#include "resources/resource_ids.h"

#include <wchar.h>
#include <algorithm>

namespace {

constexpr uint16_t kBuiltInPages[] = {708,   720,   28596, 1256,  28594, 1257,  852,   28592, 1250,  936,
                                      52936, 950,   866,   28595, 20866, 21866, 1251,  28597, 1253,  862,
                                      38598, 28598, 1255,  50932, 51932, 50220, 50221, 50222, 932,   949,
                                      50949, 51949, 50225, 28593, 874,   1254,  1258,  1252};
static_assert(sizeof(kBuiltInPages) / sizeof(kBuiltInPages[0]) == 38, "the built-in list has 38 pages");

constexpr UINT kUtf16Family = 1200;
constexpr UINT kAutoSelectAll = 50000;
constexpr ULONG kEnumBatch = 32;

struct SpecialName {
    uint32_t value;
    UINT stringId;
};
constexpr SpecialName kSpecialNames[] = {
    {kEncodingAnsi, IDS_ENCODING_ANSI},       {kEncodingUtf16Le, IDS_ENCODING_UTF16LE},
    {kEncodingUtf16Be, IDS_ENCODING_UTF16BE}, {kEncodingUtf8, IDS_ENCODING_UTF8},
    {kEncodingUtf7, IDS_ENCODING_UTF7},       {kEncodingBinary, IDS_ENCODING_BINARY},
    {kEncodingHex, IDS_ENCODING_HEX},         {kEncodingUtf32Le, IDS_ENCODING_UTF32LE},
    {kEncodingUtf32Be, IDS_ENCODING_UTF32BE},
};

// Appends text within out[cch]; false when it had to be cut.
bool Append(wchar_t* out, size_t cch, size_t* len, const wchar_t* text, size_t n) {
    // Needs cch of at least 1 and *len below cch, or the subtraction wraps around. With cch 8 and
    // *len 5 there is room for 2 more characters and the terminator.
    size_t room = cch - 1 - *len;
    bool whole = n <= room;
    if (!whole) n = room;
    wmemcpy(out + *len, text, n);
    *len += n;
    out[*len] = 0;
    return whole;
}
bool Append(wchar_t* out, size_t cch, size_t* len, const wchar_t* text) {
    return Append(out, cch, len, text, wcslen(text));
}

void AppendNumber(wchar_t* out, size_t cch, size_t* len, uint32_t n) {
    // The largest 32-bit value has 10 digits, so 12 places are enough. They are filled from the
    // end backwards, and the loop runs at least once so that 0 gives "0".
    wchar_t digits[12];
    size_t k = sizeof(digits) / sizeof(digits[0]);
    digits[--k] = 0;
    do {
        digits[--k] = static_cast<wchar_t>(L'0' + n % 10);
        n /= 10;
    } while (n);
    Append(out, cch, len, digits + k);
}

}  // namespace

int LoadCodePageList(CodePageList* list) {
    CDataFile file(kDataCodePages, true);
    // Any other result, a missing file included, leads to the built-in list, so the caller has a
    // list either way.
    if (file.Load() == kDataLoaded)
        ReadCodePageList(file, list);
    else
        SetDefaultCodePageList(list);
    return 1;
}

void ReadCodePageList(CDataFile& file, CodePageList* list) {
    list->clear();
    // These two values are not used; reading them moves on to the count that follows.
    file.ReadQword();
    file.ReadDword();
    const size_t count = file.ReadWord();
    // The count takes up one word itself, so at most size - 1 entries can follow: a count of 40 in
    // a file with 11 words gives 10 entries. The test for empty keeps the subtraction from
    // wrapping.
    const size_t present = file.words.empty() ? 0 : file.words.size() - 1;
    const size_t n = std::min(count, present);
    list->reserve(n);
    for (size_t i = 0; i < n; ++i) list->push_back(file.ReadWord());
}

void SetDefaultCodePageList(CodePageList* list) { list->assign(std::begin(kBuiltInPages), std::end(kBuiltInPages)); }

void AddCodePage(CodePageList* list, uint16_t page) {
    // Keeps the order of the list and ignores a page that is already in it.
    if (std::find(list->begin(), list->end(), page) == list->end()) list->push_back(page);
}

void EnumCodePages(CodePageList* out, const CodePageList& existing, bool exportableOnly) {
    CMLang mlang;
    EnumCodePages(mlang.get(), out, existing, exportableOnly);
}

// Adds to out without clearing it. When MLang is not there or gives no enumerator, out stays as it
// was.
void EnumCodePages(IMultiLanguage2* mlang, CodePageList* out, const CodePageList& existing, bool exportableOnly) {
    if (!mlang) return;
    IEnumCodePage* pages = nullptr;
    if (FAILED(mlang->EnumCodePages(MIMECONTF_VALID, GetSeams().uiLanguage(), &pages)) || !pages) return;
    MIMECPINFO info[kEnumBatch];
    for (;;) {
        ULONG got = 0;
        HRESULT hr = pages->Next(kEnumBatch, info, &got);
        for (ULONG i = 0; i < got && i < kEnumBatch; ++i) {
            const MIMECPINFO& p = info[i];
            // List entries have 16 bits, so a larger page number must be dropped before the cast
            // below would cut it.
            if (p.uiCodePage > 0xFFFF || p.uiFamilyCodePage == kUtf16Family || p.uiCodePage == kAutoSelectAll) continue;
            if (exportableOnly && !(p.dwFlags & MIMECONTF_EXPORT)) continue;
            const uint16_t page = static_cast<uint16_t>(p.uiCodePage);
            if (std::find(existing.begin(), existing.end(), page) != existing.end()) continue;
            out->push_back(page);
        }
        // Next returns S_FALSE when it delivers fewer than 32 entries. The test stands behind the
        // loop so that this last, partly filled batch is still used, and got == 0 ends the
        // enumeration in any case.
        if (hr != S_OK || got == 0) break;
    }
    pages->Release();
}

bool IsExportableCodePage(uint32_t page) {
    CMLang mlang;
    return IsExportableCodePage(mlang.get(), page);
}

bool IsExportableCodePage(IMultiLanguage2* mlang, uint32_t page) {
    MIMECPINFO info;
    // A page that MLang has no information on counts as not exportable.
    return GetMLangPageInfo(mlang, page, &info) && (info.dwFlags & MIMECONTF_EXPORT);
}

void FormatCodePageName(IMultiLanguage2* mlang, uint32_t value, bool signature, wchar_t* out, size_t cch,
                        bool withSuffix, int style) {
    if (!out || cch == 0) return;
    out[0] = 0;
    value &= kEncodingPageMask;
    if (value == kEncodingNone) return;
    size_t len = 0;
    const SpecialName* special = nullptr;
    for (const SpecialName& s : kSpecialNames)
        if (s.value == value) special = &s;
    uint32_t page = value;
    if (special) {
        Append(out, cch, &len, LoadLocalizedString(special->stringId, static_cast<int>(cch)).c_str());
        // Only page changes to the system's real code page; value stays ANSI because the tests
        // below depend on it.
        if (value == kEncodingAnsi) page = GetACP();
        // The suffix completes the name, so nothing from MLang is added after it.
        if (withSuffix && HasSignatureForms(page)) {
            Append(out, cch, &len, L" ");
            Append(out, cch, &len,
                   LoadLocalizedString(signature ? IDS_ENCODING_WITH_BOM : IDS_ENCODING_WITHOUT_BOM, 256).c_str());
            return;
        }
        // The other special names are complete at this point. ANSI goes on, so that the full style
        // can add the actual page.
        if (value != kEncodingAnsi) return;
    }
    MIMECPINFO info;
    if (!GetMLangPageInfo(mlang, page, &info)) return;
    // Both arrays are closed by force, since Append measures them with wcslen.
    info.wszDescription[MAX_MIMECP_NAME - 1] = 0;
    info.wszWebCharset[MAX_MIMECSET_NAME - 1] = 0;
    // The localized ANSI name is already in out. If it reads "ANSI" and the system page is 1252,
    // the full style gives "ANSI (1252, windows-1252)".
    const wchar_t* description = value == kEncodingAnsi ? L"" : info.wszDescription;
    if (style == kNameFull) {
        Append(out, cch, &len, description);
        Append(out, cch, &len, L" (");
        AppendNumber(out, cch, &len, info.uiCodePage);
        Append(out, cch, &len, L", ");
        Append(out, cch, &len, info.wszWebCharset);
        Append(out, cch, &len, L")");
    } else if (style == kNameWebCharset) {
        Append(out, cch, &len, info.wszWebCharset);
    } else {
        Append(out, cch, &len, description);
    }
}

void GetCodePageName(uint32_t value, bool signature, wchar_t* out, size_t cch, bool withSuffix, int style) {
    if (!out || cch == 0) return;
    // Cleared before MLang is tried, so a caller such as AskUtf8ForBatch can take an empty string
    // for "no name".
    out[0] = 0;
    CMLang mlang;
    if (mlang) FormatCodePageName(mlang.get(), value, signature, out, cch, withSuffix, style);
}

void EncodingRowText(IMultiLanguage2* mlang, uint32_t value, bool signature, bool withSuffix, wchar_t* out) {
    FormatCodePageName(mlang, value, signature, out, kEncodingRowChars, withSuffix, kNameFull);
    // An encoding without a name is shown by its bare number, so the row does not stay blank.
    if (out[0]) return;
    size_t len = 0;
    AppendNumber(out, kEncodingRowChars, &len, value & kEncodingPageMask);
}

std::wstring MoreEncodingsEntryText() {
    std::wstring text = LoadLocalizedString(IDS_ENCODING_MORE, kEncodingRowChars);
    size_t amp = text.find(L'&');
    // Removes the first access key mark, which would show up as a plain character in a list:
    // "&More" becomes "More".
    if (amp != std::wstring::npos) text.erase(amp, 1);
    return text;
}
