// The system's multi-language service (MLang), which knows the code pages, their names and
// which of them text can be written in.
#pragma once
#include <windows.h>
#include <mlang.h>

// The import libraries of this toolchain lack this interface id; it is defined here once.
extern "C" const IID IID_IMultiLanguage2;

// An in-process MLang object for the lifetime of the scope; null when it cannot be created
// (no COM on the thread, the service missing).
class CMLang {
public:
    CMLang();
    ~CMLang();
    CMLang(const CMLang&) = delete;
    CMLang& operator=(const CMLang&) = delete;
    IMultiLanguage2* get() const { return ml_; }
    explicit operator bool() const { return ml_ != nullptr; }

private:
    IMultiLanguage2* ml_ = nullptr;
};

// GetCodePageInfo in the user's UI language; false when MLang has no information (it answers
// S_FALSE for pages it does not know).
bool GetMLangPageInfo(IMultiLanguage2* mlang, UINT page, MIMECPINFO* info);
