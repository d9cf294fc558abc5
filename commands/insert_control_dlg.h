// Insert control character: one character picked from a category list or typed as its code
// point in hexadecimal; the dialog remembers its category, which control had the focus and
// the characters picked recently.
#pragma once
#include "common/controls/edit_dd.h"
#include "commands/command_dialog.h"
#include "resources/resource_ids.h"

#include <stdint.h>

class CInsertControlDlg : public CCommandDlg<CInsertControlDlg> {
public:
    enum { IDD = IDD_INSERT_CONTROL };
    static constexpr char kHelpPage[] = "dlg/insert_special/index.html";

    uint32_t CodePoint() const { return codePoint_; }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_CHAIN_MSG_MAP(CCommandDlg<CInsertControlDlg>)
    FW_END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    void OnOk();
    void FillCharacterList(uint32_t category);
    void SelectCodePoint();
    void SetHexText();
    void OnHexChange();

    CEditDD hexEdit_;
    uint8_t echoGuard_ = 0;  // set while the dialog writes the hexadecimal edit
    uint32_t codePoint_ = 0;
    uint32_t focusIndex_ = 0;  // 0 category, 1 character list, 2 hexadecimal edit
};

// DoInsertControl: the chosen code point, or 0xFFFFFFFF on Cancel or when the dialog cannot
// be made (ERROR_OUTOFMEMORY).
uint32_t RunInsertControlDlg(HWND parent);
