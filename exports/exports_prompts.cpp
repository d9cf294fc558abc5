// Exports of the file prompts, retries, detection result, save all as and workspace saving. Each is a thin call into prompts/.
#define QZXDLG_BUILD
#include <qzxdlg.h>

#include "prompts/detect_result_dlg.h"
#include "prompts/file_prompt.h"
#include "prompts/retry_dialogs.h"
#include "prompts/save_all_as.h"
#include "prompts/save_workspace.h"

// The fourteen arguments are packed into one parameter object by position, so their order here
// must match its members. Neighbours such as encoding, lineEnd and bom share the type uint32_t*,
// and swapping them would still compile.
uint32_t DoPromptFileName(HWND owner, wchar_t* file, uint32_t cchFile, IShellItemArray** items, uint32_t mode,
                          uint32_t* readOnly, wchar_t* config, const wchar_t* initialDir, uint32_t* encoding,
                          uint32_t* lineEnd, uint32_t* bom, const wchar_t* defaultExt, uint32_t ignoreSavedDir,
                          int32_t legacy) {
    return PromptFileName({owner, file, cchFile, items, mode, readOnly, config, initialDir, encoding, lineEnd, bom,
                           defaultExt, ignoreSavedDir, legacy});
}
// Unlike DoRetrySave, this one carries the noMore pointer and the allowNoMore value; both go on
// unexamined.
uint32_t DoRetryOpen(HWND owner, uint32_t encoding, uint32_t messageId, const wchar_t* path, uint32_t* noMore,
                     uint32_t allowNoMore) {
    return RunRetryOpen(owner, encoding, messageId, path, noMore, allowNoMore);
}
uint32_t DoRetrySave(HWND owner, uint32_t encoding, uint32_t messageId, uint8_t signature, const wchar_t* path) {
    return RunRetrySave(owner, encoding, messageId, signature, path);
}
uint32_t DoSaveAllAs(HWND owner) { return RunSaveAllAs(owner); }
// Two separate arrays travel here, each with its own length: count belongs to candidates and size
// to data.
uint32_t DoDetectResult(HWND owner, const DetectEncodingInfo* candidates, uint32_t count, const uint8_t* data,
                        uint32_t size) {
    return RunDetectResult(owner, candidates, count, data, size);
}
// The path buffer is writable and is passed on together with its length cchPath.
uint32_t SaveWorkspace(uint32_t mode, wchar_t* path, uint32_t cchPath, uint32_t currentDesktopOnly) {
    return RunSaveWorkspace(mode, path, cchPath, currentDesktopOnly);
}
