/*
 * Fills, reads and refreshes the encoding combo through the shared combo helpers. Filling and
 * reading pass the same row flags, so the entry chosen is looked up in the list that was built.
 */
#include "search/find_in_files/encoding.h"
#include "common/formats/encoding_combo.h"
#include "resources/resource_ids.h"

namespace {
constexpr bool kExtraRows = true, kSignatureList = false, kOmitLast = true, kOpenMode = false;
}

void FillGrepEncoding(HWND dialog, GrepEncodingState& state, uint32_t codePage) {
    // FillEncodingCombo gets the state and not the code page, so the state must hold it first.
    state.encoding = codePage;
    state.saveMode = 0;
    SendDlgItemMessageW(dialog, IDC_GREP_ENCODING, CB_RESETCONTENT, 0, 0);
    FillEncodingCombo(dialog, &state, kExtraRows, kSignatureList, kOmitLast);
    EnableEncodingChecks(dialog, kOpenMode);
}

uint32_t ReadGrepEncoding(HWND dialog, GrepEncodingState& state) {
    return GetEncodingComboValue(dialog, state, kExtraRows, kSignatureList, kOmitLast);
}

void OnGrepEncodingChanged(HWND dialog, GrepEncodingState& state) {
    EnableEncodingChecks(dialog, kOpenMode);
    EnableWindow(GetDlgItem(dialog, IDC_GREP_KEEP_ENCODING), TRUE);
    ExpandEncodingCombo(dialog, &state, false);
}
