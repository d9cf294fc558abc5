// The folder and file-type fields of Find in Files: the "|"-separated folder list, the rules
// that fill the fields from the current document, and the path pattern of a run.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <string_view>
#include <vector>

// The record's folder list holds this many characters without its terminator.
constexpr size_t kGrepFoldersMaxChars = 82768;
constexpr size_t kGrepFileTypesMaxChars = 32767;

// Folder rules ("CurrDirGrep") and file-type rules ("GrepFileInit").
enum : uint32_t {
    kFolderRuleDocument = 1,
    kFolderRuleParent = 2,
    kFolderRuleGrandparent = 3,
    kFolderRuleRoot = 4,
    kFolderRuleKeep = 5,
    kFolderRuleFixed = 6,
    kFolderRuleLast = 6,
};
enum : uint8_t {
    kFileTypeRuleConfig = 1,
    kFileTypeRuleFileName = 2,
    kFileTypeRuleKeep = 3,
    kFileTypeRuleExtension = 4,
    kFileTypeRuleFixed = 5,
};

// The non-empty pieces of a folder list, in order.
std::vector<std::wstring> SplitFolderList(std::wstring_view text);
// Surrounding double quotes and a trailing backslash removed; a drive or share root keeps
// its backslash.
std::wstring CleanFolderPiece(std::wstring_view piece);
void RemoveTrailingBackslash(std::wstring& path);
bool IsTextInFolderList(std::wstring_view list, std::wstring_view folder);

// The folder of rules 1 to 4 from the document's folder (a root stays a root); empty for
// other rules or without a document folder.
std::wstring FolderRuleText(const wchar_t* documentFolder, uint32_t rule);
// The root of a folder of any length (a drive or a share); empty when it has none.
std::wstring FolderRoot(std::wstring_view folder);
// The file types of rules 2 and 4 from the document's path ("*" and its extension; "*"
// without one); empty when the path has no file name.
std::wstring DocumentFileName(const wchar_t* documentPath);
std::wstring DocumentExtensionPattern(const wchar_t* documentPath);

// The folder list with a backslash (unless it ends with one), "(?#<)" for a regular
// expression and the file types after its last folder.
std::wstring BuildPathPattern(std::wstring_view folders, std::wstring_view fileTypes, bool regexTypes);
// True when the folder (with a backslash added) begins path, ignoring case.
bool FolderContains(std::wstring_view folder, std::wstring_view path);
