// Settings export and import: the notifications after an import.
#include "host_answers.h"
#include "test_host.h"

bool AnswerSettingsIoMessage(CTestHost&, HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }
