/*
 * Changes a fuzz input in place by stacking one to eight small random edits. Mutate draws the
 * number of edits and picks each one; the edits share one random generator, so a given seed, token
 * list and series of inputs leads to the same results. Edits that need bytes to work on leave an
 * empty input alone, while the growing ones can start from nothing. Growth is held to maxSize_ in
 * each growing edit, and Mutate trims once more at the end.
 */
#include "mutator.h"

#include <string.h>
#include <algorithm>

// The state moves by a fixed odd step, so it passes through every 64-bit value before it repeats.
// The mixing works on the copy z and never feeds back into the state.
uint64_t CRandom::Next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A position in the data, often on a boundary of unit bytes (counts and UTF-16 units).
size_t CMutator::Position(const FuzzBytes& d, size_t unit) {
    // The extra 1 lets the position be d.size(), the place after the last byte, so callers that
    // overwrite must check the room. Rounding only goes down and stays in range: 7 with a unit of
    // 4 becomes 4.
    size_t p = random_.Below(d.size() + 1);
    if (unit > 1 && !random_.OneIn(4)) p -= p % unit;
    return p;
}

void CMutator::FlipBits(FuzzBytes& d) {
    if (d.empty()) return;
    for (size_t n = 1 + random_.Below(4); n; --n) d[random_.Below(d.size())] ^= static_cast<uint8_t>(1u << random_.Below(8));
}

void CMutator::SetBytes(FuzzBytes& d) {
    static const uint8_t kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xFE, 0x20, 0x22, 0x5C, 0x0A, 0x0D, 0x3D, 0xC0, 0xED, 0xF4, 0xD8, 0xDC};
    if (d.empty()) return;
    for (size_t n = 1 + random_.Below(4); n; --n)
        d[random_.Below(d.size())] = random_.OneIn(2) ? kBytes[random_.Below(sizeof(kBytes))] : static_cast<uint8_t>(random_.Next());
}

void CMutator::Cut(FuzzBytes& d) {
    if (d.empty()) return;
    if (random_.OneIn(3)) {
        d.resize(random_.Below(d.size()));  // cut off the end
        return;
    }
    size_t at = random_.Below(d.size());
    // The draw for at is below the size, so at least one byte is left to cut. With 12 bytes and at
    // 10, n is 1 or 2.
    size_t n = 1 + random_.Below(std::min<size_t>(d.size() - at, random_.OneIn(4) ? d.size() : 16));
    d.erase(d.begin() + static_cast<ptrdiff_t>(at), d.begin() + static_cast<ptrdiff_t>(at + n));
}

void CMutator::Extend(FuzzBytes& d) {
    size_t at = random_.OneIn(3) ? d.size() : Position(d, 2);
    FuzzBytes add;
    if (!d.empty() && random_.OneIn(2)) {
        // A copy of a stretch of the data itself (another row, another string).
        size_t from = random_.Below(d.size());
        size_t n = 1 + random_.Below(std::min<size_t>(d.size() - from, 256));
        // The stretch is copied out first, because a vector cannot insert a range of its own
        // elements into itself.
        add.assign(d.begin() + static_cast<ptrdiff_t>(from), d.begin() + static_cast<ptrdiff_t>(from + n));
        if (random_.OneIn(8)) {
            FuzzBytes many;
            for (size_t k = 1 + random_.Below(64); k; --k) many.insert(many.end(), add.begin(), add.end());
            add.swap(many);
        }
    } else {
        add.resize(1 + random_.Below(random_.OneIn(8) ? 4096 : 32));
        for (uint8_t& b : add) b = static_cast<uint8_t>(random_.Next());
    }
    // An extension that does not fit is dropped whole, which leaves d as it was.
    if (d.size() + add.size() > maxSize_) return;
    d.insert(d.begin() + static_cast<ptrdiff_t>(at), add.begin(), add.end());
}

void CMutator::HugeCount(FuzzBytes& d) {
    // The tables are filled before the length check. For empty data size - 1 wraps to 0xFFFFFFFF,
    // but the return below comes before any use.
    const uint32_t size = static_cast<uint32_t>(d.size());
    const uint32_t k32[] = {0,      1,          2,          0x7F,       0x80,      0xFF,      0x100,    0x7FFF,
                            0x8000, 0xFFFF,     0x10000,    0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF,
                            size,   size / 2,   size + 1,   size - 1,   size / 4,  size * 2};
    const uint16_t k16[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF, static_cast<uint16_t>(size),
                            static_cast<uint16_t>(size / 2), static_cast<uint16_t>(size + 1)};
    if (d.size() < 2) return;
    if (d.size() >= 4 && !random_.OneIn(3)) {
        uint32_t v = k32[random_.Below(sizeof(k32) / sizeof(k32[0]))];
        // Shifts the value by -8 to +7 modulo 2^32, so 0 can become 0xFFFFFFF8.
        if (random_.OneIn(8)) v += static_cast<uint32_t>(random_.Below(16)) - 8;
        size_t at = Position(d, 4);
        // Position may land too near the end. With 10 bytes and at 8, the write moves back to 6,
        // and so it may lose its alignment.
        if (at + 4 > d.size()) at = d.size() - 4;
        memcpy(d.data() + at, &v, 4);
    } else {
        uint16_t v = k16[random_.Below(sizeof(k16) / sizeof(k16[0]))];
        size_t at = Position(d, 2);
        if (at + 2 > d.size()) at = d.size() - 2;
        memcpy(d.data() + at, &v, 2);
    }
}

void CMutator::RandomBytes(FuzzBytes& d) {
    if (d.empty()) return;
    size_t at = random_.Below(d.size());
    size_t n = 1 + random_.Below(std::min<size_t>(d.size() - at, 32));
    for (size_t i = 0; i < n; ++i) d[at + i] = static_cast<uint8_t>(random_.Next());
}

void CMutator::Token(FuzzBytes& d) {
    if (tokens_.empty()) return FlipBits(d);
    const FuzzBytes& t = tokens_[random_.Below(tokens_.size())];
    size_t at = Position(d, 2);
    if (random_.OneIn(2) && at + t.size() <= d.size()) {
        std::copy(t.begin(), t.end(), d.begin() + static_cast<ptrdiff_t>(at));
    } else if (d.size() + t.size() <= maxSize_) {
        d.insert(d.begin() + static_cast<ptrdiff_t>(at), t.begin(), t.end());
    }
}

// Joins a head of d to a tail piece of other. The two must be different vectors, as d is cut
// before other is read.
void CMutator::Splice(FuzzBytes& d, const FuzzBytes& other) {
    if (other.empty()) return Extend(d);
    size_t keep = random_.Below(d.size() + 1);
    size_t from = random_.Below(other.size());
    d.resize(keep);
    size_t n = std::min(other.size() - from, maxSize_ - keep);
    d.insert(d.end(), other.begin() + static_cast<ptrdiff_t>(from), other.begin() + static_cast<ptrdiff_t>(from + n));
}

void CMutator::Mutate(FuzzBytes& d, const FuzzBytes& other) {
    // Half of the calls make one edit, a quarter two, and so on; eight come up once in 128 calls.
    size_t n = 1;
    while (n < 8 && random_.OneIn(2)) ++n;
    for (; n; --n) {
        switch (random_.Below(9)) {
        case 0: FlipBits(d); break;
        case 1: SetBytes(d); break;
        case 2: Cut(d); break;
        case 3: Extend(d); break;
        case 4:
        case 5: HugeCount(d); break;
        case 6: RandomBytes(d); break;
        case 7: Token(d); break;
        default: Splice(d, other); break;
        }
    }
    // The edits do not shrink an input that was already too long on arrival, so it is trimmed
    // here.
    if (d.size() > maxSize_) d.resize(maxSize_);
}
