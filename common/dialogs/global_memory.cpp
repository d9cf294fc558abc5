/*
 * Allocates movable global blocks and converts text between them and wide strings. The readers
 * limit themselves to the block's size and return an empty string for a null, empty or unlockable
 * block; ConvertToAnsiGlobal builds on the wide reader and the allocator.
 */
#include "common/dialogs/global_memory.h"

#include <algorithm>
#include <string.h>
#include <wchar.h>

// On success the block is still locked and its contents are undefined; the caller unlocks it and
// owns the handle.
void* GlobalAllocLock(HGLOBAL* out, SIZE_T bytes) {
    *out = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!*out) return nullptr;
    void* p = GlobalLock(*out);
    if (!p) {
        GlobalFree(*out);
        *out = nullptr;
    }
    return p;
}

// The count must include the terminator, which is not added here.
wchar_t* GlobalAllocWide(HGLOBAL* out, SIZE_T characters) {
    return static_cast<wchar_t*>(GlobalAllocLock(out, 2 * characters));
}

HGLOBAL ConvertToAnsiGlobal(HGLOBAL wideText) {
    std::wstring text = ReadGlobalWideText(wideText);
    // The reader returns empty text for a failed lock too, so a second lock tells that failure
    // from a text that is really empty.
    if (!GlobalLock(wideText)) return nullptr;
    GlobalUnlock(wideText);
    int length = static_cast<int>(text.size());
    // Twice the length plus a terminator, or more where the code page needs more bytes.
    int needed = WideCharToMultiByte(CP_ACP, 0, text.c_str(), length, nullptr, 0, nullptr, nullptr);
    // For three characters that need three bytes this is max(8, 4) = 8.
    SIZE_T bytes = std::max<SIZE_T>(2 * static_cast<SIZE_T>(length) + 2, static_cast<SIZE_T>(needed) + 1);
    HGLOBAL block;
    auto* p = static_cast<char*>(GlobalAllocLock(&block, bytes));
    if (!p) return nullptr;
    memset(p, 0, bytes);
    // The last byte is withheld from the conversion, so the zero fill always leaves a terminator.
    if (length) WideCharToMultiByte(CP_ACP, 0, text.c_str(), length, p, static_cast<int>(bytes - 1), nullptr, nullptr);
    GlobalUnlock(block);
    return block;
}

std::wstring ReadGlobalWideText(HGLOBAL block) {
    SIZE_T size = block ? GlobalSize(block) : 0;
    auto* p = size ? static_cast<const wchar_t*>(GlobalLock(block)) : nullptr;
    if (!p) return {};
    // Division drops an odd last byte, and wcsnlen stops at the block's end when no terminator is
    // present.
    std::wstring text(p, wcsnlen(p, size / sizeof(wchar_t)));
    GlobalUnlock(block);
    return text;
}

std::wstring ReadGlobalAnsiText(HGLOBAL block) {
    SIZE_T size = block ? GlobalSize(block) : 0;
    auto* p = size ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    if (!p) return {};
    int length = static_cast<int>(strnlen(p, size));
    std::wstring text;
    int chars = length ? MultiByteToWideChar(CP_ACP, 0, p, length, nullptr, 0) : 0;
    if (chars > 0) {
        text.resize(static_cast<size_t>(chars));
        MultiByteToWideChar(CP_ACP, 0, p, length, text.data(), chars);
    }
    GlobalUnlock(block);
    return text;
}
