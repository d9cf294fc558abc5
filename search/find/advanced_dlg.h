// The advanced find options: the regular-expression group, three matching options and the
// "LinesSearch" number, edited on a copy of the search flags.
#pragma once
#include "common/dialogs/dialog_base.h"
#include "resources/resource_ids.h"
#include "search/core/flags.h"

class CFindAdvancedDlg : public CMyDialogImpl<CFindAdvancedDlg> {
public:
    enum { IDD = IDD_FIND_ADVANCED };
    explicit CFindAdvancedDlg(SearchFlags flags) : flags_(flags) {}
    SearchFlags Flags() const { return flags_; }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_COMMAND_ID_HANDLER(IDC_ADV_RESET, OnReset)
        FW_COMMAND_ID_HANDLER(IDC_ADV_EMBEDDED_NEWLINE, OnEmbeddedNewline)
        FW_COMMAND_ID_HANDLER(IDOK, OnOk)
        FW_COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
        FW_MESSAGE_HANDLER(WM_HELP, OnHelp)
        FW_MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        FW_CHAIN_MSG_MAP(CMyDialogImpl<CFindAdvancedDlg>)
    FW_END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnReset(WORD, WORD, HWND, BOOL&);
    LRESULT OnEmbeddedNewline(WORD, WORD, HWND, BOOL&);
    LRESULT OnOk(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);
    LRESULT OnHelp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSysCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);

    int32_t lines_ = 0;
    int32_t linesAtOpen_ = 0;
    SearchFlags flags_;
};

// Runs the dialog on a copy of *flags: 1 and the copy written back on OK, else 2.
uint64_t RunFindAdvancedDlg(HWND parent, SearchFlags* flags);
