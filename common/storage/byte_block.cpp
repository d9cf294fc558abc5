/*
 * Blocks move between owners through one process-wide spare slot, whose pointer and capacity
 * change together under the lock.
 */
#include "common/storage/byte_block.h"

#include <windows.h>
#include <new>

namespace {

SRWLOCK g_spareLock = SRWLOCK_INIT;
uint8_t* g_spare = nullptr;
size_t g_spareCapacity = 0;

}  // namespace

bool CByteBlock::Reserve(size_t size) {
    if (data_ && capacity_ >= size) return true;
    // Contents are lost here, even if the allocation below fails.
    Release();
    AcquireSRWLockExclusive(&g_spareLock);
    if (g_spare && g_spareCapacity >= size) {
        data_ = g_spare;
        capacity_ = g_spareCapacity;
        g_spare = nullptr;
        g_spareCapacity = 0;
    }
    ReleaseSRWLockExclusive(&g_spareLock);
    if (data_) return true;
    // Size zero still gets one byte, so success means non-null data.
    const size_t want = size ? size : 1;
    data_ = new (std::nothrow) uint8_t[want];
    capacity_ = data_ ? want : 0;
    return data_ != nullptr;
}

void CByteBlock::Release() {
    if (!data_) return;
    uint8_t* drop = data_;
    if (capacity_ <= kMaxKept) {
        AcquireSRWLockExclusive(&g_spareLock);
        // A 3 MB block displaces a 2 MB spare; an empty slot counts as 0, leaving drop null.
        if (capacity_ > g_spareCapacity) {
            drop = g_spare;
            g_spare = data_;
            g_spareCapacity = capacity_;
        }
        ReleaseSRWLockExclusive(&g_spareLock);
    }
    delete[] drop;
    data_ = nullptr;
    capacity_ = 0;
}
