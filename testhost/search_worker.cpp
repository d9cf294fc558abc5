/*
 * Runs a job on a thread with a very large stack, and keeps the budget by which a running search
 * learns that it must stop.
 */
#include "search_worker.h"

#include <memory>
#include <process.h>

namespace {

// Enough for the engine's recursion over a line of a few hundred thousand characters; only
// reserved, so it costs address space.
constexpr SIZE_T kSearchStack = 512u << 20;

// Takes ownership of the function object StartSearchThread allocated and deletes it once the job
// returns.
unsigned __stdcall SearchThread(void* p) {
    std::unique_ptr<std::function<void()>> job(static_cast<std::function<void()>*>(p));
    (*job)();
    return 0;
}

}  // namespace

CSearchBudget::CSearchBudget(const std::atomic<bool>* stop, DWORD limitMs) : stop_(stop), limitMs_(limitMs) {
    Restart();
}

void CSearchBudget::Restart() {
    // A deadline of 0 stands for no limit, which Check relies on.
    deadline_ = limitMs_ ? GetTickCount64() + limitMs_ : 0;
    ticks_ = 0;
    spent_ = timedOut_ = false;
}

bool CSearchBudget::Check() {
    if (stop_ && stop_->load(std::memory_order_relaxed)) spent_ = true;
    // The clock is read only if no stop was seen, so TimedOut stays false for a search the user
    // stopped.
    if (!spent_ && deadline_ && GetTickCount64() > deadline_) spent_ = timedOut_ = true;
    return spent_;
}

HANDLE StartSearchThread(std::function<void()> job) {
    auto* owned = new std::function<void()>(std::move(job));
    const uintptr_t h = _beginthreadex(nullptr, static_cast<unsigned>(kSearchStack), &SearchThread, owned,
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // No thread took the job over, so it is still owned here.
    if (!h) delete owned;
    return reinterpret_cast<HANDLE>(h);
}

bool RunSearchOffThread(std::function<void()> job) {
    HANDLE h = StartSearchThread(std::move(job));
    if (!h) return false;
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    return true;
}
