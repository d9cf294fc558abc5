// The checks every row of a batch run passes before anything of the run is sent: the same
// checks as a single request (length, number range, regular expression, line breaks), for the
// Find dialog and Find in Files alike.
#pragma once
#include <qzxdlg.h>
#include <windows.h>
#include <stddef.h>
#include <stdint.h>

struct BatchRowCheck {
    int refused = -1;              // position in the run array of the first refused row, or -1
    bool dropNumberRange = false;  // the user gave up that row's invalid number range
};
// The rows' flags may gain the separate-CR/LF bit from the line-break question.
BatchRowCheck CheckBatchRunRows(HWND dialog, HWND host, BatchRow* rows, size_t count, bool replaceMode,
                                uint32_t command);
// The row that stopped a run: the focus on the list, the row alone selected and shown.
void SelectRefusedBatchRow(HWND dialog, HWND list, int row);
