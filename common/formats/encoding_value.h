// The encoding value the host and the library exchange, and the state every encoding combo
// box of a dialog shares.
#pragma once
#include <stdint.h>
#include <vector>

// A Windows code page (below 0x10000) or a special value in bits 0-16, plus flag bits.
using EncodingValue = uint32_t;

constexpr EncodingValue kEncodingPageMask = 0x1FFFF;
constexpr EncodingValue kEncodingSignature = 0x20000;   // with byte-order mark; always set on an encoding chosen to open
constexpr EncodingValue kEncodingDetectBit18 = 0x40000; // detection options of the open checks (controls 1290 to 1292)
constexpr EncodingValue kEncodingDetectBit19 = 0x80000;
constexpr EncodingValue kEncodingDetectBit20 = 0x100000;

constexpr EncodingValue kEncodingAnsi = 0x10000;        // the system ANSI code page
constexpr EncodingValue kEncodingUtf16Le = 0x10001;
constexpr EncodingValue kEncodingUtf16Be = 0x10002;
constexpr EncodingValue kEncodingBinary = 0x10003;      // bytes shown as characters
constexpr EncodingValue kEncodingHex = 0x10004;         // bytes shown as hexadecimal
constexpr EncodingValue kEncodingUtf32Le = 0x10050;
constexpr EncodingValue kEncodingUtf32Be = 0x10051;
constexpr EncodingValue kEncodingNone = 0x10300;        // no encoding: no name
constexpr EncodingValue kEncodingUtf7 = 65000;
constexpr EncodingValue kEncodingUtf8 = 65001;

// Values of combo entries only.
constexpr EncodingValue kEncodingDetectItem = 0x10303;  // "detect" (open mode)
constexpr EncodingValue kEncodingDefaultItem = 0x10304; // the owner's default
constexpr EncodingValue kEncodingMoreItem = 0x10305;    // offers the other code pages; never an encoding

// Ordinary code pages: the ones a current encoding adds to the user list.
constexpr bool IsOrdinaryCodePage(uint32_t page) { return page >= 4 && page <= 64999; }
// The encodings that are named with or without a signature.
constexpr bool HasSignatureForms(uint32_t page) {
    return page == kEncodingUtf16Le || page == kEncodingUtf16Be || page == kEncodingUtf8;
}
// A value a document can be in (not an entry-only value, nor kEncodingNone or 0 to 3).
constexpr bool IsDocumentEncoding(uint32_t page) {
    return IsOrdinaryCodePage(page) || page == kEncodingUtf7 || page == kEncodingUtf8 || page == kEncodingAnsi ||
           page == kEncodingUtf16Le || page == kEncodingUtf16Be || page == kEncodingBinary || page == kEncodingHex ||
           page == kEncodingUtf32Le || page == kEncodingUtf32Be;
}

// The state shared by the combo helpers and the dialogs that hold combo box 1281.
struct EncodingChoice {
    std::vector<uint16_t> userPages;  // the user code-page list, filled on each fill
    EncodingValue encoding = 0;       // in: the current value; the dialogs read the chosen one back
    uint32_t lineEnd = 0;             // the owning dialog's line ending (not used here)
    uint16_t defaultItemString = 0;   // string id of the default entry; 0 = the standard text
    uint8_t signatureIn = 0;          // the current value has a signature
    uint8_t saveMode = 0;             // choosing an encoding to write: exportable pages, no detect entry
    uint8_t hasDefaultItem = 0;       // a default entry (kEncodingDefaultItem) first
    uint8_t signatureOut = 0;         // set by the owning dialog from check box 1287
    uint8_t readOnlyOut = 0;          // set by the owning dialog
};
