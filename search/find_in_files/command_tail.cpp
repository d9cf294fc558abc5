#include "search/find_in_files/command_tail.h"
#include "common/system/seams.h"

namespace {

void AddIf(std::wstring& out, bool on, const wchar_t* word) {
    if (on) out += word;
}

// A blank, the switch, a blank and the quoted argument.
void AddQuoted(std::wstring& out, const wchar_t* word, std::wstring_view argument) {
    out += word;
    out += L" \"";
    AppendQuotedArgument(out, argument);
    out += L'"';
}

// Engine 3 has a word of its own, so the host runs the engine the user chose.
const wchar_t* EngineWord(SearchFlags f) {
    if (!(f & FIND_REGEX)) return L"";
    switch (RegexEngineFromFlags(f)) {
    case 1: return L" /rboost";
    case 2: return L" /ronigmo";
    case 3: return L" /ronigmoperl";
    default: return L"";
    }
}

const wchar_t* const kFileNameWords[kFileNameDisplayCount] = {L"", L" /fn", L" /fn2", L" /fn3", L" /fn4", L" /fn5", L" /fn6"};

}  // namespace

int FileNameDisplayIndex(SearchFlags f) {
    const int low = (f & GREP_FILE_NAME_DISPLAY_A) ? 1 : 0;
    if (f & GREP_FILE_NAME_DISPLAY_B) return 4 + low;
    int index = ((f & GREP_FILE_NAME_DISPLAY_C) ? 2 : 0) + low;
    if (index == 0 && (f & FIND_OPTION_1518)) index = 6;
    return index;
}

SearchFlags FileNameDisplayBits(int selection) {
    switch (selection) {
    case 1: return GREP_FILE_NAME_DISPLAY_A;
    case 2: return GREP_FILE_NAME_DISPLAY_C;
    case 3: return GREP_FILE_NAME_DISPLAY_C | GREP_FILE_NAME_DISPLAY_A;
    case 4: return GREP_FILE_NAME_DISPLAY_B;
    case 5: return GREP_FILE_NAME_DISPLAY_B | GREP_FILE_NAME_DISPLAY_A;
    case 6: return FIND_OPTION_1518;
    default: return 0;
    }
}

void AppendQuotedArgument(std::wstring& out, std::wstring_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        // Plain characters go over in one piece; only quotes and backslashes need a look.
        size_t special = pos;
        while (special < text.size() && text[special] != L'\\' && text[special] != L'"') ++special;
        if (special == text.size()) {
            out.append(text.substr(pos));
            return;
        }
        out.append(text.substr(pos, special - pos));
        size_t end = special;
        while (end < text.size() && text[end] == L'\\') ++end;
        const size_t backslashes = end - special;
        if (end == text.size()) {
            out.append(backslashes * 2, L'\\');  // before the closing quote
            return;
        }
        if (text[end] == L'"') {
            // Backslashes before a quote are doubled, and the quote gets its own.
            out.append(backslashes * 2 + 1, L'\\');
            out += L'"';
            pos = end + 1;
        } else {
            out.append(backslashes, L'\\');
            pos = end;
        }
    }
}

std::wstring QuoteCommandArgument(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size() + 8);
    AppendQuotedArgument(out, text);
    return out;
}

std::wstring FormatFileDateOption(uint64_t fileTime, std::wstring_view prefix) {
    if (!fileTime) return {};
    FILETIME ft{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
    SYSTEMTIME utc{}, local{};
    if (!FileTimeToSystemTime(&ft, &utc) || !SystemTimeToTzSpecificLocalTime(GetSeams().timeZone(), &utc, &local)) return {};
    std::wstring out(prefix);
    out += std::to_wstring(local.wYear) + L'-' + std::to_wstring(local.wMonth) + L'-' + std::to_wstring(local.wDay);
    return out;
}

std::wstring BuildGrepTail(const GrepTailInput& in) {
    const SearchFlags f = in.flags;
    const bool replace = in.kind == GREP_RUN_REPLACE;
    std::wstring t;
    t.reserve(in.find.size() + in.replace.size() + in.pathPattern.size() + in.ignorePattern.size() + 256);
    t += (f & FIND_MATCH_CASE) ? L" /fc" : L" /fi";
    AddQuoted(t, L"", in.find);
    AddIf(t, f & GREP_SUBFOLDERS, L" /fr");
    AddIf(t, f & FIND_WHOLE_WORD, L" /fw");
    AddIf(t, f & FIND_SEPARATE_CRLF, L" /fcrlf");
    t += (f & FIND_NUMBER_RANGE) ? L" /xnr" : (f & FIND_REGEX) ? L" /x" : L"";
    t += EngineWord(f);
    if (replace) {
        AddIf(t, f & GREP_SWITCH_KO, L" /ko");
    } else {
        t += kFileNameWords[FileNameDisplayIndex(f)];
        AddIf(t, f & EXTRACT_DEST_A, L" /uob");
    }
    AddIf(t, f & FIND_OPTION_1116, L" /gib");
    if (!replace) AddIf(t, f & GREP_SWITCH_GCF, L" /gcf");
    if (f & GREP_IGNORE_FILES) AddQuoted(t, L" /fu", in.ignorePattern);
    t += L" /cp " + std::to_wstring(in.codePage);
    AddQuoted(t, L"", in.pathPattern);
    if (replace) {
        AddQuoted(t, L" /rw", in.replace);
        t += L' ';
        if ((f & GREP_BACKUP) && !(f & GREP_SWITCH_KO)) AddQuoted(t, L" /bk", in.backupFolder);
    }
    t += L" /max " + std::to_wstring(in.maxMatches);
    t += FormatFileDateOption(in.earliestDate, L" /ffminmd ");
    t += FormatFileDateOption(in.latestDate, L" /ffmaxmd ");
    if (in.kind == GREP_RUN_EXTRACT) {
        t += L" /extla " + std::to_wstring(in.linesAbove) + L" /extlb " + std::to_wstring(in.linesBelow);
        AddQuoted(t, L" /extsep", in.extractSeparator);
    }
    AddIf(t, f & FIND_FUZZY, L" /fzy");
    return t;
}
