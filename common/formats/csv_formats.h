// The separated-values formats (comma, tab and other delimited layouts) the host keeps in the
// data file "csv2"; the library offers their names. Each field is read so the reading stays
// in step with the file; the meanings of the flags and numbers are the host's.
//
// "csv2" (UTF-8 strings): qwords[0] unused; dwords[0] the version; words[0] the number of
// formats (at most 64 are read). Each format then takes, continuing in each section:
//   strings  name; delimiter; extraText (version 2 on)
//   dwords   number2; number3; number1 (version 4 on)
//   words    quote (version 3 on)
//   bytes    byte1; byte2
//   bits     bits1 (4 bits, lowest first); flag1; flag2; flag3; flag4 (version 2 on);
//            bits2 (4 bits, version 5 on)
// A field its version does not store keeps its default; a field the file lacks is 0 or empty.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <vector>

class CDataFile;

constexpr size_t kCsvTextChars = 40;
constexpr size_t kMaxCsvFormats = 64;

struct CsvFormat {
    // The defaults of a format whose fields are not stored.
    CsvFormat();
    // A built-in format from its values, brought into their ranges.
    CsvFormat(const wchar_t* name, const wchar_t* extraText, const wchar_t* delimiter, bool flag1, bool flag2,
              bool flag3, bool flag4, uint32_t number1, uint32_t number2, uint32_t number3, uint16_t quote,
              uint8_t bits1, uint8_t bits2, uint8_t byte1, uint8_t byte2);

    wchar_t name[kCsvTextChars];
    wchar_t extraText[kCsvTextChars];
    wchar_t delimiter[kCsvTextChars];
    uint8_t flag1, flag2, flag3, flag4;  // 0 or 1
    uint32_t number1;
    uint32_t number2;
    uint32_t number3;
    uint32_t delimiterLength;
    uint16_t quote;
    uint8_t bits1, bits2;  // low 4 bits used
    uint8_t byte1;
    uint8_t byte2;
};
using CsvFormatList = std::vector<CsvFormat>;

// "csv2" (data folders not created), else the built-in formats.
void LoadCsvFormats(CsvFormatList* list);
// The count word and at most 64 formats of a loaded "csv2" whose version was read.
void ReadCsvFormats(CDataFile& file, CsvFormatList* list, uint32_t version);
void ReadCsvFormat(CsvFormat* format, CDataFile& file, uint32_t version);
// The six built-in formats whose texts the localized module has.
void SetDefaultCsvFormats(CsvFormatList* list);
