// Hand-written COM objects for OLE drag and drop: row drags inside a check-box list, files
// dropped on a list, and text dragged out of and dropped into the drag-and-drop edits. They
// keep no state beyond one drag and talk to their window through private messages.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>
#include <new>
#include <string>

enum : UINT {
    WM_EDITDD_DROPTEXT = WM_APP + 0x79,      // wParam drop effect, lParam const wchar_t* text
    WM_EDITDD_DRAGOVER = WM_APP + 0x7A,      // wParam MK_* key state, lParam DWORD* effect in/out
    WM_CHECKLIST_DROPFILES = WM_APP + 0x90,  // lParam HDROP
};

constexpr wchar_t kListDragFormatName[] = L"QuorvaneListFormat";

// Reference count and QueryInterface for an object with one interface I besides IUnknown.
template <class I>
class CSingleInterfaceObject : public I {
public:
    explicit CSingleInterfaceObject(const IID& iid) : iid_(iid) {}
    virtual ~CSingleInterfaceObject() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, iid_)) {
            *out = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = --refs_;
        if (n == 0) delete this;
        return n;
    }

private:
    const IID& iid_;
    ULONG refs_ = 1;
};

// ---- Drop sources ----
class CListDropSource : public CSingleInterfaceObject<IDropSource> {
public:
    explicit CListDropSource(HWND list) : CSingleInterfaceObject(IID_IDropSource), list_(list) {}
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

private:
    HWND list_;
};

class CTextDropSource : public CSingleInterfaceObject<IDropSource> {
public:
    CTextDropSource() : CSingleInterfaceObject(IID_IDropSource) {}
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

private:
    DWORD lastEffect_ = 0;
};

// ---- Data objects ----
class CDataObjectBase : public CSingleInterfaceObject<IDataObject> {
public:
    CDataObjectBase() : CSingleInterfaceObject(IID_IDataObject) {}
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

protected:
    // DVASPECT_CONTENT and TYMED_HGLOBAL, the only form offered.
    static bool IsOfferedForm(const FORMATETC* f);
    static HRESULT EnumFormats(DWORD direction, const CLIPFORMAT* formats, UINT count, IEnumFORMATETC** out);
};

class CListDataObject : public CDataObjectBase {
public:
    explicit CListDataObject(HWND list);
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;

private:
    HWND list_;
    CLIPFORMAT format_;
};

class CTextDataObject : public CDataObjectBase {
public:
    explicit CTextDataObject(const wchar_t* text) : text_(text ? text : L"") {}
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;

private:
    std::wstring text_;
};

// ---- Drop targets ----
class CDropTargetBase : public CSingleInterfaceObject<IDropTarget> {
public:
    CDropTargetBase() : CSingleInterfaceObject(IID_IDropTarget) {}
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL pt, DWORD* effect) override {
        UpdateDropEffect(keyState, effect, pt);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        accepted_ = 0;
        return S_OK;
    }
    // The steps every target's drop shares: the effect, the data of the accepted format, then
    // Deliver and EndDrop.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override;
    // Chooses the effect; false refuses the drop.
    virtual BOOL UpdateDropEffect(DWORD keyState, DWORD* effect, POINTL pt) = 0;

protected:
    // Hands the dropped block of the accepted format to the target's window.
    virtual void Deliver(HGLOBAL block, DWORD effect, POINTL pt) = 0;
    // After a delivered drop.
    virtual void EndDrop() {}

    CLIPFORMAT accepted_ = 0;  // the format DragEnter accepted; 0 refuses
};

// The check-box list's side of a row drag (insertion mark and moving the rows).
using RowSwapCallback = void (*)(void* context, int from, int to);
struct ListDropHandler {
    void (*showInsertMark)(HWND list, POINTL screenPoint);
    void (*removeInsertMark)(HWND list);
    void (*dropItems)(HWND list, POINTL screenPoint, RowSwapCallback callback, void* context);
};

class CDropTargetList : public CDropTargetBase {
public:
    CDropTargetList(HWND list, void* context, RowSwapCallback callback, const ListDropHandler& handler);
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    BOOL UpdateDropEffect(DWORD keyState, DWORD* effect, POINTL pt) override;

private:
    void Deliver(HGLOBAL block, DWORD effect, POINTL pt) override;
    void EndDrop() override;
    bool HoldsThisList(HGLOBAL block) const;
    HWND list_;
    void* context_;
    RowSwapCallback callback_;
    CLIPFORMAT format_;
    ListDropHandler handler_;
};

class CDropTargetText : public CDropTargetBase {
public:
    explicit CDropTargetText(HWND edit) : edit_(edit) {}
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override;
    BOOL UpdateDropEffect(DWORD keyState, DWORD* effect, POINTL pt) override;

private:
    void Deliver(HGLOBAL block, DWORD effect, POINTL pt) override;
    HWND edit_;
};

class CDropTargetFrame : public CDropTargetBase {
public:
    explicit CDropTargetFrame(HWND list) : list_(list) {}
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override;
    BOOL UpdateDropEffect(DWORD keyState, DWORD* effect, POINTL pt) override;

private:
    void Deliver(HGLOBAL block, DWORD effect, POINTL pt) override;
    HWND list_;
};

// A window's own drop target in member: made and registered (nothing kept when either fails),
// and revoked and released.
template <class Target>
void RegisterOwnDropTarget(HWND window, Target*& member) {
    if (member || !window) return;
    member = new (std::nothrow) Target(window);
    if (member && FAILED(::RegisterDragDrop(window, member))) {
        member->Release();
        member = nullptr;
    }
}
template <class Target>
void RevokeOwnDropTarget(HWND window, Target*& member) {
    if (!member) return;
    if (window) ::RevokeDragDrop(window);
    member->Release();
    member = nullptr;
}

// A DROPFILES block whose file list ends with two terminators inside the block, so that
// DragQueryFileW stays in it.
bool IsSoundDropFiles(HGLOBAL block);
// Drags the edit's selection out (effect in: allowed, out: chosen); E_FAIL when there was
// nothing to drag.
HRESULT DoTextDragDrop(HWND edit, DWORD* effect);
// The character position under the cursor in an edit.
int EditCharFromCursor(HWND edit);
