// Fixtures for the encodings, macro, association and format tests: data-file images written
// section by section, a window holding an encoding combo box with its checks, and the UI
// language pinned so that names and localized titles repeat.
#pragma once
#include "common/system/seams.h"
#include "byte_builder.h"

#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

// The sections of a data file in file order; strings in the kind's form (s8 or s16 entries).
struct DataImage {
    uint32_t magic = 0;
    bool utf8 = false;
    std::vector<uint64_t> qwords;
    std::vector<uint32_t> dwords;
    std::vector<uint16_t> words;
    std::vector<uint8_t> bytes;
    std::vector<std::wstring> strings;  // ASCII only for UTF-8 kinds
    std::vector<bool> bits;

    std::string Build() const {
        Bytes b;
        b.u32(magic).u32(static_cast<uint32_t>(qwords.size()));
        for (uint64_t v : qwords) b.u64(v);
        b.u32(static_cast<uint32_t>(dwords.size()));
        for (uint32_t v : dwords) b.u32(v);
        b.u32(static_cast<uint32_t>(words.size()));
        for (uint16_t v : words) b.u16(v);
        b.u32(static_cast<uint32_t>(bytes.size()));
        for (uint8_t v : bytes) b.u8(v);
        b.u32(static_cast<uint32_t>(strings.size()));
        for (const std::wstring& s : strings) {
            if (utf8) {
                std::string a(s.begin(), s.end());
                b.s8(a.c_str());
            } else {
                b.s16(s.c_str());
            }
        }
        b.u32(0).u32(0).u32(0);  // blobs, fonts, dwords2
        b.u32(static_cast<uint32_t>(bits.size()));
        for (size_t i = 0; i < bits.size(); i += 8) {
            uint8_t v = 0;
            for (size_t k = 0; k < 8 && i + k < bits.size(); ++k)
                if (bits[i + k]) v |= static_cast<uint8_t>(1u << k);
            b.u8(v);
        }
        b.u32(0).u32(0).u32(0);  // string map, dword map, end marker
        return b.str();
    }
};

// Names and localized titles in English, whatever the prefix's language.
class CEnglishUi {
public:
    CEnglishUi(LANGID id = 1033) : seam_(GetSeams().uiLanguage, &Current) { current_ = id; }
    ~CEnglishUi() { current_ = 1033; }

private:
    static LANGID Current() { return current_; }
    static inline LANGID current_ = 1033;
    SeamOverride<LANGID (*)()> seam_;
};

// A hidden dialog window with the encoding combo box 1281 and the checks 1287 and 1290 to
// 1292, as the dialogs that offer an encoding have them.
class CEncodingWindow {
public:
    CEncodingWindow();
    ~CEncodingWindow();
    CEncodingWindow(const CEncodingWindow&) = delete;
    CEncodingWindow& operator=(const CEncodingWindow&) = delete;
    HWND hwnd() const { return hwnd_; }
    HWND combo() const;
    std::vector<std::wstring> Texts() const;
    std::vector<uint32_t> Values() const;
    int Selected() const;
    void Select(int index) const;
    bool Checked(int id) const { return IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; }
    void Check(int id, bool on) const { CheckDlgButton(hwnd_, id, on ? BST_CHECKED : BST_UNCHECKED); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(hwnd_, id)) != FALSE; }

private:
    HWND hwnd_;
};

// Stores a "newcp" file holding the given user pages.
void StoreCodePageList(const std::vector<uint16_t>& pages);

// The ANSI code page the rows of the system default name, as the code-page names give it:
// its description ("Western European (Windows)") and the suffix " (1252, windows-1252)".
std::wstring AnsiPageDescription();
std::wstring AnsiPageSuffix();
