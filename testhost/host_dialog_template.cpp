/*
 * Builds a dialog template as a row of 16-bit words and shows it. The constructor writes the
 * header, each Add appends one control and raises the count in that header, and Run passes the
 * buffer to Windows, so controls must be added before it.
 */
#include "host_dialog_template.h"

CHostDialogTemplate::CHostDialogTemplate(const wchar_t* caption, short cx, short cy) {
    const DWORD style = DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    Word(LOWORD(style));
    Word(HIWORD(style));
    Word(0);  // extended style
    Word(0);
    // Kept as an index, since bytes_ may move as it grows.
    countAt_ = bytes_.size();
    Word(0);  // control count
    Word(0);  // x, y
    Word(0);
    Word(static_cast<uint16_t>(cx));
    Word(static_cast<uint16_t>(cy));
    Word(0);  // no menu, the dialog class
    Word(0);
    Text(caption);
    Word(9);
    Text(L"MS Shell Dlg");
}

void CHostDialogTemplate::Text(const wchar_t* s) {
    for (; *s; ++s) Word(static_cast<uint16_t>(*s));
    Word(0);
}

void CHostDialogTemplate::Align() {
    // Two words make a DWORD, so an odd count needs one more.
    if (bytes_.size() % 2) Word(0);  // items start on a DWORD boundary
}

void CHostDialogTemplate::Add(uint16_t classAtom, const wchar_t* text, int id, DWORD style, short x, short y, short cx,
                              short cy) {
    Align();
    style |= WS_CHILD | WS_VISIBLE;
    Word(LOWORD(style));
    Word(HIWORD(style));
    Word(0);
    Word(0);
    Word(static_cast<uint16_t>(x));
    Word(static_cast<uint16_t>(y));
    Word(static_cast<uint16_t>(cx));
    Word(static_cast<uint16_t>(cy));
    Word(static_cast<uint16_t>(id));
    // 0xFFFF announces a class atom in place of a class name.
    Word(0xFFFF);
    Word(classAtom);
    Text(text);
    Word(0);  // no creation data
    ++bytes_[countAt_];
}

INT_PTR CHostDialogTemplate::Run(HWND owner, DLGPROC proc, LPARAM param) const {
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()), owner,
                                   proc, param);
}
