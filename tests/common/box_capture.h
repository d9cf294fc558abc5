// Captures the task dialogs the library builds, without showing them, and answers them.
#pragma once
#include "common/system/seams.h"

#include <string>
#include <vector>

struct CapturedBox {
    TASKDIALOGCONFIG config;
    std::wstring main, content, expanded, verification;  // texts, ids resolved
    std::vector<int> buttonIds, radioIds;
    std::vector<std::wstring> buttonTexts, radioTexts;
};

class CBoxCapture {
public:
    CBoxCapture();
    ~CBoxCapture();
    // What the next boxes return.
    int button = IDOK;
    int radio = 0;
    BOOL verification = FALSE;
    HRESULT result = S_OK;
    std::vector<CapturedBox> boxes;

private:
    static HRESULT Fake(const TASKDIALOGCONFIG* c, int* button, int* radio, BOOL* verification);
    SeamOverride<HRESULT (*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*)> seam_;
};

// The text behind a box text argument: a string id of the localized module or the text itself.
std::wstring BoxText(const wchar_t* text);
std::wstring LoadedString(unsigned id);
