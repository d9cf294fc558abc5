// What a process holds of each kind that a leak shows in: GDI objects, USER objects, kernel
// handles and heap blocks. Wine's GetGuiResources and GetProcessHandleCount answer 0, so the
// objects are counted by probing their handle values and the heaps by walking them.
#pragma once
#include <windows.h>
#include <stdint.h>

struct ResourceCounts {
    long gdiObjects = 0;
    long userObjects = 0;   // windows of this process, menus, icons and cursors
    long kernelHandles = 0;
    long heapBlocks = 0;    // busy blocks of every heap of the process
    long long heapBytes = 0;
};

// Takes no heap memory itself, so that counting does not move what it counts.
ResourceCounts CountResources();

// The busy heap blocks of the process, in memory of its own (not from a heap), so that two
// lists can be compared to see which blocks a cycle left behind.
class CHeapBlockList {
public:
    CHeapBlockList();
    ~CHeapBlockList();
    CHeapBlockList(const CHeapBlockList&) = delete;
    CHeapBlockList& operator=(const CHeapBlockList&) = delete;

    void Take();
    // Prints the blocks of this list that the earlier list does not hold, with their first bytes.
    void PrintNewSince(const CHeapBlockList& earlier, int most) const;

private:
    struct Block {
        const void* address;
        SIZE_T size;
        HANDLE heap;
    };
    Block* blocks_;
    size_t count_ = 0;
    size_t capacity_;
};
