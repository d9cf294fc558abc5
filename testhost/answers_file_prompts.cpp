// Open and save prompts, save all as, workspaces: document and frame queries.
#include "host_answers.h"
#include "test_host.h"

bool AnswerFilePromptMessage(CTestHost&, HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }
