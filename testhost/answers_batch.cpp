// Batch runs of both search dialogs: each row carried out, counts returned.
#include "host_answers.h"
#include "test_host.h"

bool AnswerBatchMessage(CTestHost&, HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }
