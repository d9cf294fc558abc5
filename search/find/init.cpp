/*
 * Takes the host's selected text or the word at its caret as the start text of a search field. The
 * chosen message is sent twice, first without a buffer for the length and then with one for the
 * text. A combo gets the text without carriage returns and escaped for display, which can switch
 * the mode radio; a multi-line edit gets it without that step.
 */
#include "search/core/history.h"
#include "common/boxes/message_box.h"
#include "search/core/text.h"

#include <qzxdlg.h>
#include <memory>
#include <new>

namespace {
constexpr uint32_t kMenuClearInSelection = 0x20;
constexpr UINT kTooLongBoxStyle = MB_ICONWARNING;  // 0x30
}  // namespace

void FillFindTextFromSelection(uint32_t findInitMode, HWND host, HWND dialog, bool targetIsMultiline, HWND target,
                               SearchFlags* flags, uint32_t menuOptions) {
    UINT msg = 0;
    LRESULT length = 0;
    if (findInitMode & kFindInitSelection) {
        length = SendMessageW(host, HM_GET_SELECTED_TEXT, 0, 0);
        msg = HM_GET_SELECTED_TEXT;
    }
    // With both bits set, a selection length of 0 or 1 gives way to the word. With the selection
    // bit alone, a length of 1 is still used.
    if (!(msg && length > 1) && (findInitMode & kFindInitWord)) {
        length = SendMessageW(host, HM_GET_WORD_AT_CARET, 0, 0);
        msg = HM_GET_WORD_AT_CARET;
    }
    if (!msg || length <= 0) return;
    bool fromSelection = msg == HM_GET_SELECTED_TEXT;
    // Only 50,000 units are kept: one more tells an over-long text, so the host's answer never
    // sizes a larger buffer. One unit beyond keeps it terminated whatever the host writes.
    size_t units = static_cast<size_t>(length);
    if (units > kMaxSearchText + 2) units = kMaxSearchText + 2;
    std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[units + 1]());
    if (!buffer) return;
    SendMessageW(host, msg, units, reinterpret_cast<LPARAM>(buffer.get()));
    buffer[units] = 0;
    std::wstring text(buffer.get());
    if (text.size() > kMaxSearchText) {
        ShowMessageById(dialog, IDS_TEXT_TOO_LONG, kTooLongBoxStyle);
        text.resize(kMaxSearchText);
    }
    if (targetIsMultiline) {
        SetMultilineFindText(target, text, false);
    } else {
        text = RemoveCarriageReturns(text);
        SearchFlags f = flags ? *flags : 0;
        std::wstring e = EscapeSearchTextForDisplay(text, false, (f & FIND_REGEX) != 0);
        SetWindowTextW(target, e.c_str());
        SendMessageW(target, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        // Escaping changed the text and no mode bit is set, so the radio must follow or the
        // field's escapes would be searched literally.
        if (!(f & kSearchModeMask) && e != text) CheckSearchModeRadio(dialog, IDC_MODE_ESCAPE);
    }
    if (fromSelection && (menuOptions & kMenuClearInSelection)) CheckDlgButton(dialog, IDC_IN_SELECTION, BST_UNCHECKED);
}
