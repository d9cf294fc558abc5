// Windows of our own class over the derived class T, and controls of other classes taken
// over with the same message maps (SubclassWindow of the base).
#pragma once
#include "framework/create_record.h"
#include "framework/message_map.h"
#include "framework/module.h"
#include "framework/window_base.h"

#include <stdio.h>

namespace fw {

// Registers (once per name) a window class whose first procedure binds the new window.
ATOM RegisterFrameworkClass(const wchar_t* name, UINT style, HCURSOR cursor, HBRUSH background);

template <class T>
class CWindowImpl : public CMessageMapWindow {
public:
    // Style bits every window of T starts with; T may shadow these.
    static constexpr DWORD kDefaultStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    static constexpr DWORD kDefaultExStyle = 0;

    HWND Create(HWND parent, const RECT& rect, const wchar_t* title = nullptr, DWORD style = 0, DWORD exStyle = 0,
                UINT_PTR idOrMenu = 0) {
        if (!PrepareBinding()) return nullptr;
        const wchar_t* name = ClassName();
        if (!RegisterFrameworkClass(name, CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
            return nullptr;
        CCreateRecordScope record(PreparedBinding());
        return CreateWindowExW(exStyle ? exStyle : T::kDefaultExStyle, name, title, style ? style : T::kDefaultStyle,
                               rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(idOrMenu), Module().Instance(), nullptr);
    }
    BOOL DestroyWindow() { return ::DestroyWindow(m_hWnd); }

private:
    // One class per T, named after an address that only T's instance of this template has.
    static const wchar_t* ClassName() {
        static wchar_t name[48];
        static const char tag = 0;
        if (!name[0]) swprintf(name, 48, L"QzxFw.Window.%p", static_cast<const void*>(&tag));
        return name;
    }
};

// A control of another class (edit, combo box, list) under a message map; what the map leaves
// unhandled goes to the control's own procedure.
class CControlWindow : public CMessageMapWindow {
public:
    BOOL ProcessWindowMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&, DWORD) override { return FALSE; }
};

}  // namespace fw
