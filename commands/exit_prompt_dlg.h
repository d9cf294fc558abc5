// The exit prompt: what to do with the workspace when the editor exits, one of six choices,
// and whether to ask again.
#pragma once
#include "common/dialogs/dialog_base.h"
#include "resources/resource_ids.h"

#include <stdint.h>

class CPromptExitAppDlg : public CMyDialogImpl<CPromptExitAppDlg> {
public:
    enum { IDD = IDD_EXIT_PROMPT };
    explicit CPromptExitAppDlg(uint32_t choice) : choice_(choice) {}
    uint32_t Choice() const { return choice_; }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_COMMAND_ID_HANDLER(IDOK, OnOk)
        FW_COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
        FW_CHAIN_MSG_MAP(CMyDialogImpl<CPromptExitAppDlg>)
    FW_END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnOk(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);

    uint32_t choice_;
};

// PromptAppExit: the dialog result (1 OK, 2 Cancel, 0xFFFFFFFF when it cannot be made or the
// pointer is null). On OK the choice is written back and kept in "AutoWorkspace".
uint32_t RunPromptAppExit(uint32_t* choice);
