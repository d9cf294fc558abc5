/*
 * Checks that six command dialogs each open their own help page, both by F1 and by the caption's
 * help button. The function that would launch the page is replaced by a recorder that appends to a
 * global list. A table pairs each dialog's identifying control with its page and a call that opens
 * it, and one loop runs the same steps on every row.
 */
#include "commands/advanced_open_dlg.h"
#include "commands/auto_fill_dlg.h"
#include "commands/insert_control_dlg.h"
#include "commands/numbering_dlg.h"
#include "commands/tool_prop_dlg.h"
#include "commands/tools_dlg.h"
#include "common/system/seams.h"
#include "harness/dialog_actions.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Global because the seam takes a plain function pointer, which can't carry captured state.
std::vector<std::wstring> g_opened;
INT_PTR RecordShellOpen(HWND, const wchar_t* file, const wchar_t*) {
    g_opened.push_back(file ? file : L"");
    // ShellExecute reports success with a value above 32, so the dialogs see a launch that worked.
    return 33;
}

// The length test comes first, since the subtraction would wrap around for a string shorter than
// the tail.
bool EndsWith(const std::wstring& s, const std::wstring& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(CommandDialogHelp, F1AndTheCaptionButtonOpenEachDialogsPage) {
    SeamOverride<decltype(Seams::shellExecute)> seam(GetSeams().shellExecute, &RecordShellOpen);
    CTestHost host;
    ASSERT_TRUE(host.Create(true));
    SetActiveWindow(host.Frame());
    // Gives RunToolPropDlg(0) a record to edit at index 0.
    Tools() = {NewToolRecord()};
    wcscpy(Tools()[0].title, L"T");
    wcscpy(Tools()[0].command, L"t.exe");
    SaveToolList();
    const struct {
        int control;
        const wchar_t* page;
        std::function<void()> open;
    } dialogs[] = {
        {IDC_NUM_FIRST, L"dlg/insert_numbering/index.html",
         [&] {
             wchar_t first[NUMBERING_FIRST_CHARS], increment[NUMBERING_INCREMENT_CHARS];
             int64_t lines = 1;
             uint32_t flags = 0;
             RunNumberingDlg(host.Frame(), first, increment, &lines, &flags, 10);
         }},
        {IDC_FILL_COUNT, L"dlg/auto_fill/index.html",
         [&] {
             int64_t value = 1, count = 1;
             uint32_t fill = 0, kind = 0;
             RunAutoFillDlg(host.Frame(), &value, &count, &fill, &kind, 0, 0);
         }},
        {IDC_CHAR_CODE, L"dlg/insert_special/index.html", [&] { RunInsertControlDlg(host.Frame()); }},
        {IDC_AO_MACRO_FILE, L"dlg/advanced_open/index.html",
         [&] {
             uint32_t flags = 0, chars = 0;
             wchar_t macro[MAX_PATH];
             RunAdvancedOpenDlg(host.Frame(), &flags, &chars, macro, MAX_PATH);
         }},
        {IDC_TOOLS_LIST, L"dlg/tools/index.html", [] { RunToolsDlg(); }},
        {IDC_TOOL_COMMAND, L"dlg/tools/properties/index.html", [] { RunToolPropDlg(0); }},
    };
    for (const auto& d : dialogs) {
        // Cleared for each row, so the count of two below belongs to this dialog alone.
        g_opened.clear();
        CDialogScript script({{d.control, [](HWND dialog) {
            // F1 reaches a dialog as WM_HELP, and the caption button as the SC_CONTEXTHELP system
            // command.
            HELPINFO info{sizeof(info)};
            SendMessageW(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            SendMessageW(dialog, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
            Click(dialog, IDCANCEL);
        }}});
        d.open();
        ASSERT_EQ(g_opened.size(), 2u) << d.page;
        // Compares the end of the path only, so the place where the help is installed doesn't
        // matter.
        for (const std::wstring& opened : g_opened) EXPECT_TRUE(EndsWith(opened, d.page)) << opened;
    }
}

}  // namespace
