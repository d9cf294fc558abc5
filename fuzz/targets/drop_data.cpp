// Drop data from other programs: an input is a format byte and a global memory block as a drag
// source hands it over (DROPFILES file lists, UTF-16 and ANSI text, the list-drag block). The
// block is followed by bytes that are not zero, so anything that reads past its end shows.
// Checks: the file-list check, what the system's file-list query then reads, the text reads
// and what each drop target hands to its window; drops of plain ASCII texts also go into a
// real drag-and-drop edit (Wine's own edit control can fault on other texts), through the
// path forms the input picks.
#include "fuzz_target.h"
#include "fuzz_util.h"
#include "common/controls/edit_dd.h"
#include "common/controls/ole_drag_drop.h"
#include "common/dialogs/global_memory.h"

#include <shlobj.h>
#include <string.h>

namespace {

enum : uint8_t { kFiles, kUnicodeText, kAnsiText, kListDrag, kFormatCount };
constexpr uint8_t kPutListHandle = 0x80;  // the list-drag block gets the target list's handle
constexpr SIZE_T kTail = 16;
constexpr size_t kMaxEditText = 1000;

// A movable block of exactly the input's bytes, with bytes 'A' right after its end.
HGLOBAL MakeBlock(const uint8_t* data, size_t size) {
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, size + kTail);
    if (!g) return nullptr;
    auto* p = static_cast<uint8_t*>(GlobalLock(g));
    memset(p, 'A', size + kTail);
    if (size) memcpy(p, data, size);
    GlobalUnlock(g);
    HGLOBAL shrunk = GlobalReAlloc(g, size ? size : 1, 0);
    return shrunk ? shrunk : g;
}

CLIPFORMAT ListFormat() { return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kListDragFormatName)); }

CLIPFORMAT FormatOf(uint8_t format) {
    switch (format) {
    case kFiles: return CF_HDROP;
    case kUnicodeText: return CF_UNICODETEXT;
    case kAnsiText: return CF_TEXT;
    default: return ListFormat();
    }
}

// A drag source offering one block in one format; each GetData hands out a fresh copy.
class CFuzzData : public CDataObjectBase {
public:
    CFuzzData(CLIPFORMAT format, const std::vector<uint8_t>& bytes) : format_(format), bytes_(bytes) {}
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
        if (!f || !m || f->cfFormat != format_) return DV_E_FORMATETC;
        HGLOBAL g = MakeBlock(bytes_.data(), bytes_.size());
        if (!g) return E_OUTOFMEMORY;
        *m = STGMEDIUM{};
        m->tymed = TYMED_HGLOBAL;
        m->hGlobal = g;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
        return f && f->cfFormat == format_ ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        return EnumFormats(direction, &format_, 1, out);
    }

private:
    CLIPFORMAT format_;
    std::vector<uint8_t> bytes_;
};

// What the drop targets hand to their windows.
struct Delivered {
    int texts = 0, fileDrops = 0, rowDrops = 0;
    std::wstring text;
} g_delivered;

LRESULT CALLBACK RecorderProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_EDITDD_DROPTEXT:
        ++g_delivered.texts;
        g_delivered.text = reinterpret_cast<const wchar_t*>(lp);
        return 0;
    case WM_EDITDD_DRAGOVER:
        return 1;
    case WM_CHECKLIST_DROPFILES:
        ++g_delivered.fileDrops;
        DragQueryFileW(reinterpret_cast<HDROP>(lp), 0xFFFFFFFF, nullptr, 0);
        return 0;
    default:
        return DefWindowProcW(h, msg, wp, lp);
    }
}

HWND Recorder() {
    static HWND w = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &RecorderProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TavrixFuzzDropRecorder";
        RegisterClassW(&wc);
        return CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    }();
    return w;
}

struct FuzzEdit {
    HWND window = nullptr;
    CEditDD edit;
};

FuzzEdit& RealEdit() {
    static FuzzEdit* e = [] {
        auto* fe = new FuzzEdit;
        fe->window = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 300, 24, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        fe->edit.Attach(fe->window, 0);
        fe->edit.baseFolder = L"C:\\users\\base\\folder";
        return fe;
    }();
    return *e;
}

void NoMark(HWND, POINTL) {}
void NoRemove(HWND) {}
void NoDrop(HWND, POINTL, RowSwapCallback, void*) { ++g_delivered.rowDrops; }

// Drags the data over a target and drops it, as OLE would.
void DragAndDrop(IDropTarget* target, IDataObject* data) {
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(data, 0, POINTL{1, 1}, &effect);
    effect = DROPEFFECT_COPY;
    target->DragOver(0, POINTL{2, 2}, &effect);
    effect = DROPEFFECT_COPY;
    target->Drop(data, 0, POINTL{2, 2}, &effect);
}

// The system's file-list query walks one name after another up to an empty one: for a list
// the check let through, it must count fewer names than the block has terminators after the
// list's start, or it read past the block.
void CheckFileList(HGLOBAL g, const uint8_t* p, size_t size, FuzzResult& r) {
    if (!IsSoundDropFiles(g)) return;
    r.Accept();
    DROPFILES h;
    memcpy(&h, p, sizeof(h));
    const size_t unit = h.fWide ? 2 : 1;
    uint64_t terminators = 0;
    for (size_t pos = h.pFiles; pos + unit <= size; pos += unit)
        terminators += p[pos] == 0 && (unit == 1 || p[pos + 1] == 0);
    UINT count = DragQueryFileW(static_cast<HDROP>(g), 0xFFFFFFFF, nullptr, 0);
    if (count >= terminators)
        r.Fail("a file list the check let through is read past its block by the system: " + Num(count) + " names, " +
               Num(terminators) + " terminators");
}

void Run(FuzzInput in, FuzzResult& r) {
    if (in.size < 1) return;
    const uint8_t format = in.data[0] % kFormatCount;
    std::vector<uint8_t> bytes(in.data + 1, in.data + in.size);
    HWND recorder = Recorder();
    if (format == kListDrag && (in.data[0] & kPutListHandle) && bytes.size() >= sizeof(HWND))
        memcpy(bytes.data(), &recorder, sizeof(HWND));
    HGLOBAL g = MakeBlock(bytes.data(), bytes.size());
    if (!g) return;
    const SIZE_T size = GlobalSize(g);
    const auto* p = static_cast<const uint8_t*>(GlobalLock(g));

    g_delivered = {};
    auto* data = new CFuzzData(FormatOf(format), bytes);
    if (format == kFiles) {
        CheckFileList(g, p, size, r);
        const bool sound = IsSoundDropFiles(g);
        auto* frame = new CDropTargetFrame(recorder);
        DragAndDrop(frame, data);
        frame->Release();
        if (g_delivered.fileDrops != (sound ? 1 : 0)) r.Fail("the list got a file list that is not sound, or none");
        auto* text = new CDropTargetText(recorder);
        DragAndDrop(text, data);
        text->Release();
        if (g_delivered.texts && !sound) r.Fail("an edit got a path from a file list that is not sound");
        if (g_delivered.texts && DragQueryFileW(static_cast<HDROP>(g), 0xFFFFFFFF, nullptr, 0) != 1)
            r.Fail("an edit got a path from a list without exactly one name");
    } else if (format == kUnicodeText || format == kAnsiText) {
        std::wstring want;
        if (format == kUnicodeText) {
            want.assign(reinterpret_cast<const wchar_t*>(p), wcsnlen(reinterpret_cast<const wchar_t*>(p), size / 2));
            if (ReadGlobalWideText(g) != want) r.Fail("a UTF-16 block reads as another text");
        } else {
            int n = static_cast<int>(strnlen(reinterpret_cast<const char*>(p), size));
            int w = n ? MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(p), n, nullptr, 0) : 0;
            want.resize(static_cast<size_t>(w > 0 ? w : 0));
            if (w > 0) MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(p), n, want.data(), w);
            if (ReadGlobalAnsiText(g) != want) r.Fail("an ANSI block reads as another text");
        }
        r.Accept();
        auto* text = new CDropTargetText(recorder);
        DragAndDrop(text, data);
        text->Release();
        if (g_delivered.texts != 1 || g_delivered.text != want)
            r.Fail("the edit got " + Describe(g_delivered.text) + " for " + Describe(want));
        // Into a real edit, through the path forms the input picks.
        bool plain = !want.empty() && want.size() <= kMaxEditText;
        for (wchar_t c : want) plain = plain && c >= 0x20 && c < 0x7F;
        if (plain) {
            FuzzEdit& e = RealEdit();
            const uint8_t forms = bytes.empty() ? 0 : bytes.back();
            e.edit.slashForm = forms & 1;
            e.edit.relativePaths = forms & 2;
            e.edit.fileNameOnly = forms & 4;
            e.edit.folderOfFile = forms & 8;
            SetWindowTextW(e.window, L"");
            auto* editTarget = new CDropTargetText(e.window);
            DragAndDrop(editTarget, data);
            editTarget->Release();
            if (!(forms & 0x0F) && GetWindowTextLengthW(e.window) != static_cast<int>(want.size()))
                r.Fail("a plain drop into an edit does not give its text");
        }
    } else {
        HWND held = nullptr;
        const bool own = size >= sizeof(HWND) && (memcpy(&held, p, sizeof(HWND)), held == recorder);
        ListDropHandler handler{&NoMark, &NoRemove, &NoDrop};
        auto* list = new CDropTargetList(recorder, nullptr, nullptr, handler);
        DragAndDrop(list, data);
        list->Release();
        if (g_delivered.rowDrops != (own ? 1 : 0)) r.Fail("a row drag was taken from another list, or refused from its own");
        if (own) r.Accept();
    }
    data->Release();
    GlobalUnlock(g);
    GlobalFree(g);
}

void AddSeed(FuzzSeeds& seeds, uint8_t format, const void* data, size_t size) {
    std::vector<uint8_t> b(1, format);
    const auto* p = static_cast<const uint8_t*>(data);
    b.insert(b.end(), p, p + size);
    seeds.Add(b);
}

void AddBlockSeed(FuzzSeeds& seeds, uint8_t format, HGLOBAL g) {
    if (!g) return;
    AddSeed(seeds, format, GlobalLock(g), GlobalSize(g));
    GlobalUnlock(g);
    GlobalFree(g);
}

std::vector<uint8_t> FileListBlock(bool wide, std::initializer_list<const wchar_t*> names) {
    DROPFILES h{};
    h.pFiles = sizeof(DROPFILES);
    h.fWide = wide;
    std::vector<uint8_t> b(reinterpret_cast<uint8_t*>(&h), reinterpret_cast<uint8_t*>(&h + 1));
    for (const wchar_t* n : names) {
        for (const wchar_t* c = n;; ++c) {
            b.push_back(static_cast<uint8_t>(*c));
            if (wide) b.push_back(static_cast<uint8_t>(*c >> 8));
            if (!*c) break;
        }
    }
    b.insert(b.end(), wide ? 2 : 1, 0);
    return b;
}

void Seeds(FuzzSeeds& seeds) {
    // What the library's own drag sources hand out.
    FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    for (const wchar_t* t : {L"fox", L"C:\\folder\\file.txt", L"h\u00e9llo \u6f22\u5b57", L"..\\up\\..\\and\\down"}) {
        auto* source = new CTextDataObject(t);
        STGMEDIUM m{};
        text.cfFormat = CF_UNICODETEXT;
        if (SUCCEEDED(source->GetData(&text, &m))) AddBlockSeed(seeds, kUnicodeText, m.hGlobal);
        text.cfFormat = CF_TEXT;
        if (SUCCEEDED(source->GetData(&text, &m))) AddBlockSeed(seeds, kAnsiText, m.hGlobal);
        source->Release();
    }
    auto* rows = new CListDataObject(Recorder());
    FORMATETC list{ListFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM m{};
    if (SUCCEEDED(rows->GetData(&list, &m))) AddBlockSeed(seeds, kListDrag | kPutListHandle, m.hGlobal);
    rows->Release();
    // File lists as the shell makes them, and the list whose only name is empty.
    for (bool wide : {true, false}) {
        for (auto names : {std::initializer_list<const wchar_t*>{L"C:\\a.txt"},
                           std::initializer_list<const wchar_t*>{L"C:\\a.txt", L"D:\\folder\\b c.log"}}) {
            std::vector<uint8_t> b = FileListBlock(wide, names);
            AddSeed(seeds, kFiles, b.data(), b.size());
        }
    }
    DROPFILES empty{};
    empty.pFiles = sizeof(DROPFILES);
    empty.fWide = TRUE;
    std::vector<uint8_t> b(reinterpret_cast<uint8_t*>(&empty), reinterpret_cast<uint8_t*>(&empty + 1));
    b.insert(b.end(), {0, 0});
    AddSeed(seeds, kFiles, b.data(), b.size());
    seeds.AddToken(std::vector<uint8_t>{0, 0});
    seeds.AddToken(std::vector<uint8_t>{0, 0, 0, 0});
    seeds.AddToken(std::vector<uint8_t>{20, 0, 0, 0});
    seeds.AddToken(std::wstring(L"C:\\"));
    seeds.AddToken(std::wstring(L"\\\\server\\share\\"));
}

const FuzzTargetRegistration g_target{{"drop_data", "drop data: DROPFILES lists, text blocks, list drags", &Seeds, &Run, "each input builds global memory blocks and OLE data objects"}};

}  // namespace
