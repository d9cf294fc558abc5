// Dialog runners that honour the user's dialog font settings ("DlgFontScale" percent and
// "DlgFontName" face) by creating the dialog from a patched copy of its template.
#pragma once
#include <windows.h>
#include <stdint.h>

constexpr size_t kDialogFaceChars = 32;  // face name buffer, terminator included

// The dialog font settings as the runners read them: percent below 2 counts as 1.
struct DialogFontSettings {
    uint32_t percent;
    wchar_t face[kDialogFaceChars];
    bool IsDefault() const { return percent == 100 && face[0] == 0; }
};
DialogFontSettings ReadDialogFontSettings();

// Runs a modal dialog with the framework's start-up procedure: what EndDialog passed, or 0
// when the template cannot be loaded for patching.
INT_PTR DialogBoxWithFont(HINSTANCE module, LPCWSTR templateId, HWND parent);
// Creates a modeless dialog the same way; null on failure.
HWND CreateDialogWithFont(HINSTANCE module, LPCWSTR templateId, HWND parent);
// A copy of the RT_DIALOG resource with the point size scaled by percent and the face
// replaced (when face is not empty); free with FreeDialogTemplate. Null when the module is
// null or the resource cannot be found, loaded or locked.
void* LoadDialogTemplateWithFont(HMODULE module, LPCWSTR templateId, uint32_t percent, const wchar_t* face);
void FreeDialogTemplate(void* copy);
