// The test host's side of the Find/Replace dialog: the record it owns, its plain search of the
// view's text, and its regular-expression and number-range searches.
#pragma once
#include <qzxdlg.h>
#include <windows.h>
#include <string>

class CTestHost;

// The record the host passed to CreateFindDlg; HM_FIND_COMMAND reads its request there.
// Null stops the host from answering find commands and forgets its find state.
void SetHostFindRecord(CTestHost& host, FindRecord* record);
FindRecord* HostFindRecord(CTestHost& host);
void ForgetHostFind(CTestHost& host);

// How long one regular-expression or number-range command may run before the host gives it
// up and says so, in milliseconds (3 s unless set).
void SetHostSearchTimeLimit(CTestHost& host, DWORD ms);
DWORD HostSearchTimeLimit(CTestHost& host);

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

// A match shown as the answer to Find: selected, scrolled into sight, the dialog moved off
// it, its line and column in the status bar.
void ShowHostMatch(CTestHost& host, size_t at, size_t length);
// The status bar told what Count and Replace All did; the reply to the dialog.
LRESULT HostTellCount(CTestHost& host, size_t count);
LRESULT HostTellReplaced(CTestHost& host, size_t count);
// Find, Replace and Replace All in regular-expression and number-range mode
// (answers_find_modes.cpp).
LRESULT AnswerModeFindCommand(CTestHost& host, WPARAM command, FindRecord& record);

// The plain search of the host: from the selection in the wanted direction, honouring match
// case, whole word and wrap-around. Returns the start of the match or npos.
size_t HostFindInText(const std::wstring& text, const std::wstring& what, size_t selStart, size_t selEnd,
                      uint64_t flags);
