/*
 * Works out folder and file-type texts as plain strings and keeps no state between calls. A folder
 * list is split at its bars, its pieces can be cleaned and compared, and a rule number with the
 * document's folder gives the text for a field. An empty result means there is no answer, which
 * the dialog's ApplyFolderRule takes as a reason to leave its field alone. Root tests look behind
 * the long path prefixes first, since the shell's path functions take short, plain paths.
 */
#include "search/find_in_files/folders.h"
#include "common/files/file_tests.h"

#include <windows.h>
#include <shlwapi.h>

namespace {

// The ordinal comparison ignores case without regard to the user's locale. Texts of different
// lengths are settled without a call.
bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
               CSTR_EQUAL;
}

// "C:\", "\\server\share\" and their long forms keep their backslash.
bool IsRootWithBackslash(const std::wstring& path) {
    std::wstring p = path;
    if (p.rfind(L"\\\\?\\UNC\\", 0) == 0) p = L"\\\\" + p.substr(8);
    else if (p.rfind(L"\\\\?\\", 0) == 0) p = p.substr(4);
    // The caller has already seen the trailing backslash, so three characters with a colon in the
    // middle are a drive root.
    if (p.size() == 3 && p[1] == L':') return true;
    return p.size() <= MAX_PATH && PathIsRootW(p.c_str()) != FALSE;
}

}  // namespace

std::vector<std::wstring> SplitFolderList(std::wstring_view text) {
    std::vector<std::wstring> out;
    size_t start = 0;
    // The end of the text counts as a bar, and the step past it ends the loop. Empty pieces are
    // dropped: "a||b|" gives "a" and "b".
    while (start <= text.size()) {
        size_t bar = text.find(L'|', start);
        if (bar == std::wstring_view::npos) bar = text.size();
        if (bar > start) out.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return out;
}

void RemoveTrailingBackslash(std::wstring& path) {
    // The size test keeps a lone backslash.
    if (path.size() > 1 && path.back() == L'\\' && !IsRootWithBackslash(path)) path.pop_back();
}

std::wstring CleanFolderPiece(std::wstring_view piece) {
    std::wstring p(piece);
    // The quotes go first, because a backslash in front of the closing quote is trailing only once
    // they are gone. The size test keeps a lone quote character from counting as a pair.
    if (p.size() >= 2 && p.front() == L'"' && p.back() == L'"') p = p.substr(1, p.size() - 2);
    RemoveTrailingBackslash(p);
    return p;
}

// Pieces are compared as they stand, with quotes and trailing backslashes, so both sides must be
// in the same form. An empty folder is never found.
bool IsTextInFolderList(std::wstring_view list, std::wstring_view folder) {
    for (const std::wstring& piece : SplitFolderList(list))
        if (EqualNoCase(piece, folder)) return true;
    return false;
}

std::wstring FolderRuleText(const wchar_t* documentFolder, uint32_t rule) {
    if (!documentFolder || !*documentFolder || rule < kFolderRuleDocument || rule > kFolderRuleRoot) return {};
    std::wstring path(documentFolder);
    if (rule == kFolderRuleRoot) return FolderRoot(path);
    path.resize(path.size() + MAX_PATH);
    // The parent is taken in place, once per rule above the first: rule 1 takes no step, rule 3
    // takes two.
    for (uint32_t step = kFolderRuleDocument; step < rule; ++step) GetPathFolder(path.data(), path.size());
    path.resize(wcslen(path.c_str()));
    return path;
}

std::wstring FolderRoot(std::wstring_view folder) {
    // The long forms have the root of their plain forms behind their prefix.
    constexpr std::wstring_view kLongUnc = L"\\\\?\\UNC\\", kLong = L"\\\\?\\";
    if (folder.substr(0, kLongUnc.size()) == kLongUnc) {
        // The plain form is solved by recursion and its two leading backslashes give way to the
        // prefix. A root of two characters or fewer holds no server name and counts as none.
        const std::wstring root = FolderRoot(L"\\\\" + std::wstring(folder.substr(kLongUnc.size())));
        return root.size() > 2 ? std::wstring(kLongUnc) + root.substr(2) : std::wstring();
    }
    if (folder.substr(0, kLong.size()) == kLong) {
        const std::wstring root = FolderRoot(folder.substr(kLong.size()));
        return root.empty() ? root : std::wstring(kLong) + root;
    }
    // PathStripToRootW reads no more than MAX_PATH characters. A root lies at the start of its
    // path, so a longer folder has the root of its first characters; a root that would reach
    // the cut cannot be told from a part of one.
    const bool cut = folder.size() >= MAX_PATH;
    const size_t take = cut ? MAX_PATH - 1 : folder.size();
    // The copy writes no terminator; the zeroed array supplies it, as at most MAX_PATH - 1
    // characters are copied.
    wchar_t head[MAX_PATH] = {};
    folder.copy(head, take);
    const BOOL stripped = PathStripToRootW(head);
    const size_t n = wcslen(head);
    if (cut && (!stripped || n >= take)) return {};
    return std::wstring(head, n);
}

std::wstring DocumentFileName(const wchar_t* documentPath) {
    if (!documentPath || !*documentPath) return {};
    return PathFindFileNameW(documentPath);
}

std::wstring DocumentExtensionPattern(const wchar_t* documentPath) {
    std::wstring name = DocumentFileName(documentPath);
    if (name.empty()) return {};
    size_t dot = name.rfind(L'.');
    // The last dot decides: "a.tar.gz" gives "*.gz".
    return dot == std::wstring::npos ? std::wstring(L"*") : L"*" + name.substr(dot);
}

std::wstring BuildPathPattern(std::wstring_view folders, std::wstring_view fileTypes, bool regexTypes) {
    std::wstring out(folders);
    // For "C:\a|D:\b" and "*.cpp" the result is "C:\a|D:\b\*.cpp".
    if (out.empty() || out.back() != L'\\') out += L'\\';
    if (regexTypes) out += L"(?#<)";
    out += fileTypes;
    return out;
}

bool FolderContains(std::wstring_view folder, std::wstring_view path) {
    // The added backslash keeps "C:\ab" from counting as inside "C:\a". A path equal to the folder
    // without its backslash is not contained either.
    std::wstring prefix(folder);
    if (prefix.empty() || prefix.back() != L'\\') prefix += L'\\';
    return path.size() >= prefix.size() && EqualNoCase(path.substr(0, prefix.size()), prefix);
}
