// Advanced open: line breaks after a number of characters, a newline at the end of the file
// and a macro to run on the opened file, optionally made the default macro entry.
#pragma once
#include "common/controls/edit_dd.h"
#include "commands/command_dialog.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <stdint.h>
#include <string>

class CAdvancedOpenDlg : public CCommandDlg<CAdvancedOpenDlg> {
public:
    enum { IDD = IDD_ADVANCED_OPEN };
    static constexpr char kHelpPage[] = "dlg/advanced_open/index.html";

    // cchMacroPath: the caller's buffer, terminator included; a longer path is refused.
    explicit CAdvancedOpenDlg(uint32_t cchMacroPath) : cchMacroPath_(cchMacroPath) {}
    uint32_t Flags() const { return flags_; }
    uint32_t CharsPerLine() const { return charsPerLine_; }
    const std::wstring& MacroPath() const { return macroPath_; }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_NOTIFY_CODE_HANDLER(BCN_DROPDOWN, OnDropDown)
        FW_CHAIN_MSG_MAP(CCommandDlg<CAdvancedOpenDlg>)
    FW_END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    LRESULT OnDropDown(int id, NMHDR* header, BOOL& handled);
    void UpdateControls();
    void OnOk();

    CEditDD macroEdit_;
    uint32_t flags_ = 0;
    uint32_t charsPerLine_ = 0;
    std::wstring macroPath_;
    uint32_t cchMacroPath_;
};

// DoAdvancedOpenDlg: 1 (OK, outputs written), 2 (Cancel) or 0xFFFFFFFF when the dialog cannot
// be made or a pointer is null.
uint32_t RunAdvancedOpenDlg(HWND owner, uint32_t* flags, uint32_t* charsPerLine, wchar_t* macroPath,
                            uint32_t cchMacroPath);
