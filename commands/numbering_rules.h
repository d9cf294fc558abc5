// Whether a numbering gives a valid sequence: the rules the numbering dialog applies to the
// first value, the increment and the line count as the user types.
#pragma once
#include <stdint.h>

enum NumberingBase : uint8_t {
    kBaseHex = 0,
    kBaseDecimal = 1,
    kBaseOctal = 2,
    kBaseBinary = 3,
    kBaseCharacters = 4,
    kBaseCount = 5,
};

struct NumberingInput {
    uint8_t base;            // NumberingBase
    const wchar_t* first;    // the first value as typed; not empty
    int64_t increment;       // already read from its text
    int64_t lines;           // the line count typed or passed in
    int64_t maxLines;
};

struct NumberingValues {
    int64_t first = 0;       // the value of the first text (a UTF-16 unit for characters)
    uint32_t padWidth = 1;   // a first text that starts with "0" pads to its length
};

// True when the numbering is valid; values then hold what the first text reads as.
bool CheckNumbering(const NumberingInput& in, NumberingValues* values);
