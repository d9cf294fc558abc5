/*
 * Shows dialogs in the font and size chosen by the settings. The runners read the settings first
 * and, when these are at their defaults, let Windows build the dialog straight from the resource.
 * Otherwise the template is copied into a larger heap block, its font block is edited in place,
 * and the dialog is built from that copy. The copy belongs to whoever asked for it, and both
 * runners free it once the dialog call has returned.
 */
#include "common/dialogs/dialog_font.h"
#include "common/dialogs/dpi.h"
#include "common/settings/settings_store.h"
#include "framework/window_base.h"

#include <stdlib.h>
#include <string.h>
#include <wchar.h>

namespace {

// Room for a longer face (31 characters and terminator) and the realignment of the items.
constexpr size_t kSpareBytes = 68;
constexpr uint16_t kExtendedMarker = 0xFFFF;
constexpr size_t kClassicHeader = 18;
constexpr size_t kExtendedHeader = 26;
constexpr size_t kClassicFontHeader = 2;   // point size
constexpr size_t kExtendedFontHeader = 6;  // point size, weight, italic, charset

// Rounds up to a multiple of four: 29 becomes 32, and 32 stays 32.
size_t AlignDword(size_t offset) { return (offset + 3) & ~static_cast<size_t>(3); }

// Copies the bytes instead of casting the pointer, so p may have any alignment.
uint16_t ReadU16(const uint8_t* p) {
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

// Skips a menu or class field (0xFFFF plus ordinal, or a zero-terminated string) or, with
// ordinalAllowed false, a title. Returns false when the field runs past the end.
bool SkipField(const uint8_t* t, size_t size, size_t* pos, bool ordinalAllowed) {
    if (*pos + 2 > size) return false;
    if (ordinalAllowed && ReadU16(t + *pos) == 0xFFFF) {
        *pos += 4;
        return *pos <= size;
    }
    while (*pos + 2 <= size) {
        uint16_t c = ReadU16(t + *pos);
        *pos += 2;
        if (c == 0) return true;
    }
    return false;
}

// Bytes of a zero-terminated wide string starting at pos, without the terminator; false when
// it runs past the end.
bool StringBytes(const uint8_t* t, size_t size, size_t pos, size_t* bytes) {
    for (size_t p = pos; p + 2 <= size; p += 2) {
        if (ReadU16(t + p) == 0) {
            *bytes = p - pos;
            return true;
        }
    }
    return false;
}

void PatchTemplate(uint8_t* t, size_t size, uint32_t percent, const wchar_t* face) {
    if (size < kClassicHeader) return;
    bool extended = ReadU16(t + 2) == kExtendedMarker;
    if (extended && size < kExtendedHeader) return;
    DWORD style;
    // In the extended layout the version, the 0xFFFF marker, the help id and the extended style
    // come first, which puts the style at offset 12.
    memcpy(&style, t + (extended ? 12 : 0), 4);
    uint16_t items = ReadU16(t + (extended ? 16 : 8));
    // Only DS_SETFONT templates carry a font block; DS_FIXEDSYS alone has none to patch.
    if (!(style & DS_SETFONT)) return;
    size_t pos = extended ? kExtendedHeader : kClassicHeader;
    // Menu, class and title vary in length, so the font block is found only by walking over them
    // in this order. A field cut short leaves the template unpatched.
    if (!SkipField(t, size, &pos, true) || !SkipField(t, size, &pos, true) || !SkipField(t, size, &pos, false)) return;
    size_t fontStart = pos;
    size_t fontHeader = extended ? kExtendedFontHeader : kClassicFontHeader;
    size_t faceStart = fontStart + fontHeader;
    size_t oldFaceBytes = 0;
    if (faceStart > size || !StringBytes(t, size, faceStart, &oldFaceBytes)) return;
    size_t newFaceBytes = face ? 2 * wcslen(face) : 0;

    if (newFaceBytes) {
        // Items start on a four-byte boundary after the face. With the face at offset 40, a
        // 12-byte name ends at 54 and the items start at 56; a 26-byte name ends at 68 and puts
        // them at 68.
        size_t oldEnd = AlignDword(faceStart + oldFaceBytes + 2);
        size_t newEnd = AlignDword(faceStart + newFaceBytes + 2);
        // The items have to move before the new face is written, or a longer name would overwrite
        // the first of them.
        if (oldEnd != newEnd && items > 0 && oldEnd < size) memmove(t + newEnd, t + oldEnd, size - oldEnd);
    }
    uint16_t points = ReadU16(t + fontStart);
    if (points) {
        // MulDiv rounds to the nearest value: 9 points at 150 percent become 14.
        auto scaled = static_cast<uint16_t>(MulDiv(static_cast<int>(percent), points, 100));
        memcpy(t + fontStart, &scaled, 2);
    }
    if (newFaceBytes) memcpy(t + faceStart, face, newFaceBytes + 2);
}

}  // namespace

DialogFontSettings ReadDialogFontSettings() {
    DialogFontSettings s{};
    s.percent = GetCommonDword(L"DlgFontScale", 100);
    // The signed comparison also turns values from 0x80000000 up into 1.
    if (static_cast<int32_t>(s.percent) < 2) s.percent = 1;
    GetCommonString(L"DlgFontName", s.face, kDialogFaceChars, L"");
    s.face[kDialogFaceChars - 1] = 0;
    return s;
}

void* LoadDialogTemplateWithFont(HMODULE module, LPCWSTR templateId, uint32_t percent, const wchar_t* face) {
    if (!module) return nullptr;
    HRSRC info = FindResourceW(module, templateId, reinterpret_cast<LPCWSTR>(RT_DIALOG));
    if (!info) return nullptr;
    HGLOBAL res = LoadResource(module, info);
    DWORD size = SizeofResource(module, info);
    const void* data = res ? LockResource(res) : nullptr;
    if (!data || !size) return nullptr;
    auto* copy = static_cast<uint8_t*>(calloc(size + kSpareBytes, 1));
    if (!copy) return nullptr;
    memcpy(copy, data, size);
    size_t faceLength = face ? wcsnlen(face, kDialogFaceChars - 1) : 0;
    wchar_t bounded[kDialogFaceChars] = {};
    if (faceLength) wmemcpy(bounded, face, faceLength);
    // The size passed is that of the resource without the spare bytes, so the parser does not take
    // the padding for template data.
    PatchTemplate(copy, size, percent, faceLength ? bounded : nullptr);
    return copy;
}

void FreeDialogTemplate(void* copy) { free(copy); }

INT_PTR DialogBoxWithFont(HINSTANCE module, LPCWSTR templateId, HWND parent) {
    DialogFontSettings s = ReadDialogFontSettings();
    if (s.IsDefault()) return DialogBoxParamW(module, templateId, parent, &fw::StartDialogProc, 0);
    void* copy = LoadDialogTemplateWithFont(module, templateId, s.percent, s.face);
    if (!copy) return 0;
    INT_PTR result = DialogBoxIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(copy), parent,
                                             &fw::StartDialogProc, 0);
    FreeDialogTemplate(copy);
    return result;
}

HWND CreateDialogWithFont(HINSTANCE module, LPCWSTR templateId, HWND parent) {
    DialogFontSettings s = ReadDialogFontSettings();
    if (s.IsDefault()) return CreateDialogParamW(module, templateId, parent, &fw::StartDialogProc, 0);
    void* copy = LoadDialogTemplateWithFont(module, templateId, s.percent, s.face);
    HWND dialog = nullptr;
    if (copy) {
        dialog = CreateDialogIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(copy), parent,
                                            &fw::StartDialogProc, 0);
        // Windows is done with the template when the create call returns, so the copy can go while
        // the dialog lives on.
        FreeDialogTemplate(copy);
    }
    EnableNcDpiScaling(dialog);
    return dialog;
}
