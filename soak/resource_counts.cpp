#include "resource_counts.h"

#include <stdio.h>

namespace {

// GDI and USER handle values carry their table index in the low word; a value with a zero
// high word names whatever object holds that index.
constexpr UINT_PTR kHandleIndexEnd = 0x10000;
constexpr UINT_PTR kFirstUserHandle = 0x20;

long CountGdiObjects() {
    long n = 0;
    for (UINT_PTR i = 1; i < kHandleIndexEnd; ++i)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(i))) ++n;
    return n;
}

bool IsOwnWindow(HWND w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return pid == GetCurrentProcessId();
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<long*>(count);
    return TRUE;
}

BOOL CALLBACK CountOwnTree(HWND w, LPARAM count) {
    if (!IsOwnWindow(w)) return TRUE;
    ++*reinterpret_cast<long*>(count);
    EnumChildWindows(w, &CountChild, count);
    return TRUE;
}

bool IsIcon(HICON icon) {
    ICONINFO info;
    if (!GetIconInfo(icon, &info)) return false;
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return true;
}

// Windows are shared by every process on the desktop and are listed, only ours counted;
// menus, icons and cursors belong to the process and are probed.
long CountUserObjects() {
    long n = 0;
    EnumWindows(&CountOwnTree, reinterpret_cast<LPARAM>(&n));
    for (HWND m = nullptr; (m = FindWindowExW(HWND_MESSAGE, m, nullptr, nullptr)) != nullptr;)
        CountOwnTree(m, reinterpret_cast<LPARAM>(&n));
    for (UINT_PTR i = kFirstUserHandle; i < kHandleIndexEnd; i += 2) {
        auto h = reinterpret_cast<HANDLE>(i);
        if (IsMenu(static_cast<HMENU>(h)) || IsIcon(static_cast<HICON>(h))) ++n;
    }
    return n;
}

// Kernel handles are handed out lowest free value first, so probing a little past the
// highest one found sees them all.
long CountKernelHandles() {
    long n = 0;
    UINT_PTR highest = 0;
    for (UINT_PTR v = 4; v < 0x1000 || v < highest * 2 + 0x400; v += 4) {
        DWORD flags;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(v), &flags)) {
            ++n;
            highest = v;
        }
    }
    return n;
}

// Calls f(heap, entry) for every busy block of every heap of the process.
template <typename F>
void ForEachBusyHeapBlock(F&& f) {
    HANDLE heaps[256];
    DWORD count = GetProcessHeaps(256, heaps);
    if (count > 256) count = 256;
    for (DWORD i = 0; i < count; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY e{};
        while (HeapWalk(heaps[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) f(heaps[i], e);
        HeapUnlock(heaps[i]);
    }
}

}  // namespace

ResourceCounts CountResources() {
    ResourceCounts c;
    // GDI first: probing icons makes and deletes bitmaps.
    c.gdiObjects = CountGdiObjects();
    c.userObjects = CountUserObjects();
    c.kernelHandles = CountKernelHandles();
    ForEachBusyHeapBlock([&](HANDLE, const PROCESS_HEAP_ENTRY& e) {
        ++c.heapBlocks;
        c.heapBytes += e.cbData;
    });
    return c;
}

CHeapBlockList::CHeapBlockList() : capacity_(1u << 20) {
    blocks_ = static_cast<Block*>(VirtualAlloc(nullptr, capacity_ * sizeof(Block), MEM_RESERVE | MEM_COMMIT,
                                               PAGE_READWRITE));
    if (!blocks_) capacity_ = 0;
}

CHeapBlockList::~CHeapBlockList() {
    if (blocks_) VirtualFree(blocks_, 0, MEM_RELEASE);
}

void CHeapBlockList::Take() {
    count_ = 0;
    ForEachBusyHeapBlock([&](HANDLE heap, const PROCESS_HEAP_ENTRY& e) {
        if (count_ < capacity_) blocks_[count_++] = {e.lpData, e.cbData, heap};
    });
}

void CHeapBlockList::PrintNewSince(const CHeapBlockList& earlier, int most) const {
    int shown = 0;
    for (size_t i = 0; i < count_ && shown < most; ++i) {
        bool old = false;
        for (size_t j = 0; j < earlier.count_ && !old; ++j)
            old = earlier.blocks_[j].address == blocks_[i].address && earlier.blocks_[j].size == blocks_[i].size;
        if (old) continue;
        ++shown;
        const auto* p = static_cast<const unsigned char*>(blocks_[i].address);
        printf("  block %p of heap %p%s, %llu bytes:", blocks_[i].address, blocks_[i].heap,
               blocks_[i].heap == GetProcessHeap() ? " (the process heap)" : "",
               static_cast<unsigned long long>(blocks_[i].size));
        SIZE_T n = blocks_[i].size < 64 ? blocks_[i].size : 64;
        for (SIZE_T k = 0; k < n; ++k) printf(" %02x", p[k]);
        printf("\n    text:");
        for (SIZE_T k = 0; k < n; ++k) putchar(p[k] >= 0x20 && p[k] < 0x7F ? p[k] : '.');
        printf("\n");
    }
}
