/*
 * Builds the list of file associations and draws from it the file-name patterns of one
 * configuration. Loading reads a binary setting, parses it strictly and falls back on a built-in
 * list when any step fails, so the caller gets a filled list either way. The built-in list is made
 * from a table of configurations and their extensions. The patterns that match are joined into a
 * fixed buffer, in list order.
 */
#include "common/formats/file_associations.h"

#include <string.h>
#include <wchar.h>

namespace {

const wchar_t kNewAssocName[] = L"NewAssoc";
const wchar_t kAllFiles[] = L"*.*";
// The smallest record: flags and two empty texts.
constexpr uint64_t kMinRecordBytes = 12;

// The macro appends the null pointer that ends the inner loop of SetDefaultAssoc.
#define EXTENSIONS(name, ...) const wchar_t* const name[] = {__VA_ARGS__, nullptr}
EXTENSIONS(kAsm, L"asm");
EXTENSIONS(kBat, L"bat", L"cmd");
EXTENSIONS(kCpp, L"cpp", L"cxx", L"c", L"h", L"hpp", L"inl", L"rc");
EXTENSIONS(kCs, L"cs");
EXTENSIONS(kCss, L"css");
EXTENSIONS(kSyntax, L"tsy", L"tac");
EXTENSIONS(kHtml, L"htm", L"html", L"asp", L"aspx", L"shtml", L"shtm");
EXTENSIONS(kIni, L"ini", L"inf", L"reg");
EXTENSIONS(kPhp, L"php", L"php3");
EXTENSIONS(kJava, L"java", L"jav");
EXTENSIONS(kJs, L"js");
EXTENSIONS(kJsqv, L"jsqv");
EXTENSIONS(kPerl, L"pl", L"pm", L"cgi");
EXTENSIONS(kPython, L"py");
EXTENSIONS(kRuby, L"rb", L"rake");
EXTENSIONS(kSql, L"sql");
EXTENSIONS(kText, L"txt");
EXTENSIONS(kXml, L"xml", L"xsd", L"xsl", L"manifest", L"hhc", L"hhk", L"qvproj", L"qvsln", L"qvsnip", L"xaml", L"rdf");
EXTENSIONS(kVbs, L"vbs");
EXTENSIONS(kVbqv, L"vbqv");
EXTENSIONS(kPascal, L"pas", L"dpr");
EXTENSIONS(kJsp, L"jsp");
EXTENSIONS(kWsf, L"wsf", L"wsc");
EXTENSIONS(kTex, L"tex", L"sty", L"cls", L"dtx", L"ins", L"ltx");
EXTENSIONS(kRhtml, L"rhtml", L"erb");
EXTENSIONS(kMarkdown, L"md", L"markdown", L"mdown", L"mkdn", L"mkd");
EXTENSIONS(kCompare, L"qvcompare");
EXTENSIONS(kJson, L"json");
#undef EXTENSIONS
// A configuration without extensions still needs an array holding the end mark, since
// SetDefaultAssoc reads the first element unchecked.
const wchar_t* const kNone[] = {nullptr};

// Needs *pos <= size, or the subtraction would wrap. The position moves only on success, which
// keeps that true for the next call.
bool Take32(const uint8_t* data, uint64_t size, uint64_t* pos, uint32_t* out) {
    if (size - *pos < 4) return false;
    // Copied bytewise because a text with an odd number of units leaves the next number off a
    // 4-byte boundary.
    memcpy(out, data + *pos, 4);
    *pos += 4;
    return true;
}

bool TakeText(const uint8_t* data, uint64_t size, uint64_t* pos, std::wstring* out) {
    uint32_t units;
    // The remaining bytes are halved instead of the count doubled, and this happens before the
    // resize: with 10 bytes left, 5 units pass and 6 are refused without allocating.
    if (!Take32(data, size, pos, &units) || (size - *pos) / 2 < units) return false;
    out->resize(units);
    if (units) memcpy(out->data(), data + *pos, 2ull * units);
    *pos += 2ull * units;
    return true;
}

}  // namespace

const ConfigExtensionRow ConfigExtensions[30] = {
    {L"x86 Assembler", kAsm}, {L"Bat", kBat},         {L"C++", kCpp},
    {L"C#", kCs},             {L"CSS", kCss},         {L"Tavrix Syntax", kSyntax},
    {L"HTML", kHtml},         {L"Ini", kIni},         {L"PHP", kPhp},
    {L"Java", kJava},         {L"JavaScript", kJs},   {L"JavaScript for Tavrix", kJsqv},
    {L"Perl", kPerl},         {L"Python", kPython},   {L"Ruby", kRuby},
    {L"Script", kNone},       {L"SQL", kSql},         {L"Text", kText},
    {L"XML", kXml},           {L"VBScript", kVbs},    {L"VBScript for Tavrix", kVbqv},
    {L"Pascal", kPascal},     {L"JSP", kJsp},         {L"PerlScript", kNone},
    {L"Windows Script", kWsf}, {L"TeX", kTex},        {L"RHTML", kRhtml},
    {L"Markdown", kMarkdown}, {L"qvCompare", kCompare}, {L"JSON", kJson},
};

int LoadAssocList(AssocList* list) {
    CSettingsKey key(OpenCommonKey(kKeyRead));
    // SetDefaultAssoc empties the list first, so records from a value that failed halfway do not
    // mix with the built-in ones.
    if (!key.get() || !ReadNewAssoc(key, list)) SetDefaultAssoc(list);
    return 1;
}

bool ReadNewAssoc(SettingsKey key, AssocList* list) {
    list->clear();
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (!ReadSettingBlob(key, kNewAssocName, &data, &size)) return false;
    bool ok = ParseNewAssoc(data, size, list);
    // The records hold their own copies of the texts, so the bytes can go whether or not parsing
    // succeeded.
    FreeSettingBlob(data);
    return ok;
}

bool ParseNewAssoc(const uint8_t* data, size_t size, AssocList* list) {
    list->clear();
    uint64_t pos = 0;
    uint32_t magic, count;
    if (!data || !Take32(data, size, &pos, &magic) || magic != kNewAssocMagic || !Take32(data, size, &pos, &count))
        return false;
    // Limits the count before memory is reserved for it: 24 bytes after the two header numbers
    // allow at most 2 records.
    if (count > (size - pos) / kMinRecordBytes) return false;
    list->reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        AssocRecord r;
        if (!Take32(data, size, &pos, &r.flags) || !TakeText(data, size, &pos, &r.pattern) ||
            !TakeText(data, size, &pos, &r.configuration))
            return false;
        list->push_back(std::move(r));
    }
    // Bytes left over make the value invalid. On false the list may hold the records read so far,
    // so the result has to be checked.
    return pos == size;
}

void SetDefaultAssoc(AssocList* list) {
    list->clear();
    // The order shows in the joined text: Ruby yields "rakefile;gemfile;*.rb;*.rake".
    list->push_back({L"rakefile", L"Ruby", kAssocFileName});
    list->push_back({L"gemfile", L"Ruby", kAssocFileName});
    for (const ConfigExtensionRow& row : ConfigExtensions)
        for (const wchar_t* const* e = row.extensions; *e; ++e)
            list->push_back({std::wstring(L"*.") + *e, row.configuration, kAssocFileName});
}

void GetAssocPatterns(const AssocList& list, const wchar_t* configuration, wchar_t* out) {
    if (!out) return;
    out[0] = 0;
    if (!configuration) configuration = L"";
    size_t len = 0;
    for (const AssocRecord& r : list) {
        // A damaged value may hold a NUL: the pattern is what the joined text shows of it, so
        // that one such pattern neither hides those after it nor leaves the list empty.
        const size_t n = wcsnlen(r.pattern.c_str(), r.pattern.size());
        if ((r.flags & kAssocKindMask) != kAssocFileName || n == 0) continue;
        // The ordinal comparison ignores case without depending on the user's locale.
        if (CompareStringOrdinal(r.configuration.c_str(), static_cast<int>(r.configuration.size()), configuration, -1,
                                 TRUE) != CSTR_EQUAL)
            continue;
        // The separator counts as part of the pattern's need. At length 255 a pattern of 3 brings
        // the text to 259 and fits with its terminator; one of 4 would reach 260 and stops the
        // loop.
        const size_t need = n + (len ? 1 : 0);
        if (len + need >= kAssocPatternsChars) break;
        if (len) out[len++] = L';';
        wmemcpy(out + len, r.pattern.data(), n);
        len += n;
        out[len] = 0;
    }
    // Also reached when the very first matching pattern is too long for the buffer.
    if (!len) wcscpy(out, kAllFiles);
}

void GetConfigFilePatterns(const wchar_t* configuration, wchar_t* out) {
    AssocList list;
    LoadAssocList(&list);
    GetAssocPatterns(list, configuration, out);
}
