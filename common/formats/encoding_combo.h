// The encoding combo box 1281 of a dialog (a plain combo box without sorting) with its check
// boxes: 1287 (signature, save mode) and 1290 to 1292 (detection options, open mode). Every
// entry carries its EncodingValue as item data.
//
// Entries in order: the default entry (hasDefaultItem), the detect entry (open mode), the
// fixed rows of encoding_rows.h, the user's code pages (only the exportable ones in save
// mode), a row for the current encoding when none of these is it, and the more entry when the
// system knows further pages. Choosing the more entry is answered by ExpandEncodingCombo.
#pragma once
#include "common/formats/encoding_value.h"

#include <windows.h>

// Fills the combo (appending), the user list of choice and, in open mode, the detection
// checks from the current encoding, and selects the current encoding.
void FillEncodingCombo(HWND dialog, EncodingChoice* choice, bool extraRows, bool signatureList, bool omitLast);
// The selected value. In open mode an encoding gets kEncodingSignature and the bits of the
// ticked detection checks; the detect, default and more entries come back as they are.
EncodingValue GetEncodingComboValue(HWND dialog, const EncodingChoice& choice, bool extraRows, bool signatureList,
                                    bool omitLast);
// Replaces the more entry by every further exportable page (also added to choice's user
// list). Without force only when the more entry is selected, which then selects the first
// page added; with force the selection stays where it was.
void ExpandEncodingCombo(HWND dialog, EncodingChoice* choice, bool force);
// Appends one encoding by its full name (the code-page number where MLang has none); the
// index of the new entry or CB_ERR.
int AddEncodingComboItem(HWND dialog, uint32_t page);
// Open mode: the detection checks are enabled unless entry 0 is selected. Save mode: the
// signature check is enabled for entries 1 to 3.
void EnableEncodingChecks(HWND dialog, bool saveMode);
