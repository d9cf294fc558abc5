// Exports of the command dialogs, advanced open, the exit prompt and the external tools. Each is a thin call into commands/.
#define QZXDLG_BUILD
#include <qzxdlg.h>
#include "commands/advanced_open_dlg.h"
#include "commands/auto_fill_dlg.h"
#include "commands/exit_prompt_dlg.h"
#include "commands/insert_control_dlg.h"
#include "commands/numbering_dlg.h"
#include "commands/tool_list.h"
#include "commands/tools_dlg.h"

// The arguments pass through unchanged and nothing is checked here, so null pointers and the
// macroPath length are matters for RunAdvancedOpenDlg.
uint32_t DoAdvancedOpenDlg(HWND owner, uint32_t* flags, uint32_t* charsPerLine, wchar_t* macroPath, uint32_t cchMacroPath) {
    return RunAdvancedOpenDlg(owner, flags, charsPerLine, macroPath, cchMacroPath);
}
uint32_t PromptAppExit(uint32_t* choice) { return RunPromptAppExit(choice); }
// The two text buffers are writable but come without a length, so their size is an agreement
// between the caller and RunNumberingDlg that this signature cannot express.
uint32_t DoNumbering(HWND owner, wchar_t* first, wchar_t* increment, int64_t* lines, uint32_t* flags, int64_t maxLines) {
    return RunNumberingDlg(owner, first, increment, lines, flags, maxLines);
}
uint32_t DoAutoFill(HWND parent, int64_t* value, int64_t* count, uint32_t* fillKind, uint32_t* valueKind, uint32_t valueFixed,
                    uint8_t altLabel) {
    return RunAutoFillDlg(parent, value, count, fillKind, valueKind, valueFixed, altLabel);
}
uint32_t DoInsertControl(HWND parent) { return RunInsertControlDlg(parent); }
uint32_t DoTools() { return RunToolsDlg(); }
// The unnamed first argument is ignored; only the index goes on, and no result comes back.
void DoToolProp(uint64_t, int32_t index) { RunToolPropDlg(index); }
// Takes no owner window and hands back the result of StoreDefaultTools.
uint32_t ResetTools() { return StoreDefaultTools(); }
