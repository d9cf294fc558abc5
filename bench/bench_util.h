// Timing helpers shared by the benchmark programs.
#pragma once
#include <windows.h>
#include <stdio.h>

inline double NowSeconds() {
    static LARGE_INTEGER freq = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

template <typename F>
double TimeIt(int iterations, F&& body) {
    body(0);  // warm caches and files before timing
    double start = NowSeconds();
    for (int i = 0; i < iterations; ++i) body(i);
    return NowSeconds() - start;
}

inline void PrintRatio(const char* what, int iterations, double ours, double bare) {
    printf("%-44s %8.2f us  bare %8.2f us  ratio %5.2fx\n", what, ours * 1e6 / iterations, bare * 1e6 / iterations,
           bare > 0 ? ours / bare : 0.0);
}

// Dispatches every waiting message of this thread.
inline void PumpMessages() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// The procedure of a template created bare, the measure of a dialog's own work.
inline INT_PTR CALLBACK BareDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }
