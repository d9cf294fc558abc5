#include "host_answers.h"
#include "test_host.h"
#include <qzxdlg.h>

bool AnswerFindMessage(CTestHost&, HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }
