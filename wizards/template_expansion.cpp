/*
 * Sends a template to the host in one request and sorts the answer by its length, which
 * ExpandResultMessage turns into a message id.
 */
#include "wizards/template_expansion.h"
#include "resources/resource_ids.h"

#include <qzxdlg.h>
#include <wchar.h>
#include <vector>

ExpandResult ExpandTemplate(HWND host, const std::wstring& pattern, const wchar_t* source, uint32_t count,
                            std::wstring* out) {
    // Zero-filled, so a host that writes nothing yields kEmpty.
    std::vector<wchar_t> buffer(HOST_TEXT_BUFFER_CHARS, L'\0');
    TemplateExpandRequest request{buffer.data(), HOST_TEXT_BUFFER_CHARS, pattern.c_str(), source ? source : L"",
                                  count, 0};
    // Sent, not posted: the request points at locals that must live until the host has answered.
    SendMessageW(host, HM_EXPAND_TEMPLATE, reinterpret_cast<WPARAM>(&request), 0);
    size_t n = wcsnlen(buffer.data(), buffer.size());
    // No terminator was found; the text is cut by one character.
    if (n >= buffer.size()) {
        out->assign(buffer.data(), buffer.size() - 1);
        return ExpandResult::kTooLong;
    }
    out->assign(buffer.data(), n);
    return n ? ExpandResult::kOk : ExpandResult::kEmpty;
}

UINT ExpandResultMessage(ExpandResult result) {
    switch (result) {
    case ExpandResult::kEmpty: return IDS_WIZ_NAME_EMPTY;
    case ExpandResult::kTooLong: return IDS_WIZ_NAME_TOO_LONG;
    default: return 0;
    }
}
