/*
 * Shows the system's open and save dialogs and remembers the chosen filter in a settings row. Both
 * prompts fill the structure through InitOpenFileName, add their own flags and finish in
 * RunPrompt, which returns the filter index, or -1 when the dialog is cancelled or fails. The
 * chosen path arrives in the caller's file buffer.
 */
#include "common/files/file_prompts.h"
#include "common/dialogs/dpi.h"
#include "common/system/module_startup.h"
#include "common/settings/settings_schema.h"

#include <string.h>

namespace {

constexpr DWORD kOpenFileNameSize = 136;  // the structure without the Windows 2000 tail
constexpr int kFilterChars = 260;

// A negative row means that no setting is used. Filter indexes count from 1, so a stored 0 also
// gives the fallback.
DWORD StartIndex(int row, DWORD fallback) {
    if (row < 0) return fallback;
    uint32_t v = GetSchemaValue(row);
    return v >= 1 ? v : fallback;
}

int RunPrompt(BOOL(WINAPI* prompt)(OPENFILENAMEW*), OPENFILENAMEW* ofn, int row) {
    // The scope must surround the dialog call; its destructor restores the thread's awareness on
    // every return.
    CSystemAwareScope scope;
    if (!prompt(ofn)) return -1;
    // The row is written only after success, so a cancelled dialog keeps the earlier choice.
    if (row >= 0) SetSchemaValue(static_cast<unsigned>(row), ofn->nFilterIndex);
    return static_cast<int>(ofn->nFilterIndex);
}

}  // namespace

// The structure stores the pointers it is given, so file, filter and the other strings must
// outlive the dialog. The filter buffer needs kFilterChars characters, and file must hold
// terminated text, because the dialog reads it as the initial name.
void InitOpenFileName(HWND owner, OPENFILENAMEW* ofn, wchar_t* file, DWORD fileChars, const wchar_t* initialDir,
                      wchar_t* filter, UINT filterId, const wchar_t* defaultExt, DWORD filterIndex) {
    memset(ofn, 0, sizeof(*ofn));
    ofn->lStructSize = kOpenFileNameSize;
    ofn->hwndOwner = owner;
    ofn->lpstrFile = file;
    ofn->nMaxFile = fileChars;
    ofn->lpstrInitialDir = initialDir;
    filter[0] = filter[1] = 0;
    if (filterId) {
        // Room for the final double terminator.
        int n = LoadStringW(g_hInstLoc, filterId, filter, kFilterChars - 1);
        // At most 258 characters are loaded, so the two terminators land at 258 and 259 at the
        // latest, inside the 260.
        filter[n > 0 ? n : 0] = 0;
        filter[(n > 0 ? n : 0) + 1] = 0;
        // The dialog expects pairs separated by zeros, so "Text|*.txt" becomes "Text" and "*.txt".
        for (int i = 0; i < n; ++i)
            if (filter[i] == L'|') filter[i] = 0;
    }
    ofn->lpstrFilter = filter;
    ofn->nFilterIndex = filterIndex;
    ofn->lpstrDefExt = defaultExt;
    ofn->Flags = kPromptFlags;
}

int PromptSaveFile(HWND owner, wchar_t* file, DWORD fileChars, const wchar_t* initialDir, UINT filterId,
                   const wchar_t* defaultExt, int row) {
    OPENFILENAMEW ofn;
    wchar_t filter[kFilterChars];
    InitOpenFileName(owner, &ofn, file, fileChars, initialDir, filter, filterId, defaultExt, StartIndex(row, 1));
    ofn.Flags |= OFN_NOREADONLYRETURN;
    return RunPrompt(&GetSaveFileNameW, &ofn, row);
}

int PromptOpenFile(HWND owner, wchar_t* file, DWORD fileChars, const wchar_t* initialDir, UINT filterId,
                   const wchar_t* defaultExt, DWORD defaultIndex, int row, DWORD extraFlags) {
    OPENFILENAMEW ofn;
    wchar_t filter[kFilterChars];
    InitOpenFileName(owner, &ofn, file, fileChars, initialDir, filter, filterId, defaultExt,
                     StartIndex(row, defaultIndex));
    // The caller's flags are added to the common ones, and the file must exist whatever the caller
    // passes.
    ofn.Flags |= extraFlags | OFN_FILEMUSTEXIST;
    return RunPrompt(&GetOpenFileNameW, &ofn, row);
}
