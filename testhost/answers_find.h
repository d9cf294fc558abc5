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

// The host's reading of a request's text: escape sequences resolved when the flags ask for
// them, line breaks as the view holds them.
std::wstring HostRequestText(const wchar_t* text, uint64_t flags);
// Find Next on the view: the match selected and shown, the status bar told; the reply code.
LRESULT HostFindNext(CTestHost& host, const std::wstring& what, uint64_t flags);
// The whole-text commands on the view (the selection when the flags ask for it): the matches
// counted, or replaced (at most most of them, 0 for all) with the count returned.
size_t HostCountMatches(CTestHost& host, const std::wstring& what, uint64_t flags);
size_t HostReplaceMatches(CTestHost& host, const std::wstring& what, const std::wstring& with, uint64_t flags,
                          size_t most);

// The plain search of the host: from the selection in the wanted direction, honouring match
// case, whole word and wrap-around. Returns the start of the match or npos.
size_t HostFindInText(const std::wstring& text, const std::wstring& what, size_t selStart, size_t selEnd,
                      uint64_t flags);
