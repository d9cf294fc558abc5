// Dialogs over the derived class T: T names its template with IDD (or shadows TemplateId())
// and declares its message map. A dialog handler that leaves a message unhandled lets the
// dialog manager do its default processing.
#pragma once
#include "framework/create_record.h"
#include "framework/message_map.h"
#include "framework/module.h"
#include "framework/window_base.h"

namespace fw {

template <class T>
class CDialogImpl : public CMessageMapWindow {
public:
    // Runs the dialog from the resource instance; -1 with ERROR_OUTOFMEMORY when the object
    // cannot be bound.
    INT_PTR DoModal(HWND parent, LPARAM init = 0) {
        if (!PrepareBinding()) return -1;
        CCreateRecordScope record(PreparedBinding());
        return DialogBoxParamW(Module().ResourceInstance(), MAKEINTRESOURCEW(Self()->TemplateId()), parent,
                               &StartDialogProc, init);
    }
    // Creates the dialog modeless; null on failure.
    HWND Create(HWND parent, LPARAM init = 0) {
        if (!PrepareBinding()) return nullptr;
        CCreateRecordScope record(PreparedBinding());
        return CreateDialogParamW(Module().ResourceInstance(), MAKEINTRESOURCEW(Self()->TemplateId()), parent,
                                  &StartDialogProc, init);
    }
    UINT TemplateId() const { return T::IDD; }

    BOOL EndDialog(INT_PTR result) { return ::EndDialog(m_hWnd, result); }
    BOOL DestroyWindow() { return ::DestroyWindow(m_hWnd); }

protected:
    T* Self() { return static_cast<T*>(this); }
};

}  // namespace fw
