// Code-page lists and the names of encodings: the user's own list ("newcp", written by the
// host), the system's code pages from MLang, and the display name of an encoding value.
#pragma once
#include "common/formats/encoding_value.h"

#include <windows.h>
#include <mlang.h>
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

class CDataFile;

using CodePageList = std::vector<uint16_t>;

// The user list from "newcp" (data folders are not created), else the built-in list. Always 1.
int LoadCodePageList(CodePageList* list);
// The list of a loaded "newcp" file: after its first qword and dword, a count word and that
// many code pages (the pages present when the count promises more).
void ReadCodePageList(CDataFile& file, CodePageList* list);
// The 38 built-in pages, replacing the content.
void SetDefaultCodePageList(CodePageList* list);
// Appends page when it is not in the list yet.
void AddCodePage(CodePageList* list, uint16_t page);

// Appends to out the system's code pages in the system's order, without the UTF-16 family,
// without 50000 and without those in existing; with exportableOnly, only the pages text can
// be written in. Nothing without MLang.
void EnumCodePages(CodePageList* out, const CodePageList& existing, bool exportableOnly);
void EnumCodePages(IMultiLanguage2* mlang, CodePageList* out, const CodePageList& existing, bool exportableOnly);
// MLang flags the page MIMECONTF_EXPORT; false without MLang or without information.
bool IsExportableCodePage(uint32_t page);
bool IsExportableCodePage(IMultiLanguage2* mlang, uint32_t page);

// Styles of the MLang part of a name.
enum CodePageNameStyle : int {
    kNameDescription = 0,  // "Western European (Windows)"
    kNameFull = 1,         // "Western European (Windows) (1252, windows-1252)"
    kNameWebCharset = 2,   // "windows-1252"
};

// The display name of an encoding value (flag bits above bit 16 are ignored) into out[cch]:
// the special values by their strings, with " with signature" / " without signature" after
// the UTF-16 and UTF-8 names when withSuffix is set; code pages by their MLang description in
// the given style; the system ANSI entry by its string followed by the ANSI page's number and
// charset. Empty for kEncodingNone and for a page MLang does not know (or without MLang).
void FormatCodePageName(IMultiLanguage2* mlang, uint32_t value, bool signature, wchar_t* out, size_t cch,
                        bool withSuffix, int style);
// The same with an MLang object of its own.
void GetCodePageName(uint32_t value, bool signature, wchar_t* out, size_t cch, bool withSuffix, int style);

// The text of an encoding's combo row: the full name, or the bare code-page number where
// MLang has no name for it, so that no row is ever empty. At most 256 characters.
constexpr size_t kEncodingRowChars = 257;
void EncodingRowText(IMultiLanguage2* mlang, uint32_t value, bool signature, bool withSuffix,
                     wchar_t* out /*[kEncodingRowChars]*/);
// The text of the entry that offers the other code pages.
std::wstring MoreEncodingsEntryText();
