// Answers of the test host to the library's private messages, one file per area. Each
// returns true when it answered msg, with the answer in *result.
#pragma once
#include <windows.h>

class CTestHost;

bool AnswerFrameworkMessage(CTestHost& host, HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
bool AnswerFindMessage(CTestHost& host, HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
bool AnswerNumberRangeMessage(CTestHost& host, HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
bool AnswerSearchMessage(CTestHost& host, HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
bool AnswerGrepMessage(CTestHost& host, HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
bool AnswerBatchMessage(CTestHost& host, HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
bool AnswerWizardMessage(CTestHost& host, HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
bool AnswerSettingsIoMessage(CTestHost& host, HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
bool AnswerFilePromptMessage(CTestHost& host, HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
bool AnswerCommandMessage(CTestHost& host, HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
