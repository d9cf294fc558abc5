// Mutations of fuzz inputs: bit flips, cuts, extensions, huge counts, random bytes, tokens of
// the target and splices with other inputs, one to a few stacked per input.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <vector>

class CRandom {
public:
    explicit CRandom(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next();
    // 0 .. bound-1; 0 when bound is 0.
    size_t Below(size_t bound) { return bound ? static_cast<size_t>(Next() % bound) : 0; }
    bool OneIn(size_t n) { return Below(n) == 0; }

private:
    uint64_t state_;
};

using FuzzBytes = std::vector<uint8_t>;

class CMutator {
public:
    CMutator(CRandom& random, const std::vector<FuzzBytes>& tokens, size_t maxSize)
        : random_(random), tokens_(tokens), maxSize_(maxSize) {}
    // Changes data by one to a few mutations; other is an input to splice with (may be empty).
    void Mutate(FuzzBytes& data, const FuzzBytes& other);

private:
    void FlipBits(FuzzBytes& d);
    void SetBytes(FuzzBytes& d);
    void Cut(FuzzBytes& d);
    void Extend(FuzzBytes& d);
    void HugeCount(FuzzBytes& d);
    void RandomBytes(FuzzBytes& d);
    void Token(FuzzBytes& d);
    void Splice(FuzzBytes& d, const FuzzBytes& other);
    size_t Position(const FuzzBytes& d, size_t unit);

    CRandom& random_;
    const std::vector<FuzzBytes>& tokens_;
    size_t maxSize_;
};
