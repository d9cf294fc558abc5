// The external tools as the library stores them (the binary value "Tools" of the Common key),
// written directly for tests of the host's Tools menu that need tools no dialog would make
// quickly.
#pragma once
#include <stdint.h>
#include <string>
#include <vector>

struct StoredTool {
    const wchar_t* title;
    std::wstring command, arguments, folder;
    uint32_t outputTo = 0, inputFrom = 0;  // the properties dialog's item numbers
    uint8_t capture = 0, errorTo = 0;
};

// Replaces the stored tools; false when the key cannot be written.
bool StoreTools(const std::vector<StoredTool>& tools);
// The stored value's bytes; empty when there is none.
std::string StoredToolsValue();
