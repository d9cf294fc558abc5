// The test host's side of the combine, split and compare wizards: its open documents, the
// expansion of file-name templates, and the runs that really combine and split files.
#pragma once
#include <qzxdlg.h>
#include <string>
#include <vector>

class CTestHost;

struct OpenDocument {
    std::wstring title;
    std::wstring path;  // empty: never saved
};

// The current document's path and configuration are Find in Files' (HostGrep); the wizards
// add the list of open documents.
struct WizardHostState {
    std::vector<OpenDocument> documents;  // the open documents; the view shows documents[current]
    size_t current = 0;
    int splitRuns = 0;                    // runs done, for $(SplitRunSerial)
    std::vector<std::wstring> written;    // the files the last run wrote
    std::wstring opened;                  // the last file HM_OPEN_FILE opened
};

WizardHostState& WizardState(CTestHost& host);
// A destroyed host's state goes with it: a later host at the same address starts afresh.
void ForgetWizardState(CTestHost& host);
// The open documents, documents[current] the one in the view (its path also the current
// document's of Find in Files).
void SetHostDocuments(CTestHost& host, std::vector<OpenDocument> documents, size_t current);
// Sample documents in a folder of the user's temporary folder, the first shown in the view;
// only when the host has none yet.
void EnsureSampleDocuments(CTestHost& host);

// The current document's path and folder (empty when it has none).
std::wstring CurrentDocumentPath(CTestHost& host);
std::wstring CurrentDocumentFolder(CTestHost& host);

// The placeholders of a template for a source file (empty: the current document); count,
// fileSerial and runSerial fill the placeholders of combine and split runs.
std::wstring ExpandHostTemplate(CTestHost& host, const std::wstring& pattern, const std::wstring& source,
                                uint32_t count, uint32_t fileSerial, uint32_t runSerial);
// Turns the escapes \r\n, \r, \n and \\ of a header or footer into text.
std::wstring UnescapeHeader(const std::wstring& text);

// The runs: the number of files written, or -1 after a failure or when the user stopped it
// (the status bar says which).
LRESULT RunCombine(CTestHost& host, HWND page, CombineInfo* info);
LRESULT RunSplit(CTestHost& host, HWND page, SplitData* data);

// Opens a file as the current document, its text in the view; false when it cannot be read.
bool OpenWizardDocument(CTestHost& host, const std::wstring& path);

// Lets the wizard repaint and take clicks while a run works; true when the user asked to stop.
bool PumpAndAskStop(HWND page);
