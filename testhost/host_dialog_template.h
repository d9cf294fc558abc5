// Small dialogs of the test host's own, built in memory (the host's executable and the tests
// that drive the host in-process share no resource file).
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

class CHostDialogTemplate {
public:
    // Size in dialog units; the dialog uses the shell font at 9 points.
    CHostDialogTemplate(const wchar_t* caption, short cx, short cy);
    // A control of a predefined class: 0x80 button, 0x81 edit, 0x82 static, 0x85 combo box.
    void Add(uint16_t classAtom, const wchar_t* text, int id, DWORD style, short x, short y, short cx, short cy);
    // Runs it modally with the procedure; the result of EndDialog, or -1 when it cannot be shown.
    INT_PTR Run(HWND owner, DLGPROC proc, LPARAM param) const;

private:
    void Word(uint16_t v) { bytes_.push_back(v); }
    void Text(const wchar_t* s);
    void Align();
    std::vector<uint16_t> bytes_;
    size_t countAt_ = 0;
};
