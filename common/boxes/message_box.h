// Every message, question and error of the library is a task dialog titled "Tavrix", owned by
// the last active popup of its owner, with texts given either as string ids of the localized
// module (BoxId) or as text.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <stdint.h>

// A string id of the localized module, passed where a box takes a text.
inline const wchar_t* BoxId(UINT id) { return MAKEINTRESOURCEW(id); }

// The button ids of the boxes' own buttons.
enum : int {
    kCustomButtonId = 1,
    kRadioFirst = 1001,
    kRadioSecond = 1002,
};

// A box from MB_* style flags (type, default button, icon). checkState (may be null) shows
// the verification box with checkText and receives its final state. 0 when not shown.
int TaskMessageBox(HWND owner, const wchar_t* main, const wchar_t* content, BOOL* checkState, UINT style,
                   const wchar_t* expanded, const wchar_t* checkText);
int ShowMessageBox(HWND owner, const wchar_t* main, const wchar_t* content, BOOL* checkState, UINT style,
                   const wchar_t* expanded, uint16_t checkTextId);
int ShowMessageById(HWND owner, UINT stringId, UINT style);

// The text of an own result code or a Win32 error, in a LocalAlloc block (LocalFree it), or null.
wchar_t* GetErrorText(DWORD code, const wchar_t* fileName);
// 0 for codes that are not the library's own.
UINT ErrorCodeToStringId(DWORD code);
int ShowErrorMessage(HWND owner, DWORD code, const wchar_t* fileName, UINT style);
int ShowWin32ErrorWarning(HWND owner, DWORD code, const wchar_t* text);

// One custom button (id 1) and Cancel (the default); 1, IDCANCEL or 0.
int AskCustomButton(HWND owner, const wchar_t* main, const wchar_t* content, const wchar_t* buttonText,
                    BOOL* checkState);
int AskCreateFolder(HWND owner, const wchar_t* path);
int AskConfirmButton(HWND owner, const wchar_t* main, const wchar_t* content, BOOL* checkState);
// Command links Yes and No, and Cancel: IDYES, IDNO, IDCANCEL or 0.
int AskYesNoLinks(HWND owner, const wchar_t* content, BOOL* checkState);
int AskYesNoWithCheck(HWND owner, BOOL* checkState, const wchar_t* content);
// Two radios with OK and Cancel: the radio chosen (1 or 2) on OK, else 0.
int AskRadioChoice(HWND owner, UINT mainId, const wchar_t* text1, const wchar_t* text2, int defaultRadio,
                   BOOL* checkState, const wchar_t* checkText);
// Whether the user ticked "search for the text as typed".
bool ShowInvalidNumberRange(HWND owner, const wchar_t* text);
// Content may hold <a href="...">links</a>; a clicked link is opened.
int ShowLinkMessage(HWND owner, const wchar_t* content);
HRESULT CALLBACK LinkMessageCallback(HWND hwnd, UINT notification, WPARAM wParam, LPARAM lParam, LONG_PTR refData);

bool IsCrOrLf(wchar_t c);
void TrimTrailingBlanks(wchar_t* text);
