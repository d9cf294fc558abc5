// The batch list of the batch modes as far as the search dialogs show it: the stored rows
// with their check marks. Running, editing and importing rows belong to the batch list itself.
#pragma once
#include "search/batch_row.h"
#include <windows.h>

void SetUpBatchListView(HWND list, bool replace);
void FillBatchListView(HWND list, const BatchRowList& rows, bool replace);
// Takes the check marks of the list into the rows; true when any changed.
bool TakeBatchListChecks(HWND list, BatchRowList& rows);
