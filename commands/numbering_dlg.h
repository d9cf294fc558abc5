// Insert numbering: the first value, the increment, the line count, the base and four
// options of a numbering the host inserts at the start of lines. OK is enabled only while
// the input gives a valid sequence.
#pragma once
#include "common/controls/edit_dd.h"
#include "commands/command_dialog.h"
#include "commands/numbering_rules.h"
#include "resources/resource_ids.h"

#include <stdint.h>

class CNumberingDlg : public CCommandDlg<CNumberingDlg> {
public:
    enum { IDD = IDD_NUMBERING };
    static constexpr char kHelpPage[] = "dlg/insert_numbering/index.html";

    // first and increment: the caller's buffers (NUMBERING_FIRST_CHARS and
    // NUMBERING_INCREMENT_CHARS), written at every validation.
    CNumberingDlg(wchar_t* first, wchar_t* increment, int64_t lines, uint32_t flags, int64_t maxLines)
        : first_(first), increment_(increment), lines_(lines), maxLines_(maxLines), flags_(static_cast<uint8_t>(flags)) {}

    int64_t Lines() const { return lines_; }
    // The low byte of the flags with the base bits.
    uint32_t ResultFlags() const;

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_CHAIN_MSG_MAP(CCommandDlg<CNumberingDlg>)
    FW_END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    void OnOk();
    // Reads the controls; true when they give a valid sequence.
    bool Validate();
    void UpdateControls();
    // The selected base radio, or -1.
    int SelectedBase() const;

    CEditDD firstEdit_, incrementEdit_, linesEdit_;
    wchar_t* first_;
    wchar_t* increment_;
    int64_t firstValue_ = 0;
    int64_t incrementValue_ = 0;
    int64_t lines_;
    int64_t maxLines_;
    uint32_t padWidth_ = 1;
    uint8_t base_ = kBaseDecimal;
    uint8_t flags_;
};

// DoNumbering: 0 on OK, 0xFFFFFFFF on Cancel, when a pointer is null (ERROR_INVALID_PARAMETER)
// or when the dialog cannot be made (ERROR_OUTOFMEMORY).
uint32_t RunNumberingDlg(HWND owner, wchar_t* first, wchar_t* increment, int64_t* lines, uint32_t* flags,
                         int64_t maxLines);
