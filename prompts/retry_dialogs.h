// The two questions the host asks when a file does not open, or a document does not save,
// cleanly in an encoding: the host's message, the encoding's name and the path, and radio
// buttons whose index is the answer. Only the last answer is remembered.
#pragma once
#include "common/dialogs/dialog_base.h"
#include "resources/resource_ids.h"

#include <stdint.h>

class CRetryOpenDlg : public CMyDialogImpl<CRetryOpenDlg> {
public:
    enum { IDD = IDD_RETRY_OPEN };
    CRetryOpenDlg(const wchar_t* path, uint32_t encoding, uint32_t messageId, uint32_t allowNoMore)
        : path(path), encoding(encoding), messageId(messageId), noMoreAllowed(allowNoMore) {}

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_COMMAND_RANGE_HANDLER(IDC_RETRY_OPEN_FIRST, IDC_RETRY_OPEN_LAST, OnRadio)
        FW_COMMAND_ID_HANDLER(IDOK, OnOk)
        FW_COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
        FW_CHAIN_MSG_MAP(CMyDialogImpl<CRetryOpenDlg>)
    FW_END_MSG_MAP()

    const wchar_t* path;
    uint32_t encoding;
    uint32_t messageId;
    uint32_t noMore = 0;
    uint32_t noMoreAllowed;
    uint32_t choice = 0;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnRadio(WORD, WORD, HWND, BOOL&);
    LRESULT OnOk(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);
};

class CRetrySaveDlg : public CMyDialogImpl<CRetrySaveDlg> {
public:
    enum { IDD = IDD_RETRY_SAVE };
    CRetrySaveDlg(const wchar_t* path, uint32_t encoding, uint32_t messageId, uint8_t signature)
        : path(path), encoding(encoding), messageId(messageId), signature(signature) {}

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        FW_COMMAND_ID_HANDLER(IDOK, OnOk)
        FW_COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
        FW_CHAIN_MSG_MAP(CMyDialogImpl<CRetrySaveDlg>)
    FW_END_MSG_MAP()

    const wchar_t* path;
    uint32_t encoding;
    uint32_t messageId;
    uint8_t choice = 0;
    uint8_t signature;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnOk(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);
};

constexpr uint32_t kRetryCancelled = 0xFFFFFFFF, kRetryNotAsked = 0xFFFFFFFE;
uint32_t RunRetryOpen(HWND owner, uint32_t encoding, uint32_t messageId, const wchar_t* path, uint32_t* noMore,
                      uint32_t allowNoMore);
uint32_t RunRetrySave(HWND owner, uint32_t encoding, uint32_t messageId, uint8_t signature, const wchar_t* path);
