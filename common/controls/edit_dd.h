// CEditDD: a single-line edit of a dialog with text drag and drop, file and path drops,
// word deletion by the editor's own word boundaries (Ctrl+Delete, Ctrl+Backspace) and the
// editor's clipboard history (Ctrl+Shift+V). CFindEdit and CComboEditDelete add their keys.
#pragma once
#include "common/controls/ole_drag_drop.h"
#include "framework/window_impl.h"

#include <string>

class CEditDD : public fw::CMessageMapWindow {
public:
    CEditDD() = default;
    ~CEditDD() override;

    // Subclasses the edit, limits its text and sets the initial text (when given).
    void Attach(HWND edit, UINT textLimit, const wchar_t* text = nullptr, HWND historyWindow = nullptr);
    bool SubclassWindow(HWND edit, HWND historyWindow);
    void RegisterDropTarget();
    void RevokeDropTarget();

    std::wstring baseFolder;        // dropped paths are made relative to it
    HWND historyWindow = nullptr;   // asked for the clipboard history; null: the host above
    int historyIndex = 0;           // entries taken by Ctrl+Shift+V presses in a row
    int savedStart = -1, savedEnd = -1;
    bool ownDrag = false;
    bool replaceOnDrop = false;
    bool defaultReplace = true;     // a drop without modifier keys replaces the whole text
    bool downMovesOn = false;       // Down moves the focus to the next control
    bool linkReplaces = false;      // a source offering a link is a replacing drop
    bool relativePaths = false;     // with slashForm: relative to baseFolder
    bool slashForm = false;         // dropped text goes through the path form
    bool fileNameOnly = false;      // an existing file becomes its file name
    bool folderOfFile = false;      // an existing file becomes its folder

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        FW_MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        FW_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        FW_MESSAGE_HANDLER(WM_EDITDD_DROPTEXT, OnDropTextMessage)
        FW_MESSAGE_HANDLER(WM_EDITDD_DRAGOVER, OnDragOverMessage)
        FW_MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        FW_MESSAGE_HANDLER(WM_CHAR, OnChar)
        FW_MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    FW_END_MSG_MAP()

    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnDropTextMessage(UINT, WPARAM effect, LPARAM text, BOOL&) {
        return OnDropText(static_cast<DWORD>(effect), reinterpret_cast<const wchar_t*>(text));
    }
    LRESULT OnDragOverMessage(UINT, WPARAM keys, LPARAM effect, BOOL&) {
        return OnDragOverText(static_cast<DWORD>(keys), reinterpret_cast<DWORD*>(effect));
    }
    LRESULT OnKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled);
    LRESULT OnChar(UINT, WPARAM ch, LPARAM, BOOL& handled);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
        historyIndex = 0;
        handled = FALSE;
        return 0;
    }

    // Result: the drop effect, or 0 for a read-only edit.
    LRESULT OnDropText(DWORD effect, const wchar_t* text);
    // Result: 1 accepts the drop, 0 refuses it.
    LRESULT OnDragOverText(DWORD keyState, DWORD* effect);

protected:
    bool IsReadOnly() const;
    bool CursorOverSelection() const;
    // The text a drop inserts, after the path forms.
    std::wstring DropForm(const wchar_t* text) const;
    void DeleteWord(int mode);
    void InsertClipboardHistory();

    CDropTargetText* dropTarget_ = nullptr;
};

// Search text fields: Alt+Up and Alt+Down press the history button, Enter runs the command.
class CFindEdit : public CEditDD {
public:
    UINT historyButtonId = 0;
    UINT commandId = 0;

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_GETDLGCODE, OnGetDlgCode)
        FW_MESSAGE_HANDLER(WM_SYSKEYDOWN, OnSysKeyDown)
        FW_MESSAGE_HANDLER(WM_KEYDOWN, OnFindKeyDown)
        FW_MESSAGE_HANDLER(WM_CHAR, OnFindChar)
        FW_CHAIN_MSG_MAP(CEditDD)
    FW_END_MSG_MAP()

    LRESULT OnGetDlgCode(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSysKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled);
    LRESULT OnFindKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled);
    LRESULT OnFindChar(UINT, WPARAM ch, LPARAM, BOOL& handled);
};

// The edit of a combo box: Alt+Delete deletes the current list item; the selection is kept
// when the focus leaves.
class CComboEditDelete : public CEditDD {
public:
    int selStart = 0, selEnd = 0;

    FW_BEGIN_MSG_MAP()
        FW_MESSAGE_HANDLER(WM_SYSKEYDOWN, OnSysKeyDown)
        FW_MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
        FW_CHAIN_MSG_MAP(CEditDD)
    FW_END_MSG_MAP()

    LRESULT OnSysKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled);
    LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled);
};
