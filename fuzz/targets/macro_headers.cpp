// Macro file headers: an input is the head of a macro file (UTF-8 or UTF-16 LE with their
// signatures, else the ANSI code page), parsed into buffers of 260, 2048, 2048 and 260
// characters that end at guard pages. Every value stays terminated in its buffer and holds no
// line break; a UTF-16 head read as UTF-8 gives the same values; the localized pick of a
// title or tooltip fits its buffer.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/formats/macro_header.h"

#include <string.h>
#include <wchar.h>
#include <algorithm>
#include <memory>

namespace {

// Four output buffers of one parse, each its own heap block of exactly the size constant the
// parser works to, so a write past one value's end cannot land unnoticed inside a neighbour. The
// blocks are freed with the Head.
struct Head {
    std::unique_ptr<wchar_t[]> icon{new wchar_t[kMacroIconChars]}, title{new wchar_t[kMacroTitleChars]},
        tooltip{new wchar_t[kMacroTooltipChars]}, status{new wchar_t[kMacroStatusChars]};
    // The start values matter: the title, tooltip and status hold kMacroValueNotGiven and the icon
    // is empty, which is how Run later tells a head that gave something from one that gave
    // nothing.
    Head() {
        icon[0] = 0;
        wcscpy(title.get(), kMacroValueNotGiven);
        wcscpy(tooltip.get(), kMacroValueNotGiven);
        wcscpy(status.get(), kMacroValueNotGiven);
    }
    void Parse(const uint8_t* data, size_t size) {
        ParseMacroFileHead(data, size, icon.get(), title.get(), tooltip.get(), status.get());
    }
    // The comparison stops at the terminators, so leftover units behind a value do not make two
    // heads differ.
    bool operator==(const Head& o) const {
        return !wcscmp(icon.get(), o.icon.get()) && !wcscmp(title.get(), o.title.get()) &&
               !wcscmp(tooltip.get(), o.tooltip.get()) && !wcscmp(status.get(), o.status.get());
    }
};

// wcsnlen bounds the scan to cch units, and a value that fills them all returns at once, because
// wcscmp and wcspbrk below would run past the buffer.
void CheckValue(const wchar_t* value, size_t cch, const char* what, FuzzResult& r) {
    const size_t n = wcsnlen(value, cch);
    if (n == cch) return r.Fail(std::string(what) + " without a terminator in its buffer");
    // The start marker is not text from the head, so the line-break rule is not applied to it.
    if (!wcscmp(value, kMacroValueNotGiven)) return;
    if (wcspbrk(value, L"\r\n")) r.Fail(std::string(what) + " with a line break: " + Describe(std::wstring(value, n)));
}

void CheckPick(const wchar_t* value, FuzzResult& r) {
    std::unique_ptr<wchar_t[]> picked(new wchar_t[kMacroTitleChars]);
    PickLocalizedString(picked.get(), kMacroTitleChars, value);
    if (wcsnlen(picked.get(), kMacroTitleChars) == kMacroTitleChars) r.Fail("a localized pick without a terminator");
}

void Run(FuzzInput in, FuzzResult& r) {
    Head h;
    h.Parse(in.data, in.size);
    CheckValue(h.icon.get(), kMacroIconChars, "the icon", r);
    CheckValue(h.title.get(), kMacroTitleChars, "the title", r);
    CheckValue(h.tooltip.get(), kMacroTooltipChars, "the tooltip", r);
    CheckValue(h.status.get(), kMacroStatusChars, "the status", r);
    CheckPick(h.title.get(), r);
    CheckPick(h.tooltip.get(), r);
    // A status alone does not make an input count as accepted; it takes a title, a tooltip or an
    // icon.
    if (wcscmp(h.title.get(), kMacroValueNotGiven) || wcscmp(h.tooltip.get(), kMacroValueNotGiven) || h.icon[0]) r.Accept();

    // A UTF-16 head of valid text says the same in UTF-8.
    if (in.size < 2 || in.data[0] != 0xFF || in.data[1] != 0xFE) return;
    // The signature's two bytes come off and an odd last byte is dropped: 7 bytes give (7 - 2) / 2
    // = 2 units. The size check above keeps the subtraction from wrapping.
    const size_t units = (std::min(in.size, kMacroHeadBytes) - 2) / 2;
    std::wstring text(units, L'\0');
    memcpy(text.data(), in.data + 2, units * 2);
    // With WC_ERR_INVALID_CHARS a lone surrogate makes the call return 0, and such a head is
    // skipped, having no UTF-8 form to compare.
    const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), static_cast<int>(units), nullptr, 0,
                                      nullptr, nullptr);
    // UTF-8 can be the longer form, as a CJK character takes 3 bytes instead of 2, so a head that
    // outgrows kMacroHeadBytes with its 3-byte signature is left out. No units also gives n = 0,
    // but that head goes on as a bare signature.
    if (units && (n <= 0 || static_cast<size_t>(n) + 3 > kMacroHeadBytes)) return;
    std::string utf8("\xEF\xBB\xBF", 3);
    utf8.resize(3 + static_cast<size_t>(n));
    if (n) WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(units), utf8.data() + 3, n, nullptr, nullptr);
    Head again;
    again.Parse(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
    if (!(again == h)) r.Fail("the same head in UTF-8 gives other values");
}

void Seeds(FuzzSeeds& seeds) {
    const std::wstring heads[] = {
        L"#title = \"Sum up\"\r\n#tooltip = \"Adds the selected numbers\"\r\n#icon = \"shell32.dll\",4\r\n#status=12\r\n"
        L"var s = 0;\r\n",
        L"#language=JScript\n#title=\"Tidy\", 1033, \"Aufr\u00e4umen\", 1031\n#tooltip=\"x\"\n",
        L"#title=a\rb\n#status = 10240 \n#icon=\n",
        L"#title=no line feed",
        L"' VBScript\r\n#title=later\r\n",
    };
    // Each text becomes three seeds: UTF-16 with its signature, UTF-8 with its signature, and
    // those UTF-8 bytes without the first three, which leaves the encoding unmarked.
    for (const std::wstring& h : heads) {
        std::string utf16("\xFF\xFE", 2);
        utf16.append(reinterpret_cast<const char*>(h.data()), h.size() * 2);
        seeds.Add(utf16.data(), utf16.size());
        const int n = WideCharToMultiByte(CP_UTF8, 0, h.data(), static_cast<int>(h.size()), nullptr, 0, nullptr, nullptr);
        std::string utf8("\xEF\xBB\xBF", 3);
        utf8.resize(3 + static_cast<size_t>(n));
        WideCharToMultiByte(CP_UTF8, 0, h.data(), static_cast<int>(h.size()), utf8.data() + 3, n, nullptr, nullptr);
        seeds.Add(utf8.data(), utf8.size());
        seeds.Add(utf8.data() + 3, utf8.size() - 3);
    }
    // Narrow tokens suit the byte encodings, the wide ones below the UTF-16 heads.
    for (const char* t : {"#title=", "#tooltip=", "#icon=", "#status=", "\r\n", "\n", "\"", ", 1033", ", 1031, "})
        seeds.AddToken(std::string(t));
    for (const wchar_t* t : {L"#title=", L"#tooltip=", L"\r\n", L"\""}) seeds.AddToken(std::wstring(t));
}

const FuzzTargetRegistration g_target{{"macro_headers", "macro file headers", &Seeds, &Run}};

}  // namespace
