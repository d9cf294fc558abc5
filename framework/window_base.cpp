/*
 * Routes a window's messages to the object bound to it and ends that bond in step with the window.
 * A start-up procedure takes the creation record, binds, installs WindowProc or DialogProc and
 * passes the first message on; SubclassWindow binds an existing window instead. Each later message
 * looks up the binding, by table or window property, and runs the object's map inside a
 * CMessageScope. The scope's depth count decides when a binding marked destroyed may be freed: not
 * before the outermost message has returned.
 */
#include "framework/window_base.h"
#include "framework/create_record.h"

#include <new>
#include <stdio.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace fw {

namespace {

// A property name of this module only: a window bound by another copy of the framework (the
// DLL and a test executable each carry one) is never taken for ours.
const wchar_t* BindingProperty() {
    static wchar_t name[40];
    if (!name[0]) swprintf(name, 40, L"QzxFw.Binding.%p", static_cast<void*>(&__ImageBase));
    return name;
}

// Under Wine a property lookup is a round trip to the server (about 20 us), paid by every
// message of every bound window; the newest bindings looked up are kept in a small table. The
// property stays the record: the table only answers for windows it was filled from, and a
// binding leaves it in the same step as its property.
constexpr size_t kCacheSlots = 64;
struct CacheSlot {
    HWND hwnd;
    WindowBinding* binding;
};
CacheSlot g_cache[kCacheSlots];
SRWLOCK g_cacheLock = SRWLOCK_INIT;

// The multiplication mixes the handle's bits into the top six, which the shift keeps: handle 1
// gives slot 39, handle 2 gives slot 15. Windows that share a slot evict each other, and the one
// evicted is found again by its property.
size_t SlotOf(HWND hwnd) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(hwnd) * 0x9E3779B97F4A7C15ull) >> 58) % kCacheSlots;
}

WindowBinding* LookUpBinding(HWND hwnd) {
    CacheSlot& slot = g_cache[SlotOf(hwnd)];
    AcquireSRWLockShared(&g_cacheLock);
    WindowBinding* b = slot.hwnd == hwnd ? slot.binding : nullptr;
    ReleaseSRWLockShared(&g_cacheLock);
    if (b) return b;
    // The property is read under the exclusive lock so that no ForgetBinding can run between the
    // read and the fill, which would leave a freed binding in the table.
    AcquireSRWLockExclusive(&g_cacheLock);
    b = static_cast<WindowBinding*>(GetPropW(hwnd, BindingProperty()));
    if (b) slot = CacheSlot{hwnd, b};
    ReleaseSRWLockExclusive(&g_cacheLock);
    return b;
}

void StoreBinding(HWND hwnd, WindowBinding* b) {
    AcquireSRWLockExclusive(&g_cacheLock);
    SetPropW(hwnd, BindingProperty(), b);
    g_cache[SlotOf(hwnd)] = CacheSlot{hwnd, b};
    ReleaseSRWLockExclusive(&g_cacheLock);
}

void ForgetBinding(HWND hwnd) {
    AcquireSRWLockExclusive(&g_cacheLock);
    RemovePropW(hwnd, BindingProperty());
    CacheSlot& slot = g_cache[SlotOf(hwnd)];
    // Another window may have taken the slot since, and its entry must stay.
    if (slot.hwnd == hwnd) slot = CacheSlot{};
    ReleaseSRWLockExclusive(&g_cacheLock);
}

// For these messages the dialog manager takes the result from the dialog procedure's return value;
// for the others it reads DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT msg) {
    switch (msg) {
    case WM_INITDIALOG:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC;
    }
}

// Marks one message of a window as running, for the deferred final message.
class CMessageScope {
public:
    // Scopes nest with the call stack: each saves the message before it and restores it on exit,
    // so GetCurrentMessage is right again after a nested send.
    CMessageScope(WindowBinding* b, HWND h, UINT m, WPARAM w, LPARAM l) : b_(b), msg_{h, m, w, l, 0, {}} {
        previous_ = b_->currentMsg;
        b_->currentMsg = &msg_;
        ++b_->depth;
    }
    ~CMessageScope() {
        b_->currentMsg = previous_;
        --b_->depth;
    }
    CMessageScope(const CMessageScope&) = delete;
    CMessageScope& operator=(const CMessageScope&) = delete;

private:
    WindowBinding* b_;
    MSG msg_;
    const MSG* previous_;
};

}  // namespace

CMessageMapWindow::~CMessageMapWindow() {
    delete prepared_;
    WindowBinding* b = bound_;
    if (!b) return;
    if (b->superProc && !b->destroyed && ::IsWindow(b->hwnd) && UnsubclassWindow()) return;
    // The window outlives its object: it gets default processing from now on and frees its
    // binding when it goes.
    b->object = nullptr;
    bound_ = nullptr;
    m_hWnd = nullptr;
}

bool CMessageMapWindow::PrepareBinding() {
    if (prepared_) return true;
    prepared_ = new (std::nothrow) WindowBinding{};
    if (!prepared_) {
        SetLastError(ERROR_OUTOFMEMORY);
        return false;
    }
    prepared_->object = this;
    return true;
}

const MSG* CMessageMapWindow::GetCurrentMessage() const { return bound_ ? bound_->currentMsg : nullptr; }

LRESULT CMessageMapWindow::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (!bound_ || !bound_->superProc) return 0;
    return CallWindowProcW(bound_->superProc, m_hWnd, msg, wp, lp);
}

WindowBinding* CMessageMapWindow::BindingOf(HWND hwnd) {
    return hwnd ? LookUpBinding(hwnd) : nullptr;
}

CMessageMapWindow* CMessageMapWindow::FromHandle(HWND hwnd) {
    WindowBinding* b = BindingOf(hwnd);
    return b ? b->object : nullptr;
}

void CMessageMapWindow::Bind(WindowBinding* b, HWND hwnd, WNDPROC superProc) {
    b->hwnd = hwnd;
    b->superProc = superProc;
    StoreBinding(hwnd, b);
    CMessageMapWindow* object = b->object;
    // The window owns the binding from here on, so the object's destructor must no longer delete
    // it.
    if (object->prepared_ == b) object->prepared_ = nullptr;
    object->bound_ = b;
    object->m_hWnd = hwnd;
}

// Detaches the object and frees the binding before OnFinalMessage, because that call may delete
// the object or bind it to a new window. The object is null when it died before its window.
void CMessageMapWindow::Finish(WindowBinding* b) {
    CMessageMapWindow* object = b->object;
    HWND hwnd = b->hwnd;
    if (object && object->bound_ == b) {
        object->bound_ = nullptr;
        object->m_hWnd = nullptr;
    }
    delete b;
    if (object) object->OnFinalMessage(hwnd);
}

bool CMessageMapWindow::SubclassWindow(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd) || m_hWnd || BindingOf(hwnd)) return false;
    if (!PrepareBinding()) return false;
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    // Binding comes before the procedure swap: without a binding, WindowProc would pass a message
    // to DefWindowProcW instead of the previous procedure.
    Bind(prepared_, hwnd, previous);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    return true;
}

HWND CMessageMapWindow::UnsubclassWindow() {
    WindowBinding* b = bound_;
    if (!b || !b->superProc) return nullptr;
    HWND hwnd = b->hwnd;
    // Code that subclassed the window after us may still call WindowProc as its next procedure, so
    // it cannot be taken out of the chain.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) != &WindowProc) return nullptr;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(b->superProc));
    ForgetBinding(hwnd);
    bound_ = nullptr;
    m_hWnd = nullptr;
    b->object = nullptr;
    // A message of the window may still be on the stack; its dispatch frees the binding.
    if (b->depth == 0) delete b;
    else b->destroyed = true;
    return hwnd;
}

LRESULT CALLBACK CMessageMapWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowBinding* b = BindingOf(hwnd);
    if (!b) return ::DefWindowProcW(hwnd, msg, wp, lp);
    WNDPROC superProc = b->superProc;
    LRESULT result = 0;
    {
        CMessageScope scope(b, hwnd, msg, wp, lp);
        BOOL handled = b->object ? b->object->ProcessWindowMessage(hwnd, msg, wp, lp, result, 0) : FALSE;
        if (!handled) result = CallWindowProcW(superProc, hwnd, msg, wp, lp);
        if (msg == WM_NCDESTROY) {
            // The previous procedure goes back only while ours is still on top; otherwise this
            // would cut off a later subclass.
            if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &WindowProc)
                SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(superProc));
            ForgetBinding(hwnd);
            b->destroyed = true;
        }
    }
    // When a handler calls DestroyWindow, WM_NCDESTROY arrives at depth 2; that inner call drops
    // to 1 and skips Finish, and the outer one reaches 0 and runs it. The scope above has to close
    // first for this count to be right.
    if (b->destroyed && b->depth == 0) Finish(b);
    return result;
}

INT_PTR CALLBACK CMessageMapWindow::DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowBinding* b = BindingOf(hwnd);
    if (!b) return FALSE;
    LRESULT result = 0;
    BOOL handled = FALSE;
    {
        CMessageScope scope(b, hwnd, msg, wp, lp);
        handled = b->object ? b->object->ProcessWindowMessage(hwnd, msg, wp, lp, result, 0) : FALSE;
        if (msg == WM_NCDESTROY) {
            ForgetBinding(hwnd);
            b->destroyed = true;
        }
    }
    // Finish frees the binding, so the flag is copied for the check further down.
    bool gone = b->destroyed;
    if (gone && b->depth == 0) Finish(b);
    if (!handled) return FALSE;
    if (ReturnsResultDirectly(msg)) return static_cast<INT_PTR>(result);
    if (!gone) SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

LRESULT CALLBACK StartWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowBinding* b = TakeCreateRecord();
    if (!b) return ::DefWindowProcW(hwnd, msg, wp, lp);
    CMessageMapWindow::Bind(b, hwnd, &DefWindowProcW);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CMessageMapWindow::WindowProc));
    return CMessageMapWindow::WindowProc(hwnd, msg, wp, lp);
}

INT_PTR CALLBACK StartDialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowBinding* b = TakeCreateRecord();
    if (!b) return FALSE;
    // The null procedure marks a dialog: DefaultProc then returns 0 and UnsubclassWindow refuses.
    CMessageMapWindow::Bind(b, hwnd, nullptr);
    SetWindowLongPtrW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&CMessageMapWindow::DialogProc));
    return CMessageMapWindow::DialogProc(hwnd, msg, wp, lp);
}

}  // namespace fw
