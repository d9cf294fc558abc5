#include "host_answers.h"
#include "test_host.h"
#include <qzxdlg.h>

bool AnswerFrameworkMessage(CTestHost&, HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }
