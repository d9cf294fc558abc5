// Drives a modal dialog, the system's file dialogs included, from inside its own message loop:
// each step runs on a thread timer with the thread's active window once it is a dialog other
// than the ones open when the driver started; a step that returns false is tried again on the
// next tick. Steps left when the time runs out fail the test and the dialog is closed, so a
// run never hangs.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

class CModalDriver {
public:
    using Step = std::function<bool(HWND dialog)>;
    explicit CModalDriver(std::vector<Step> steps, DWORD timeoutMs = 15000);
    ~CModalDriver();
    CModalDriver(const CModalDriver&) = delete;
    CModalDriver& operator=(const CModalDriver&) = delete;
    bool Done() const { return next_ == steps_.size(); }

    // Plain dialog steps.
    static Step Click(int id);                              // BM_CLICK, posted
    static Step SetText(int id, const wchar_t* text);
    static Step Check(int id, bool on);
    static Step SelectComboText(int id, const wchar_t* text);  // with CBN_SELCHANGE
    static Step Shot(const wchar_t* name);
    static Step Do(std::function<void(HWND dialog)> f);     // once

    // The system's file dialogs (the shell one and the older one): the file name, OK, and the
    // custom controls by their texts.
    static Step SetFileName(const std::wstring& name);
    static Step PressOk() { return Click(IDOK); }
    static Step PressCancel() { return Click(IDCANCEL); }
    static Step ClickCustomCheck(const wchar_t* label);
    static Step SelectCustomComboItem(const wchar_t* itemText);

private:
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Run();

    std::vector<Step> steps_;
    std::vector<HWND> before_;
    size_t next_ = 0;
    size_t timedOutAt_ = 0;  // the step the time ran out on, plus one
    DWORD deadline_;
    UINT_PTR timer_ = 0;
    bool running_ = false;
    CModalDriver* previous_;
};

// Controls of a shown file dialog found by their text (a custom check box by its label, a
// custom combo box by one of its items); null when there is none.
HWND FindChildByText(HWND dialog, const wchar_t* cls, const wchar_t* text);
HWND FindComboWithItem(HWND dialog, const wchar_t* itemText);
std::vector<std::wstring> ComboTexts(HWND combo);
std::wstring ComboSelectedText(HWND combo);
std::wstring ItemText(HWND dialog, int id);
bool IsChecked(HWND button);
