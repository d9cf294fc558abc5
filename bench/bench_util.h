// Timing and reporting shared by the benchmark programs. Every program prints its figures as
// rows of one table (what, ours, bare, ratio: medians of several rounds) and starts from and
// leaves the clean settings state of the tests, so the programs can run back to back.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <algorithm>
#include <vector>

#include "common/system/module_startup.h"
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

// Ours and bare timed in turn within one run: each sample is calls calls of one side then calls
// of the other, the order swapped from sample to sample, so that the load of a shared machine
// falls on both sides alike. The medians are per call; low and high are the quartiles of the
// samples' own ratios, the spread the row prints. Each side does its own pumping.
struct PairTimes {
    double ours = 0, bare = 0;
    double low = 0, high = 0;
};

template <typename Ours, typename Bare>
PairTimes InterleavedMs(int samples, int calls, Ours&& ours, Bare&& bare) {
    auto time = [calls](auto& body) {
        const double start = NowMs();
        for (int i = 0; i < calls; ++i) body(i);
        return (NowMs() - start) / calls;
    };
    time(ours);  // warms caches and files on both sides
    time(bare);
    std::vector<double> a, b, ratios;
    for (int s = 0; s < samples; ++s) {
        double x, y;
        if (s & 1) {
            y = time(bare);
            x = time(ours);
        } else {
            x = time(ours);
            y = time(bare);
        }
        a.push_back(x);
        b.push_back(y);
        ratios.push_back(y > 0 ? x / y : 0);
    }
    auto at = [](std::vector<double> v, size_t num, size_t den) {
        std::sort(v.begin(), v.end());
        return v[(v.size() - 1) * num / den];
    };
    return PairTimes{at(a, 1, 2), at(b, 1, 2), at(ratios, 1, 4), at(ratios, 3, 4)};
}

// The medians alone, of one call a sample on each side.
struct MedianPair {
    double ours, bare;
};
template <typename F, typename G>
MedianPair InterleavedMediansMs(int rounds, F&& ours, G&& bare) {
    const PairTimes t = InterleavedMs(rounds, 1, [&](int) { ours(); }, [&](int) { bare(); });
    return {t.ours, t.bare};
}

// One row of the table; tools/bench.sh gathers the rows of every program into one table.
inline void ReportRow(const char* what, double oursMs, double bareMs) {
    printf("| %-56s | %11.4f | %11.4f | %7.2f |\n", what, oursMs, bareMs, bareMs > 0 ? oursMs / bareMs : 0.0);
    fflush(stdout);
}

// A row of interleaved samples, with the spread of the samples' ratios after the ratio.
inline void ReportRow(const char* what, const PairTimes& t) {
    printf("| %-56s | %11.4f | %11.4f | %7.2f | %4.2f-%4.2f |\n", what, t.ours, t.bare, t.bare > 0 ? t.ours / t.bare : 0.0,
           t.low, t.high);
    fflush(stdout);
}

inline void ReportHeader(const char* program) {
    printf("%s: medians in ms, ours against the bare calls doing the same work\n", program);
    printf("| %-56s | %11s | %11s | %7s |\n", "what", "ours ms", "bare ms", "ratio");
}

// The start of a program that opens the library's dialogs in-process: the common controls and
// the library's load steps, as the DLL's own load takes them, then the table's header.
inline void StartDialogBench(const char* program) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&icc);
    OnProcessAttach(GetModuleHandleW(nullptr));
    ReportHeader(program);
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
