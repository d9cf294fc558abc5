// The command dialogs and the external tools, opened and cancelled through their exports the
// way the editor does it.
#include "soak_entry.h"
#include "resources/resource_ids.h"

namespace {

// Each cycle here sets up a CModalCloser first and then calls one export, because the dialog's
// modal loop runs inside that call and the closer must already be there to send IDCANCEL. The
// values an export receives by pointer are locals, so each cycle starts from the same ones. The
// two tools cycles depend on EnsureTools, and the table at the end pairs each cycle with the
// template it opens.
void Numbering(SoakSession& s) {
    CModalCloser closer(IDCANCEL);
    wchar_t first[NUMBERING_FIRST_CHARS] = L"";
    wchar_t increment[NUMBERING_INCREMENT_CHARS] = L"";
    int64_t lines = 10;
    uint32_t flags = 0;
    s.exports.DoNumbering(s.host.Frame(), first, increment, &lines, &flags, 1000);
    PumpMessages();
}

void AutoFill(SoakSession& s) {
    CModalCloser closer(IDCANCEL);
    int64_t value = 1, count = 5;
    uint32_t fillKind = FILL_DOWN, valueKind = FILL_VALUE_SERIES;
    s.exports.DoAutoFill(s.host.Frame(), &value, &count, &fillKind, &valueKind, 0, 0);
    PumpMessages();
}

void InsertControl(SoakSession& s) {
    CModalCloser closer(IDCANCEL);
    s.exports.DoInsertControl(s.host.Frame());
    PumpMessages();
}

void AdvancedOpen(SoakSession& s) {
    CModalCloser closer(IDCANCEL);
    uint32_t flags = 0, chars = 0;
    wchar_t macro[MAX_PATH] = L"";
    s.exports.DoAdvancedOpenDlg(s.host.Frame(), &flags, &chars, macro, MAX_PATH);
    PumpMessages();
}

void ExitPrompt(SoakSession& s) {
    CModalCloser closer(IDCANCEL);
    // PromptAppExit takes no owner window, unlike the exports above, so the frame is made the
    // active window first.
    SetActiveWindow(s.host.Frame());
    uint32_t choice = 1;
    s.exports.PromptAppExit(&choice);
    PumpMessages();
}

// The default tools are stored once; the dialogs then show them with their icons.
void EnsureTools(SoakSession& s) {
    // Set only when ResetTools answers nonzero: a failed reset is tried again on the next call, a
    // successful one is not repeated.
    static bool stored = false;
    if (!stored) stored = s.exports.ResetTools() != 0;
}

void Tools(SoakSession& s) {
    EnsureTools(s);
    CModalCloser closer(IDCANCEL);
    SetActiveWindow(s.host.Frame());
    s.exports.DoTools();
    PumpMessages();
}

void ToolProperties(SoakSession& s) {
    EnsureTools(s);
    CModalCloser closer(IDCANCEL);
    SetActiveWindow(s.host.Frame());
    s.exports.DoToolProp(0, 0);
    PumpMessages();
}

// The ids left out are zero, which ends the list.
const SoakEntries g_entries{{
    {"insert numbering: open and cancel", &Numbering, {IDD_NUMBERING}},
    {"auto fill: open and cancel", &AutoFill, {IDD_AUTO_FILL}},
    {"insert control character: open and cancel", &InsertControl, {IDD_INSERT_CONTROL}},
    {"advanced open: open and cancel", &AdvancedOpen, {IDD_ADVANCED_OPEN}},
    {"exit prompt: open and cancel", &ExitPrompt, {IDD_EXIT_PROMPT}},
    {"external tools: open and cancel", &Tools, {IDD_TOOLS}},
    {"external tool properties: open and cancel", &ToolProperties, {IDD_TOOL_PROPERTIES}},
}};

}  // namespace
