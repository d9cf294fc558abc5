// The external tools: the list of the user's tools with their icons, reordered, copied,
// deleted, renamed in place and reset to the defaults; each tool's properties in
// CToolPropDlg. Nothing is stored until OK.
#pragma once
#include "common/controls/check_list.h"
#include "commands/command_dialog.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <stdint.h>
#include <vector>

class CToolsDlg : public CCommandDlg<CToolsDlg> {
public:
    enum { IDD = IDD_TOOLS };
    static constexpr char kHelpPage[] = "dlg/tools/index.html";

    CToolsDlg();
    ~CToolsDlg() override;

    FW_BEGIN_MSG_MAP()
        FW_CHECKLIST_RELAY(list_)
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        FW_MESSAGE_HANDLER(WM_CHECKLIST_PARENT, OnListParent)
        FW_MESSAGE_HANDLER(WM_DPICHANGED, OnDpiChanged)
        FW_MESSAGE_HANDLER(kShowDamagedNotice, OnShowDamagedNotice)
        FW_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        FW_CHAIN_MSG_MAP(CCommandDlg<CToolsDlg>)
    FW_END_MSG_MAP()

private:
    static constexpr UINT kShowDamagedNotice = WM_APP + 0x190;

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    LRESULT OnNotify(UINT, WPARAM, LPARAM lp, BOOL& handled);
    LRESULT OnListParent(UINT, WPARAM code, LPARAM, BOOL& handled);
    LRESULT OnDpiChanged(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnShowDamagedNotice(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);

    void RecreateImageList();
    void FillList(int select);
    void UpdateButtons();
    void OnNew();
    void OnCopy();
    void OnDelete();
    void OnProperties();
    void OnOk();
    bool OnEndLabelEdit(const NMLVDISPINFOW* info);
    static void SwapItems(void* context, int from, int to);
    static bool TitleExists(const wchar_t* title, void* context);

    CCheckList list_;
    std::vector<uint32_t> images_;  // the image number of each row
    HIMAGELIST imageList_ = nullptr;
    HBITMAP toolBitmap_ = nullptr;  // the generic tool image at the dialog's DPI
};

// DoTools: 1 when the list was accepted and saved (every host frame is then told), 2 when
// cancelled, 0 when COM cannot be initialised, 0xFFFFFFFF when the dialog cannot be made.
uint32_t RunToolsDlg();
// DoToolProp: the properties of stored tool index, saved and announced on OK.
void RunToolPropDlg(int32_t index);
