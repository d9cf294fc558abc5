// Records that carry a window's object to the window's first message: pushed by the code
// that creates the window, taken by the start-up procedure on the same thread.
#pragma once
#include <windows.h>

namespace fw {

struct WindowBinding;

struct CreateRecord {
    WindowBinding* binding;
    DWORD threadId;
    CreateRecord* next;
};

// Pushes the record (with the current thread id) under the window-creation lock.
void AddCreateRecord(CreateRecord* record, WindowBinding* binding);
// Takes the newest record of the current thread, or null.
WindowBinding* TakeCreateRecord();
// Drops the record when no window took it (a creation that failed before its first message).
void RemoveCreateRecord(CreateRecord* record);

// Pushes a record for a scope and drops it again if no window consumed it.
class CCreateRecordScope {
public:
    explicit CCreateRecordScope(WindowBinding* binding) { AddCreateRecord(&record_, binding); }
    ~CCreateRecordScope() { RemoveCreateRecord(&record_); }
    CCreateRecordScope(const CCreateRecordScope&) = delete;
    CCreateRecordScope& operator=(const CCreateRecordScope&) = delete;

private:
    CreateRecord record_{};
};

}  // namespace fw
