// Pieces of the batch commands that both search dialogs run alike.
#pragma once
#include "search/batch/row.h"
#include <windows.h>
#include <string>

// The menu of the add-to-batch split button; true when its item, a file row, was chosen.
bool ChooseFileRowFromMenu(HWND dialog, int buttonId);
// The batch options menu of a split run button; its item opens the batch options dialog over host.
void RunBatchOptionsMenu(HWND dialog, int buttonId, HWND host);
// The file of a new file row, chosen in an open prompt; empty when cancelled.
std::wstring PromptFileRowPath(HWND owner);
// The checked regular-expression rows, each checked by the host; false after selecting the
// first one it refused.
bool ValidateBatchRegexRows(HWND dialog, HWND host, HWND list, const BatchRowList& rows);
// A request's text as a row holds it: a row's single line has no control characters, so a
// normal text takes the escape-sequence form (and the row that mode), any other gets escapes.
std::wstring RequestTextAsRowText(std::wstring text, bool normalMode, SearchFlags* flags);
