// Auto fill: the direction of a fill, whether each item repeats the value or adds it to the
// one before, the value and the number of items. The host may fix the value; the user then
// only chooses between the two directions of one axis.
#pragma once
#include "common/controls/edit_dd.h"
#include "commands/command_dialog.h"
#include "resources/resource_ids.h"

#include <stdint.h>

struct AutoFillChoice {
    int64_t value;
    int64_t count;
    uint32_t fillKind;
    uint32_t valueKind;
};

class CAutoFillDlg : public CCommandDlg<CAutoFillDlg> {
public:
    enum { IDD = IDD_AUTO_FILL };
    static constexpr char kHelpPage[] = "dlg/auto_fill/index.html";

    CAutoFillDlg(const AutoFillChoice& choice, uint32_t valueFixed, uint8_t altLabel)
        : value_(choice.value), count_(choice.count), fillKind_(choice.fillKind), valueKind_(choice.valueKind),
          valueFixed_(valueFixed), altLabel_(altLabel) {}
    AutoFillChoice Choice() const { return {value_, count_, fillKind_, valueKind_}; }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_CHAIN_MSG_MAP(CCommandDlg<CAutoFillDlg>)
    FW_END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    void OnOk();
    bool Validate();
    void UpdateControls();
    void ShowValue(int64_t value);

    CEditDD valueEdit_, countEdit_;
    int64_t value_;
    int64_t count_;
    uint32_t fillKind_;
    uint32_t valueKind_;
    uint32_t valueFixed_;
    uint8_t initialised_ = 0;
    uint8_t altLabel_;
    uint8_t showingValue_ = 0;  // set while the dialog writes the value edit itself
};

// DoAutoFill: 1 on OK (all four written back), 2 on Cancel, 0xFFFFFFFF when a pointer is null
// (ERROR_INVALID_PARAMETER) or the dialog cannot be made (ERROR_OUTOFMEMORY).
uint32_t RunAutoFillDlg(HWND parent, int64_t* value, int64_t* count, uint32_t* fillKind, uint32_t* valueKind,
                        uint32_t valueFixed, uint8_t altLabel);
