// A heap block for whole-file images and writes that hands its pages on to the next user.
// Under Wine a fresh block of a few megabytes costs more than reading the file into it (its
// pages are new each time), so one spare block is kept between loads and saves.
#pragma once
#include <stddef.h>
#include <stdint.h>

class CByteBlock {
public:
    // Blocks larger than this are freed rather than kept.
    static constexpr size_t kMaxKept = 16u << 20;

    CByteBlock() = default;
    ~CByteBlock() { Release(); }
    CByteBlock(const CByteBlock&) = delete;
    CByteBlock& operator=(const CByteBlock&) = delete;

    // Room for at least size bytes (the contents are not kept); false when memory is short.
    bool Reserve(size_t size);
    // Hands the block back: it becomes the spare when it is the larger one, else it is freed.
    void Release();

    uint8_t* Data() const { return data_; }
    size_t Capacity() const { return capacity_; }

private:
    uint8_t* data_ = nullptr;
    size_t capacity_ = 0;
};
