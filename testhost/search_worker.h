// Searches the test host runs off its window's thread. The standard library's regular-expression
// engine recurses once or more per character of a line, deeper than a window thread's stack
// allows on long lines, and a pattern that backtracks badly must be given up, not waited for.
#pragma once
#include <windows.h>
#include <atomic>
#include <functional>
#include <stdint.h>

// When a search must stop: the user asked (Esc), or its time is up.
class CSearchBudget {
public:
    // limitMs 0: no time limit; stop null: nobody stops it.
    CSearchBudget(const std::atomic<bool>* stop, DWORD limitMs);
    // A fresh time limit from now (Find in Files gives each line its own).
    void Restart();
    // True once the search must stop; cheap enough to ask per character.
    bool Spent() {
        if (++ticks_ & kTicksPerCheck) return spent_;
        return Check();
    }
    bool TimedOut() const { return timedOut_; }
    DWORD LimitMs() const { return limitMs_; }

private:
    static constexpr uint32_t kTicksPerCheck = 0x3FF;
    bool Check();

    const std::atomic<bool>* stop_;
    DWORD limitMs_;
    ULONGLONG deadline_ = 0;
    uint32_t ticks_ = 0;
    bool spent_ = false;
    bool timedOut_ = false;
};

// Thrown from deep inside a search when its budget is spent; caught where the search began.
struct SearchStopped {};

// Starts job on a thread with a stack deep enough for the longest line a search takes; the
// handle (null when no thread could be made, and job did not run).
HANDLE StartSearchThread(std::function<void()> job);
// Runs job on such a thread and waits for it; the job keeps to its own budget. False when no
// thread could be made.
bool RunSearchOffThread(std::function<void()> job);
