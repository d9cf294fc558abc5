// Batch rows and find/replace pairs in their data files: "BRP" (the batch list of both search
// dialogs) and "FRP" (the pair list of the Find dialog).
#pragma once
#include "search/batch/row.h"

#include <stddef.h>
#include <stdint.h>
#include <vector>

// Writes the rows (also none) to the data file of the row kind; failures are not reported.
void SaveBatchRowList(const BatchRowList& rows, int dataFileRow);
// Reads the rows when the list is still empty; a missing or damaged file gives no rows.
void LoadBatchRowList(BatchRowList& rows, int dataFileRow);
// The same reader and writer on the file's bytes in memory (the fuzz target's door).
void LoadBatchRowListFromMemory(BatchRowList& rows, int dataFileRow, const void* data, size_t size);
bool SaveBatchRowListToMemory(const BatchRowList& rows, int dataFileRow, std::vector<uint8_t>* out);
