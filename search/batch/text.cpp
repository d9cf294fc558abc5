/*
 * Turns batch rows into text and back. Import reads a file's bytes whole, decodes them to UTF-16
 * by their byte-order mark, as 7-bit text or in the code page the user picks, and splits the text
 * into rows appended to the caller's list. Export builds one string from a row list: row lines
 * that the parser here can read back, bare find texts, or script macro lines whose arguments come
 * from a string quoter and a flags-expression builder. No state is kept between calls. Only the
 * file import catches std::bad_alloc; the other functions let it through.
 */
#include "search/batch/text.h"
#include "common/formats/batch_encoding.h"
#include "common/storage/byte_block.h"
#include "common/storage/whole_file.h"
#include "common/system/resource_modules.h"
#include "resources/resource_ids.h"
#include "search/core/text.h"

#include <algorithm>
#include <new>
#include <string.h>

namespace {

constexpr wchar_t kOn[] = L"on";
constexpr wchar_t kOff[] = L"off";
constexpr size_t kMacroListChars = 255;
constexpr int kMarkChars = 256;

// ---- Reading fields ----

// Takes characters up to a TAB (consumed), a CR or LF (left for the line's end) or the end of
// the text. Past max characters the rest of the field is skipped, so it never spills into the
// next field.
std::wstring_view ReadField(const wchar_t*& p, const wchar_t* end, size_t max) {
    const wchar_t* first = p;
    while (p < end && *p != L'\t' && *p != L'\r' && *p != L'\n') ++p;
    // p is already past the whole field, so the cut shortens only the view: a find text of 60000
    // characters gives 50000, and the next read still starts after its TAB. The view points into
    // the caller's text.
    std::wstring_view field(first, std::min(static_cast<size_t>(p - first), max));
    // Only a TAB is stepped over. At a CR, an LF or the end p stays put, so further reads on a
    // short line give empty fields: "abc" CR LF yields find "abc" and empty replace, letters and
    // title.
    if (p < end && *p == L'\t') ++p;
    return field;
}

// ---- Decoding ----

bool ConvertCodePage(UINT codePage, const uint8_t* bytes, size_t size, std::wstring* out) {
    if (size == 0) return false;
    // A byte gives at most one unit; the sizes fit an int below the import limit.
    out->assign(size + 32, L'\0');
    int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                                static_cast<int>(size), out->data(), static_cast<int>(out->size()));
    // MB_ERR_INVALID_CHARS makes a malformed sequence fail with 0 instead of putting replacement
    // characters into the rows.
    if (n <= 0) {
        out->clear();
        return false;
    }
    out->resize(static_cast<size_t>(n));
    return true;
}

// ---- Macro names ----

// Option names in the order they are written, for the bits a row has.
struct MacroFlagName {
    SearchFlags bit;
    const char* name;
};
constexpr MacroFlagName kMacroFlags[] = {
    {FIND_MATCH_CASE, "qvFindReplaceCase"},
    {FIND_WHOLE_WORD, "qvFindReplaceOnlyWord"},
    {FIND_REGEX, "qvFindReplaceRegExp"},
};
// Indexed by the result of RegexEngineFromFlags, so order and length must match its values; the
// null entry adds no name.
constexpr const char* kRegexEngines[] = {nullptr, "qvExFindRegexBoost", "qvExFindRegexOnigmo", "qvExFindRegexOnigmoPerl"};

bool IsMacroSpecial(wchar_t c, bool javaScript) {
    if (c < 0x20 || c == L'"' || c == 0x7F) return true;
    return javaScript && (c == L'\'' || c == L'\\');
}

// Widens each char by value, which is right for 7-bit text only.
void AppendAscii(std::wstring& out, std::string_view text) { out.append(text.begin(), text.end()); }

std::wstring Decimal(unsigned value) { return std::to_wstring(value); }

// The first match wins: a file row that also has the fuzzy bit is marked as a file row. 0 means
// the row can be written as a real macro call.
UINT MacroMarkId(SearchFlags flags) {
    if (flags & BATCH_ROW_FILE) return IDS_BATCH_MACRO_FILE_ROW;
    if (flags & FIND_NUMBER_RANGE) return IDS_BATCH_MACRO_NUMBER_RANGE;
    if (flags & FIND_FUZZY) return IDS_BATCH_MACRO_FUZZY;
    return 0;
}

}  // namespace

// ---- Row lines ----

void AppendBatchRowText(std::wstring& out, const BatchRow& row, bool checked, bool fullRows, const wchar_t* count) {
    // The cast relies on every BatchRow passed in being a CBatchRow; the size asserts in row.h
    // keep the two layouts alike.
    const auto& r = static_cast<const CBatchRow&>(row);
    if (!fullRows) {
        out.append(r.Find());
        out.append(L"\r\n");
        return;
    }
    wchar_t letters[8];
    BatchRowOptionLetters(row, letters);
    out.append(checked ? kOn : kOff);
    out.push_back(L'\t');
    out.append(r.Find());
    out.push_back(L'\t');
    out.append(r.Replace());
    out.push_back(L'\t');
    out.append(letters);
    out.push_back(L'\t');
    out.append(r.Title());
    // The count comes last because the parser stops after the title and skips the rest of the
    // line, so lines with a count still read back.
    if (count) {
        out.push_back(L'\t');
        out.append(count);
    }
    out.append(L"\r\n");
}

void ParseBatchRowsText(BatchRowList& out, const wchar_t* text, ptrdiff_t length) {
    if (!text || length < 1) return;
    const wchar_t* p = text;
    const wchar_t* end = text + length;
    for (;;) {
        SearchFlags flags = BATCH_ROW_CHECKED;
        std::wstring_view find = ReadField(p, end, kBatchFieldMaxChars);
        // The mark is optional and compared exactly, lower case only. Without it the first field
        // is already the find text and the row stays checked, which lets a plain list of find
        // texts be parsed too.
        if (find == kOn || find == kOff) {
            if (find == kOff) flags &= ~BATCH_ROW_CHECKED;
            find = ReadField(p, end, kBatchFieldMaxChars);
        }
        std::wstring_view replace = ReadField(p, end, kBatchFieldMaxChars);
        std::wstring_view letters = ReadField(p, end, kBatchLettersMaxChars);
        std::wstring_view title = ReadField(p, end, kBatchTitleMaxChars);
        out.emplace_back(find, replace, flags | BatchRowFlagsFromLetters(letters), title);
        // A line ends only at LF; whatever follows the title up to it is not read.
        const wchar_t* lf = std::find(p, end, L'\n');
        // An LF as the last character ends its row without starting another: "a" LF "b" LF gives
        // two rows. An empty line in between gives a row with empty texts.
        if (lf == end || lf + 1 == end) return;
        p = lf + 1;
    }
}

// ---- Files ----

bool DecodeTextToUtf16(const uint8_t* bytes, size_t size, std::wstring* out) {
    out->clear();
    if (!bytes || size == 0 || size > kBatchImportMaxBytes) return false;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return ConvertCodePage(CP_UTF8, bytes + 3, size - 3, out);
    const bool le = size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    const bool be = size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    if (le || be) {
        // An odd last byte is no character and is dropped.
        const size_t n = (size - 2) / 2;
        if (n == 0) return false;
        out->resize(n);
        const uint8_t* p = bytes + 2;
        // Units are assembled byte by byte, so the buffer needs no alignment: 41 00 after FF FE
        // and 00 41 after FE FF both give 0x0041. Surrogates are copied unchecked.
        for (size_t i = 0; i < n; ++i, p += 2)
            (*out)[i] = static_cast<wchar_t>(le ? (p[0] | (p[1] << 8)) : ((p[0] << 8) | p[1]));
        return true;
    }
    const bool highBytes = std::any_of(bytes, bytes + size, [](uint8_t b) { return b >= 0x80; });
    UINT codePage = CP_UTF8;
    // The user is asked only when a byte of 0x80 or above makes the encoding ambiguous; 0 as the
    // answer ends the import.
    if (highBytes) codePage = AskUtf8ForBatch();
    if (codePage == 0) return false;
    return ConvertCodePage(codePage, bytes, size, out);
}

HRESULT ReadBatchRowsFile(BatchRowList& out, const wchar_t* path) {
    const FileStamp stamp = GetFileStamp(path);
    if (!stamp.exists) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    if (stamp.size == 0) return HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);
    if (stamp.size > kBatchImportMaxBytes) return HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
    CByteBlock data;
    uint32_t size = 0;
    if (ReadWholeFile(path, &data, &size, nullptr) != kWholeFileRead) {
        // Fetched at once, before another call can change it. ERROR_READ_FAULT stands in for 0,
        // which HRESULT_FROM_WIN32 would turn into S_OK.
        const DWORD error = GetLastError();
        return HRESULT_FROM_WIN32(error ? error : ERROR_READ_FAULT);
    }
    std::wstring text;
    try {
        // Text that cannot be decoded, or a cancelled prompt, still ends in S_OK with out
        // unchanged.
        if (DecodeTextToUtf16(data.Data(), size, &text))
            ParseBatchRowsText(out, text.data(), static_cast<ptrdiff_t>(text.size()));
    } catch (const std::bad_alloc&) {
        // Rows appended before memory ran out stay in out.
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

BatchExportFormat BatchExportFormatFromIndex(int filterIndex) {
    switch (filterIndex) {
    case kBatchExportJavaScript:
    case kBatchExportVbScript:
    case kBatchExportFindTexts:
        return static_cast<BatchExportFormat>(filterIndex);
    default:
        return kBatchExportRows;
    }
}

std::wstring BuildBatchExportText(const BatchRowList& rows, BatchExportFormat format, bool replaceMode) {
    std::wstring text;
    for (const CBatchRow& row : rows) {
        switch (format) {
        case kBatchExportJavaScript:
        case kBatchExportVbScript:
            // Unchecked rows get a macro line as well, and the line does not show the check state.
            text += BuildBatchMacroLine(row, format == kBatchExportJavaScript, replaceMode);
            break;
        default:
            AppendBatchRowText(text, row, (row.flags & BATCH_ROW_CHECKED) != 0, format == kBatchExportRows, nullptr);
            break;
        }
    }
    return text;
}

// ---- Macro lines ----

std::wstring QuoteMacroString(std::wstring_view text, bool javaScript) {
    std::wstring out(1, L'"');
    bool afterQuote = true;  // nothing ordinary since the opening quote (VBScript)
    for (wchar_t c : text) {
        if (!IsMacroSpecial(c, javaScript)) {
            out.push_back(c);
            afterQuote = false;
            continue;
        }
        if (javaScript) {
            switch (c) {
            case L'\\': out += L"\\\\"; break;
            case L'"': out += L"\\\""; break;
            case L'\n': out += L"\\n"; break;
            case L'\r': out += L"\\r"; break;
            default: {
                static const wchar_t kHex[] = L"0123456789abcdef";
                // Two digits are enough: only control characters, 0x7F and the single quote get
                // here, so 0x1F becomes \x1f.
                out += L"\\x";
                out.push_back(kHex[(c >> 4) & 0xF]);
                out.push_back(kHex[c & 0xF]);
                break;
            }
            }
            continue;
        }
        // VBScript has no escapes: the string is closed, joined with Chr() and opened again.
        if (afterQuote) out.pop_back();
        else out += L"\" & ";
        // For a"b the output grows from "a to "a" & Chr(34) & " and ends as "a" & Chr(34) & "b".
        // Right after an opening quote that quote is removed instead, so CR LF gives Chr(13) &
        // Chr(10) with no empty strings between.
        out += L"Chr(" + Decimal(c) + L") & \"";
        afterQuote = true;
    }
    // A special last character has left a freshly opened string behind, which is cut off instead
    // of closed. Empty text skips this and gives "".
    if (!javaScript && !text.empty() && IsMacroSpecial(text.back(), false)) {
        out.resize(out.size() - 4);  // " & \"" after the last Chr()
        return out;
    }
    out.push_back(L'"');
    return out;
}

void AppendMacroFlagName(std::string& list, const char* name) {
    std::string piece = list.empty() ? name : std::string(" | ") + name;
    // A name that does not fit is dropped whole, so the expression never ends in half a name; a
    // shorter one may still fit later.
    if (list.size() + piece.size() > kMacroListChars) return;
    list += piece;
}

std::string JoinMacroFlagNames(const std::string& list, bool javaScript) {
    if (javaScript) return list;
    std::string out;
    for (char c : list) {
        // The blanks around each bar are already in the list, so "a | b" becomes "a Or b".
        if (c == '|') out += "Or";
        else out.push_back(c);
    }
    return out;
}

MacroFlagNames BuildMacroFlagNames(SearchFlags flags, bool javaScript, bool replaceMode) {
    std::string list;
    if (replaceMode) AppendMacroFlagName(list, "qvReplaceAll");
    AppendMacroFlagName(list, "qvFindReplaceEscSeq | qvFindReplaceQuiet");
    for (const MacroFlagName& f : kMacroFlags) {
        if (!(flags & f.bit)) continue;
        AppendMacroFlagName(list, f.name);
        // Written only together with the regular-expression name; without FIND_REGEX the bit is
        // ignored.
        if (f.bit == FIND_REGEX && (flags & FIND_DOT_MATCHES_NEWLINE)) AppendMacroFlagName(list, "qvFindMatchDotNL");
    }
    if (flags & FIND_EMBEDDED_NEWLINE) AppendMacroFlagName(list, "qvFindReplaceEmbeddedNL");
    std::string extra;
    if (flags & FIND_REGEX) {
        if (flags & FIND_SEPARATE_CRLF) AppendMacroFlagName(extra, "qvExFindSeparateCRLF");
        if (const char* engine = kRegexEngines[RegexEngineFromFlags(flags)]) AppendMacroFlagName(extra, engine);
    }
    MacroFlagNames names;
    names.flags = JoinMacroFlagNames(list, javaScript);
    // The extra argument is always written, so an empty list needs a literal 0 in its place.
    names.extra = extra.empty() ? "0" : JoinMacroFlagNames(extra, javaScript);
    return names;
}

std::wstring BuildBatchMacroLine(const BatchRow& row, bool javaScript, bool replaceMode) {
    const auto& r = static_cast<const CBatchRow&>(row);
    if (UINT mark = MacroMarkId(row.flags)) {
        std::wstring line = javaScript ? L"// " : L"' ";
        line += LoadLocalizedString(mark, kMarkChars);
        line += L' ';
        // Quoting also keeps the comment on one line: a line break in the find text becomes \n or
        // Chr(10) and cannot end the comment early.
        line += QuoteMacroString(r.Find(), javaScript);
        line += L"\r\n";
        return line;
    }
    // The macro always searches with escape sequences: a plain text gets them so that a
    // backslash in it stays a backslash.
    const bool plain = !(row.flags & (FIND_ESCAPE_SEQ | FIND_REGEX));
    auto shown = [plain](std::wstring_view text) {
        return plain ? EscapeSearchTextForDisplay(text, false, false) : std::wstring(text);
    };
    const MacroFlagNames names = BuildMacroFlagNames(row.flags, javaScript, replaceMode);
    std::wstring line;
    // For the shown text abc and no option bits, a JavaScript find line is
    // document.selection.Find("abc",qvFindReplaceEscSeq | qvFindReplaceQuiet,0); while VBScript
    // has a blank for the opening bracket, nothing for the closing one, and Or for the bar.
    AppendAscii(line, replaceMode ? "document.selection.Replace" : "document.selection.Find");
    line += javaScript ? L"(" : L" ";
    line += QuoteMacroString(shown(r.Find()), javaScript);
    line += L',';
    if (replaceMode) {
        line += QuoteMacroString(shown(r.Replace()), javaScript);
        line += L',';
    }
    AppendAscii(line, names.flags);
    line += L',';
    AppendAscii(line, names.extra);
    line += javaScript ? L");\r\n" : L"\r\n";
    return line;
}
