/*
 * Builds the list of separated-values formats, from the stored data file when it loads and
 * otherwise from a table of built-in layouts. Loading takes the version first, then the count,
 * then the formats field by field, with the version deciding which fields are consumed. Strings,
 * numbers and bits lie in separate sections, so the read order within a section is part of the
 * file format. Both ways start from the default constructor, which supplies the value of a field
 * that an older file does not store.
 */
#include "common/formats/csv_formats.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "common/system/resource_modules.h"
#include "resources/resource_ids.h"

#include <wchar.h>
#include <string>

namespace {

constexpr uint16_t kDefaultQuote = L'"';
constexpr uint32_t kDefaultNumber1 = 3, kDefaultNumber2 = 16, kDefaultNumber3 = 10000;
constexpr uint32_t kMinNumber3 = 1, kMaxNumber3 = 10000000;
constexpr uint8_t kMaxByte2 = 99;
// Versions from which a field is stored.
constexpr uint32_t kSinceExtraText = 2, kSinceQuote = 3, kSinceNumber1 = 4, kSinceBits2 = 5;

// Cuts the text to 39 characters so that the terminator still fits; out must hold kCsvTextChars
// characters. Null gives an empty string.
void SetText(wchar_t* out, const wchar_t* text) {
    size_t n = text ? wcslen(text) : 0;
    if (n > kCsvTextChars - 1) n = kCsvTextChars - 1;
    if (n) wmemcpy(out, text, n);
    out[n] = 0;
}

void SetText(wchar_t* out, const std::wstring& text) { SetText(out, text.c_str()); }

// Consumes four bits even when they are zero; the bits 1, 0, 1, 0 give 5.
uint8_t ReadNibble(CDataFile& file) {
    uint8_t v = 0;
    for (int i = 0; i < 4; ++i)
        if (file.ReadBit()) v |= static_cast<uint8_t>(1u << i);
    return v;
}

uint32_t ClampValue(uint32_t v, uint32_t low, uint32_t high) { return v < low ? low : v >= high ? high : v; }

struct BuiltInFormat {
    UINT nameId;
    UINT extraTextId;        // 0: extraText below
    const wchar_t* extraText;
    wchar_t delimiter;
    bool flags12;
    uint8_t bits1;
    uint16_t quote;
};
constexpr BuiltInFormat kBuiltInFormats[] = {
    {IDS_CSV_COMMA, IDS_CSV_COMMA_EXTRA, nullptr, L',', true, 0, L'"'},
    {IDS_CSV_TAB, IDS_CSV_TAB_EXTRA, nullptr, L'\t', false, 0, L'"'},
    {IDS_CSV_SEMICOLON, IDS_CSV_SEMICOLON_EXTRA, nullptr, L';', true, 0, L'"'},
    {IDS_CSV_BOX_LINE, IDS_CSV_BOX_LINE_EXTRA, nullptr, L'\x2502', true, 0, L'"'},
    {IDS_CSV_PIPE, IDS_CSV_PIPE_EXTRA, nullptr, L'|', true, 0, L'"'},
    {IDS_CSV_DAT, 0, L"DAT", L'\x0014', false, 1, L'\x00FE'},
};

}  // namespace

CsvFormat::CsvFormat()
    : flag1(1), flag2(1), flag3(0), flag4(0), number1(kDefaultNumber1), number2(kDefaultNumber2),
      number3(kDefaultNumber3), delimiterLength(0), quote(kDefaultQuote), bits1(0), bits2(0), byte1(1), byte2(0) {
    name[0] = extraText[0] = delimiter[0] = 0;
}

CsvFormat::CsvFormat(const wchar_t* nameText, const wchar_t* extra, const wchar_t* delimiterText, bool f1, bool f2,
                     bool f3, bool f4, uint32_t n1, uint32_t n2, uint32_t n3, uint16_t quoteChar, uint8_t b1,
                     uint8_t b2, uint8_t by1, uint8_t by2)
    : CsvFormat() {
    SetText(name, nameText);
    SetText(extraText, extra);
    SetText(delimiter, delimiterText);
    // Measured on the stored copy, so it stays right when SetText has cut the text.
    delimiterLength = static_cast<uint32_t>(wcslen(delimiter));
    flag1 = f1;
    // flag2 holds only together with flag1, and flag3 only when neither f1 nor f2 is set.
    flag2 = f1 && f2;
    flag3 = (f1 || f2) ? 0 : f3;
    flag4 = f4;
    number1 = n1;
    // A zero falls back to 16 here, while number3 is clamped, so a zero there becomes 1.
    number2 = n2 < 1 ? kDefaultNumber2 : n2;
    number3 = ClampValue(n3, kMinNumber3, kMaxNumber3);
    quote = quoteChar ? quoteChar : kDefaultQuote;
    bits1 = b1 & 0xF;
    bits2 = b2 & 0xF;
    byte1 = by1 ? by1 : 1;
    byte2 = by2 > kMaxByte2 ? kMaxByte2 : by2;
}

void LoadCsvFormats(CsvFormatList* list) {
    list->clear();
    CDataFile file(kDataCsvFormats, true);
    if (file.Load() != kDataLoaded) {
        SetDefaultCsvFormats(list);
        return;
    }
    file.ReadQword();
    const uint32_t version = file.ReadDword();
    ReadCsvFormats(file, list, version);
}

void ReadCsvFormats(CDataFile& file, CsvFormatList* list, uint32_t version) {
    size_t count = file.ReadWord();
    if (count > kMaxCsvFormats) count = kMaxCsvFormats;
    list->reserve(list->size() + count);
    for (size_t i = 0; i < count; ++i) {
        // A fresh object in each round, so that a field the version skips holds its default and
        // not the previous format's value.
        CsvFormat f;
        ReadCsvFormat(&f, file, version);
        list->push_back(f);
    }
}

void ReadCsvFormat(CsvFormat* f, CDataFile& file, uint32_t version) {
    SetText(f->name, file.ReadString());
    SetText(f->delimiter, file.ReadString());
    f->delimiterLength = static_cast<uint32_t>(wcslen(f->delimiter));
    if (version >= kSinceExtraText) SetText(f->extraText, file.ReadString());
    f->number2 = file.ReadDword();
    f->number3 = file.ReadDword();
    // number1 follows the two other dwords although it is declared first. A version 3 file has no
    // such dword and keeps 3; reading one anyway would take the next format's number2.
    if (version >= kSinceNumber1) f->number1 = file.ReadDword();
    if (version >= kSinceQuote) f->quote = file.ReadWord();
    f->byte1 = file.ReadByte();
    f->byte2 = file.ReadByte();
    f->bits1 = ReadNibble(file);
    f->flag1 = file.ReadBit();
    f->flag2 = file.ReadBit();
    f->flag3 = file.ReadBit();
    // For version 1 no bit may be consumed here, or the next format's bits1 would start one bit
    // late.
    if (version >= kSinceExtraText) f->flag4 = file.ReadBit();
    if (version >= kSinceBits2) f->bits2 = ReadNibble(file);
}

void SetDefaultCsvFormats(CsvFormatList* list) {
    list->clear();
    for (const BuiltInFormat& b : kBuiltInFormats) {
        const std::wstring name = LoadLocalizedString(b.nameId, kCsvTextChars);
        const std::wstring extra = b.extraTextId ? LoadLocalizedString(b.extraTextId, kCsvTextChars) : b.extraText;
        // A layout whose name or extra text cannot be loaded is left out, so the list can be
        // shorter than the table.
        if (name.empty() || extra.empty()) continue;
        const wchar_t delimiter[] = {b.delimiter, 0};
        // One table flag fills both flag1 and flag2: comma gets 1 and 1, tab 0 and 0.
        list->emplace_back(name.c_str(), extra.c_str(), delimiter, b.flags12, b.flags12, false, true, kDefaultNumber1,
                           kDefaultNumber2, kDefaultNumber3, b.quote, b.bits1, 0, 1, 0);
    }
}
