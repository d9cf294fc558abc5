// External tools run by the test host from its Tools menu: the command line built from the
// stored tool, the document saved first when asked, standard input and output through the
// host when the tool captures them, and what the tool wrote put where the tool says. Runs the
// host waits for end on threads of their own; the host keeps answering meanwhile.
#pragma once
#include <windows.h>
#include <stddef.h>

class CTestHost;
struct HostSession;

// Runs the index-th stored tool on the current document. A tool that cannot run (its
// program or folder missing) is named in a message box and the status bar.
void RunHostTool(HostSession& session, size_t index);
// True while a run the host waits for goes on.
bool HostToolRunning(CTestHost& host);
// Dispatches the thread's messages until the runs the host waits for have ended and been
// shown; false when they did not within ms.
bool WaitForHostTools(CTestHost& host, DWORD ms = 10000);
// Forgets the host's runs (they go on without it).
void ForgetHostTools(CTestHost& host);
