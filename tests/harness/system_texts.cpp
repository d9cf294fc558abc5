/*
 * Gets texts the system makes from the system itself, so that what the tests expect follows the
 * locale and code page of the machine they run on. Button captions are read from a real task
 * dialog that a CBoxCatcher catches; numbers and ANSI text go through the Windows conversion
 * calls. Only the captions are kept between calls.
 */
#include "harness/system_texts.h"
#include "box_catcher.h"

#include <windows.h>
#include <commctrl.h>
#include <map>

std::wstring SystemButtonText(int id) {
    static std::map<int, std::wstring> known;
    auto it = known.find(id);
    if (it != known.end()) return it->second;
    const std::map<int, TASKDIALOG_COMMON_BUTTON_FLAGS> flags = {
        {IDOK, TDCBF_OK_BUTTON},   {IDCANCEL, TDCBF_CANCEL_BUTTON}, {IDYES, TDCBF_YES_BUTTON},
        {IDNO, TDCBF_NO_BUTTON},   {IDRETRY, TDCBF_RETRY_BUTTON},   {IDCLOSE, TDCBF_CLOSE_BUTTON},
    };
    auto flag = flags.find(id);
    // An id outside the table gives an empty text at once, with no dialog shown and nothing kept.
    if (flag == flags.end()) return {};
    CBoxCatcher catcher(id);
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.pszWindowTitle = L"Tavrix";  // caught as a product box
    config.pszMainInstruction = L"?";
    config.dwCommonButtons = flag->second;
    int pressed = 0;
    TaskDialogIndirect(&config, &pressed, nullptr, nullptr);
    // One flag means one button, so the first button is the wanted one; if no box was caught the
    // text is empty, and that is kept too.
    std::wstring text = catcher.Boxes().empty() || catcher.Boxes()[0].buttons.empty() ? L"" : catcher.Boxes()[0].buttons[0];
    known[id] = text;
    return text;
}

std::wstring UserLocaleNumber(const std::wstring& grouped) {
    wchar_t separator[8] = L",";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
    std::wstring out;
    for (wchar_t c : grouped) {
        if (c == L',') out += separator;
        else out += c;
    }
    return out;
}

std::wstring AnsiCodePageWord() {
    for (const wchar_t* c : {L"\u00e9", L"\u6587", L"\u0639", L"\u0436", L"\u03b1"}) {
        char bytes[8];
        BOOL lossy = FALSE;
        int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, c, 1, bytes, 8, nullptr, &lossy);
        wchar_t back[4];
        // The character must come back unchanged from the code page; otherwise the next one is
        // tried, down to the plain ASCII word.
        if (n > 0 && !lossy && MultiByteToWideChar(CP_ACP, 0, bytes, n, back, 4) == 1 && back[0] == c[0])
            return std::wstring(L"caf") + c;
    }
    return L"cafe";
}

std::string AnsiBytes(const std::wstring& text) {
    // Passing size() leaves the terminator out of the count; an empty text gives 0 and skips the
    // second call.
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring AnsiText(const std::string& bytes) {
    int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0], n);
    return out;
}
