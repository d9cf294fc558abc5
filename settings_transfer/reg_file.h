// Registry files as "reg.exe" writes and reads them: the check that a file only names keys
// of the editor before it is imported, and the edits the export makes to the file it wrote
// (the plug-in export appended, one value line taken out).
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

// The two keys whose trees a settings file may write.
extern const wchar_t kRegProductKey[];  // HKEY_CURRENT_USER\Software\Quorvel\Tavrix v3
extern const wchar_t kRegPlugInKey[];   // HKEY_CURRENT_USER\Software\Quorvel\TavrixPlugIns

enum class RegFileVerdict {
    kOwnKeysOnly,  // every key line names a key in one of the two trees
    kNotRegFile,   // no registry file header, a damaged text or a damaged key line
    kForeignKey,   // a key line names a key outside the two trees
};

struct RegFileCheck {
    RegFileVerdict verdict = RegFileVerdict::kNotRegFile;
    std::wstring key;  // the first foreign key (kForeignKey)
};

// Whether every component of the key path (the parts between backslashes) names a key of its
// own: none is empty, "." or "..". Such a component would make the path name another key than
// the tree it starts in, or none.
bool IsPlainKeyPath(const wchar_t* path, size_t n);

// Reads the file's bytes (UTF-16LE with its byte-order mark and the version 5 header, or ANSI
// with the "REGEDIT4" header) and checks every key line. Any line that begins with "[" (after
// blanks) counts as a key line, wherever it stands, and lines end at CR or LF. A key is in a
// tree only when its path is plain (IsPlainKeyPath).
RegFileCheck CheckRegFileKeys(const uint8_t* data, size_t size);

// Whether the bytes are a whole export of the keys (full paths, as in the file's key lines):
// the UTF-16LE header, one key line for each key and no other, and the empty line with which
// the tool ends the last key. A file the tool cut short (a full disk) fails one of them.
bool IsWholeRegExport(const uint8_t* data, size_t size, std::vector<std::wstring> keys);

// The text of a UTF-16LE file without its byte-order mark and first (header) line, for
// appending to another export; empty when the bytes are no such text.
std::vector<uint8_t> RegFileBody(const uint8_t* data, size_t size);

// Removes the first line of the UTF-16LE text holding the value name (LF, quote, name, quote,
// "=") up to, not including, the next LF. True when a line was removed.
bool RemoveFirstValueLine(std::vector<uint8_t>& text, const wchar_t* name);
