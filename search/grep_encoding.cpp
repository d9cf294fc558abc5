#include "search/grep_encoding.h"
#include "resources/resource_ids.h"

// The encoding lists come with the common encoding choices; until then the dialog keeps the
// value it was given, so a run still names the encoding of the setting.
void FillGrepEncoding(HWND dialog, GrepEncodingState& state, uint32_t codePage) {
    (void)dialog;
    state.value = codePage;
}

uint32_t ReadGrepEncoding(HWND, GrepEncodingState& state) { return state.value; }

void OnGrepEncodingChanged(HWND dialog, GrepEncodingState&) { EnableWindow(GetDlgItem(dialog, IDC_GREP_KEEP_ENCODING), TRUE); }
