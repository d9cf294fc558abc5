/*
 * Builds the message boxes, questions and link messages as task dialogs. Each function starts from
 * BaseConfig, adds its icon, texts and buttons, lets SetVerification add the optional check box,
 * and hands the result to Run, which is the one place that shows it. The configuration only points
 * to texts, button arrays and callback data, so these must live until Run returns. A box that
 * cannot be shown yields 0, which no button uses.
 */
#include "common/boxes/message_box.h"
#include "common/boxes/launch.h"
#include "common/system/module_startup.h"
#include "common/system/seams.h"
#include "resources/resource_ids.h"

#include <wchar.h>
#include <string>

namespace {

const wchar_t kBoxTitle[] = L"Tavrix";
constexpr TASKDIALOG_FLAGS kBoxFlags = TDF_SIZE_TO_CONTENT | TDF_EXPAND_FOOTER_AREA | TDF_EXPANDED_BY_DEFAULT;
// The icon is a number within these bits, not a set of flags: MB_ICONWARNING (0x30) contains the
// bit of MB_ICONERROR (0x10), so IconOf compares the whole masked value.
constexpr UINT kIconMask = 0x70;
constexpr UINT kTypeMask = 7;

// The fields every box shares: parent, title, instance and placement.
TASKDIALOGCONFIG BaseConfig(HWND owner, TASKDIALOG_FLAGS flags) {
    TASKDIALOGCONFIG c{};
    c.cbSize = sizeof c;
    // If the owner already has a dialog open, that dialog becomes the parent, so the new box
    // appears above it and disables it.
    c.hwndParent = owner ? GetLastActivePopup(owner) : nullptr;
    // String ids passed through BoxId are looked up in this module; without it they could not be
    // resolved.
    c.hInstance = g_hInstLoc;
    c.dwFlags = flags;
    // A minimized parent has no useful place on screen, so the box then keeps the default
    // placement.
    if (c.hwndParent && !IsIconic(c.hwndParent)) c.dwFlags |= TDF_POSITION_RELATIVE_TO_WINDOW;
    c.pszWindowTitle = kBoxTitle;
    return c;
}

// Shows the box and returns the id of the button pressed, or 0 on failure. radio and checkState
// are written only on success, so a caller's initial values survive a box that did not appear.
int Run(const TASKDIALOGCONFIG& c, int* radio = nullptr, BOOL* checkState = nullptr) {
    int button = 0, chosen = 0;
    BOOL checked = checkState ? *checkState : FALSE;
    if (FAILED(GetSeams().taskDialogIndirect(&c, &button, &chosen, checkState ? &checked : nullptr))) return 0;
    if (checkState) *checkState = checked;
    if (radio) *radio = chosen;
    return button;
}

void SetVerification(TASKDIALOGCONFIG& c, BOOL* checkState, const wchar_t* text) {
    // A null checkState means no check box at all, whatever text is given. Flags are added with
    // OR, so this must follow BaseConfig, which assigns them.
    if (!checkState) return;
    c.pszVerificationText = text;
    if (*checkState) c.dwFlags |= TDF_VERIFICATION_FLAG_CHECKED;
}

PCWSTR IconOf(UINT style) {
    switch (style & kIconMask) {
        case MB_ICONWARNING: return TD_WARNING_ICON;
        case MB_ICONERROR: return TD_ERROR_ICON;
        // Question, information and no icon all end here.
        default: return TD_INFORMATION_ICON;
    }
}

// Common buttons and the default one from the type and default-button bits of a style.
void ButtonsOf(UINT style, TASKDIALOGCONFIG& c) {
    // MB_DEFBUTTON2 and MB_DEFBUTTON3 are separate bits; when both are set the second button wins.
    // A third default counts only for the type with three buttons and otherwise falls back to the
    // first.
    const bool second = (style & MB_DEFBUTTON2) != 0;
    const bool third = !second && (style & MB_DEFBUTTON3) != 0;
    switch (style & kTypeMask) {
        case MB_OKCANCEL:
            c.dwCommonButtons = TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON;
            c.nDefaultButton = second ? IDCANCEL : IDOK;
            break;
        case MB_YESNOCANCEL:
            c.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON;
            c.nDefaultButton = second ? IDNO : third ? IDCANCEL : IDYES;
            break;
        case MB_YESNO:
            // With neither a Cancel button nor the cancellation flag, Esc and the caption's close
            // button do nothing, so the user has to answer.
            c.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
            c.nDefaultButton = second ? IDNO : IDYES;
            break;
        case MB_RETRYCANCEL:
            c.dwCommonButtons = TDCBF_RETRY_BUTTON | TDCBF_CANCEL_BUTTON;
            c.nDefaultButton = second ? IDCANCEL : IDRETRY;
            break;
        case MB_OK:
            // Lets Esc and the caption's close button dismiss a plain OK box; the types that reach
            // the default label directly do not get this.
            c.dwFlags |= TDF_ALLOW_DIALOG_CANCELLATION;
            [[fallthrough]];
        default:  // abort/retry/ignore, cancel/try/continue and unknown types show OK only
            c.dwCommonButtons = TDCBF_OK_BUTTON;
            c.nDefaultButton = IDOK;
            break;
    }
}

// Mirrors the state of the check box for RadioChoiceCallback. It lives on the stack of
// AskRadioChoice, which is enough because Run is modal.
struct RadioLink {
    bool checked;
};

// Ties the check box of a radio choice to its radios: the second radio clears the box and a
// ticked box selects the first radio.
HRESULT CALLBACK RadioChoiceCallback(HWND hwnd, UINT notification, WPARAM wParam, LPARAM, LONG_PTR refData) {
    auto* link = reinterpret_cast<RadioLink*>(refData);
    if (notification == TDN_RADIO_BUTTON_CLICKED) {
        // The simulated click comes back as TDN_VERIFICATION_CLICKED with wParam 0, which updates
        // link->checked. Testing checked first avoids a needless click, and as clearing the box
        // clicks no radio, the two notifications cannot chase each other.
        if (static_cast<int>(wParam) == kRadioSecond && link->checked)
            SendMessageW(hwnd, TDM_CLICK_VERIFICATION, FALSE, FALSE);
    } else if (notification == TDN_VERIFICATION_CLICKED) {
        link->checked = wParam != 0;
        if (link->checked) SendMessageW(hwnd, TDM_CLICK_RADIO_BUTTON, kRadioFirst, 0);
    }
    return S_OK;
}

}  // namespace

int TaskMessageBox(HWND owner, const wchar_t* main, const wchar_t* content, BOOL* checkState, UINT style,
                   const wchar_t* expanded, const wchar_t* checkText) {
    TASKDIALOGCONFIG c = BaseConfig(owner, kBoxFlags);
    c.pszMainIcon = IconOf(style);
    ButtonsOf(style, c);
    c.pszMainInstruction = main;
    c.pszContent = content;
    c.pszExpandedInformation = expanded;
    SetVerification(c, checkState, checkText);
    return Run(c, nullptr, checkState);
}

int ShowMessageBox(HWND owner, const wchar_t* main, const wchar_t* content, BOOL* checkState, UINT style,
                   const wchar_t* expanded, uint16_t checkTextId) {
    // Id 0 stands for no check box text, and must become null rather than a resource id of 0.
    return TaskMessageBox(owner, main, content, checkState, style, expanded, checkTextId ? BoxId(checkTextId) : nullptr);
}

int ShowMessageById(HWND owner, UINT stringId, UINT style) {
    return ShowMessageBox(owner, BoxId(stringId), nullptr, nullptr, style, nullptr, 0);
}

int ShowErrorMessage(HWND owner, DWORD code, const wchar_t* fileName, UINT style) {
    if (code == 0) return 0;
    wchar_t* text = GetErrorText(code, fileName);
    if (!text) return 0;
    // fileName serves twice: it goes into the making of the error text and is shown below it as
    // the content. Code 0 and codes without text show nothing and return 0.
    int button = ShowMessageBox(owner, text, fileName, nullptr, style, nullptr, 0);
    LocalFree(text);
    return button;
}

int ShowWin32ErrorWarning(HWND owner, DWORD code, const wchar_t* text) {
    return ShowErrorMessage(owner, code, text, MB_ICONWARNING);
}

int AskCustomButton(HWND owner, const wchar_t* main, const wchar_t* content, const wchar_t* buttonText,
                    BOOL* checkState) {
    TASKDIALOGCONFIG c = BaseConfig(owner, kBoxFlags | TDF_ALLOW_DIALOG_CANCELLATION);
    // The id 1 equals IDOK, so callers may test the result against either. The button must stay in
    // scope until Run returns, since c holds only its address.
    const TASKDIALOG_BUTTON button{kCustomButtonId, buttonText};
    c.cButtons = 1;
    c.pButtons = &button;
    c.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    // Cancel is the default, so pressing Enter by habit does not carry out the action.
    c.nDefaultButton = IDCANCEL;
    c.pszMainIcon = TD_WARNING_ICON;
    c.pszMainInstruction = main;
    c.pszContent = content;
    SetVerification(c, checkState, BoxId(IDS_DONT_ASK_AGAIN));
    return Run(c, nullptr, checkState);
}

int AskCreateFolder(HWND owner, const wchar_t* path) {
    return AskCustomButton(owner, BoxId(IDS_FOLDER_CREATE_ASK), path, BoxId(IDS_CREATE_FOLDER_BUTTON), nullptr);
}

int AskConfirmButton(HWND owner, const wchar_t* main, const wchar_t* content, BOOL* checkState) {
    return AskCustomButton(owner, main, content, BoxId(IDS_CONFIRM_BUTTON), checkState);
}

int AskYesNoLinks(HWND owner, const wchar_t* content, BOOL* checkState) {
    TASKDIALOGCONFIG c =
        BaseConfig(owner, kBoxFlags | TDF_ALLOW_DIALOG_CANCELLATION | TDF_USE_COMMAND_LINKS);
    // The links return the standard IDYES and IDNO, while Cancel, Esc and the close button give
    // IDCANCEL.
    const TASKDIALOG_BUTTON links[] = {{IDYES, BoxId(IDS_YES_LINK)}, {IDNO, BoxId(IDS_NO_LINK)}};
    c.cButtons = 2;
    c.pButtons = links;
    c.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    c.nDefaultButton = IDYES;
    c.pszMainIcon = TD_WARNING_ICON;
    c.pszMainInstruction = BoxId(IDS_YES_NO_ASK);
    c.pszContent = content;
    SetVerification(c, checkState, BoxId(IDS_DONT_ASK_AGAIN));
    return Run(c, nullptr, checkState);
}

int AskYesNoWithCheck(HWND owner, BOOL* checkState, const wchar_t* content) {
    return AskYesNoLinks(owner, content, checkState);
}

int AskRadioChoice(HWND owner, UINT mainId, const wchar_t* text1, const wchar_t* text2, int defaultRadio,
                   BOOL* checkState, const wchar_t* checkText) {
    TASKDIALOGCONFIG c = BaseConfig(owner, kBoxFlags);
    const TASKDIALOG_BUTTON radios[] = {{kRadioFirst, text1}, {kRadioSecond, text2}};
    c.pszMainIcon = TD_INFORMATION_ICON;
    c.pszMainInstruction = BoxId(mainId);
    c.dwCommonButtons = TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON;
    c.nDefaultButton = IDOK;
    c.cRadioButtons = 2;
    c.pRadioButtons = radios;
    // Any value other than 2 selects the first radio.
    c.nDefaultRadioButton = (defaultRadio == 2 ? kRadioSecond : kRadioFirst);
    RadioLink link{checkState && *checkState};
    SetVerification(c, checkState, checkText ? checkText : BoxId(IDS_DONT_ASK_AGAIN));
    // The radios are tied to the check box only when the caller supplies its own check text; the
    // standard "don't ask again" box stays independent of them.
    if (checkState && checkText) {
        c.pfCallback = &RadioChoiceCallback;
        c.lpCallbackData = reinterpret_cast<LONG_PTR>(&link);
    }
    int radio = 0;
    int button = Run(c, &radio, checkState);
    if (button != IDOK || (radio != kRadioFirst && radio != kRadioSecond)) return 0;
    // The ids 1001 and 1002 become 1 and 2. Cancel or a failed box has already returned 0.
    return radio - 1000;
}

bool ShowInvalidNumberRange(HWND owner, const wchar_t* text) {
    BOOL check = FALSE;
    ShowMessageBox(owner, BoxId(IDS_INVALID_NUMBER_RANGE), text, &check, MB_ICONINFORMATION, nullptr,
                   IDS_INVALID_RANGE_AS_TEXT);
    // check starts as FALSE and is left so if the box fails, so false also covers a box that was
    // not shown.
    return check != FALSE;
}

int ShowLinkMessage(HWND owner, const wchar_t* content) {
    TASKDIALOGCONFIG c = BaseConfig(owner, kBoxFlags | TDF_ALLOW_DIALOG_CANCELLATION | TDF_ENABLE_HYPERLINKS);
    c.pszMainIcon = TD_INFORMATION_ICON;
    c.pszMainInstruction = BoxId(IDS_LINK_MESSAGE);
    c.pszContent = content;
    c.dwCommonButtons = TDCBF_OK_BUTTON;
    c.pfCallback = &LinkMessageCallback;
    return Run(c);
}

HRESULT CALLBACK LinkMessageCallback(HWND hwnd, UINT notification, WPARAM, LPARAM lParam, LONG_PTR) {
    if (notification != TDN_HYPERLINK_CLICKED || !lParam) return S_OK;
    const wchar_t* href = reinterpret_cast<const wchar_t*>(lParam);
    // An "@" anywhere marks a mail address, so mail links carry no scheme of their own: "a@b" is
    // opened as "mailto:a@b".
    if (wcschr(href, L'@')) {
        std::wstring mail = L"mailto:";
        mail += href;
        ShellOpenOrReport(hwnd, mail.c_str(), nullptr);
    } else {
        // The task dialog is passed as the owner, so a warning about a failed start appears above
        // the box that holds the link.
        ShellOpenOrReport(hwnd, href, nullptr);
    }
    return S_OK;
}

bool IsCrOrLf(wchar_t c) { return c == L'\r' || c == L'\n'; }

void TrimTrailingBlanks(wchar_t* text) {
    if (!text) return;
    // Works in place, so text must be writable. "ab \r\n" has length 5 and is cut to 2; a text of
    // blanks only becomes empty.
    size_t n = wcslen(text);
    while (n && (text[n - 1] == L' ' || text[n - 1] == L'\t' || IsCrOrLf(text[n - 1]))) --n;
    text[n] = 0;
}

// The HRESULT is handed back untouched, as Run needs it to tell a failure from a pressed button.
HRESULT RealTaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radio, BOOL* verification) {
    return TaskDialogIndirect(config, button, radio, verification);
}
