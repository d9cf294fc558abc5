/*
 * Implements the OLE sides of dragging: sources that decide when a drag ends, data objects that
 * supply a list's handle or text as global memory, and targets for lists, edits and frames. A
 * target's DragEnter records the usable format in accepted_, UpdateDropEffect answers from it, and
 * the shared Drop fetches the data, passes it to Deliver and releases it. Text targets leave the
 * decision to the edit by message, while list targets use the callbacks in handler_.
 * DoTextDragDrop joins the text source and data object into one blocking drag.
 */
#include "common/controls/ole_drag_drop.h"
#include "common/dialogs/global_memory.h"

#include <shlobj.h>
#include <new>
#include <string.h>
#include <vector>

namespace {

constexpr SIZE_T kListDragBytes = 8;

FORMATETC ContentFormat(CLIPFORMAT format) { return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// Registering the same name again returns the same id, so the data object and the target agree
// without sharing a variable.
CLIPFORMAT ListDragFormat() { return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kListDragFormatName)); }

HGLOBAL MakeListDragBlock(HWND list) {
    HGLOBAL block;
    void* p = GlobalAllocLock(&block, kListDragBytes);
    if (!p) return nullptr;
    // A 32-bit handle fills only 4 of the 8 bytes; clearing the block first gives the rest a
    // defined value.
    memset(p, 0, kListDragBytes);
    memcpy(p, &list, sizeof(list));
    GlobalUnlock(block);
    return block;
}

}  // namespace

// ---- Drop sources ----

HRESULT CListDropSource::QueryContinueDrag(BOOL escape, DWORD keyState) {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

HRESULT CListDropSource::GiveFeedback(DWORD) { return DRAGDROP_S_USEDEFAULTCURSORS; }

HRESULT CTextDropSource::QueryContinueDrag(BOOL escape, DWORD keyState) {
    if (escape) return DRAGDROP_S_CANCEL;
    if (keyState & MK_LBUTTON) return S_OK;
    // Letting go of the button where the last feedback was no effect cancels the drag, so the
    // source does not take it for a drop. The list source makes no such distinction.
    return lastEffect_ ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}

HRESULT CTextDropSource::GiveFeedback(DWORD effect) {
    lastEffect_ = effect;
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// ---- Data objects ----

HRESULT CDataObjectBase::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    // The interface wants ptd to be null even when the method is not implemented.
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
}

bool CDataObjectBase::IsOfferedForm(const FORMATETC* f) {
    // Both fields are bit masks, so a request that names several media passes as long as global
    // memory is among them.
    return f && (f->dwAspect & DVASPECT_CONTENT) && (f->tymed & TYMED_HGLOBAL);
}

HRESULT CDataObjectBase::EnumFormats(DWORD direction, const CLIPFORMAT* formats, UINT count, IEnumFORMATETC** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> list;
    for (UINT i = 0; i < count; ++i) list.push_back(ContentFormat(formats[i]));
    return SHCreateStdEnumFmtEtc(count, list.data(), out);
}

CListDataObject::CListDataObject(HWND list) : list_(list), format_(ListDragFormat()) {}

HRESULT CListDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!medium) return E_POINTER;
    if (!IsOfferedForm(format) || format->cfFormat != format_) return DV_E_FORMATETC;
    HGLOBAL block = MakeListDragBlock(list_);
    if (!block) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    // With no release object the receiver owns the block, and its ReleaseStgMedium frees it. That
    // is why each request gets a new block.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT CListDataObject::QueryGetData(FORMATETC* format) {
    return IsOfferedForm(format) && format->cfFormat == format_ ? S_OK : DV_E_FORMATETC;
}

HRESULT CListDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
    return EnumFormats(direction, &format_, 1, out);
}

HRESULT CTextDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!medium) return E_POINTER;
    if (!IsOfferedForm(format) || (format->cfFormat != CF_UNICODETEXT && format->cfFormat != CF_TEXT))
        return DV_E_FORMATETC;
    HGLOBAL wide;
    wchar_t* p = GlobalAllocWide(&wide, text_.size() + 1);
    if (!p) return E_OUTOFMEMORY;
    wmemcpy(p, text_.c_str(), text_.size() + 1);
    GlobalUnlock(wide);
    HGLOBAL block = wide;
    // The ANSI form is made from the wide block, which is freed whether or not the conversion
    // succeeded; only one block is handed out.
    if (format->cfFormat == CF_TEXT) {
        block = ConvertToAnsiGlobal(wide);
        GlobalFree(wide);
        if (!block) return E_OUTOFMEMORY;
    }
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT CTextDataObject::QueryGetData(FORMATETC* format) {
    return IsOfferedForm(format) && (format->cfFormat == CF_UNICODETEXT || format->cfFormat == CF_TEXT)
               ? S_OK
               : DV_E_FORMATETC;
}

HRESULT CTextDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
    // Unicode comes first because enumeration goes by preference and CF_TEXT can lose characters.
    static const CLIPFORMAT formats[] = {CF_UNICODETEXT, CF_TEXT};
    return EnumFormats(direction, formats, 2, out);
}

// ---- Drop targets ----

HRESULT CDropTargetBase::Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) {
    // The keys and the pointer may have changed since the last drag-over, so the effect is worked
    // out again before data is fetched.
    if (!UpdateDropEffect(keyState, effect, pt)) return S_OK;
    FORMATETC f = ContentFormat(accepted_);
    STGMEDIUM medium{};
    HRESULT hr = data ? data->GetData(&f, &medium) : E_POINTER;
    // A source may answer with another medium than the one asked for. It is released here, and the
    // drop fails like a failed request.
    if (SUCCEEDED(hr) && medium.tymed != TYMED_HGLOBAL) {
        ReleaseStgMedium(&medium);
        hr = DV_E_TYMED;
    }
    if (FAILED(hr)) {
        *effect = DROPEFFECT_NONE;
        accepted_ = 0;
        return hr;
    }
    // The block lives only until the release below, so a Deliver must finish with it or copy what
    // it needs.
    Deliver(medium.hGlobal, *effect, pt);
    ReleaseStgMedium(&medium);
    // Cleared only after Deliver, because the text target reads accepted_ there to choose how to
    // interpret the block.
    accepted_ = 0;
    EndDrop();
    return S_OK;
}

CDropTargetList::CDropTargetList(HWND list, void* context, RowSwapCallback callback, const ListDropHandler& handler)
    : list_(list), context_(context), callback_(callback), format_(ListDragFormat()), handler_(handler) {}

// The size is checked before reading, so a short block is refused. The handle found is only
// compared with list_, not used as a window.
bool CDropTargetList::HoldsThisList(HGLOBAL block) const {
    if (!block || GlobalSize(block) < kListDragBytes) return false;
    const void* p = GlobalLock(block);
    if (!p) return false;
    HWND held;
    memcpy(&held, p, sizeof(held));
    GlobalUnlock(block);
    return held == list_;
}

HRESULT CDropTargetList::DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) {
    accepted_ = 0;
    FORMATETC f = ContentFormat(format_);
    STGMEDIUM medium{};
    // Every list drag offers the same format, so its presence is not enough: the data is fetched
    // now to refuse rows dragged from another list.
    if (data && data->QueryGetData(&f) == S_OK && SUCCEEDED(data->GetData(&f, &medium))) {
        if (medium.tymed == TYMED_HGLOBAL && HoldsThisList(medium.hGlobal)) accepted_ = format_;
        ReleaseStgMedium(&medium);
    }
    UpdateDropEffect(keyState, effect, pt);
    return S_OK;
}

HRESULT CDropTargetList::DragLeave() {
    CDropTargetBase::DragLeave();
    EndDrop();
    return S_OK;
}

void CDropTargetList::EndDrop() {
    if (handler_.removeInsertMark) handler_.removeInsertMark(list_);
}

BOOL CDropTargetList::UpdateDropEffect(DWORD, DWORD* effect, POINTL pt) {
    if (!accepted_) {
        *effect = DROPEFFECT_NONE;
        return FALSE;
    }
    // An accepted drag leaves *effect as it came in; only the insert mark follows the pointer.
    if (handler_.showInsertMark) handler_.showInsertMark(list_, pt);
    return TRUE;
}

void CDropTargetList::Deliver(HGLOBAL block, DWORD, POINTL pt) {
    // Drop has fetched the data anew, so the block is checked again before rows are moved.
    if (HoldsThisList(block) && handler_.dropItems) handler_.dropItems(list_, pt, callback_, context_);
}

HRESULT CDropTargetText::DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) {
    accepted_ = 0;
    // The first format offered wins: a source with both text and files is read as text, and
    // Unicode goes before ANSI.
    for (CLIPFORMAT format : {CLIPFORMAT(CF_UNICODETEXT), CLIPFORMAT(CF_TEXT), CLIPFORMAT(CF_HDROP)}) {
        FORMATETC f = ContentFormat(format);
        if (data && data->QueryGetData(&f) == S_OK) {
            accepted_ = format;
            break;
        }
    }
    UpdateDropEffect(keyState, effect, pt);
    return S_OK;
}

BOOL CDropTargetText::UpdateDropEffect(DWORD keyState, DWORD* effect, POINTL) {
    if (!accepted_) {
        *effect = DROPEFFECT_NONE;
        return FALSE;
    }
    // The edit overwrites *effect through the pointer, and its result says whether it takes the
    // drop.
    return SendMessageW(edit_, WM_EDITDD_DRAGOVER, keyState, reinterpret_cast<LPARAM>(effect)) != 0;
}

void CDropTargetText::Deliver(HGLOBAL block, DWORD effect, POINTL) {
    std::wstring text;
    if (accepted_ == CF_UNICODETEXT) {
        text = ReadGlobalWideText(block);
        // The edit works on the local string directly; the synchronous call keeps it alive until
        // the drop is done.
        SendMessageW(edit_, WM_EDITDD_DROPTEXT, effect, reinterpret_cast<LPARAM>(text.c_str()));
    } else if (accepted_ == CF_TEXT) {
        text = ReadGlobalAnsiText(block);
        SendMessageW(edit_, WM_EDITDD_DROPTEXT, effect, reinterpret_cast<LPARAM>(text.c_str()));
    } else if (accepted_ == CF_HDROP && IsSoundDropFiles(block)) {
        auto drop = static_cast<HDROP>(block);
        // Only a drop of exactly one file with a non-empty path reaches the edit; with two or
        // more, its text stays as it is.
        wchar_t path[MAX_PATH] = {};
        if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1 && DragQueryFileW(drop, 0, path, MAX_PATH) && path[0])
            SendMessageW(edit_, WM_EDITDD_DROPTEXT, effect, reinterpret_cast<LPARAM>(path));
    }
}

HRESULT CDropTargetFrame::DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) {
    FORMATETC f = ContentFormat(CF_HDROP);
    accepted_ = data && data->QueryGetData(&f) == S_OK ? CLIPFORMAT(CF_HDROP) : CLIPFORMAT(0);
    UpdateDropEffect(keyState, effect, pt);
    return S_OK;
}

BOOL CDropTargetFrame::UpdateDropEffect(DWORD, DWORD* effect, POINTL) {
    if (accepted_) return TRUE;
    *effect = DROPEFFECT_NONE;
    return FALSE;
}

void CDropTargetFrame::Deliver(HGLOBAL block, DWORD, POINTL) {
    // The receiver gets the block itself, not a copy, and Drop releases it as soon as this message
    // returns.
    if (IsSoundDropFiles(block)) SendMessageW(list_, WM_CHECKLIST_DROPFILES, 0, reinterpret_cast<LPARAM>(block));
}

// Checks a file drop before the shell functions read it: the header must fit, the list must begin
// behind the header and inside the block, and its end must be found within the block's size.
bool IsSoundDropFiles(HGLOBAL block) {
    SIZE_T size = block ? GlobalSize(block) : 0;
    if (size < sizeof(DROPFILES)) return false;
    const auto* p = static_cast<const uint8_t*>(GlobalLock(block));
    if (!p) return false;
    DROPFILES header;
    memcpy(&header, p, sizeof(header));
    bool sound = false;
    if (header.pFiles >= sizeof(DROPFILES) && header.pFiles < size) {
        // The list ends with two terminators in a row inside the block, also when its first
        // name is empty: the system's query reads one character past every terminator.
        SIZE_T unit = header.fWide ? 2 : 1;
        SIZE_T zeros = 0;
        // Two zero units in a row end the list. A wide list at offset 20 with the single name "a"
        // has zeros at 22 and 24, so the block needs at least 26 bytes.
        for (SIZE_T pos = header.pFiles; pos + unit <= size; pos += unit) {
            bool zero = unit == 2 ? (p[pos] == 0 && p[pos + 1] == 0) : p[pos] == 0;
            zeros = zero ? zeros + 1 : 0;
            if (zeros == 2) {
                sound = true;
                break;
            }
        }
    }
    GlobalUnlock(block);
    return sound;
}

// Uses the pointer's position at the time of the call, not that of a message. The low word of the
// answer is the character index, the high word the line.
int EditCharFromCursor(HWND edit) {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(edit, &pt);
    LRESULT r = SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y)));
    return LOWORD(r);
}

HRESULT DoTextDragDrop(HWND edit, DWORD* effect) {
    HRESULT result = E_FAIL;
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    std::wstring selected;
    if (start < end) {
        // Reading up to the end of the selection is enough: for 2 to 5 the buffer holds 6
        // characters with the terminator, and 3 are taken from position 2.
        std::wstring text(end + 1, L'\0');
        int got = GetWindowTextW(edit, text.data(), static_cast<int>(end + 1));
        // A shorter read means the range is not fully there; selected then stays empty and no drag
        // starts.
        if (static_cast<DWORD>(got) >= end) selected = text.substr(start, end - start);
    }
    if (!selected.empty()) {
        auto* source = new (std::nothrow) CTextDropSource;
        auto* data = new (std::nothrow) CTextDataObject(selected.c_str());
        if (source && data) {
            // *effect carries the allowed effects in and the performed one out, so the allowed set
            // is saved before it is cleared.
            DWORD allowed = *effect;
            *effect = DROPEFFECT_NONE;
            result = DoDragDrop(data, source, allowed, effect);
        }
        // Each object is released on its own, so one is not leaked when the other could not be
        // created.
        if (source) source->Release();
        if (data) data->Release();
    }
    if (result != DRAGDROP_S_DROP) {
        // A click without a drag behaves as a plain click.
        int pos = EditCharFromCursor(edit);
        SendMessageW(edit, EM_SETSEL, pos, pos);
    }
    return result;
}
