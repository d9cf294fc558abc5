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
    if (flag == flags.end()) return {};
    CBoxCatcher catcher(id);
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.pszWindowTitle = L"Tavrix";  // caught as a product box
    config.pszMainInstruction = L"?";
    config.dwCommonButtons = flag->second;
    int pressed = 0;
    TaskDialogIndirect(&config, &pressed, nullptr, nullptr);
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
