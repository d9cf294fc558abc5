/*
 * Keeps a linked list of pending window bindings, so that a start-up procedure can find the object
 * meant for the window being created. Adding pushes at the head and taking searches from it, so
 * nested creations on one thread match newest first.
 */
#include "framework/create_record.h"
#include "framework/module.h"

namespace fw {

namespace {
CreateRecord* g_records = nullptr;
}

void AddCreateRecord(CreateRecord* record, WindowBinding* binding) {
    record->binding = binding;
    record->threadId = GetCurrentThreadId();
    CWindowCreationLock lock;
    record->next = g_records;
    g_records = record;
}

WindowBinding* TakeCreateRecord() {
    DWORD thread = GetCurrentThreadId();
    CWindowCreationLock lock;
    for (CreateRecord** p = &g_records; *p; p = &(*p)->next) {
        if ((*p)->threadId == thread) {
            CreateRecord* found = *p;
            *p = found->next;
            found->next = nullptr;
            WindowBinding* binding = found->binding;
            found->binding = nullptr;
            return binding;
        }
    }
    return nullptr;
}

// Changes nothing when the record was already taken, so a scope can call it either way.
void RemoveCreateRecord(CreateRecord* record) {
    CWindowCreationLock lock;
    for (CreateRecord** p = &g_records; *p; p = &(*p)->next) {
        if (*p == record) {
            *p = record->next;
            record->next = nullptr;
            return;
        }
    }
}

}  // namespace fw
