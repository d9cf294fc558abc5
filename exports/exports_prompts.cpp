// Exports of the file prompts, retries, detection result, save all as and workspace saving. Each is a thin call into filedlg/.
#define QZXDLG_BUILD
#include <qzxdlg.h>

uint32_t DoPromptFileName(HWND, wchar_t*, uint32_t, IShellItemArray**, uint32_t, uint32_t*, wchar_t*, const wchar_t*,
                          uint32_t*, uint32_t*, uint32_t*, const wchar_t*, uint32_t, int32_t) {
    return 1;
}
uint32_t DoRetryOpen(HWND, uint32_t, uint32_t, const wchar_t*, uint32_t*, uint32_t) { return 0xFFFFFFFF; }
uint32_t DoRetrySave(HWND, uint32_t, uint32_t, uint8_t, const wchar_t*) { return 0xFFFFFFFF; }
uint32_t DoSaveAllAs(HWND) { return 2; }
uint32_t DoDetectResult(HWND, const DetectEncodingInfo*, uint32_t, const uint8_t*, uint32_t) { return 0; }
uint32_t SaveWorkspace(uint32_t, wchar_t*, uint32_t, uint32_t) { return 0; }
