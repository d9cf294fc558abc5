// operator new and delete of the fuzz program. While blocks are guarded, every block ends where
// an unmapped page begins, so a read or write past its end faults at once, and a freed block's
// pages are unmapped, so a use after free faults too. Blocks come from large reserved arenas,
// used front to back and released once every block of a full arena is freed; address space is
// spent, memory is not. A guarded block costs two calls into the system's virtual memory, which
// under Wine is most of an input's time, so the driver guards only some inputs (guard_alloc.h);
// the others take blocks from the ordinary heap with a marker after their end, checked when
// they are freed, and freed blocks are filled with a pattern.
// TAVRIX_FUZZ_PLAIN_HEAP=1 in the environment uses the ordinary heap alone (for comparing).
#include "guard_alloc.h"

#include <windows.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <new>

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kArenaBytes = size_t{1} << 34;  // 16 GiB of address space per arena
constexpr uint32_t kMagic = 0x47554152;          // "RAUG"
constexpr uint32_t kPlainMagic = 0x4E49414C;     // "LAIN": a block of the ordinary heap
constexpr uint64_t kTailMark = 0xA5C3A5C3A5C3A5C3ull;
constexpr size_t kMaxArenas = 256;

struct Arena {
    uint8_t* base;
    size_t used;  // bytes handed out from the front, guard pages included
    long live;    // blocks not yet freed
};

// Just before each block: where its pages start and how many there are.
struct Header {
    uint32_t magic;
    uint32_t arena;
    uint64_t pages;
    uint8_t* start;
    uint64_t size;
};

SRWLOCK g_lock = SRWLOCK_INIT;
Arena g_arenas[kMaxArenas];
uint32_t g_current = 0;
bool g_started = false;
bool g_plain = false;
volatile LONG g_guarding = 1;

// The largest power of two that divides n, at most 16: the alignment a block of that size
// can need, so that it still ends right at the guard page.
size_t NaturalAlignment(size_t n) {
    size_t a = 1;
    while (a < 16 && (n & a) == 0) a <<= 1;
    return a;
}

bool NewArena(uint32_t slot) {
    void* base = VirtualAlloc(nullptr, kArenaBytes, MEM_RESERVE, PAGE_NOACCESS);
    if (!base) return false;
    g_arenas[slot] = Arena{static_cast<uint8_t*>(base), 0, 0};
    return true;
}

void Start() {
    char v[4] = {};
    g_plain = GetEnvironmentVariableA("TAVRIX_FUZZ_PLAIN_HEAP", v, sizeof(v)) && v[0] == '1';
    g_started = true;
}

// A new current arena in a free slot; the full one goes as soon as its last block does.
bool NextArena() {
    Arena& full = g_arenas[g_current];
    if (full.base && full.live == 0) {
        VirtualFree(full.base, 0, MEM_RELEASE);
        full = Arena{};
    }
    for (uint32_t i = 0; i < kMaxArenas; ++i) {
        if (!g_arenas[i].base) {
            if (!NewArena(i)) return false;
            g_current = i;
            return true;
        }
    }
    return false;
}

// A block of the ordinary heap behind a header like a guarded block's, with the tail mark after it.
void* MarkedAlloc(size_t size) {
    if (size > (size_t{1} << 40)) return nullptr;
    uint8_t* start = static_cast<uint8_t*>(malloc(sizeof(Header) + size + sizeof(kTailMark)));
    if (!start) return nullptr;
    uint8_t* block = start + sizeof(Header);
    Header h{kPlainMagic, 0, 0, start, size};
    memcpy(start, &h, sizeof(h));
    memcpy(block + size, &kTailMark, sizeof(kTailMark));
    return block;
}

void MarkedFree(uint8_t* block, const Header& h) {
    uint64_t tail;
    memcpy(&tail, block + h.size, sizeof(tail));
    if (tail != kTailMark) RaiseException(STATUS_HEAP_CORRUPTION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    memset(h.start, 0xDD, sizeof(Header) + h.size + sizeof(kTailMark));
    free(h.start);
}

void* GuardAlloc(size_t size, size_t alignment) {
    if (size == 0) size = 1;
    if (alignment == 0) alignment = NaturalAlignment(size);
    const size_t rounded = (size + alignment - 1) & ~(alignment - 1);
    if (rounded < size || rounded > kArenaBytes / 2) return nullptr;
    const size_t pages = (rounded + sizeof(Header) + kPage - 1) / kPage;
    const size_t span = (pages + 1) * kPage;  // the block's pages and the guard page after them
    AcquireSRWLockExclusive(&g_lock);
    if (!g_started) Start();
    if (g_plain) {
        ReleaseSRWLockExclusive(&g_lock);
        return nullptr;
    }
    Arena* a = g_arenas[g_current].base ? &g_arenas[g_current] : nullptr;
    if (!a || kArenaBytes - a->used < span) {
        if (!NextArena()) {
            ReleaseSRWLockExclusive(&g_lock);
            return nullptr;
        }
        a = &g_arenas[g_current];
    }
    uint8_t* start = a->base + a->used;
    if (!VirtualAlloc(start, pages * kPage, MEM_COMMIT, PAGE_READWRITE)) {
        ReleaseSRWLockExclusive(&g_lock);
        return nullptr;
    }
    a->used += span;
    ++a->live;
    const uint32_t arena = g_current;
    ReleaseSRWLockExclusive(&g_lock);
    uint8_t* block = start + pages * kPage - rounded;
    Header h{kMagic, arena, pages, start, size};
    memcpy(block - sizeof(Header), &h, sizeof(h));
    return block;
}

bool IsPlain() {
    AcquireSRWLockShared(&g_lock);
    bool started = g_started, plain = g_plain;
    ReleaseSRWLockShared(&g_lock);
    if (!started) {
        AcquireSRWLockExclusive(&g_lock);
        if (!g_started) Start();
        plain = g_plain;
        ReleaseSRWLockExclusive(&g_lock);
    }
    return plain;
}

void GuardFree(void* p) {
    if (!p) return;
    if (IsPlain()) {
        free(p);
        return;
    }
    Header h;
    memcpy(&h, static_cast<uint8_t*>(p) - sizeof(Header), sizeof(h));
    if (h.magic == kPlainMagic && h.start == static_cast<uint8_t*>(p) - sizeof(Header)) {
        MarkedFree(static_cast<uint8_t*>(p), h);
        return;
    }
    // A damaged header means a write before the block or a pointer that was never ours.
    if (h.magic != kMagic || h.arena >= kMaxArenas) RaiseException(STATUS_HEAP_CORRUPTION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    VirtualFree(h.start, h.pages * kPage, MEM_DECOMMIT);
    AcquireSRWLockExclusive(&g_lock);
    Arena& a = g_arenas[h.arena];
    if (--a.live == 0 && h.arena != g_current) {
        VirtualFree(a.base, 0, MEM_RELEASE);
        a = Arena{};
    }
    ReleaseSRWLockExclusive(&g_lock);
}

void* Allocate(size_t size, size_t alignment) {
    // Over-aligned blocks are always guarded: the marked heap gives only the usual alignment.
    if (!g_guarding && alignment <= 16 && !IsPlain()) return MarkedAlloc(size);
    void* p = GuardAlloc(size, alignment);
    if (p) return p;
    if (IsPlain()) {
        p = alignment > 16 ? nullptr : malloc(size ? size : 1);
        if (p) return p;
    }
    return nullptr;
}

}  // namespace

void GuardAllocations(bool on) { InterlockedExchange(&g_guarding, on ? 1 : 0); }

void* operator new(size_t size) {
    void* p = Allocate(size, 0);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(size_t size, std::align_val_t al) {
    void* p = Allocate(size, static_cast<size_t>(al));
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t size, std::align_val_t al) { return operator new(size, al); }
void* operator new(size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<size_t>(al));
}
void* operator new[](size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<size_t>(al));
}
void operator delete(void* p) noexcept { GuardFree(p); }
void operator delete[](void* p) noexcept { GuardFree(p); }
void operator delete(void* p, size_t) noexcept { GuardFree(p); }
void operator delete[](void* p, size_t) noexcept { GuardFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { GuardFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { GuardFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { GuardFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { GuardFree(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { GuardFree(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { GuardFree(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { GuardFree(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { GuardFree(p); }
