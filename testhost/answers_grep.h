// The test host's side of Find/Replace in Files: the record it owns, what it tells the dialog
// about the current document, and the runs it carries out.
#pragma once
#include "grep_files.h"
#include "grep_tail.h"
#include <qzxdlg.h>
#include <string>
#include <vector>

class CTestHost;

struct HostGrepState {
    GrepRecord* record = nullptr;   // the record passed to CreateGrepDlg
    std::wstring documentPath;      // HQ_DOC_PATH; its folder answers HQ_DOC_FOLDER
    std::wstring configName = L"Text";  // HM_GET_CONFIG_NAME
    bool searchFiles = true;        // carry out the runs (tests of the tail alone turn it off)
    std::vector<std::wstring> tails;  // every tail received, in order
    GrepRun lastRun;
    GrepFilesResult lastResult;
};
HostGrepState& HostGrep(CTestHost& host);
void ForgetHostGrep(CTestHost& host);

// A record the way the editor prepares one before CreateGrepDlg, on the heap (it is large).
GrepRecord* NewHostGrepRecord(bool replace, bool batch);
void DeleteHostGrepRecord(GrepRecord* record);

// Reads the record's tail, shows the run in the view, searches and puts the count in the
// status bar, as the host does on HM_GREP_RUN and on HM_GREP_CLOSED with 1.
void RunHostGrep(CTestHost& host);
