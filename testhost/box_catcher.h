// Catches the boxes a thread shows (message boxes and task dialogs), records their title and
// texts, and closes each with a chosen button, so that no box is left to block a run.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

struct CaughtBox {
    std::wstring title;
    std::wstring text;                 // the static texts of the box, joined by "\n"
    std::vector<std::wstring> buttons; // button captions
    // Task dialogs: the radio captions, the verification box and the default button.
    std::vector<std::wstring> radios;
    std::wstring verification;
    bool verificationChecked = false;  // as the box was closed
    std::wstring defaultButton;
};

class CBoxCatcher {
public:
    // answer: the command id posted to each box (IDOK, IDCANCEL, IDYES, a custom id).
    explicit CBoxCatcher(int answer = IDOK);
    ~CBoxCatcher();
    CBoxCatcher(const CBoxCatcher&) = delete;
    CBoxCatcher& operator=(const CBoxCatcher&) = delete;

    void SetAnswer(int answer) { answer_ = answer; }
    // Task dialogs: before the answer, click this radio (0: leave) and set the verification
    // box (-1: leave, 0 clear, 1 tick).
    void SetRadio(int radioId) { radio_ = radioId; }
    void SetVerification(int state) { verification_ = state; }
    // Which top-level dialogs count as boxes; by default message boxes and windows titled
    // with the product name, so the library's own dialogs are left alone.
    std::function<bool(HWND)> filter;
    static bool IsProductBox(HWND h);
    const std::vector<CaughtBox>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
    static VOID CALLBACK CloseLater(HWND, UINT, UINT_PTR, DWORD);
    void Catch(HWND box);

    HHOOK hook_;
    int answer_;
    int radio_ = 0;
    int verification_ = -1;
    std::vector<CaughtBox> boxes_;
    CBoxCatcher* previous_;
};
