// Scripted answers of the test host to the edit fields' requests: word boundaries by a simple
// word rule and a clipboard history that tests fill.
#pragma once
#include <string>
#include <vector>

// Entries that HM_GET_CLIPBOARD_HISTORY serves, newest first.
std::vector<std::wstring>& TestClipboardHistory();
// The host state value returned with every history answer (the next call must pass it back).
unsigned& TestClipboardHistoryState();
