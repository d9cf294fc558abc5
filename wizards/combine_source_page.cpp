#include "common/boxes/checked_format.h"
#include "common/boxes/message_box.h"
#include "common/dialogs/global_memory.h"
#include "common/files/file_prompts.h"
#include "common/files/file_tests.h"
#include "wizards/combine_pages.h"
#include "common/system/scoped_handle.h"
#include "wizards/util.h"

#include <pathcch.h>
#include <shellapi.h>
#include <memory>
#include <new>

namespace {

constexpr size_t kPathChars = 32768;
constexpr size_t kAddBufferChars = 16777216;  // room for a large multiple selection
constexpr int kCheckAllId = IDC_CMB_CHECK_ALL;

constexpr PageAnchor kAnchors[] = {
    {IDC_CMB_ADD, ANCHOR_MOVE_X}, {IDC_CMB_REMOVE, ANCHOR_MOVE_X}, {IDC_CMB_UP, ANCHOR_MOVE_X},
    {IDC_CMB_DOWN, ANCHOR_MOVE_X}, {IDC_CMB_LIST, ANCHOR_SIZE_X | ANCHOR_SIZE_Y}, {IDC_CMB_CHECK_ALL, ANCHOR_MOVE_Y},
};
// Boxes whose bits the source page takes when its layout has them.
struct OptionBox {
    int id;
    uint32_t bit;
};
constexpr OptionBox kOptionBoxes[] = {
    {IDC_CMB_OPTION_1, COMBINE_OPTION_1}, {IDC_CMB_OPTION_4, COMBINE_OPTION_4}, {IDC_CMB_OPTION_8, COMBINE_OPTION_8}};

// A row with callback text whose item data is its first index (the document number in
// documents mode).
int InsertRow(HWND list, int index) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = LPSTR_TEXTCALLBACKW;
    item.lParam = static_cast<LPARAM>(index);
    return ListView_InsertItem(list, &item);
}

}  // namespace

uint32_t HostDocumentCount(HWND host) {
    // As the host's 32-bit answer, like its run results.
    const auto answer = static_cast<int32_t>(SendMessageW(host, HM_QUERY, HQ_DOC_COUNT, 0));
    return answer <= 0 ? 0 : std::min(static_cast<uint32_t>(answer), kMaxHostDocuments);
}

CCombineWizSrc::CCombineWizSrc(CombineInfo* info, HWND host)
    : CWizardPage(IDS_CMB_SOURCE_TITLE), info_(info), host_(host), hostEntries_(info ? info->count : 0) {
    list_.rowSwap = &SwapRows;
    list_.rowSwapContext = this;
    list_.emptyTextId = IDS_CMB_LIST_EMPTY;
}

LRESULT CCombineWizSrc::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (list_.InitWithCheckAll(m_hWnd, IDC_CMB_LIST, IDS_CMB_COLUMN, kCheckAllId)) {
        list_.editable = list_.reorderable = list_.paste = 1;
        list_.updateUpDown = 1;
        list_.parentSuppliesText = 1;
        list_.importAllowed = list_.exportAllowed = 1;
        list_.RegisterFrameDropTarget();
    }
    filesMode_ = (info_->options & COMBINE_FILES) != 0;
    CheckRadioButton(m_hWnd, IDC_CMB_FILES, IDC_CMB_DOCUMENTS, filesMode_ ? IDC_CMB_FILES : IDC_CMB_DOCUMENTS);
    FillList();
    UpdateButtons();
    AddAnchors(kAnchors);
    handled = FALSE;
    return TRUE;
}

LRESULT CCombineWizSrc::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    list_.RevokeFrameDropTarget();
    list_.Detach();
    handled = FALSE;
    return 0;
}

// Every row again, each checked; the file list itself stays.
void CCombineWizSrc::FillList() {
    HWND list = GetDlgItem(IDC_CMB_LIST);
    if (!list) return;
    size_t count = filesMode_ ? files_.Size() : HostDocumentCount(host_);
    CNoRedraw pause(list);
    ListView_DeleteAllItems(list);
    ListView_SetItemCount(list, static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
        int row = InsertRow(list, static_cast<int>(i));
        if (row >= 0) list_.SetCheck(row, kChecked);
    }
}

std::wstring CCombineWizSrc::DocumentTitle(uint32_t document) const {
    std::wstring title(HOST_TEXT_BUFFER_CHARS, L'\0');
    WPARAM query = HostQueryWithCapacity(MAKEWPARAM(HQ_DOC_TITLE, document + 1), HOST_TEXT_BUFFER_CHARS);
    SendMessageW(host_, HM_QUERY, query, reinterpret_cast<LPARAM>(title.data()));
    title.resize(wcsnlen(title.c_str(), HOST_TEXT_BUFFER_CHARS - 1));
    return title;
}

uint32_t CCombineWizSrc::RowDocument(int row) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ListView_GetItem(GetDlgItem(IDC_CMB_LIST), &item);
    return static_cast<uint32_t>(item.lParam);
}

std::wstring CCombineWizSrc::RowText(int row) const {
    if (row < 0) return {};
    if (filesMode_) return static_cast<size_t>(row) < files_.Size() ? files_.At(static_cast<size_t>(row)) : std::wstring();
    return DocumentTitle(RowDocument(row));
}

LRESULT CCombineWizSrc::OnGetDispInfo(int id, NMHDR* header, BOOL& handled) {
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
    if (id != IDC_CMB_LIST || !(info->item.mask & LVIF_TEXT) || !info->item.pszText) return handled = FALSE;
    CopyToField(info->item.pszText, static_cast<size_t>(info->item.cchTextMax > 0 ? info->item.cchTextMax : 0),
                RowText(info->item.iItem));
    return 0;
}

LRESULT CCombineWizSrc::OnItemChanged(int id, NMHDR* header, BOOL& handled) {
    auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    handled = FALSE;  // the list's own handling follows
    // One update for a burst (a check-all over many rows changes each row).
    if (id == IDC_CMB_LIST && (change->uChanged & LVIF_STATE) && !updatePosted_)
        updatePosted_ = PostMessageW(m_hWnd, WM_COMBINE_UPDATE_BUTTONS, 0, 0) != FALSE;
    return 0;
}

void CCombineWizSrc::UpdateButtons() {
    HWND list = GetDlgItem(IDC_CMB_LIST);
    if (list_.IsWindow()) list_.UpdateButtons();
    EnableWindow(GetDlgItem(IDC_CMB_ADD), filesMode_);
    EnableWindow(GetDlgItem(IDC_CMB_REMOVE), filesMode_);
    bool any = false;
    for (int i = 0, n = list ? ListView_GetItemCount(list) : 0; i < n && !any; ++i) any = list_.GetCheck(i) != kUnchecked;
    PostWizardButtons(m_hWnd, any ? PSWIZB_NEXT : 0);
}

LRESULT CCombineWizSrc::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    WORD id = LOWORD(wp), code = HIWORD(wp);
    if (code != BN_CLICKED) return handled = FALSE;
    switch (id) {
    case IDC_CMB_FILES:
    case IDC_CMB_DOCUMENTS: {
        bool files = id == IDC_CMB_FILES;
        if (files == filesMode_) return 0;
        filesMode_ = files;
        if (files) info_->options |= COMBINE_FILES;
        else info_->options &= ~static_cast<uint32_t>(COMBINE_FILES);
        FillList();
        UpdateButtons();
        return 0;
    }
    case IDC_CMB_ADD: Add(); return 0;
    case IDC_CMB_REMOVE: Remove(); return 0;
    default: return handled = FALSE;
    }
}

bool CCombineWizSrc::InsertFile(size_t position, const std::wstring& path) {
    if (position > files_.Size()) position = files_.Size();
    if (!files_.Insert(position, path)) return false;
    int row = InsertRow(GetDlgItem(IDC_CMB_LIST), static_cast<int>(position));
    if (row >= 0) list_.SetCheck(row, kChecked);
    return true;
}

bool CCombineWizSrc::AppendFile(const std::wstring& path) { return InsertFile(files_.Size(), path); }

void CCombineWizSrc::AddPath(const std::wstring& path) {
    if (!filesMode_ || path.empty()) return;
    HWND list = GetDlgItem(IDC_CMB_LIST);
    if (GetPathKind(path.c_str()) == 1) {
        AppendFile(path);
        return;
    }
    CNoRedraw pause(list);
    WalkSourcePath(path, [this](const std::wstring& file) { AppendFile(file); });
}

void CCombineWizSrc::Add() {
    if (!filesMode_) return;
    std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[kAddBufferChars]);
    if (!buffer) return;
    buffer[0] = 0;
    if (PromptOpenFile(m_hWnd, buffer.get(), kAddBufferChars, nullptr, 0, nullptr, 1, kNoFilterRow,
                       OFN_ALLOWMULTISELECT) < 0)
        return;
    const wchar_t* first = buffer.get();
    const wchar_t* name = first + wcslen(first) + 1;
    if (!*name) {  // one file: the whole path
        AddPath(first);
        return;
    }
    HWND list = GetDlgItem(IDC_CMB_LIST);
    const bool hadRows = files_.Size() > 0;
    size_t names = 0;
    for (const wchar_t* p = name; *p; p += wcslen(p) + 1) ++names;
    ListView_SetItemCount(list, static_cast<int>(files_.Size() + names));
    CNoRedraw pause(list);
    std::wstring path(kPathChars, L'\0');
    for (; *name; name += wcslen(name) + 1) {
        if (FAILED(PathCchCombineEx(path.data(), kPathChars, first, name, PATHCCH_ALLOW_LONG_PATHS))) continue;
        std::wstring file(path.c_str());
        if (hadRows && files_.Contains(file)) continue;
        AppendFile(file);
    }
}

void CCombineWizSrc::Remove() {
    if (!filesMode_) return;
    HWND list = GetDlgItem(IDC_CMB_LIST);
    std::vector<int> rows;
    list_.GetSelectedItems(rows);
    if (rows.empty()) return;
    {
        CNoRedraw pause(list);
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            ListView_DeleteItem(list, *it);
            files_.Erase(static_cast<size_t>(*it));
        }
    }
    int count = ListView_GetItemCount(list);
    int next = rows.front() < count ? rows.front() : count - 1;
    if (next >= 0) SelectListItem(list, next);
    UpdateButtons();
}

void CCombineWizSrc::DropFiles(HDROP drop) {
    if (!filesMode_) return;
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 0) {
        ShowErrorMessage(m_hWnd, GetLastError(), nullptr, MB_ICONERROR);
        return;
    }
    CNoRedraw pause(GetDlgItem(IDC_CMB_LIST));
    for (UINT i = 0; i < count; ++i) {
        // The whole name, however long: a cut one would stand for another file.
        UINT length = DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0) continue;
        std::wstring name(length + 1, L'\0');
        name.resize(DragQueryFileW(drop, i, name.data(), length + 1));
        if (name.empty()) continue;
        if (GetPathKind(name.c_str()) == 2) {
            std::wstring pattern(kPathChars, L'\0');
            if (FAILED(PathCchCombineEx(pattern.data(), kPathChars, name.c_str(), L"*", PATHCCH_ALLOW_LONG_PATHS))) continue;
            name = pattern.c_str();
        }
        AddPath(name);
    }
    UpdateButtons();
}

LRESULT CCombineWizSrc::OnListParent(UINT, WPARAM code, LPARAM lp, BOOL&) {
    switch (code) {
    case kListCmdDelete:
        Remove();
        return 0;
    case kListCmdCut:
        if (filesMode_) {
            DWORD before = GetClipboardSequenceNumber();
            list_.CopyToClipboard();
            if (GetClipboardSequenceNumber() != before) Remove();  // only what reached the clipboard goes
        }
        return 0;
    case kListCmdInsert:
        Add();
        return 0;
    case kListCmdCopy:
        list_.CopyToClipboard();
        return 0;
    case kListCmdPaste:
        list_.PasteFromClipboard();
        return 0;
    case CLN_GETROWTEXT: {
        auto* r = reinterpret_cast<CheckListRowText*>(lp);
        std::wstring text = RowText(r->index);
        if (!r->text) return static_cast<LRESULT>(text.size() + 1);
        CopyToField(r->text, static_cast<size_t>(r->capacity > 0 ? r->capacity : 0), text);
        return 1;
    }
    case CLN_INSERTROW: {
        if (!filesMode_) return 0;
        auto* r = reinterpret_cast<CheckListRowText*>(lp);
        size_t n = r->end > r->first ? static_cast<size_t>(r->end - r->first) : 0;
        std::wstring path(r->first, std::min(n, kPathChars));
        if (!path.empty()) InsertFile(r->index < 0 ? files_.Size() : static_cast<size_t>(r->index), path);
        return 1;
    }
    case CLN_CHECKCHANGED:
        UpdateButtons();
        return 0;
    case CLN_DROPFILES:
        DropFiles(reinterpret_cast<HDROP>(lp));
        return 0;
    default:
        return 0;
    }
}

void CCombineWizSrc::SwapRows(void* context, int from, int to) {
    auto* page = static_cast<CCombineWizSrc*>(context);
    if (page->filesMode_) {
        page->files_.Swap(static_cast<size_t>(from), static_cast<size_t>(to));
        return;
    }
    // The rows' document numbers follow the rows.
    HWND list = page->GetDlgItem(IDC_CMB_LIST);
    LVITEMW a{}, b{};
    a.mask = b.mask = LVIF_PARAM;
    a.iItem = from;
    b.iItem = to;
    ListView_GetItem(list, &a);
    ListView_GetItem(list, &b);
    std::swap(a.lParam, b.lParam);
    ListView_SetItem(list, &a);
    ListView_SetItem(list, &b);
}

int CCombineWizSrc::OnSetActive() {
    UpdateButtons();
    return 0;
}

int CCombineWizSrc::OnWizardNext() {
    HWND list = GetDlgItem(IDC_CMB_LIST);
    if (!list) return -1;
    int rows = ListView_GetItemCount(list);
    if (rows < 0) return -1;
    // The layout may carry the documents' boxes; bits of boxes it lacks stay as they are.
    for (const OptionBox& b : kOptionBoxes)
        if (GetDlgItem(b.id)) BitFromCheck(info_->options, b.bit, m_hWnd, b.id);
    if (info_->sourceList) GlobalFree(info_->sourceList);
    info_->sourceList = nullptr;
    if (filesMode_) {
        info_->options |= COMBINE_FILES;
        info_->count = static_cast<uint32_t>(rows);
        size_t chars = 1;
        for (int i = 0; i < rows; ++i)
            if (list_.GetCheck(i) != kUnchecked) chars += files_.At(static_cast<size_t>(i)).size() + 1;
        HGLOBAL block = nullptr;
        if (auto* p = static_cast<wchar_t*>(GlobalAllocWide(&block, chars))) {
            for (int i = 0; i < rows; ++i) {
                if (list_.GetCheck(i) == kUnchecked) continue;
                const std::wstring& f = files_.At(static_cast<size_t>(i));
                wmemcpy(p, f.c_str(), f.size() + 1);
                p += f.size() + 1;
            }
            *p = 0;
            GlobalUnlock(block);
            info_->sourceList = block;
        }
        CopyToField(info_->firstSource, kPathChars, files_.Size() ? files_.At(0) : std::wstring());
    } else {
        // Only the host's own count bounds what goes into its arrays, whatever files mode left
        // in the record; a checked row past them would be left out of the run unseen.
        if (uint32_t past = FirstCheckedRowFrom(hostEntries_); past < static_cast<uint32_t>(rows)) {
            ShowTooManyDocuments();
            return -1;
        }
        info_->options &= ~static_cast<uint32_t>(COMBINE_FILES);
        info_->count = hostEntries_;
        uint32_t n = std::min(hostEntries_, static_cast<uint32_t>(rows));
        for (uint32_t i = 0; i < n; ++i) {
            if (info_->checked) info_->checked[i] = list_.GetCheck(static_cast<int>(i)) != kUnchecked ? 1 : 0;
            if (info_->documentNumbers) info_->documentNumbers[i] = RowDocument(static_cast<int>(i));
        }
        std::wstring first(kPathChars, L'\0');
        if (rows > 0) {  // the first row's document, checked or not
            PathRequest request{first.data(), kPathChars};
            SendMessageW(host_, HM_QUERY, MAKEWPARAM(HQ_DOC_PATH, RowDocument(0) + 1), reinterpret_cast<LPARAM>(&request));
        }
        CopyToField(info_->firstSource, kPathChars, std::wstring(first.c_str(), wcsnlen(first.c_str(), kPathChars - 1)));
    }
    return 0;
}

uint32_t CCombineWizSrc::FirstCheckedRowFrom(uint32_t row) const {
    HWND list = GetDlgItem(IDC_CMB_LIST);
    uint32_t rows = list ? static_cast<uint32_t>(ListView_GetItemCount(list)) : 0;
    for (; row < rows; ++row)
        if (list_.GetCheck(static_cast<int>(row)) != kUnchecked) return row;
    return rows;
}

void CCombineWizSrc::ShowTooManyDocuments() {
    std::wstring text = hostEntries_ == 0 ? LoadLocalizedString(IDS_CMB_NO_DOCUMENTS, kStatusChars)
                                          : FormatStringId(IDS_CMB_TOO_MANY_DOCUMENTS, {hostEntries_});
    ShowMessageBox(m_hWnd, text.c_str(), nullptr, nullptr, MB_ICONWARNING, nullptr, 0);
}
