// Find/Replace in Files: runs over real files, document folders, configuration names.
#include "host_answers.h"
#include "test_host.h"

bool AnswerGrepMessage(CTestHost&, HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }
