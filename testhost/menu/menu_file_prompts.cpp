// File menu: the open and save prompts, retries, save all as, workspaces and the exit prompt.
#include "host_menu.h"
#include "menu/menu_commands.h"

std::vector<HostMenuItem> FilePromptMenuItems() {
    return {
        {L"DoPromptFileName", L"&Open...", nullptr},
        {L"DoAdvancedOpenDlg", L"Ad&vanced Open...", nullptr},
        {L"DoRetryOpen", L"Reopen with &Encoding...", nullptr},
        {L"DoRetrySave", L"Save with En&coding...", nullptr},
        {L"DoDetectResult", L"Encoding &Detection Result...", nullptr},
        {L"DoSaveAllAs", L"Save A&ll As...", nullptr},
        {L"SaveWorkspace", L"Save &Workspace", nullptr},
        {L"PromptAppExit", L"Exit &Prompt...", &RunExitPrompt},
    };
}
