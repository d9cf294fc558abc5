// The settings store in both forms: every typed operation, the Common shortcuts, sub-keys and
// the pseudo handles, run as one table against the registry and against INI files.
#include "common/system/seams.h"
#include "common/settings/settings_store.h"
#include "harness/clean_state.h"
#include "harness/system_texts.h"

#include <gtest/gtest.h>
#include <shlwapi.h>
#include <string>

namespace {

enum class Form { Registry, Ini };

// Spelled out here so a test can open the key with the plain registry functions, apart from the
// code under test.
const wchar_t kCommonPath[] = L"Software\\Quorvel\\Tavrix v3\\Common";

std::string CommonIniText() { return IniFileText(AppFile(L"qvCommon.ini")); }

// Runs its tests once per storage form. In the INI form the marker file has to exist before
// InitSettingsStorage runs, since that call chooses the form; the registry form just asserts that
// nothing has switched it. Common() opens the key on first use and keeps it in key_, which
// TearDown closes, so test bodies don't close it.
class SettingsStoreTest : public testing::TestWithParam<Form> {
protected:
    void SetUp() override {
        if (GetParam() == Form::Ini) {
            ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
            InitSettingsStorage();
            ASSERT_TRUE(GetSettingsStorage().iniMode);
        } else {
            ASSERT_FALSE(GetSettingsStorage().iniMode);
        }
    }
    void TearDown() override {
        CloseSettingsKey(key_);
        key_ = nullptr;
    }
    bool Ini() const { return GetParam() == Form::Ini; }
    // The Common key opened for writing, as writers do.
    SettingsKey Common() {
        if (!key_) key_ = OpenCommonKey(kKeyWrite);
        return key_;
    }

    SettingsKey key_ = nullptr;
};

TEST_P(SettingsStoreTest, DwordsRoundTripAndAbsentValuesGiveTheDefault) {
    EXPECT_EQ(ReadSettingDword(Common(), L"Nothing", 77u), 77u);
    const uint32_t values[] = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    for (uint32_t v : values) {
        WriteSettingDword(Common(), L"Value", v);
        EXPECT_EQ(ReadSettingDword(Common(), L"Value", 5u), v);
        EXPECT_EQ(GetCommonDword(L"Value", 5u), v);
    }
    if (Ini()) {
        // INI files hold the number as signed decimal, so the last value written, 0xFFFFFFFF,
        // appears as -1.
        EXPECT_NE(CommonIniText().find("Value=-1"), std::string::npos);
    }
}

TEST_P(SettingsStoreTest, QwordsRoundTripInTheirStoredForm) {
    SetCommonQword(L"NumLines", 5);
    EXPECT_EQ(ReadSettingQword(Common(), L"NumLines", 9), 5u);
    // The highest and the lowest bit are set, so losing either half or the sign bit would show.
    WriteSettingQword(Common(), L"Big", 0x8000000000000001ull);
    EXPECT_EQ(ReadSettingQword(Common(), L"Big", 0), 0x8000000000000001ull);
    EXPECT_EQ(ReadSettingQword(Common(), L"Missing", 0x2000080), 0x2000080u);
    if (Ini()) {
        // A 64-bit number is stored as 0x and sixteen hexadecimal digits.
        EXPECT_NE(CommonIniText().find("NumLines=0x0000000000000005"), std::string::npos);
    }
    WriteSettingQwordOrDelete(Common(), L"Big", 0);
    EXPECT_FALSE(SettingValueExists(Common(), L"Big"));
}

TEST_P(SettingsStoreTest, StringsRoundTripAndAreCutToTheBuffer) {
    const wchar_t* text = L"h\u00e9llo \u6f22\u5b57";
    EXPECT_EQ(WriteSettingString(Common(), L"Text", text), 0);
    wchar_t buf[64];
    ReadSettingString(Common(), L"Text", buf, 64, L"def");
    EXPECT_STREQ(buf, text);
    ReadSettingString(Common(), L"Text", buf, 4, L"def");
    EXPECT_STREQ(buf, L"h\u00e9l");
    ReadSettingString(Common(), L"Absent", buf, 64, L"def");
    EXPECT_STREQ(buf, L"def");
    ReadSettingString(Common(), L"Absent", buf, 64, nullptr);
    EXPECT_STREQ(buf, L"");
    GetCommonString(L"Text", buf, 64, L"x");
    EXPECT_STREQ(buf, text);
}

// The marker z at the very end shows whether the tail survives. A buffer that is too short gets
// the first nine characters and a terminator, and not the default; a buffer of 6000 gets the 5000
// in full.
TEST_P(SettingsStoreTest, AnOverLongStringIsCutNotLost) {
    std::wstring longText(5000, L'a');
    longText[4999] = L'z';
    ASSERT_EQ(WriteSettingString(Common(), L"Long", longText.c_str()), 0);
    wchar_t small[10];
    ReadSettingString(Common(), L"Long", small, 10, L"d");
    EXPECT_STREQ(small, L"aaaaaaaaa");
    std::wstring whole(6000, L'\0');
    ReadSettingString(Common(), L"Long", whole.data(), whole.size(), L"d");
    EXPECT_EQ(std::wstring(whole.c_str()), longText);
}

TEST_P(SettingsStoreTest, EmptyStringDeletesTheValueOnlyFromItsOwnKey) {
    SetCommonString(L"BatchSep", L"|");
    SetCommonString(L"BatchSep", L"");
    if (Ini()) {
        // The shortcut writes an empty entry as given.
        EXPECT_NE(CommonIniText().find("BatchSep="), std::string::npos);
    } else {
        EXPECT_FALSE(SettingValueExists(Common(), L"BatchSep"));
    }
    // WriteSettingString on another key deletes there and leaves Common alone.
    SetCommonString(L"Shared", L"common");
    // Another key of the same form, so that a delete aimed at it can be told from one that hits
    // Common.
    SettingsKey other = Ini() ? IniPseudoKey(kIniKeyMacros) : OpenProductKey(L"Other", kKeyWrite);
    WriteSettingString(other, L"Shared", L"other");
    EXPECT_EQ(WriteSettingString(other, L"Shared", L""), 0);
    EXPECT_FALSE(SettingValueExists(other, L"Shared"));
    EXPECT_TRUE(SettingValueExists(Common(), L"Shared"));
    CloseSettingsKey(other);
    // Null isn't the same as empty: it reports success and leaves the stored value in place.
    EXPECT_EQ(WriteSettingString(Common(), L"Shared", nullptr), 0);
    EXPECT_TRUE(SettingValueExists(Common(), L"Shared"));
}

TEST_P(SettingsStoreTest, DeleteReportsWhetherThereWasAValue) {
    SetCommonDword(L"Gone", 3);
    EXPECT_EQ(DeleteSettingValue(Common(), L"Gone"), 0);
    EXPECT_EQ(DeleteSettingValue(Common(), L"Gone"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetCommonDword(L"Gone", 8), 8u);
    SetCommonDwordOrDelete(L"Opt", 4, 4);
    EXPECT_FALSE(SettingValueExists(Common(), L"Opt"));
    SetCommonDwordOrDelete(L"Opt", 5, 4);
    EXPECT_EQ(GetCommonDword(L"Opt", 4), 5u);
    DeleteCommonValue(L"Opt");
    EXPECT_EQ(GetCommonDword(L"Opt", 4), 4u);
    DeleteCommonValue(L"NeverThere");
}

TEST_P(SettingsStoreTest, PlacementsAreExactlySixteenBytes) {
    const int32_t rect[4] = {10, -20, 300, 400};
    WriteSettingRect(Common(), L"FindDlgPos", rect);
    int32_t back[4] = {};
    ASSERT_TRUE(ReadSettingRect(Common(), L"FindDlgPos", back));
    EXPECT_EQ(memcmp(rect, back, 16), 0);
    EXPECT_FALSE(ReadSettingRect(Common(), L"NoPos", back));
    const uint8_t twelve[12] = {1, 2, 3};
    // Twelve bytes are three numbers, not four; a partial rectangle is refused.
    WriteSettingBlob(Common(), L"ShortPos", twelve, 12, false);
    EXPECT_FALSE(ReadSettingRect(Common(), L"ShortPos", back));
}

TEST_P(SettingsStoreTest, BlobsRoundTripAndNullDataDeletes) {
    uint8_t data[300];
    // As 7 is odd, the first 256 products modulo 256 run through every byte value once, so zero
    // bytes and high bytes are both covered.
    for (int i = 0; i < 300; ++i) data[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(WriteSettingBlob(Common(), L"Tools", data, sizeof(data), false), 0);
    uint8_t* got = nullptr;
    uint32_t size = 0;
    ASSERT_TRUE(ReadSettingBlob(Common(), L"Tools", &got, &size));
    ASSERT_EQ(size, sizeof(data));
    EXPECT_EQ(memcmp(got, data, sizeof(data)), 0);
    FreeSettingBlob(got);
    EXPECT_EQ(WriteSettingBlob(Common(), L"Tools", nullptr, 0, false), 0);
    // got still holds the freed pointer here; a failed read has to reset it to null, or a caller
    // freeing it would free twice.
    EXPECT_FALSE(ReadSettingBlob(Common(), L"Tools", &got, &size));
    EXPECT_EQ(got, nullptr);
}

TEST_P(SettingsStoreTest, NullKeysAndUnknownPseudoHandlesDoNothing) {
    // A null key, and two numbers in the style of the pseudo handles that name no section. Reads
    // give the default, writes vanish, and a delete reports an invalid handle.
    const SettingsKey dead[] = {nullptr, IniPseudoKey(0x7FFFFF08), IniPseudoKey(0x7FFFFF13)};
    for (SettingsKey k : dead) {
        if (!Ini() && k) continue;  // pseudo handles mean nothing to the registry form
        WriteSettingDword(k, L"X", 1);
        WriteSettingQword(k, L"X", 1);
        WriteSettingString(k, L"S", L"text");
        EXPECT_EQ(ReadSettingDword(k, L"X", 42), 42u);
        EXPECT_EQ(ReadSettingQword(k, L"X", 43), 43u);
        wchar_t buf[8];
        ReadSettingString(k, L"S", buf, 8, L"dflt");
        EXPECT_STREQ(buf, L"dflt");
        EXPECT_FALSE(SettingValueExists(k, L"X"));
        EXPECT_EQ(DeleteSettingValue(k, L"X"), ERROR_INVALID_HANDLE);
        uint8_t* blob = nullptr;
        uint32_t size = 0;
        EXPECT_FALSE(ReadSettingBlob(k, L"B", &blob, &size));
    }
    if (Ini()) {
        std::string text = CommonIniText();
        EXPECT_EQ(text.find("X="), std::string::npos);
    }
}

TEST_P(SettingsStoreTest, SubkeysAreListedAndDeleted) {
    if (Ini()) {
        WritePrivateProfileStringW(L"Sub1", L"a", L"1", GetSettingsStorage().commonIniPath);
        EXPECT_EQ(DeleteSettingsSubkey(L"Sub1"), 0);
        wchar_t buf[8];
        GetPrivateProfileStringW(L"Sub1", L"a", L"", buf, 8, GetSettingsStorage().commonIniPath);
        EXPECT_STREQ(buf, L"");
        // The \0 after Beta ends that name, and the terminator of the literal itself supplies the
        // empty name that ends the list.
        const wchar_t names[] = L"Alpha\0Beta\0";
        SettingsSubkeyEnum e{};
        e.list = e.next = names;
        wchar_t name[MAX_PATH];
        EXPECT_TRUE(EnumSettingsSubkeys(&e, name));
        EXPECT_STREQ(name, L"Alpha");
        EXPECT_TRUE(EnumSettingsSubkeys(&e, name));
        EXPECT_STREQ(name, L"Beta");
        EXPECT_FALSE(EnumSettingsSubkeys(&e, name));
        return;
    }
    // Opening for writing creates the whole path, and the handle isn't needed afterwards.
    CloseSettingsKey(OpenProductKey(L"Config\\One", kKeyWrite));
    CloseSettingsKey(OpenProductKey(L"Config\\Two\\Deep", kKeyWrite));
    CSettingsKey config(OpenConfigKey(kKeyRead));
    SettingsSubkeyEnum e{};
    e.key = config;
    wchar_t name[MAX_PATH];
    std::wstring seen;
    while (EnumSettingsSubkeys(&e, name)) seen += std::wstring(name) + L";";
    // Deep is missing because only direct subkeys are listed.
    EXPECT_EQ(seen, L"One;Two;");
    // The call that found nothing advanced the index as well: two names and one failure make 3.
    EXPECT_EQ(e.index, 3u);
    // Takes the nested key Deep along, which a plain registry delete would refuse.
    EXPECT_EQ(DeleteSettingsSubkey(L"Config"), ERROR_SUCCESS);
    EXPECT_EQ(OpenConfigKey(kKeyRead), nullptr);
    SettingsSubkeyEnum none{};
    // With neither a key nor a list the result is false, and name is emptied rather than left at
    // its previous content.
    EXPECT_FALSE(EnumSettingsSubkeys(&none, name));
    EXPECT_STREQ(name, L"");
}

// A name too long for the key path must not delete the key that its cut form names.
TEST(ProductKeys, OverLongSubkeyNameDeletesNothing) {
    // The fixed path has 27 characters and this name 228, 255 together. Cutting the longer name
    // below to a 256-character buffer would leave precisely this path, so a delete that cut
    // silently would hit the kept key.
    const std::wstring kept = L"Keep\\" + std::wstring(223, L'k');
    const std::wstring keptPath = L"Software\\Quorvel\\Tavrix v3\\" + kept;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keptPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_NE(DeleteSettingsSubkey((kept + std::wstring(40, L'x')).c_str()), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, keptPath.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

INSTANTIATE_TEST_SUITE_P(BothForms, SettingsStoreTest, testing::Values(Form::Registry, Form::Ini),
                         [](const testing::TestParamInfo<Form>& i) {
                             return i.param == Form::Ini ? std::string("Ini") : std::string("Registry");
                         });

// ---- Registry form only: value types and sizes -------------------------------------------------

class RegistryValueTest : public testing::Test {
protected:
    void SetUp() override { key_ = OpenCommonKey(kKeyWrite); ASSERT_NE(key_, nullptr); }
    void TearDown() override { CloseSettingsKey(key_); }
    // Writes any type and length straight to the registry, so a test can store what the typed
    // writers would not.
    void Put(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }
    HKEY key_ = nullptr;
};

// A number is used only if its type and size match, with one exception: a 64-bit read accepts a
// 32-bit number when the default fits in 32 bits too. With default 0x2000080 the stored 0x80
// counts; with 0x1200000080 the default is returned.
TEST_F(RegistryValueTest, WrongTypesAndSizesGiveTheDefault) {
    const DWORD dw = 0x80;
    Put(L"FindFlag", REG_DWORD, &dw, 4);
    EXPECT_EQ(ReadSettingQword(key_, L"FindFlag", 0x2000080), 0x80u);
    EXPECT_EQ(ReadSettingQword(key_, L"FindFlag", 0x1200000080ull), 0x1200000080ull);
    Put(L"SzFlag", REG_SZ, L"12", 6);
    EXPECT_EQ(ReadSettingQword(key_, L"SzFlag", 0x2000080), 0x2000080u);
    EXPECT_EQ(ReadSettingDword(key_, L"SzFlag", 7), 7u);
    Put(L"BinDword", REG_BINARY, &dw, 4);
    EXPECT_EQ(ReadSettingDword(key_, L"BinDword", 7), 7u);
    const uint64_t qw = 5;
    Put(L"QwAsDword", REG_QWORD, &qw, 8);
    EXPECT_EQ(ReadSettingDword(key_, L"QwAsDword", 7), 7u);
    Put(L"ShortDword", REG_DWORD, &dw, 2);
    EXPECT_EQ(ReadSettingDword(key_, L"ShortDword", 7), 7u);
}

TEST_F(RegistryValueTest, StringsReadWhateverTheTypeAndAlwaysEndTerminated) {
    // Eight bytes with no terminator, so the reader has to add one, and in a buffer of four it
    // gives up the last letter for it.
    const wchar_t noTerm[4] = {L'a', L'b', L'c', L'd'};
    Put(L"NoTerm", REG_BINARY, noTerm, sizeof(noTerm));
    wchar_t buf[8];
    ReadSettingString(key_, L"NoTerm", buf, 8, L"x");
    EXPECT_STREQ(buf, L"abcd");
    wchar_t exact[4];
    ReadSettingString(key_, L"NoTerm", exact, 4, L"x");
    EXPECT_STREQ(exact, L"abc");
    // One and a half characters: h takes two bytes, and the single byte left over is dropped.
    const uint8_t odd[3] = {'h', 0, 'i'};
    Put(L"Odd", REG_SZ, odd, 3);
    ReadSettingString(key_, L"Odd", buf, 8, L"x");
    EXPECT_STREQ(buf, L"h");
}

// ---- INI form only: text forms ---------------------------------------------------------------

class IniTextTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
        InitSettingsStorage();
    }
    // Replaces the whole file, so nothing from an earlier case is left.
    void Common(const char* body) {
        ASSERT_TRUE(WriteFileText(AppFile(L"qvCommon.ini"), std::string("[Common]\r\n") + body));
    }
};

TEST_F(IniTextTest, NumbersAreReadFromTheirTextForms) {
    struct Case { const char* text; uint64_t def; uint64_t want; };
    // An empty entry gives the default, but text that is no number gives 0. Without a lower-case
    // 0x the text is read as decimal up to the first other character, so 0X5 stops after the 0.
    const Case cases[] = {
        {"Q=0x5\r\n", 9, 5},
        {"Q=0X5\r\n", 9, 0},  // only a lower-case x marks hexadecimal
        {"Q=5\r\n", 9, 5},
        {"Q=\r\n", 9, 9},
        {"Q=0xffffffffffffffff\r\n", 9, 0xFFFFFFFFFFFFFFFFull},
        {"Q=junk\r\n", 9, 0},
        {"Q=0x0000000002000080\r\n", 9, 0x2000080},
    };
    for (const Case& c : cases) {
        Common(c.text);
        EXPECT_EQ(ReadSettingQword(IniPseudoKey(kIniKeyCommon), L"Q", c.def), c.want) << c.text;
    }
    Common("D=-1\r\nE=12abc\r\nF=99999999999999999999\r\n");
    EXPECT_EQ(GetCommonDword(L"D", 0), 0xFFFFFFFFu);
    EXPECT_EQ(GetCommonDword(L"E", 0), 12u);
    GetCommonDword(L"F", 0);  // over-long: whatever the system makes of it, no crash
}

TEST_F(IniTextTest, StringsWithBlanksOrQuotesAtTheirEndsReadBackAsWritten) {
    // The profile functions trim blanks and take off one pair of quotes: such a value goes
    // inside one more pair; every other value is written as it is.
    struct Case { const wchar_t* value; const char* line; };
    // The extra pair is needed when a blank stands at either end, or the same quote mark at both.
    // One quote at one end, two different ones, or quotes inside the text would not be taken off,
    // so those values stay bare. A lone quote mark is a single character and can't be a pair.
    const Case cases[] = {
        {L" ", "BatchSep=\" \""},
        {L"  two  ", "BatchSep=\"  two  \""},
        {L"\tx", "BatchSep=\"\tx\""},
        {L"end\x1A", "BatchSep=\"end\x1A\""},  // trimmed like a blank
        {L"\"q\"", "BatchSep=\"\"q\"\""},
        {L"'q'", "BatchSep=\"'q'\""},
        {L"\"\"", "BatchSep=\"\"\"\""},
        {L"|", "BatchSep=|"},
        {L"a \"b\" c", "BatchSep=a \"b\" c"},
        {L"\"open", "BatchSep=\"open"},
        {L"\"", "BatchSep=\""},
        {L"'mixed\"", "BatchSep='mixed\""},
    };
    SettingsKey macros = IniPseudoKey(kIniKeyMacros);
    for (const Case& c : cases) {
        // Starts each case without the file, so the search below finds only the line just written.
        // For the first case the file may not be there yet.
        ASSERT_TRUE(DeleteFileW(AppFile(L"qvCommon.ini").c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(SetCommonString(L"BatchSep", c.value), 0);
        std::string text = CommonIniText();
        EXPECT_NE(text.find(std::string(c.line) + "\r\n"), std::string::npos) << text;
        wchar_t buf[32];
        GetCommonString(L"BatchSep", buf, 32, L"def");
        EXPECT_STREQ(buf, c.value);
        ReadSettingString(IniPseudoKey(kIniKeyCommon), L"BatchSep", buf, 32, L"def");
        EXPECT_STREQ(buf, c.value);
        EXPECT_EQ(WriteSettingString(macros, L"Sep", c.value), 0);
        ReadSettingString(macros, L"Sep", buf, 32, L"def");
        EXPECT_STREQ(buf, c.value);
    }
}

TEST_F(IniTextTest, ValuesWrittenBeforeOrByOtherProgramsReadAsTheProfileFunctionsGiveThem) {
    Common("Plain=a b\r\nPadded=  x  \r\nQuoted=\"x\"\r\nQuotedBlanks=\" x \"\r\nSingle='y'\r\nHalf=\"z\r\n");
    // One outer pair of quotes goes, double or single, and blanks inside it stay. A quote without
    // its partner is kept, so Half reads as "z.
    const struct { const wchar_t* name; const wchar_t* want; } cases[] = {
        {L"Plain", L"a b"}, {L"Padded", L"x"},      {L"Quoted", L"x"},
        {L"QuotedBlanks", L" x "}, {L"Single", L"y"}, {L"Half", L"\"z"},
    };
    for (const auto& c : cases) {
        wchar_t buf[32];
        GetCommonString(c.name, buf, 32, L"def");
        EXPECT_STREQ(buf, c.want) << c.name;
        ReadSettingString(IniPseudoKey(kIniKeyCommon), c.name, buf, 32, L"def");
        EXPECT_STREQ(buf, c.want) << c.name;
    }
}

TEST_F(IniTextTest, DeletingAnEmptyEntryReportsNotFoundAndKeepsIt) {
    Common("Empty=\r\nFull=x\r\n");
    EXPECT_EQ(DeleteSettingValue(IniPseudoKey(kIniKeyCommon), L"Empty"), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(CommonIniText().find("Empty="), std::string::npos);
    EXPECT_EQ(DeleteSettingValue(IniPseudoKey(kIniKeyCommon), L"Full"), 0);
    EXPECT_EQ(CommonIniText().find("Full="), std::string::npos);
}

TEST_F(IniTextTest, DeletingRemovesEveryCopyOfAKeyNamedTwice) {
    Common("CP=7\r\nOther=1\r\nCP=61001\r\n");
    EXPECT_EQ(DeleteSettingValue(IniPseudoKey(kIniKeyCommon), L"CP"), 0);
    EXPECT_EQ(GetCommonDword(L"CP", 42), 42u);
    EXPECT_EQ(CommonIniText().find("CP="), std::string::npos);
    EXPECT_EQ(GetCommonDword(L"Other", 0), 1u);
}

// ---- Files that keep every character ----------------------------------------------------------

// A folder name of two scripts that no single ANSI code page holds (German and Japanese).
const wchar_t kMixedFolder[] = L"C:\\users\\J\u00fcrgen\\\u6587\u66f8";

bool StartsWithUtf16Mark(const std::wstring& path) { return ReadFileBytes(path).rfind("\xFF\xFE", 0) == 0; }

std::wstring ReadBack(SettingsKey key, const wchar_t* name, size_t cch = 64) {
    std::wstring buf(cch, L'\0');
    ReadSettingString(key, name, buf.data(), cch, L"");
    return buf.c_str();
}

TEST_F(IniTextTest, FilesTheStoreMakesKeepEveryCharacter) {
    // 32,767 characters of Latin, Greek, Cyrillic, Arabic and Han, one outside the basic plane.
    std::wstring value;
    const wchar_t* pieces[] = {L"J\u00fcrgen ", L"\u03b1\u03b2\u03b3 ", L"\u0436\u0443\u043a ",
                               L"\u0639\u0631\u0628\u064a ", L"\u6587\u66f8\U00020000 "};
    for (size_t i = 0; value.size() < 32767; ++i) value += pieces[i % 5];
    value.resize(32767);
    if (IS_HIGH_SURROGATE(value.back())) value.back() = L'x';

    ATOM atom = AddAtomW(L"Konfig \u6587\u66f8");
    ASSERT_NE(atom, 0);
    const SettingsKey config = reinterpret_cast<SettingsKey>(static_cast<uintptr_t>(atom));
    const SettingsKey machine = OpenCommonKey(kKeyMachine | kKeyWrite);
    EXPECT_EQ(SetCommonString(L"LastFolder", kMixedFolder), 0);
    EXPECT_EQ(WriteSettingString(IniPseudoKey(kIniKeyMacros), L"Long", value.c_str()), 0);
    EXPECT_EQ(WriteSettingString(config, L"Folder", kMixedFolder), 0);
    WriteSettingDword(config, L"Tab", 4);
    EXPECT_EQ(WriteSettingString(machine, L"Folder", kMixedFolder), 0);

    for (const wchar_t* f : {L"qvCommon.ini", L"qvConfig.ini", L"qvLM.ini"}) EXPECT_TRUE(StartsWithUtf16Mark(AppFile(f))) << f;
    wchar_t buf[64];
    GetCommonString(L"LastFolder", buf, 64, L"");
    EXPECT_STREQ(buf, kMixedFolder);
    EXPECT_TRUE(ReadBack(IniPseudoKey(kIniKeyMacros), L"Long", 32768) == value);  // not printed: too long
    EXPECT_EQ(ReadBack(config, L"Folder"), kMixedFolder);
    EXPECT_EQ(ReadSettingDword(config, L"Tab", 0), 4u);
    EXPECT_EQ(ReadBack(machine, L"Folder"), kMixedFolder);
    CloseSettingsKey(config);
}

TEST_F(IniTextTest, AnAnsiFileBecomesUnicodeOnTheFirstWriteWithEveryValueKept) {
    const std::wstring old = AnsiCodePageWord();
    const std::string file = AnsiBytes(L"[Common]\r\nOld=" + old + L"\r\n[Macros]\r\nM=1\r\n");
    ASSERT_TRUE(WriteFileBytes(AppFile(L"qvCommon.ini"), file.data(), file.size()));
    wchar_t buf[64];
    GetCommonString(L"Old", buf, 64, L"");
    EXPECT_EQ(old, buf);  // read as before
    EXPECT_EQ(SetCommonString(L"LastFolder", kMixedFolder), 0);
    EXPECT_TRUE(StartsWithUtf16Mark(AppFile(L"qvCommon.ini")));
    GetCommonString(L"Old", buf, 64, L"");
    EXPECT_EQ(old, buf);
    GetCommonString(L"LastFolder", buf, 64, L"");
    EXPECT_STREQ(buf, kMixedFolder);
    EXPECT_EQ(ReadSettingDword(IniPseudoKey(kIniKeyMacros), L"M", 0), 1u);
}

TEST_F(IniTextTest, AWriteTheFileCannotKeepIsRefusedAndChangesNothing) {
    // A file that starts with the UTF-8 mark is read as UTF-8 by some systems and as ANSI by
    // others, and one with a NUL byte reads otherwise as UTF-16, so they are left in their form:
    // only what the code page holds goes in.
    for (const std::string& body : {std::string("\xEF\xBB\xBF\r\n[Common]\r\nKeep=1\r\n"),
                                   std::string("[Common]\r\nKeep=1\r\nOdd=a\0b\r\n", 27)}) {
        ASSERT_TRUE(WriteFileBytes(AppFile(L"qvCommon.ini"), body.data(), body.size()));
        EXPECT_EQ(SetCommonString(L"LastFolder", kMixedFolder), ERROR_NO_UNICODE_TRANSLATION);
        EXPECT_EQ(WriteSettingString(IniPseudoKey(kIniKeyMacros), L"Folder", kMixedFolder), ERROR_NO_UNICODE_TRANSLATION);
        EXPECT_EQ(ReadFileBytes(AppFile(L"qvCommon.ini")), body);
        EXPECT_EQ(SetCommonString(L"Plain", L"C:\\users"), 0);
        EXPECT_EQ(GetCommonDword(L"Keep", 0), 1u);
        EXPECT_FALSE(StartsWithUtf16Mark(AppFile(L"qvCommon.ini")));
    }

    // A line break would end the entry and start another: refused in every file.
    ASSERT_TRUE(DeleteFileW(AppFile(L"qvCommon.ini").c_str()));
    EXPECT_EQ(SetCommonString(L"Note", L"a\r\nFindFlag=0x1"), ERROR_INVALID_DATA);
    EXPECT_EQ(WriteSettingString(IniPseudoKey(kIniKeyMacros), L"Note", L"a\nb"), ERROR_INVALID_DATA);
    EXPECT_FALSE(SettingValueExists(IniPseudoKey(kIniKeyCommon), L"FindFlag"));
    EXPECT_FALSE(SettingValueExists(IniPseudoKey(kIniKeyMacros), L"Note"));
}

TEST_F(IniTextTest, DamagedBlobsLoadAsAbsent) {
    struct Case { const char* body; };
    // For B-Size=2 the entry holds three bytes, two of data and a checksum behind them. A size of
    // zero with no data entry counts as absent too.
    const Case cases[] = {
        {"B-Size=4000000000\r\nB=0102\r\n"},  // size far beyond the file
        {"B-Size=-5\r\nB=0102\r\n"},
        {"B-Size=2\r\nB=01ZZ03\r\n"},         // not hexadecimal
        {"B-Size=2\r\nB=010299\r\n"},         // wrong checksum
        {"B-Size=0\r\n"},
    };
    for (const Case& c : cases) {
        Common(c.body);
        uint8_t* data = nullptr;
        uint32_t size = 0;
        EXPECT_FALSE(ReadSettingBlob(IniPseudoKey(kIniKeyCommon), L"B", &data, &size)) << c.body;
        EXPECT_EQ(data, nullptr);
    }
}

TEST_F(IniTextTest, AtomKeysNameSectionsOfTheConfigFile) {
    ATOM atom = AddAtomW(L"MyConfig");
    ASSERT_NE(atom, 0);
    SettingsKey key = reinterpret_cast<SettingsKey>(static_cast<uintptr_t>(atom));
    WriteSettingDword(key, L"Tab", 4);
    EXPECT_EQ(ReadSettingDword(key, L"Tab", 0), 4u);
    EXPECT_NE(IniFileText(AppFile(L"qvConfig.ini")).find("[MyConfig]"), std::string::npos);
    CloseSettingsKey(key);
    wchar_t name[32];
    EXPECT_EQ(GetAtomNameW(atom, name, 32), 0u);  // closing the key released the atom
    const SettingsKey machine = OpenCommonKey(kKeyMachine | kKeyRead);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(machine), kIniKeyMachineCommon);
    WriteSettingDword(machine, L"Machine", 1);
    EXPECT_NE(IniFileText(AppFile(L"qvLM.ini")).find("Machine=1"), std::string::npos);
}

// ---- Choosing the storage --------------------------------------------------------------------

bool Win10(uint32_t) { return true; }
bool Win7(uint32_t) { return false; }
// What a packaged process gets when it asks for its family name without a buffer: the name exists
// but has no room.
LONG Packaged() { return ERROR_INSUFFICIENT_BUFFER; }
// The answer Windows gives a process without package identity.
LONG NotPackaged() { return APPMODEL_ERROR_NO_PACKAGE; }

// A host counts as packaged only with three things together: the Windows 10 check, a package
// identity and a manifest beside the program. The test goes without one at a time. A packaged host
// uses the registry even though the INI marker exists; if the manifest is missing or the Windows
// check fails, the marker counts again.
TEST(SettingsStorageChoice, PackagedHostsAlwaysUseTheRegistry) {
    SeamOverride<decltype(GetSeams().isWindows10Build)> v(GetSeams().isWindows10Build, &Win10);
    SeamOverride<decltype(GetSeams().queryPackageFamilyName)> p(GetSeams().queryPackageFamilyName, &Packaged);
    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
    // The choice is stored by this call, so it has to be repeated after each change of file or
    // seam.
    InitSettingsStorage();
    EXPECT_FALSE(GetSettingsStorage().packaged);  // no AppxManifest.xml beside the host
    EXPECT_TRUE(GetSettingsStorage().iniMode);
    ASSERT_TRUE(WriteFileText(AppFile(L"AppxManifest.xml"), "<Package/>"));
    InitSettingsStorage();
    EXPECT_TRUE(GetSettingsStorage().packaged);
    EXPECT_FALSE(GetSettingsStorage().iniMode);
    {
        SeamOverride<decltype(GetSeams().queryPackageFamilyName)> q(GetSeams().queryPackageFamilyName, &NotPackaged);
        InitSettingsStorage();
        EXPECT_FALSE(GetSettingsStorage().packaged);
    }
    SeamOverride<decltype(GetSeams().isWindows10Build)> old(GetSeams().isWindows10Build, &Win7);
    InitSettingsStorage();
    EXPECT_FALSE(GetSettingsStorage().packaged);
    EXPECT_TRUE(GetSettingsStorage().iniMode);
}

TEST(SettingsStorageChoice, IniDirIsExpandedCreatedOrDropped) {
    wchar_t appdata[MAX_PATH];
    ASSERT_GT(GetEnvironmentVariableW(L"APPDATA", appdata, MAX_PATH), 0u);
    std::wstring portable = std::wstring(appdata) + L"\\Portable";
    RemoveTree(portable);
    struct Case { const char* iniDir; std::wstring want; };
    const Case cases[] = {
        {"%APPDATA%\\Portable", portable},
        {"rel", AppDir() + L"rel"},  // relative to the host, not the current folder
        {"rel2\\sub", L""},           // only one level is created
        {"Z:\\no\\such\\deep\\folder", L""},
        {"", L""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), std::string("[IniDir]\r\nIniDir=") + c.iniDir + "\r\n"));
        InitSettingsStorage();
        EXPECT_STREQ(GetSettingsStorage().iniDir, c.want.c_str()) << c.iniDir;
        std::wstring folder = c.want.empty() ? AppDir() : c.want + L"\\";
        EXPECT_EQ(std::wstring(GetSettingsStorage().commonIniPath), folder + L"qvCommon.ini");
        EXPECT_EQ(std::wstring(GetSettingsStorage().configIniPath), folder + L"qvConfig.ini");
        EXPECT_EQ(std::wstring(GetSettingsStorage().lmIniPath), folder + L"qvLM.ini");
    }
    SetCurrentDirectoryW(L"C:\\");
    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), "[IniDir]\r\nIniDir=rel\r\n"));
    InitSettingsStorage();
    EXPECT_EQ(std::wstring(GetSettingsStorage().iniDir), AppDir() + L"rel");
    SetCommonDword(L"Here", 1);
    EXPECT_NE(IniFileText(AppDir() + L"rel\\qvCommon.ini").find("Here=1"), std::string::npos);
    SetCurrentDirectoryW(AppDir().c_str());
    RemoveTree(AppDir() + L"rel");
    RemoveTree(AppDir() + L"rel2");
    RemoveTree(portable);
}

TEST(SettingsNames, ExcludedFromExportIgnoresCase) {
    EXPECT_TRUE(IsExcludedFromExport(L"crashondestroy"));
    EXPECT_TRUE(IsExcludedFromExport(L"SENDTO"));
    // Whole names are compared, so a longer name that begins with an excluded one is not excluded
    // itself.
    EXPECT_FALSE(IsExcludedFromExport(L"SendTo2"));
    EXPECT_FALSE(IsExcludedFromExport(nullptr));
}

TEST(SettingsNames, NamedAccessorsFallBackToTheirDefaults) {
    wchar_t filter[256];
    GetFileFilter(filter);
    EXPECT_STREQ(filter, L"*.txt;*.bat;*.htm;*.html;*.ini;*.inf;*.log;*.mac");
    wchar_t locale[85];
    GetSortLocaleName(locale);
    EXPECT_NE(locale[0], 0);
    SetCommonString(L"SortLocaleName", L"de-DE");
    GetSortLocaleName(locale);
    EXPECT_STREQ(locale, L"de-DE");
}

TEST(ProductKeys, PathsFlagsAndLimits) {
    HKEY k = OpenProductKey(L"Common", kKeyRead);
    EXPECT_EQ(k, nullptr);  // readers never create
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    k = OpenProductKey(L"Common", kKeyWrite);
    ASSERT_NE(k, nullptr);
    RegCloseKey(k);
    HKEY raw = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kCommonPath, 0, KEY_READ, &raw), ERROR_SUCCESS);
    RegCloseKey(raw);
    // The flag makes the name start one level higher, so it has to include the version folder
    // itself.
    k = OpenProductKey(L"Tavrix v3\\Common", kKeyRead | kKeyNoProduct);
    EXPECT_NE(k, nullptr);
    RegCloseKey(k);
    std::wstring tooLong(200, L'x');
    // The registry itself takes key names up to 255 characters, so the refusal of 200 comes from
    // the function's own limit; nothing is opened under a cut name.
    EXPECT_EQ(OpenProductKey(tooLong.c_str(), kKeyWrite), nullptr);
}

}  // namespace
