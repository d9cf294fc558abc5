// Opening and saving as the editor does them: a file whose bytes do not read in the chosen
// encoding brings the retry-open question, a text the chosen encoding cannot hold the
// retry-save question, and the host then does what the answer says.
#pragma once
#include <stdint.h>
#include <string>

struct HostSession;

// The strings of the localized module the two questions show.
constexpr uint32_t kRetryOpenMessage = 21700, kRetrySaveMessage = 21701;

// Opens path in encoding (0x10303 detects) into the view; how names the command in the
// status bar. False when nothing was opened.
bool OpenChecked(HostSession& s, const std::wstring& path, uint32_t encoding, const wchar_t* how);
// Saves the current document under path; false when nothing was written.
bool SaveChecked(HostSession& s, const std::wstring& path, uint32_t encoding, bool signature, uint32_t lineEnd);

// What the retry-open answer says for the file: 0 open as it reads, 1 choose another
// encoding for the same file, 2 binary, 3 open and count the unreadable characters, 4 the
// same and select the first of them.
bool ActOnRetryOpen(HostSession& s, const std::wstring& path, uint32_t encoding, uint32_t choice);
// The open prompt on the file itself, its name filled in: the encoding chosen there reopens it.
bool ReopenInChosenEncoding(HostSession& s, const std::wstring& path);
// The save prompt on path (empty: a name for the untitled document in the host's folder),
// proposing an encoding that holds the text: the document's own when it does, else UTF-8.
bool SaveInChosenEncoding(HostSession& s, const std::wstring& path);
