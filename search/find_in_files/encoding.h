// The encoding combo 1281 of Find in Files with its detection check boxes (open mode, the
// extra rows, the last extra row left out).
#pragma once
#include "common/formats/encoding_value.h"
#include <windows.h>
#include <stdint.h>

using GrepEncodingState = EncodingChoice;

void FillGrepEncoding(HWND dialog, GrepEncodingState& state, uint32_t codePage);
// The value of the entry chosen, with the detection bits of the check boxes.
uint32_t ReadGrepEncoding(HWND dialog, GrepEncodingState& state);
// CBN_SELCHANGE: the detection checks follow the entry, the more entry is expanded.
void OnGrepEncodingChanged(HWND dialog, GrepEncodingState& state);
