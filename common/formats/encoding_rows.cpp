/*
 * Translates between positions in an encoding list and encoding values, in both directions. Two
 * constant tables hold the leading rows, and behind them come the caller's code pages, counted
 * without those the export filter drops. Lookup by index and lookup by value walk the same order,
 * so a position leads back to its value when both get the same list and flags. The combo lookup
 * first takes off the default and detect entries and then uses the common one.
 */
#include "common/formats/encoding_rows.h"
#include "common/formats/mlang.h"

namespace {

// The two binary rows have to stay last in both tables, because FixedEncodingRowCount leaves them
// out by shortening the count.
constexpr EncodingValue kOpenRows[] = {kEncodingAnsi, kEncodingUtf16Le, kEncodingUtf16Be, kEncodingUtf8,
                                       kEncodingUtf7, kEncodingBinary,  kEncodingHex};
constexpr EncodingValue kSignatureRows[] = {kEncodingAnsi,
                                            kEncodingUtf16Le | kEncodingSignature,
                                            kEncodingUtf16Le,
                                            kEncodingUtf16Be | kEncodingSignature,
                                            kEncodingUtf16Be,
                                            kEncodingUtf8 | kEncodingSignature,
                                            kEncodingUtf8,
                                            kEncodingUtf7,
                                            kEncodingBinary,
                                            kEncodingHex};
constexpr int kOpenRowCount = sizeof(kOpenRows) / sizeof(kOpenRows[0]);
constexpr int kSignatureRowCount = sizeof(kSignatureRows) / sizeof(kSignatureRows[0]);

bool Listed(IMultiLanguage2* mlang, uint16_t page, bool exportableOnly) {
    return !exportableOnly || IsExportableCodePage(mlang, page);
}

}  // namespace

// The signature list has 10 rows, 9 with omitLast and 8 without extraRows; the open list has 7, 6
// and 5. Without extraRows, omitLast changes nothing.
int FixedEncodingRowCount(bool extraRows, bool signatureList, bool omitLast) {
    const int all = signatureList ? kSignatureRowCount : kOpenRowCount;
    return extraRows ? all - (omitLast ? 1 : 0) : all - 2;
}

// The index is checked against the whole table and not against the shortened count, so a caller
// that leaves out rows must compare with FixedEncodingRowCount first, as CodePageFromIndex does.
EncodingValue FixedEncodingRow(int index, bool signatureList) {
    if (index < 0) return kEncodingAnsi;
    if (signatureList) return index < kSignatureRowCount ? kSignatureRows[index] : kEncodingMoreItem;
    return index < kOpenRowCount ? kOpenRows[index] : kEncodingMoreItem;
}

EncodingValue CodePageFromIndex(const CodePageList& list, int index, bool exportableOnly, bool extraRows,
                                bool signatureList, bool omitLast) {
    CMLang mlang;
    return CodePageFromIndex(mlang.get(), list, index, exportableOnly, extraRows, signatureList, omitLast);
}

EncodingValue CodePageFromIndex(IMultiLanguage2* mlang, const CodePageList& list, int index, bool exportableOnly,
                                bool extraRows, bool signatureList, bool omitLast) {
    if (index < 0) return kEncodingAnsi;
    const int fixed = FixedEncodingRowCount(extraRows, signatureList, omitLast);
    if (index < fixed) return FixedEncodingRow(index, signatureList);
    // k counts down over listed pages only. With 7 fixed rows, index 8 gives k = 1: the first
    // listed page lowers it to 0 and the second is returned.
    int k = index - fixed;
    for (uint16_t page : list) {
        if (!Listed(mlang, page, exportableOnly)) continue;
        if (k-- == 0) return page;
    }
    return kEncodingMoreItem;
}

int IndexFromCodePage(const CodePageList& list, EncodingValue value, bool exportableOnly, bool extraRows,
                      bool signatureList, bool omitLast) {
    CMLang mlang;
    return IndexFromCodePage(mlang.get(), list, value, exportableOnly, extraRows, signatureList, omitLast);
}

int IndexFromCodePage(IMultiLanguage2* mlang, const CodePageList& list, EncodingValue value, bool exportableOnly,
                      bool extraRows, bool signatureList, bool omitLast) {
    const int fixed = FixedEncodingRowCount(extraRows, signatureList, omitLast);
    // The whole value is compared, flags included, so UTF-8 with signature has a row in the
    // signature list but gives -1 for the open list.
    for (int i = 0; i < fixed; ++i)
        if (FixedEncodingRow(i, signatureList) == value) return i;
    int k = fixed;
    for (uint16_t page : list) {
        if (!Listed(mlang, page, exportableOnly)) continue;
        if (page == value) return k;
        ++k;
    }
    return -1;
}

EncodingValue EncodingFromComboIndex(const EncodingChoice& choice, int index, bool saveMode, bool extraRows,
                                     bool hasDefaultItem, bool signatureList, bool omitLast) {
    // The entries come off in the order they stand. In open mode with a default entry, index 0 is
    // the default, 1 is detect and 2 becomes row 0, the ANSI page. A negative index stays negative
    // and ends as ANSI too.
    if (hasDefaultItem) {
        if (index == 0) return kEncodingDefaultItem;
        --index;
    }
    if (!saveMode) {
        if (index == 0) return kEncodingDetectItem;
        --index;
    }
    return CodePageFromIndex(choice.userPages, index, saveMode, extraRows, signatureList, omitLast);
}
