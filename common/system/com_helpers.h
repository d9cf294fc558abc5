// COM for one call and interface pointers released with their scope.
#pragma once
#include <windows.h>
#include <objbase.h>

template <typename T>
class CComPtrLite {
public:
    CComPtrLite() = default;
    ~CComPtrLite() { Reset(); }
    CComPtrLite(const CComPtrLite&) = delete;
    CComPtrLite& operator=(const CComPtrLite&) = delete;
    void Reset() {
        if (p) p->Release();
        p = nullptr;
    }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
    T* p = nullptr;
};

// COM initialised for this scope; uninitialised only when this scope's call initialised it, so
// a caller's apartment of another mode is left as it was (and counts as ready).
class CComScope {
public:
    explicit CComScope(DWORD mode = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)
        : hr_(CoInitializeEx(nullptr, mode)) {}
    ~CComScope() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;
    bool Ok() const { return SUCCEEDED(hr_) || hr_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT hr_;
};
