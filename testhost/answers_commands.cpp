// Command dialogs and external tools.
#include "host_answers.h"
#include "test_host.h"

bool AnswerCommandMessage(CTestHost&, HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }
