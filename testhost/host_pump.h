// Waiting in the test host for work that ends on another thread while its windows go on
// answering.
#pragma once
#include <windows.h>

// Dispatches the thread's messages until done() holds; false when it did not within ms.
template <class Done>
bool PumpUntil(Done done, DWORD ms) {
    const ULONGLONG until = GetTickCount64() + ms;
    while (!done()) {
        if (GetTickCount64() > until) return false;
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}
