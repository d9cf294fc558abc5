// The test host's side of Find/Replace in Files: the record it owns, what it tells the dialog
// about the current document, and the runs it carries out.
#pragma once
#include "grep_files.h"
#include "grep_tail.h"
#include <qzxdlg.h>
#include <memory>
#include <string>
#include <vector>

class CTestHost;
struct HostGrepJob;

struct HostGrepState {
    GrepRecord* record = nullptr;   // the record passed to CreateGrepDlg
    std::wstring documentPath;      // HQ_DOC_PATH; its folder answers HQ_DOC_FOLDER
    std::wstring configName = L"Text";  // HM_GET_CONFIG_NAME
    bool searchFiles = true;        // carry out the runs (tests of the tail alone turn it off)
    DWORD lineLimitMs = 3000;       // how long a regular expression may take on one line
    std::vector<std::wstring> tails;  // every tail received, in order
    GrepRun lastRun;
    GrepFilesResult lastResult;     // of the last run that ended
    std::shared_ptr<HostGrepJob> job;  // the run going on, if any
};
HostGrepState& HostGrep(CTestHost& host);
// Stops a run going on and forgets the host's state.
void ForgetHostGrep(CTestHost& host);

// A record the way the editor prepares one before CreateGrepDlg, on the heap (it is large).
GrepRecord* NewHostGrepRecord(bool replace, bool batch);
void DeleteHostGrepRecord(GrepRecord* record);

// Reads the record's tail, shows the run in the results pane and starts the search on a thread
// of its own, as the host does on HM_GREP_RUN and on HM_GREP_CLOSED with 1. While it lasts the
// status bar shows how far it got and Esc in the host's frame stops it; when it ends the
// results pane lists the matches and the status bar counts them.
void RunHostGrep(CTestHost& host);
bool HostGrepRunning(CTestHost& host);
// What Esc does during a run.
void StopHostGrep(CTestHost& host);
// Dispatches the thread's messages until the run going on has ended and been shown; false
// when it did not end within ms.
bool WaitForHostGrep(CTestHost& host, DWORD ms = 10000);
