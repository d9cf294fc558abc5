/*
 * Registers window classes that start in StartWindowProc, so that each new window gets bound to
 * its object.
 */
#include "framework/window_impl.h"

namespace fw {

ATOM RegisterFrameworkClass(const wchar_t* name, UINT style, HCURSOR cursor, HBRUSH background) {
    HINSTANCE instance = Module().Instance();
    WNDCLASSEXW existing{sizeof(existing)};
    // A name already registered returns its existing atom; style, cursor and background then have
    // no effect.
    if (ATOM atom = static_cast<ATOM>(GetClassInfoExW(instance, name, &existing))) return atom;
    WNDCLASSEXW wc{sizeof(wc)};
    wc.style = style;
    wc.lpfnWndProc = &StartWindowProc;
    wc.hInstance = instance;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClassExW(&wc);
}

}  // namespace fw
