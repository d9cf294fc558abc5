// Texts from the resource module with values put in, without handing the text to printf: only
// %s (or %ls) takes the next text argument and %u, %d or %i (with l, ll or I64) the next
// number; %% is a percent sign. Any other conversion, or one without a matching argument, is
// copied as it stands, so a translated text can never read what was not passed.
#pragma once
#include <stdint.h>
#include <initializer_list>
#include <string>

struct FormatArg {
    FormatArg(const wchar_t* t) : text(t ? t : L""), isText(true) {}
    FormatArg(const std::wstring& t) : text(t.c_str()), isText(true) {}
    FormatArg(uint32_t v) : number(v), isSigned(false) {}
    FormatArg(int32_t v) : number(v), isSigned(true) {}
    FormatArg(uint64_t v) : number(static_cast<int64_t>(v)), isSigned(false) {}
    FormatArg(int64_t v) : number(v), isSigned(true) {}
    FormatArg(unsigned long v) : number(static_cast<int64_t>(v)), isSigned(false) {}
    FormatArg(long v) : number(v), isSigned(true) {}

    const wchar_t* text = nullptr;
    int64_t number = 0;
    bool isText = false;
    bool isSigned = false;
};

std::wstring FormatChecked(const wchar_t* format, std::initializer_list<FormatArg> args);
// The string of the localized module with the values put in; empty when the string is missing.
std::wstring FormatStringId(unsigned stringId, std::initializer_list<FormatArg> args);
