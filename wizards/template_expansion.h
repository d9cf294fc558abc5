// File-name templates ("$(Dir)\$(Filename)_split") are the host's to expand: one
// HM_EXPAND_TEMPLATE with the template, the source it applies to and a count.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>

enum class ExpandResult { kOk, kEmpty, kTooLong };

// The host's expansion into *out (empty when the host gave none); kTooLong when the answer
// fills the whole buffer without ending in it.
ExpandResult ExpandTemplate(HWND host, const std::wstring& pattern, const wchar_t* source, uint32_t count,
                            std::wstring* out);
// The message for a template that cannot be used (none for kOk).
UINT ExpandResultMessage(ExpandResult result);
