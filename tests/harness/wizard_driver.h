// Drives a modal wizard from inside its own message loop: each step runs on a thread timer once
// the previous one is done and the sheet stands enabled (no box over it); a step that returns
// false is tried again on the next tick. Steps left when the time runs out fail the test and
// the sheet is destroyed, so that a run never hangs.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

class CWizardDriver {
public:
    using Step = std::function<bool(HWND sheet)>;
    explicit CWizardDriver(std::vector<Step> steps, DWORD timeoutMs = 20000);
    ~CWizardDriver();
    CWizardDriver(const CWizardDriver&) = delete;
    CWizardDriver& operator=(const CWizardDriver&) = delete;

    bool Done() const { return next_ >= steps_.size(); }
    size_t StepsRun() const { return next_; }

    // The visible wizard sheet of this thread, or null.
    static HWND FindSheet();
    static HWND CurrentPage(HWND sheet);
    // The current page's template id (the page's dialog resource), 0 without a page.
    static UINT CurrentPageId(HWND sheet);

    // Common steps.
    static Step Press(int button);                 // PSBTN_NEXT, PSBTN_BACK, PSBTN_FINISH, PSBTN_CANCEL
    static Step WaitForPage(UINT templateId);      // until that page is current
    static Step Click(int controlId);              // BM_CLICK on a control of the current page
    static Step SetText(int controlId, const wchar_t* text);
    static Step Shot(const wchar_t* name);          // a screenshot of the sheet
    // Runs f with the current page once.
    static Step OnPage(std::function<void(HWND page)> f);

private:
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Run();

    std::vector<Step> steps_;
    size_t next_ = 0;
    DWORD deadline_;
    UINT_PTR timer_ = 0;
    CWizardDriver* previous_;
};

std::wstring DlgText(HWND dialog, int id);
bool ItemEnabled(HWND dialog, int id);
bool ItemChecked(HWND dialog, int id);
