// CMyDialogImpl: the base of the library's plain dialogs. Its map gives dark-mode colours to
// the dialog and its children and follows colour-set and theme changes; its runners apply
// the dialog font settings. A derived map ends with FW_CHAIN_MSG_MAP(CMyDialogImpl<T>); a
// derived WM_INITDIALOG handler leaves the message unhandled so that the base step follows.
#pragma once
#include "common/dialogs/dialog_font.h"
#include "common/system/module_startup.h"
#include "framework/dialog_impl.h"

// The base map's work, shared by every instance.
BOOL ProcessDialogBaseMessage(HWND dialog, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

template <class T>
class CMyDialogImpl : public fw::CDialogImpl<T> {
public:
    // -1 with ERROR_OUTOFMEMORY when the object cannot be bound; 0 when a template that had
    // to be patched cannot be loaded; otherwise what EndDialog passed.
    INT_PTR DoModal(HWND parent) {
        if (!this->PrepareBinding()) return -1;
        fw::CCreateRecordScope record(this->PreparedBinding());
        return DialogBoxWithFont(g_hInstLoc, MAKEINTRESOURCEW(this->Self()->TemplateId()), parent);
    }
    // Null on failure (ERROR_OUTOFMEMORY when the object cannot be bound).
    HWND Create(HWND parent) {
        if (!this->PrepareBinding()) return nullptr;
        fw::CCreateRecordScope record(this->PreparedBinding());
        return CreateDialogWithFont(g_hInstLoc, MAKEINTRESOURCEW(this->Self()->TemplateId()), parent);
    }

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override {
        return mapId == 0 && ProcessDialogBaseMessage(hWnd, msg, wp, lp, result);
    }
};
