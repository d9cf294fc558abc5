// The checks every find request passes before it reaches the host, and how the host's
// replies are shown. Shared by the Find/Replace dialog, its batch runs and Find in Files.
#pragma once
#include "search/core/flags.h"
#include <windows.h>
#include <stdint.h>

// The longest find text or replacement a request may carry, in characters.
constexpr size_t kMaxRequestText = 50000;

// False (after message 970, owned by owner) when a text has more than 50,000 characters.
bool CheckFindTextLength(HWND owner, const wchar_t* find, const wchar_t* replace);

// Message id for a regular-expression error number of the host; 0 below 1.
UINT RegexErrorMessageId(int32_t number);

// Asks the host whether pattern is a valid regular expression; an empty pattern is valid.
// Unless FIND_AS_YOU_TYPE is set in flags, an invalid one is reported in a box owned by host.
bool CheckRegexWithHost(HWND host, const wchar_t* pattern, SearchFlags flags);

// The command to send, possibly changed (an extract in place becomes FC_REPLACE_ALL), or 0
// when nothing may be sent. modeChanged is set when the user gave up an invalid number range.
uint32_t PreSearchChecks(HWND dialog, HWND host, const wchar_t* find, const wchar_t* replace, SearchFlags* flags,
                         bool replaceMode, bool automatic, uint32_t command, HWND focusField, bool* modeChanged);

// What a reply of HM_FIND_COMMAND means. The reply is read as a signed 32-bit value, so a
// host that returns a code with or without sign extension gets the same meaning.
enum class FindReply { Done, Quiet, NotFound, Error };
FindReply ClassifyFindReply(LRESULT reply);
// Shows what the reply asks for (nothing, message 1113 or the error box), owned by host.
FindReply ShowFindReply(HWND host, LRESULT reply);
