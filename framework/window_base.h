// The root of our window classes: binds one window to one object, routes the window's
// messages through the object's message map, and calls OnFinalMessage once the window is
// destroyed and the outermost of its messages has returned, so that an object may delete
// itself (or create a new window) from inside its own handlers.
#pragma once
#include <windows.h>

namespace fw {

class CMessageMapWindow;

// What ties a window to its object. Allocated before the window exists, so that running out
// of memory is reported before anything is created; owned by the window once bound.
struct WindowBinding {
    CMessageMapWindow* object;
    HWND hwnd;
    WNDPROC superProc;  // default processing of subclassed and own windows; null for dialogs
    const MSG* currentMsg;
    LONG depth;         // messages of this window on the stack
    bool destroyed;     // WM_NCDESTROY seen
};

class CMessageMapWindow {
public:
    CMessageMapWindow() = default;
    virtual ~CMessageMapWindow();
    CMessageMapWindow(const CMessageMapWindow&) = delete;
    CMessageMapWindow& operator=(const CMessageMapWindow&) = delete;

    virtual BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result,
                                      DWORD mapId = 0) = 0;
    // Runs after the window is gone and none of its messages is still being handled.
    virtual void OnFinalMessage(HWND) {}

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }

    // The message being handled, or null outside a message.
    const MSG* GetCurrentMessage() const;
    // Default processing of a subclassed or own window (0 for dialogs, whose default
    // processing follows when a handler leaves the message unhandled).
    LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);

    // Takes over a window of another class (an edit, a combo box, a sheet); false when the
    // window is null, already ours or memory is short.
    bool SubclassWindow(HWND hwnd);
    // Gives the window its previous procedure back; null when that is not possible.
    HWND UnsubclassWindow();

    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    BOOL IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }

    // The object bound to a window by this framework, or null.
    static CMessageMapWindow* FromHandle(HWND hwnd);

    // Framework internals, used by the start-up procedures.
    bool PrepareBinding();
    WindowBinding* PreparedBinding() const { return prepared_; }
    static void Bind(WindowBinding* binding, HWND hwnd, WNDPROC superProc);
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);

private:
    static WindowBinding* BindingOf(HWND hwnd);
    static void Finish(WindowBinding* binding);

    WindowBinding* prepared_ = nullptr;  // made for the next window, not yet bound
    WindowBinding* bound_ = nullptr;     // the binding of m_hWnd
};

// First procedure of every window class this framework registers: binds the window to the
// object of this thread's newest creation record, then hands the message on.
LRESULT CALLBACK StartWindowProc(HWND, UINT, WPARAM, LPARAM);
// The same for dialogs (templates run with this procedure and init parameter of their own).
INT_PTR CALLBACK StartDialogProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace fw
