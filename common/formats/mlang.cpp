/*
 * Creates an MLang object through COM and asks it about code pages; when creation fails the
 * pointer stays null, and GetMLangPageInfo then returns false.
 */
#include "common/formats/mlang.h"
#include "common/system/seams.h"

extern "C" const IID IID_IMultiLanguage2 = {0xDCCFC164, 0x2B38, 0x11D2, {0xB7, 0xEC, 0x00, 0xC0, 0x4F, 0x8F, 0x5D, 0x9A}};

CMLang::CMLang() {
    void* p = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, IID_IMultiLanguage2, &p)))
        ml_ = static_cast<IMultiLanguage2*>(p);
}

CMLang::~CMLang() {
    if (ml_) ml_->Release();
}

bool GetMLangPageInfo(IMultiLanguage2* mlang, UINT page, MIMECPINFO* info) {
    if (!mlang || !info) return false;
    *info = MIMECPINFO{};
    // S_FALSE would pass a SUCCEEDED test, so only S_OK counts.
    return mlang->GetCodePageInfo(page, GetSeams().uiLanguage(), info) == S_OK;
}
