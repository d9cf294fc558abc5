// Timing and reporting shared by the benchmark programs. Every program prints its figures as
// rows of one table (what, ours, bare, ratio: medians of several rounds) and starts from and
// leaves the clean settings state of the tests, so the programs can run back to back.
#pragma once
#include <windows.h>
#include <stdio.h>
#include <algorithm>
#include <vector>

#include "harness/clean_state.h"

inline double NowMs() {
    static LARGE_INTEGER freq = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(freq.QuadPart);
}

// The median over rounds of the time of one call of body, in milliseconds, after one call
// that warms caches and files.
template <typename F>
double MedianMs(int rounds, F&& body) {
    body();
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        double start = NowMs();
        body();
        times.push_back(NowMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median time per iteration in milliseconds: rounds of iterations calls of body(i).
template <typename F>
double MedianPerCallMs(int rounds, int iterations, F&& body) {
    return MedianMs(rounds, [&] {
        for (int i = 0; i < iterations; ++i) body(i);
    }) / iterations;
}

// Medians in milliseconds of rounds samples of ours and bare taken in turn (after one warm-up
// call of each), so that both sides meet the same state of the machine.
struct MedianPair {
    double ours, bare;
};
template <typename F, typename G>
MedianPair InterleavedMediansMs(int rounds, F&& ours, G&& bare) {
    ours();
    bare();
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        double start = NowMs();
        ours();
        a.push_back(NowMs() - start);
        start = NowMs();
        bare();
        b.push_back(NowMs() - start);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
}

// One row of the table; tools/bench.sh gathers the rows of every program into one table.
inline void ReportRow(const char* what, double oursMs, double bareMs) {
    printf("| %-56s | %11.4f | %11.4f | %7.2f |\n", what, oursMs, bareMs, bareMs > 0 ? oursMs / bareMs : 0.0);
    fflush(stdout);
}

inline void ReportHeader(const char* program) {
    printf("%s: medians in ms, ours against the bare calls doing the same work\n", program);
    printf("| %-56s | %11s | %11s | %7s |\n", "what", "ours ms", "bare ms", "ratio");
}

// The settings state every benchmark starts from and leaves: no product key, no INI files
// or marker beside the executable, no data folder.
class CCleanSettings {
public:
    CCleanSettings() { ResetSettingsState(); }
    ~CCleanSettings() { ResetSettingsState(); }
    CCleanSettings(const CCleanSettings&) = delete;
    CCleanSettings& operator=(const CCleanSettings&) = delete;
};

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
