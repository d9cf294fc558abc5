// Batch rows and find/replace pairs in their data files: "BRP" (the batch list of both search
// dialogs) and "FRP" (the pair list of the Find dialog).
#pragma once
#include "search/batch/row.h"

// Writes the rows (also none) to the data file of the row kind; failures are not reported.
void SaveBatchRowList(const BatchRowList& rows, int dataFileRow);
// Reads the rows when the list is still empty; a missing or damaged file gives no rows.
void LoadBatchRowList(BatchRowList& rows, int dataFileRow);
