// The INI form of the settings store: an input is written as qvCommon.ini and read through
// every typed reader of the store, blobs with their "-Size" companions, into buffers of their
// exact sizes; each value read, and values drawn from the input, written back under names of
// their own must read back as written.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/settings/settings_store.h"

#include <string.h>
#include <memory>

namespace {

const wchar_t kRoundTripString[] = L"FuzzBackString";
const wchar_t kRoundTripBlob[] = L"FuzzBackBlob";

SettingsKey Common() { return IniPseudoKey(kIniKeyCommon); }

// The string value read into a buffer of exactly cch units; it must end inside the buffer.
std::wstring ReadInto(size_t cch, const wchar_t* name, bool shortcut, FuzzResult& r) {
    std::unique_ptr<wchar_t[]> buf(new wchar_t[cch]);
    for (size_t i = 0; i < cch; ++i) buf[i] = 0xFFFF;
    if (shortcut) GetCommonString(name, buf.get(), cch, L"def");
    else ReadSettingString(Common(), name, buf.get(), cch, L"def");
    size_t n = wcsnlen(buf.get(), cch);
    if (n == cch) r.Fail("a string read into " + Num(cch) + " units has no terminator");
    return std::wstring(buf.get(), n < cch ? n : 0);
}

// A text the file can keep on one line: no line breaks or NUL, and in an ANSI file (which the
// store keeps ANSI when it cannot rewrite it as UTF-16 unchanged) only what the code page holds.
bool Keepable(const std::wstring& text, bool unicodeFile) {
    if (text.empty() || text.size() > 2000) return false;
    for (wchar_t c : text)
        if (c == 0 || c == L'\r' || c == L'\n') return false;
    if (unicodeFile) return true;
    BOOL lost = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, &lost);
    return n > 0 && !lost;
}

void StringBack(const std::wstring& value, bool unicodeFile, FuzzResult& r) {
    if (!Keepable(value, unicodeFile)) return;
    if (WriteSettingString(Common(), kRoundTripString, value.c_str()) != 0) return r.Fail("a string could not be written");
    std::wstring back = ReadInto(4096, kRoundTripString, false, r);
    if (back != value) return r.Fail("the string " + Describe(value) + " reads back as " + Describe(back));
    if (SetCommonString(kRoundTripString, value.c_str()) != 0) return r.Fail("a string could not be written");
    back = ReadInto(4096, kRoundTripString, true, r);
    if (back != value) r.Fail("the string " + Describe(value) + " reads back through Common as " + Describe(back));
}

void BlobBack(const uint8_t* data, uint32_t size, FuzzResult& r) {
    if (!size) return;
    if (WriteSettingBlob(Common(), kRoundTripBlob, data, size, false) != 0) return r.Fail("a blob could not be written");
    uint8_t* back = nullptr;
    uint32_t backSize = 0;
    if (!ReadSettingBlob(Common(), kRoundTripBlob, &back, &backSize)) return r.Fail("a blob of " + Num(size) + " bytes does not read back");
    if (backSize != size || memcmp(back, data, size) != 0) r.Fail("a blob of " + Num(size) + " bytes reads back otherwise");
    FreeSettingBlob(back);
}

void Run(FuzzInput in, FuzzResult& r) {
    const std::wstring& file = GetSettingsStorage().commonIniPath;
    if (!WriteFileRaw(file, in.data, in.size)) return r.Fail("the input file could not be written");
    const bool unicodeFile = in.size >= 2 && in.data[0] == 0xFF && in.data[1] == 0xFE;

    std::wstring text;
    for (size_t cch : {1, 2, 7, 260, 4096}) text = ReadInto(cch, L"S", false, r);
    ReadInto(260, L"S", true, r);
    const uint32_t d = ReadSettingDword(Common(), L"D", 7);
    GetCommonDword(L"D", 7);
    const uint64_t q = ReadSettingQword(Common(), L"Q", 7);
    std::unique_ptr<uint8_t[]> rect(new uint8_t[16]);
    const bool hasRect = ReadSettingRect(Common(), L"R", rect.get());
    uint8_t* blob = nullptr;
    uint32_t blobSize = 0;
    const bool hasBlob = ReadSettingBlob(Common(), L"B", &blob, &blobSize);
    if (!hasBlob && blob) r.Fail("a blob that did not load left a block");
    SettingValueExists(Common(), L"S");
    if (text != L"def" || hasBlob || hasRect) r.Accept();

    // What was read, written under names of its own, reads back as it was.
    StringBack(text, unicodeFile, r);
    // A write may have turned an ANSI file into UTF-16: what was read before reads the same.
    // (A UTF-16 file, or one with NUL bytes, the store leaves as it is; the profile functions
    // tidy such damage their own way when they rewrite it.)
    if (!unicodeFile && !memchr(in.data, 0, in.size)) {
        if (ReadInto(4096, L"S", false, r) != text) r.Fail("the string " + Describe(text) + " reads otherwise after a write");
        if (ReadSettingDword(Common(), L"D", 7) != d) r.Fail("the number " + Num(d) + " reads otherwise after a write");
    }
    WriteSettingDword(Common(), L"FuzzBackDword", d);
    if (ReadSettingDword(Common(), L"FuzzBackDword", ~d) != d) r.Fail("the number " + Num(d) + " reads back otherwise");
    WriteSettingQword(Common(), L"FuzzBackQword", q);
    if (ReadSettingQword(Common(), L"FuzzBackQword", ~q) != q) r.Fail("the 64-bit number " + Num(q) + " reads back otherwise");
    if (hasRect) {
        WriteSettingRect(Common(), L"FuzzBackRect", rect.get());
        uint8_t back[16] = {};
        if (!ReadSettingRect(Common(), L"FuzzBackRect", back) || memcmp(back, rect.get(), 16) != 0)
            r.Fail("a placement reads back otherwise");
    }
    if (hasBlob) BlobBack(blob, blobSize, r);
    FreeSettingBlob(blob);
    DeleteSettingValue(Common(), L"S");

    // Values drawn from the input itself.
    CRecipe rc(in);
    StringBack(rc.Text(200), unicodeFile, r);
    std::vector<uint8_t> bytes(rc.Below(600));
    for (uint8_t& b : bytes) b = rc.U8();
    BlobBack(bytes.data(), static_cast<uint32_t>(bytes.size()), r);
}

void Seeds(FuzzSeeds& seeds) {
    const std::wstring& file = GetSettingsStorage().commonIniPath;
    for (int variant = 0; variant < 3; ++variant) {
        DeleteFileW(file.c_str());
        if (variant == 1) WriteFileRaw(file, "\xFF\xFE", 2);  // a UTF-16 file
        SetCommonString(L"S", variant == 2 ? L" padded \"quoted\" " : L"plain text");
        if (variant == 1) SetCommonString(L"S2", L"h\u00e9llo \u6f22\u5b57");
        WriteSettingDword(Common(), L"D", variant == 2 ? 0xFFFFFFFF : 42);
        SetCommonQword(L"Q", 0x2000080);
        const int32_t rect[4] = {10, 20, 300, 200};
        WriteSettingRect(Common(), L"R", rect);
        const uint8_t blob[] = {1, 2, 3, 0, 255, 'a', 'b'};
        WriteSettingBlob(Common(), L"B", blob, variant == 2 ? 1 : sizeof(blob), false);
        seeds.Add(ReadFileRaw(file));
    }
    // An ANSI file as the profile functions made them before the store made UTF-16 ones.
    static const char kAnsi[] = "[Common]\r\nS=plain text\r\nD=42\r\nQ=0x0000000002000080\r\nB-Size=2\r\nB=010203\r\n";
    seeds.Add(kAnsi, sizeof(kAnsi) - 1);
    for (const char* t : {"[Common]\r\n", "\r\n", "=", "\"", "'", " ", "\t", "B-Size=", "S=", "[", "]", ";", "0x",
                          "-1", "4294967295", "99999999999"})
        seeds.AddToken(std::string(t));
    for (const wchar_t* t : {L"[Common]\r\n", L"S=", L"B-Size=", L"\"", L" "}) seeds.AddToken(std::wstring(t));
}

const FuzzTargetRegistration g_target{{"ini_settings", "INI settings: strings, numbers, placements, blobs with -Size", &Seeds, &Run, "every read and write is a call of the system's profile functions on the INI file"}};

}  // namespace
