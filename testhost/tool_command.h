// The command line the test host builds from a stored external tool: environment variables of
// the stored texts expanded, then the placeholders filled. A filled value is never read again
// for variables or placeholders, and it is quoted so that it stays one argument: where the
// tool's text already puts it in quotes its quotes and backslashes are escaped, elsewhere it
// is quoted when it holds a blank or a quote, or is empty.
#pragma once
#include "host_tools.h"

#include <string>

class CTestHost;

struct ToolCommand {
    std::wstring program;      // the program or file to start, its path filled
    std::wstring arguments;    // filled and quoted
    std::wstring folder;       // where it starts; empty: the host's own folder
    std::wstring inputFile;    // for kToolInputFile
    std::wstring commandLine;  // the program quoted, then the arguments
    bool throughCmd = false;   // cmd.exe or a batch file reads the arguments
    std::wstring error;        // why it cannot run; empty when it can
};

// One argument as the standard command-line rules read it back.
std::wstring QuoteToolArgument(const std::wstring& value);
// The tool's command line for the current document of host.
ToolCommand BuildToolCommand(CTestHost& host, const HostTool& tool);
