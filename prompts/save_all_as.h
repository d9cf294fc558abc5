// Save all as: every open document of the editor saved at once into one folder with one
// encoding, signature and line ending. The frames of this process are asked what their
// documents have in common, the dialog is preset with it, and the frames are then told to save.
#pragma once
#include "common/boxes/help_pages.h"
#include "common/controls/edit_dd.h"
#include "common/dialogs/dialog_base.h"
#include "common/formats/encoding_value.h"
#include "resources/resource_ids.h"

#include <stdint.h>

constexpr uint32_t kMixedEncoding = 0xFFFFFFFF;
constexpr uint8_t kMixedSignature = 0xFF;
constexpr size_t kSaveAllFolderChars = 260;
constexpr char kSaveAllAsHelpPage[] = "dlg/save_all_as/index.html";

// What the frames' answers have in common.
struct SaveAllAsCommon {
    wchar_t folder[kSaveAllFolderChars] = {};
    uint32_t encoding = 0;  // 0: nobody answered with one; kMixedEncoding: they differ
    uint8_t signature = kMixedSignature;
    bool signatureSet = false;
    bool noCommonFolder = false;
};
struct SaveAllAsInfo;
// Adds one frame's answer to the query.
void AddSaveAllAsAnswer(SaveAllAsCommon* common, LRESULT answer, const SaveAllAsInfo& record);

class CSaveAllAsDlg : public CMyDialogImpl<CSaveAllAsDlg> {
public:
    enum { IDD = IDD_SAVE_ALL_AS };
    explicit CSaveAllAsDlg(const SaveAllAsCommon& common);

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_COMMAND_ID_HANDLER(IDC_SAVE_ALL_BROWSE, OnBrowse)
        FW_COMMAND_ID_HANDLER(IDC_ENCODING_COMBO, OnEncodingCombo)
        FW_COMMAND_ID_HANDLER(IDOK, OnOk)
        FW_COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
        if (ProcessHelpMessage(m_hWnd, uMsg, wParam, kSaveAllAsHelpPage, lResult)) return TRUE;
        FW_CHAIN_MSG_MAP(CMyDialogImpl<CSaveAllAsDlg>)
    FW_END_MSG_MAP()

    CEditDD folderEdit;
    wchar_t folder[kSaveAllFolderChars];
    uint32_t encoding;
    uint8_t signature;
    uint8_t lineEnd = 0;
    uint8_t noCommonFolder;
    EncodingChoice choice;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnBrowse(WORD, WORD, HWND, BOOL&);
    LRESULT OnEncodingCombo(WORD code, WORD, HWND, BOOL& handled);
    LRESULT OnOk(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);
};

// The export: 1 when the frames were told, 2 when cancelled or nothing could be asked,
// 0xFFFFFFFF when the dialog could not be made.
uint32_t RunSaveAllAs(HWND owner);
