// The test host's side of the Find/Replace dialog: the record it owns and its plain search
// of the view's text.
#pragma once
#include <qzxdlg.h>
#include <windows.h>
#include <string>

class CTestHost;

// The record the host passed to CreateFindDlg; HM_FIND_COMMAND reads its request there.
// Null stops the host from answering find commands.
void SetHostFindRecord(CTestHost& host, FindRecord* record);
FindRecord* HostFindRecord(CTestHost& host);

// A record the way the editor prepares one before CreateFindDlg, on the heap (it is large).
FindRecord* NewHostFindRecord(const wchar_t* findText, bool replace, bool batch);
void DeleteHostFindRecord(FindRecord* record);

// Find Next (or Previous) without the dialog, as F3 does in the editor: the record's last
// text and options, searched and shown like the dialog's request. FIND_REPLY_QUIET when the
// record holds no text.
LRESULT HostRepeatFind(CTestHost& host, bool next);

// The plain search of the host: from the selection in the wanted direction, honouring match
// case, whole word and wrap-around. Returns the start of the match or npos.
size_t HostFindInText(const std::wstring& text, const std::wstring& what, size_t selStart, size_t selEnd,
                      uint64_t flags);
