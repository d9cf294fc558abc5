// The external tools as the editor reads them from the library's stored list (the binary
// value "Tools" of the Common key) to build its Tools menu and run them.
#pragma once
#include <stdint.h>
#include <string>
#include <vector>

struct HostTool {
    std::wstring title, command, arguments, folder, iconFile, inputFile;
    int32_t iconIndex = -1;
    uint32_t encoding = 0;   // of the text passed in and read back; 0 the system code page
    uint32_t outputTo = 0;   // HostToolOutput
    uint32_t inputFrom = 0;  // HostToolInput
    bool saveFirst = false;  // save the document before the run
    bool capture = false;    // standard input and output through the host
    bool enabled = true;
    bool reload = false;     // read the document's file again after the run
    bool showConsole = false;
    uint8_t errorTo = 0;     // HostToolOutput, or kToolErrorWithOutput
    bool noWait = false;     // start it and go on
    bool admin = false;      // run it as administrator
};

// Where a captured output goes, as the properties dialog offers it.
enum HostToolOutput : uint32_t {
    kToolOutputNone, kToolOutputNewDocument, kToolOutputReplaceSelection, kToolOutputInsert,
    kToolOutputReplaceAll, kToolOutputBar, kToolOutputClipboard, kToolErrorWithOutput,
};
// What the tool reads on its standard input.
enum HostToolInput : uint32_t { kToolInputNone, kToolInputSelection, kToolInputDocument, kToolInputFile };

// The stored tools in order (none when nothing is stored); false when the value is damaged
// (the tools read before the damage are kept).
bool ReadHostTools(std::vector<HostTool>* tools);
// The tools read from a stored value's bytes, as ReadHostTools does.
bool ParseHostTools(const std::vector<uint8_t>& value, std::vector<HostTool>* tools);
