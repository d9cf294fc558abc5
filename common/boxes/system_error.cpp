/*
 * Turns a Win32 error code into the system's text and shows it in a warning box, which needs the
 * allocated text until it closes.
 */
#include "common/boxes/system_error.h"

#include <commctrl.h>

wchar_t* FormatSystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    // No arguments are supplied, so placeholders such as %1 must be left unexpanded.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, LANG_USER_DEFAULT, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (!n && text) {
        LocalFree(text);
        text = nullptr;
    }
    return text;
}

int ShowSystemErrorMessage(DWORD code, const wchar_t* content) {
    if (!code) return 0;
    wchar_t* text = FormatSystemMessage(code);
    if (!text) return 0;
    TaskDialog(nullptr, nullptr, L"Tavrix", text, content, TDCBF_OK_BUTTON, TD_WARNING_ICON, nullptr);
    LocalFree(text);
    return 0;
}
