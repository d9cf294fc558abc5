// An INI section read from its file once and then looked up in memory, giving each entry's
// value in the forms the profile functions give it (text, integer, struct), so an import of
// hundreds of values reads the file once instead of once a value.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <map>
#include <string>
#include <vector>

class CIniSection {
public:
    struct Entry {
        std::wstring name;   // without the blanks around it
        std::wstring value;  // as the file holds it, without the blanks around it
        bool hasValue = false;  // the line holds "="
    };

    // Reads the section (the first of that name) whole. False when the file is missing, of 1 GiB
    // or more, or the section did not fit: then it has no entries.
    bool Read(const wchar_t* section, const wchar_t* file);
    const std::vector<Entry>& Entries() const { return entries_; }
    // The entry the profile functions read for the name: the first of that name, ignoring case;
    // null when there is none. Comment lines (";" first) are no entries.
    const Entry* Find(const wchar_t* name) const;

    // GetPrivateProfileStringW of the entry into cch characters; default for a missing entry or
    // one without a value.
    static std::wstring Text(const Entry* e, size_t cch = static_cast<size_t>(-1), const wchar_t* def = L"");
    // GetPrivateProfileIntW of the entry.
    static uint32_t Int(const Entry* e, int def);
    // GetPrivateProfileStructW of the entry: size bytes and their checksum in hexadecimal digits.
    static bool Struct(const Entry* e, void* out, size_t size);

private:
    struct Less {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    std::vector<Entry> entries_;
    std::map<std::wstring, size_t, Less> first_;
};
