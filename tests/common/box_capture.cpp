/*
 * Stands in for the task dialog call while a CBoxCapture exists. Each call is recorded in the
 * current capture, then answered from the values the test set on it. The capture is reached
 * through one global pointer, so only one may exist at a time.
 */
#include "box_capture.h"
#include "common/system/module_startup.h"

namespace {
CBoxCapture* g_capture = nullptr;
}

std::wstring LoadedString(unsigned id) {
    const wchar_t* p = nullptr;
    // With size 0 LoadStringW returns a pointer into the resource itself, which need not end in a
    // null; the length n is what bounds it.
    int n = LoadStringW(g_hInstLoc, id, reinterpret_cast<wchar_t*>(&p), 0);
    return n > 0 ? std::wstring(p, static_cast<size_t>(n)) : std::wstring();
}

std::wstring BoxText(const wchar_t* text) {
    if (!text) return {};
    if (IS_INTRESOURCE(text)) return LoadedString(static_cast<unsigned>(reinterpret_cast<uintptr_t>(text)));
    return text;
}

CBoxCapture::CBoxCapture() : seam_(GetSeams().taskDialogIndirect, &CBoxCapture::Fake) { g_capture = this; }
CBoxCapture::~CBoxCapture() { g_capture = nullptr; }

HRESULT CBoxCapture::Fake(const TASKDIALOGCONFIG* c, int* button, int* radio, BOOL* verification) {
    CapturedBox b;
    // A shallow copy: its pointers may be stale after the call, so tests read the copied texts.
    b.config = *c;
    b.main = BoxText(c->pszMainInstruction);
    b.content = BoxText(c->pszContent);
    b.expanded = BoxText(c->pszExpandedInformation);
    b.verification = BoxText(c->pszVerificationText);
    for (UINT i = 0; i < c->cButtons; ++i) {
        b.buttonIds.push_back(c->pButtons[i].nButtonID);
        b.buttonTexts.push_back(BoxText(c->pButtons[i].pszButtonText));
    }
    for (UINT i = 0; i < c->cRadioButtons; ++i) {
        b.radioIds.push_back(c->pRadioButtons[i].nButtonID);
        b.radioTexts.push_back(BoxText(c->pRadioButtons[i].pszButtonText));
    }
    // Recorded before the result is looked at, so a failing box counts too.
    g_capture->boxes.push_back(b);
    if (FAILED(g_capture->result)) return g_capture->result;
    if (button) *button = g_capture->button;
    if (radio) *radio = g_capture->radio;
    if (verification) *verification = g_capture->verification;
    return S_OK;
}
