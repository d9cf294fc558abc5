// The properties of one external tool: title, command, arguments, initial folder, icon and
// the options the host uses when it runs the tool. The record is written only on OK.
#pragma once
#include "common/controls/edit_dd.h"
#include "common/formats/encoding_value.h"
#include "commands/command_dialog.h"
#include "commands/tool_list.h"
#include "resources/resource_ids.h"

#include <commctrl.h>

class CToolPropDlg : public CCommandDlg<CToolPropDlg> {
public:
    enum { IDD = IDD_TOOL_PROPERTIES };
    static constexpr char kHelpPage[] = "dlg/tools/properties/index.html";

    CToolPropDlg() = default;
    ~CToolPropDlg() override;
    // The record to edit, set before DoModal; it may be one of Tools() or a record of its own.
    void SetRecord(ToolRecord* record) { record_ = record; }

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        FW_MESSAGE_HANDLER(WM_MEASUREITEM, OnMeasureItem)
        FW_MESSAGE_HANDLER(WM_DRAWITEM, OnDrawItem)
        FW_CHAIN_MSG_MAP(CCommandDlg<CToolPropDlg>)
    FW_END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled);
    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM lp, BOOL& handled);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM lp, BOOL& handled);
    void OnOk();
    void UpdateControls();
    bool UpdateOkButton();
    void OnCommandChange();
    void OnBrowseCommand();
    void BrowseForIconFile();
    void LoadIconFileImages();
    // The text of an edit; false when it is longer than the record's field can hold.
    bool EditText(int id, size_t capacity, std::wstring* text) const;

    EncodingChoice encoding_;
    CEditDD titleEdit_, commandEdit_, argumentsEdit_, folderEdit_, inputEdit_, iconEdit_;
    HIMAGELIST icons_ = nullptr;
    ToolRecord* record_ = nullptr;
};
