// The test host's side of the combine, split and compare wizards: the document queries, the
// expansion of file-name templates, and the runs that really combine, split and compare.
#pragma once
#include "host_document.h"

#include <qzxdlg.h>
#include <string>
#include <vector>

class CTestHost;

using OpenDocument = HostDocument;

struct WizardHostState {
    int splitRuns = 0;                  // runs done, for $(SplitRunSerial)
    std::vector<std::wstring> written;  // the files the last run wrote
    std::wstring opened;                // the last file HM_OPEN_FILE opened
};

WizardHostState& WizardState(CTestHost& host);
// A destroyed host's state goes with it: a later host at the same address starts afresh.
void ForgetWizardState(CTestHost& host);

// What a template's placeholders stand for besides the document: the numbers of combine and
// split runs.
struct TemplateNumbers {
    uint32_t count = 0;       // $(CombineCount)
    uint32_t fileSerial = 0;  // $(SplitFileSerial)
    uint32_t runSerial = 0;   // $(SplitRunSerial)
};
// The placeholders of a template filled for a source file (empty: the current document, an
// untitled one as "Untitled.txt" in the host's document folder).
std::wstring ExpandHostTemplate(CTestHost& host, const std::wstring& pattern, const std::wstring& source,
                                uint32_t count, uint32_t fileSerial, uint32_t runSerial);
// The value of one placeholder name ("Path", "CurLine"), for the wizards and the tools; false
// when the host does not know the name. file is the document's path the file placeholders
// stand for.
bool HostPlaceholderValue(CTestHost& host, const std::wstring& name, const std::wstring& file,
                          const TemplateNumbers& numbers, std::wstring* value);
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
