// The fuzzy options dialog: six option switches, the similarity threshold and count, and the
// character ranges; kept in the data file "fuzzy", announced to every host frame on OK.
#pragma once
#include <windows.h>
#include <stdint.h>

// Runs the dialog with parent as its owner: 1 when closed with OK, else 0.
uint64_t RunFuzzyOptionsDlg(HWND parent);
