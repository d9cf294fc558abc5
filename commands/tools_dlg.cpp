#include "commands/tools_dlg.h"
#include "common/boxes/message_box.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/dpi.h"
#include "common/dialogs/image_lists.h"
#include "common/dialogs/window_layout.h"
#include "common/system/module_startup.h"
#include "commands/tool_list.h"
#include "commands/tool_paths.h"
#include "commands/tool_prop_dlg.h"

#include <objbase.h>
#include <string.h>
#include <string>

namespace {

constexpr LayoutAnchor kAnchors[] = {
    {IDOK, ANCHOR_MOVE_X},
    {IDCANCEL, ANCHOR_MOVE_X},
    {IDC_TOOLS_NEW, ANCHOR_MOVE_X},
    {IDC_TOOLS_DELETE, ANCHOR_MOVE_X},
    {IDC_TOOLS_COPY, ANCHOR_MOVE_X},
    {IDC_TOOLS_UP, ANCHOR_MOVE_X},
    {IDC_TOOLS_DOWN, ANCHOR_MOVE_X},
    {IDC_TOOLS_PROPERTIES, ANCHOR_MOVE_X},
    {IDC_TOOLS_RESET, ANCHOR_MOVE_X},
    {IDC_TOOLS_LIST, ANCHOR_SIZE_X | ANCHOR_SIZE_Y},
};
constexpr wchar_t kPositionKey[] = L"ToolsDlgPos";
constexpr int kImageSize = 16;
constexpr int kImageGrow = 32;
constexpr int kEditTitleLimit = static_cast<int>(kToolTitleChars - 1);

int ScaledImageSize(HWND hwnd) { return MulDiv(kImageSize, static_cast<int>(GetWindowDpi(hwnd)), 96); }

void CopyTitle(ToolRecord* t, const wchar_t* text) {
    size_t n = wcsnlen(text, kToolTitleChars - 1);
    wmemcpy(t->title, text, n);
    t->title[n] = 0;
}

// COM for one export: the shell's file prompts and icons need it.
class CComScope {
public:
    CComScope() : hr_(CoInitialize(nullptr)) {}
    ~CComScope() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    bool Ok() const { return SUCCEEDED(hr_); }

private:
    HRESULT hr_;
};

}  // namespace

CToolsDlg::CToolsDlg() {
    list_.checkAllId = 0;
    list_.paste = 0;
    list_.cut = 0;
    list_.checkBoxes = 0;
    list_.updateTopBottom = 0;
    list_.rowSwap = &CToolsDlg::SwapItems;
    list_.rowSwapContext = this;
}

CToolsDlg::~CToolsDlg() {
    if (imageList_) ImageList_Destroy(imageList_);
    if (toolBitmap_) DeleteObject(toolBitmap_);
}

LRESULT CToolsDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    InitLayout(kAnchors, kPositionKey, kPlaceWidthAndHeight, kSizeBoth);
    bool damaged = false;
    LoadToolList(&damaged);
    list_.SubclassDlgItem(m_hWnd, IDC_TOOLS_LIST, false);
    list_.SetExtendedStyle();
    list_.InsertColumns(0, 0);
    RecreateImageList();
    FillList(0);
    if (damaged) PostMessageW(m_hWnd, kShowDamagedNotice, 0, 0);
    handled = FALSE;
    return TRUE;
}

LRESULT CToolsDlg::OnShowDamagedNotice(UINT, WPARAM, LPARAM, BOOL&) {
    ShowMessageById(m_hWnd, IDS_TOOLS_DAMAGED, MB_OK | MB_ICONWARNING);
    return 0;
}

void CToolsDlg::RecreateImageList() {
    int size = ScaledImageSize(m_hWnd);
    HIMAGELIST fresh = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 0, kImageGrow);
    // The list shares its image lists (LVS_SHAREIMAGELISTS): the dialog frees each one once.
    ListView_SetImageList(list_.m_hWnd, fresh, LVSIL_SMALL);
    if (imageList_) ImageList_Destroy(imageList_);
    imageList_ = fresh;
    if (toolBitmap_) DeleteObject(toolBitmap_);
    toolBitmap_ = nullptr;
}

void CToolsDlg::FillList(int select) {
    HWND list = list_.m_hWnd;
    ListView_DeleteAllItems(list);
    ImageList_RemoveAll(imageList_);
    images_.clear();
    int size = ScaledImageSize(m_hWnd);
    if (!toolBitmap_ && g_hInstRes) {
        toolBitmap_ = static_cast<HBITMAP>(
            LoadImageW(g_hInstRes, MAKEINTRESOURCEW(IDB_TOOL_GENERIC), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (toolBitmap_ && size != kImageSize) ScaleBitmapStrip(&toolBitmap_, size, size, 1);
    }
    if (toolBitmap_) ImageList_AddMasked(imageList_, toolBitmap_, kImageMaskColor);
    uint32_t appended = 0;
    CToolFileTests tests;
    for (const ToolRecord& t : Tools()) {
        uint32_t image = 0;
        std::wstring path;
        if (t.iconFile[0] && ResolveToolPath(t.iconFile, &path))
            if (HICON icon = ExtractToolIcon(path, t.iconIndex, true, tests)) {
                if (ImageList_AddIcon(imageList_, icon) >= 0) image = ++appended;
                DestroyIcon(icon);
            }
        images_.push_back(image);
    }
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.pszText = LPSTR_TEXTCALLBACKW;
    item.iImage = I_IMAGECALLBACK;
    for (size_t i = 0; i < images_.size(); ++i) {
        item.iItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    if (select >= 0 && select < static_cast<int>(images_.size())) SelectListItem(list, select);
    UpdateButtons();
}

void CToolsDlg::UpdateButtons() {
    UINT selected = ListView_GetSelectedCount(list_.m_hWnd);
    EnableDlgItem(m_hWnd, IDC_TOOLS_DELETE, selected > 0);
    EnableDlgItem(m_hWnd, IDC_TOOLS_COPY, selected == 1);
    EnableDlgItem(m_hWnd, IDC_TOOLS_PROPERTIES, selected == 1);
    list_.UpdateButtons();
    FixDialogFocus(m_hWnd);
}

LRESULT CToolsDlg::OnCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    if (HIWORD(wp) != 0 && HIWORD(wp) != BN_CLICKED) {
        handled = FALSE;
        return 0;
    }
    switch (LOWORD(wp)) {
    case IDC_TOOLS_NEW: OnNew(); break;
    case IDC_TOOLS_COPY: OnCopy(); break;
    case IDC_TOOLS_DELETE: OnDelete(); break;
    case IDC_TOOLS_PROPERTIES: OnProperties(); break;
    case IDC_TOOLS_RESET:
        SetDefaultTools();
        FillList(0);
        break;
    case IDOK: OnOk(); break;
    case IDCANCEL: EndDialog(IDCANCEL); break;
    default: handled = FALSE; break;
    }
    return 0;
}

LRESULT CToolsDlg::OnListParent(UINT, WPARAM code, LPARAM, BOOL& handled) {
    switch (code) {
    case kListCmdDelete: OnDelete(); break;
    case kListCmdInsert: OnNew(); break;
    case CLN_CHECKCHANGED: UpdateButtons(); break;
    default: handled = FALSE; break;
    }
    return 0;
}

LRESULT CToolsDlg::OnNotify(UINT, WPARAM, LPARAM lp, BOOL& handled) {
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (header->idFrom != IDC_TOOLS_LIST) {
        handled = FALSE;
        return 0;
    }
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lp);
        size_t row = static_cast<size_t>(info->item.iItem);
        if (row >= Tools().size()) return 0;
        if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
            size_t n = wcsnlen(Tools()[row].title, static_cast<size_t>(info->item.cchTextMax) - 1);
            wmemcpy(info->item.pszText, Tools()[row].title, n);
            info->item.pszText[n] = 0;
        }
        if (info->item.mask & LVIF_IMAGE) info->item.iImage = static_cast<int>(images_[row]);
        return 0;
    }
    case NM_DBLCLK:
        if (reinterpret_cast<const NMITEMACTIVATE*>(lp)->iItem >= 0) OnProperties();
        return 0;
    case LVN_BEGINLABELEDITW:
        EnableDlgItem(m_hWnd, IDC_TOOLS_NEW, false);
        if (HWND edit = ListView_GetEditControl(list_.m_hWnd)) SendMessageW(edit, EM_LIMITTEXT, kEditTitleLimit, 0);
        return FALSE;
    case LVN_ENDLABELEDITW: {
        bool accepted = OnEndLabelEdit(reinterpret_cast<const NMLVDISPINFOW*>(lp));
        EnableDlgItem(m_hWnd, IDC_TOOLS_NEW, true);
        return accepted;
    }
    default:
        handled = FALSE;
        return 0;
    }
}

bool CToolsDlg::OnEndLabelEdit(const NMLVDISPINFOW* info) {
    size_t row = static_cast<size_t>(info->item.iItem);
    if (!info->item.pszText || !info->item.pszText[0] || row >= Tools().size()) return false;
    CopyTitle(&Tools()[row], info->item.pszText);
    return true;
}

void CToolsDlg::OnNew() {
    ToolRecord record = NewToolRecord();
    CToolPropDlg dlg;
    dlg.SetRecord(&record);
    if (dlg.DoModal(m_hWnd) != IDOK) return;
    Tools().push_back(record);
    FillList(static_cast<int>(Tools().size()) - 1);
}

void CToolsDlg::OnCopy() {
    if (ListView_GetSelectedCount(list_.m_hWnd) != 1) return;
    int row = list_.GetFirstSelected();
    if (row < 0 || row >= static_cast<int>(Tools().size())) return;
    ToolRecord copy = Tools()[static_cast<size_t>(row)];
    CopyTitle(&copy, MakeUniqueToolTitle(copy.title, &CToolsDlg::TitleExists, this).c_str());
    CToolPropDlg dlg;
    dlg.SetRecord(&copy);
    if (dlg.DoModal(m_hWnd) != IDOK) return;
    Tools().push_back(copy);
    FillList(static_cast<int>(Tools().size()) - 1);
}

void CToolsDlg::OnProperties() {
    if (ListView_GetSelectedCount(list_.m_hWnd) != 1) return;
    int row = list_.GetFirstSelected();
    if (row < 0 || row >= static_cast<int>(Tools().size())) return;
    CToolPropDlg dlg;
    dlg.SetRecord(&Tools()[static_cast<size_t>(row)]);
    if (dlg.DoModal(m_hWnd) != IDOK) return;
    HWND list = list_.m_hWnd;
    // The rows are rebuilt; the view goes back to where the user had scrolled it. A list in
    // report view reports no origin: its top row says where it stands.
    const int topBefore = ListView_GetTopIndex(list);
    FillList(row);
    RECT first{};
    if (ListView_GetItemRect(list, 0, &first, LVIR_BOUNDS))
        ListView_Scroll(list, 0, (topBefore - ListView_GetTopIndex(list)) * (first.bottom - first.top));
    SelectListItem(list, row);
}

void CToolsDlg::OnDelete() {
    std::vector<int> rows;
    list_.GetSelectedItems(rows);
    if (rows.empty()) return;
    // From the last to the first, so that each index still names its row.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        size_t row = static_cast<size_t>(*it);
        if (row >= Tools().size()) continue;
        Tools().erase(Tools().begin() + static_cast<ptrdiff_t>(row));
        images_.erase(images_.begin() + static_cast<ptrdiff_t>(row));
        ListView_DeleteItem(list_.m_hWnd, *it);
    }
    int count = static_cast<int>(Tools().size());
    int next = rows.front() < count ? rows.front() : count - 1;
    if (next >= 0) SelectListItem(list_.m_hWnd, next);
    UpdateButtons();
}

void CToolsDlg::OnOk() {
    if (!SaveToolList()) {
        ShowMessageById(m_hWnd, IDS_TOOLS_SAVE_FAILED, MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}

LRESULT CToolsDlg::OnDpiChanged(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;
    if (!IsThreadPerMonitorV2()) return 0;
    int row = list_.GetFirstSelected();
    RecreateImageList();
    FillList(row);
    return 0;
}

LRESULT CToolsDlg::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;
    if (list_.m_hWnd) ListView_SetImageList(list_.m_hWnd, nullptr, LVSIL_SMALL);
    list_.Detach();
    if (imageList_) ImageList_Destroy(imageList_);
    imageList_ = nullptr;
    return 0;
}

void CToolsDlg::SwapItems(void* context, int from, int to) {
    auto* self = static_cast<CToolsDlg*>(context);
    ToolList& tools = Tools();
    size_t a = static_cast<size_t>(from), b = static_cast<size_t>(to);
    if (a >= tools.size() || b >= tools.size()) return;
    std::swap(tools[a], tools[b]);
    std::swap(self->images_[a], self->images_[b]);
}

bool CToolsDlg::TitleExists(const wchar_t* title, void*) {
    for (const ToolRecord& t : Tools())
        if (wcscmp(t.title, title) == 0) return true;
    return false;
}

uint32_t RunToolsDlg() {
    CComScope com;
    if (!com.Ok()) return 0;
    CToolsDlg dlg;
    INT_PTR result = dlg.DoModal(GetActiveWindow());
    if (result == IDOK) {
        NotifyToolsChanged();
        return IDOK;
    }
    return result <= 0 ? 0xFFFFFFFF : IDCANCEL;
}

void RunToolPropDlg(int32_t index) {
    if (index < 0) return;
    CComScope com;
    if (!com.Ok()) return;
    bool damaged = false;
    LoadToolList(&damaged);
    if (static_cast<size_t>(index) >= Tools().size()) return;
    HWND owner = GetActiveWindow();
    if (damaged) ShowMessageById(owner, IDS_TOOLS_DAMAGED, MB_OK | MB_ICONWARNING);
    CToolPropDlg dlg;
    dlg.SetRecord(&Tools()[static_cast<size_t>(index)]);
    if (dlg.DoModal(owner) != IDOK) return;
    if (!SaveToolList()) {
        ShowMessageById(owner, IDS_TOOLS_SAVE_FAILED, MB_OK | MB_ICONERROR);
        return;
    }
    NotifyToolsChanged();
}
