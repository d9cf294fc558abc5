// Command dialogs and external tools: the editor rereads its tools when the library says they
// changed, lists them in its Tools menu again, and tells its user.
#include "host_menu.h"
#include "host_tools.h"
#include "host_answers.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

bool AnswerCommandMessage(CTestHost& host, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg != HM_SETTINGS_CHANGED || wp != static_cast<WPARAM>(SCM_TOOLS) || lp != 0) return false;
    std::vector<HostTool> tools;
    std::wstring text;
    if (ReadHostTools(&tools)) {
        text = L"The external tools changed: " + std::to_wstring(tools.size()) + (tools.size() == 1 ? L" tool" : L" tools");
        for (size_t i = 0; i < tools.size(); ++i) text += (i ? L", " : L" (") + tools[i].title;
        text += tools.empty() ? L"." : L").";
    } else {
        text = L"The external tools changed, but the stored list cannot be read.";
    }
    host.SetStatus(text.c_str());
    RefreshHostToolsMenu(host.Frame());
    *result = host.settingsChangedAnswer;
    return true;
}
