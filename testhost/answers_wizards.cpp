// Combine, split and compare wizards: document queries, template expansion, real runs with progress.
#include "host_answers.h"
#include "test_host.h"

bool AnswerWizardMessage(CTestHost&, HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }
