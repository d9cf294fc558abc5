// Where each encoding stands in an encoding combo box: the fixed leading rows of the two
// kinds of list, then the user's code pages, then the entry that offers the other pages.
//
//   open list       kEncodingAnsi, UTF-16 LE, UTF-16 BE, UTF-8, UTF-7, then (extra rows)
//                   kEncodingBinary and kEncodingHex
//   signature list  kEncodingAnsi, UTF-16 LE with and without signature, UTF-16 BE with and
//                   without, UTF-8 with and without, UTF-7, then kEncodingBinary, kEncodingHex
//
// extraRows adds the two binary rows (the signature list's callers always ask for them);
// omitLast leaves the last of them out.
#pragma once
#include "common/formats/code_pages.h"
#include "common/formats/encoding_value.h"

#include <mlang.h>

int FixedEncodingRowCount(bool extraRows, bool signatureList, bool omitLast);
EncodingValue FixedEncodingRow(int index, bool signatureList);

// The value of row index of a list without default and detect entries: kEncodingAnsi below 0,
// the fixed rows, the user pages (only the exportable ones when exportableOnly), and past
// them kEncodingMoreItem, which is never an encoding.
EncodingValue CodePageFromIndex(const CodePageList& list, int index, bool exportableOnly, bool extraRows,
                                bool signatureList, bool omitLast);
EncodingValue CodePageFromIndex(IMultiLanguage2* mlang, const CodePageList& list, int index, bool exportableOnly,
                                bool extraRows, bool signatureList, bool omitLast);
// The row of value in that list, or -1.
int IndexFromCodePage(const CodePageList& list, EncodingValue value, bool exportableOnly, bool extraRows,
                      bool signatureList, bool omitLast);
int IndexFromCodePage(IMultiLanguage2* mlang, const CodePageList& list, EncodingValue value, bool exportableOnly,
                      bool extraRows, bool signatureList, bool omitLast);
// The value of combo entry index, counting the default entry (hasDefaultItem) and, in open
// mode, the detect entry in front of the list.
EncodingValue EncodingFromComboIndex(const EncodingChoice& choice, int index, bool saveMode, bool extraRows,
                                     bool hasDefaultItem, bool signatureList, bool omitLast);
