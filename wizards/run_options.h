// The run options the combine destination and split files pages share: "open the result when
// done" (bit 0x20) enables "run a macro" (0x40), which enables the macro file, its button and
// the last box (0x80). The bits are the same in CombineInfo and SplitData.
#pragma once
#include <windows.h>
#include <stdint.h>

void RunOptionChecksFromFlags(HWND page, uint32_t flags);
void RunOptionFlagsFromChecks(HWND page, uint32_t& flags);
void UpdateRunOptionControls(HWND page);
// True for the BN_CLICKED of a box that changes what the others allow.
bool IsRunOptionSwitch(WORD code, WORD id);
