// The history popup of the multi-line find and replace fields: a list of the field's history
// under its history button, from which an item is taken into the edit.
#pragma once
#include "framework/window_base.h"
#include <qzxdlg.h>
#include <string>

// Private messages of the popup to its dialog.
enum : UINT {
    WM_FINDLIST_CHANGED = 0x8057,    // an item was deleted; the dialog saves its histories
    WM_FINDLIST_DESTROYED = 0x8061,  // the popup is gone; the dialog clears popupList
};

class CFindList : public fw::CMessageMapWindow {
public:
    CFindList(HWND dialog, int editId, int comboId) : dialog_(dialog), editId_(editId), comboId_(comboId) {}
    void Serve(int editId, int comboId) {
        editId_ = editId;
        comboId_ = comboId;
    }
    int EditId() const { return editId_; }

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;
    void OnFinalMessage(HWND) override { delete this; }

    // Takes item index (or the selection with -1) into the edit and closes the popup.
    void TakeItem(int index);
    void DeleteSelectedItem();

private:
    HWND dialog_;
    int editId_;
    int comboId_;
};

// Opens (or retargets) the popup for the find field (replace false) or the replace field.
// The popup's window is kept in record->popupList.
HWND ShowFindHistoryPopup(HWND dialog, FindRecord* record, bool replace);
// The same with the popup's window kept in *popupSlot (a field of the dialog's host record).
HWND ShowFindHistoryPopup(HWND dialog, HWND* popupSlot, bool replace);
