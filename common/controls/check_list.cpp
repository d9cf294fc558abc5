// CCheckList: set-up, rows and check states, the owner relay and the state notification,
// the host font, the empty-list hint and file drops.
#include "common/controls/check_list.h"
#include "common/controls/check_list_text.h"
#include "common/system/module_startup.h"
#include "common/system/scoped_handle.h"
#include "resources/resource_ids.h"

#include <qzxdlg.h>
#include <new>
#include <string.h>

// The names the owners use are the resource module's ids.
static_assert(kListCmdDelete == ID_CHECKLIST_DELETE && kListCmdSelectAll == ID_CHECKLIST_SELECT_ALL);
static_assert(kListCmdImport == ID_CHECKLIST_IMPORT && kListCmdExport == ID_CHECKLIST_EXPORT);
static_assert(kListCmdMoveUp == ID_CHECKLIST_MOVE_UP && kListCmdMoveDown == ID_CHECKLIST_MOVE_DOWN);
static_assert(kListCmdMoveTop == ID_CHECKLIST_MOVE_TOP && kListCmdMoveBottom == ID_CHECKLIST_MOVE_BOTTOM);
static_assert(kListCmdCut == ID_CHECKLIST_CUT && kListCmdCopy == ID_CHECKLIST_COPY);
static_assert(kListCmdPaste == ID_CHECKLIST_PASTE && kListCmdRename == ID_CHECKLIST_RENAME);

namespace {

// Changes arriving within this delay are reported together; see StartStateNotify.
constexpr UINT kStateDelayMs = 10;
constexpr UINT kImageShift = 12;
constexpr int kNamePairChars = 260;
constexpr int kHintChars = 260;
constexpr COLORREF kHintColor = 0x808080;

// The state image index sits in bits 12 to 15, above flags such as focused and selected: 0x2003
// gives 2. The code uses 1 for unchecked, 2 for checked and 4 for the third state.
uint32_t ImageOf(UINT state) { return (state & LVIS_STATEIMAGEMASK) >> kImageShift; }

void SelectAndFocusFirstRow(HWND list) {
    if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0)
        SetListItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

void AppendAnsi(wchar_t* dst, size_t capacity, const char* src) {
    // Passing -1 makes the count include the terminator, so 0 means failure; then, as for a null
    // src, nothing is appended.
    int n = src ? MultiByteToWideChar(CP_ACP, 0, src, -1, nullptr, 0) : 0;
    if (n <= 0) return;
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, src, -1, wide.data(), n);
    AppendBounded(dst, capacity, wide.c_str());
}

}  // namespace

// The string is never used as a format: a translation with other percent signs, or an
// argument with them, shows as it is.
std::wstring CCheckList::EmptyHintText() const {
    wchar_t text[kHintChars] = {};
    // Without a text id, or when the string cannot be loaded, the result is empty and
    // PaintEmptyHint draws nothing.
    if (!emptyTextId || LoadStringW(g_hInstLoc, emptyTextId, text, kHintChars) <= 0) return {};
    std::wstring hint = text;
    size_t at = hint.find(L"%s");
    if (emptyTextArg && at != std::wstring::npos) hint.replace(at, 2, emptyTextArg);
    return hint;
}

CCheckList::~CCheckList() { RevokeFrameDropTarget(); }

// ---- Set-up ----

BOOL CCheckList::SubclassDlgItem(HWND dialog, int id, bool noDarkList) {
    noDark = noDarkList ? 1 : 0;
    HWND item = ::GetDlgItem(dialog, id);
    if (!item || !SubclassWindow(item)) return FALSE;
    controlId = static_cast<uint16_t>(id);
    ownerData_ = (GetWindowLongPtrW(item, GWL_STYLE) & LVS_OWNERDATA) ? 1 : 0;
    if (ownerData_) {
        // The list view asks for the check images it draws (the owner's relay answers).
        DefaultProc(LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
        rowImages_.assign(static_cast<size_t>(RowCount()), static_cast<uint8_t>(NewRowImage()));
    }
    return TRUE;
}

void CCheckList::SetExtendedStyle() {
    // The same value serves as mask and as new style, so only the bits named here change. With
    // checkBoxes at 0, LVS_EX_CHECKBOXES is outside the mask and keeps its present state. The Init
    // methods must therefore set checkBoxes before this call.
    DWORD style = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | (checkBoxes ? LVS_EX_CHECKBOXES : 0);
    SendMessageW(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, style, style);
}

bool CCheckList::InitWithCheckAll(HWND dialog, int id, UINT titleId, uint16_t checkAll) {
    // SubclassDlgItem overwrites noDark, so its current value is passed back in to keep the
    // owner's setting.
    if (!SubclassDlgItem(dialog, id, noDark != 0)) return false;
    checkAllId = checkAll;
    // This set-up makes a fixed list without editing, moving or pasting. checkBoxes, singleSelect
    // and threeState are not reset as in InitEditable; whatever the owner set before the call
    // applies.
    editable = reorderable = paste = 0;
    updateUpDown = updateTopBottom = 0;
    SetExtendedStyle();
    InsertColumns(titleId, 0);
    return true;
}

bool CCheckList::InitTriState(HWND dialog, int id, UINT titleId, bool triState, uint16_t checkAll) {
    if (!InitWithCheckAll(dialog, id, titleId, checkAll)) return false;
    // Comes after SetExtendedStyle because the list view creates its own check images when it gets
    // LVS_EX_CHECKBOXES, and the extra ones are added to those.
    UseExtraStateImages(triState);
    return true;
}

void CCheckList::UseExtraStateImages(bool threeStateRows) {
    threeState = threeStateRows ? 1 : 0;
    AddExtraStateImages();
}

bool CCheckList::InitEditable(HWND dialog) {
    if (!SubclassDlgItem(dialog, IDC_CHECKLIST, noDark != 0)) return false;
    editable = reorderable = paste = 1;
    checkBoxes = singleSelect = threeState = 0;
    updateUpDown = updateTopBottom = 0;
    checkAllId = 0;
    SetExtendedStyle();
    InsertColumns(IDS_CHECKLIST_COLUMN, 0);
    return true;
}

bool CCheckList::InitPlain(HWND dialog, bool singleSelection, bool withCheckBoxes) {
    if (!SubclassDlgItem(dialog, IDC_CHECKLIST, noDark != 0)) return false;
    editable = reorderable = paste = 0;
    updateUpDown = updateTopBottom = 0;
    threeState = 0;
    checkAllId = 0;
    checkBoxes = withCheckBoxes ? 1 : 0;
    singleSelect = singleSelection ? 1 : 0;
    SetExtendedStyle();
    return true;
}

void CCheckList::Detach() {
    if (m_hWnd) {
        // All of this needs the window handle, so it has to precede UnsubclassWindow, which clears
        // m_hWnd. Resetting the pending flag matters too: left at 1, it would make
        // StartStateNotify ignore changes after a new subclassing.
        KillTimer(m_hWnd, kStateTimer);
        stateNotifyPending_ = 0;
        RevokeFrameDropTarget();
        UnsubclassWindow();
    }
    rowSwap = nullptr;
}

LRESULT CCheckList::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    KillTimer(m_hWnd, kStateTimer);
    stateNotifyPending_ = 0;
    RevokeFrameDropTarget();
    // The list view still has to see the message to release its own data.
    handled = FALSE;
    return 0;
}

// ---- Check states ----

int CCheckList::RowCount() const { return static_cast<int>(SendMessageW(m_hWnd, LVM_GETITEMCOUNT, 0, 0)); }

uint32_t CCheckList::StateImage(int row) const {
    if (ownerData_) return row >= 0 && static_cast<size_t>(row) < rowImages_.size() ? rowImages_[static_cast<size_t>(row)] : 0;
    return ImageOf(static_cast<UINT>(SendMessageW(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK)));
}

void CCheckList::SetStateImages(int row, uint32_t image) {
    CSettingCheck setting(*this);
    if (ownerData_) {
        PutRowImage(row, image, false);
        return;
    }
    SetListItemState(m_hWnd, row, INDEXTOSTATEIMAGEMASK(image), LVIS_STATEIMAGEMASK);
}

int CCheckList::GetCheck(int row) const {
    switch (StateImage(row)) {
    case 2:
        return kChecked;
    case 4:
        // Without three-state rows, image 4 is a checked row that the user cannot change (see
        // OnItemChanging), so it counts as checked.
        return threeState ? kThirdState : kChecked;
    default:
        return kUnchecked;
    }
}

void CCheckList::SetCheck(int row, int value) {
    // With three states the value must match exactly and anything unknown becomes unchecked; with
    // two, any positive value is checked. Image 3 is not set here, as OnItemChanging treats it as
    // the step past "checked".
    uint32_t image = 1;
    if (threeState && value == kThirdState) image = 4;
    else if (threeState ? value == kChecked : value > 0) image = 2;
    SetStateImages(row, image);
}

int CCheckList::FilterImageChange(uint32_t oldImage, uint32_t newImage) const {
    if (!extraImages_ || newImage == oldImage) return static_cast<int>(newImage);
    // The click that cycles past "checked" ends at "unchecked".
    if (newImage == 3) return 1;
    return !threeState && oldImage >= 3 ? -1 : static_cast<int>(newImage);
}

BOOL CCheckList::OnItemChanging(const NMLISTVIEW* change) {
    if (settingCheck_ || !extraImages_ || !change || change->hdr.hwndFrom != m_hWnd) return FALSE;
    if (!(change->uChanged & LVIF_STATE)) return FALSE;
    // Only the check images count: a click on a selected or focused row carries those bits too.
    UINT newImage = ImageOf(change->uNewState), oldImage = ImageOf(change->uOldState);
    const int image = FilterImageChange(oldImage, newImage);
    if (image == static_cast<int>(newImage)) return FALSE;
    if (image >= 0) SetStateImages(change->iItem, static_cast<uint32_t>(image));
    return TRUE;
}

// ---- Rows ----

CCheckList::CRedrawPause::CRedrawPause(CCheckList& list) : list_(list), hwnd_(list.m_hWnd) {
    // Pauses nest through the counter: only the first turns drawing off and only the last turns it
    // on again, so a method with its own pause can be called inside another. The CCheckList object
    // must outlive the pause; only its window may disappear.
    if (list_.redrawPauses_++ == 0 && hwnd_) SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
}

CCheckList::CRedrawPause::~CRedrawPause() {
    // The list may have gone while its owner worked on the rows.
    if (--list_.redrawPauses_ == 0 && hwnd_ && list_.m_hWnd == hwnd_) {
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        // Nothing was painted during the pause, so the whole list is marked for one repaint.
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

// For an ordinary list the count only reserves memory and adds no rows, which makes the inserts
// that follow cheaper.
void CCheckList::ReserveRows(size_t rows) {
    // An owner-data list would take the count as its rows.
    if (rows > 1 && !(GetWindowLongPtrW(m_hWnd, GWL_STYLE) & LVS_OWNERDATA))
        SendMessageW(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), 0);
}

void CCheckList::ResetItems(int count, const uint8_t* checks) {
    CRedrawPause pause(*this);
    // While bulk_ is set, RelayOwnerMessage starts no notification for the changes of single rows;
    // the one StartStateNotify at the end reports them all, even when the list ends up empty.
    bulk_ = 1;
    SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
    ReserveRows(count > 0 ? static_cast<size_t>(count) : 0);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // Rows store no text; the list asks for it by notification when it has to draw a row.
    item.pszText = LPSTR_TEXTCALLBACKW;
    for (int i = 0; i < count; ++i) {
        item.iItem = i;
        SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // New rows start unchecked.
    for (int i = 0; checkBoxes && checks && i < count; ++i)
        if (checks[i] != kUnchecked) SetCheck(i, checks[i]);
    SelectAndFocusFirstRow(m_hWnd);
    bulk_ = 0;
    StartStateNotify();
}

void CCheckList::FillNamePairs(int count, const char* const* names, const char* const* codes) {
    CRedrawPause pause(*this);
    bulk_ = 1;
    SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < count; ++i) {
        // Builds "name (code)", so "English" and "en" give "English (en)". Each part is appended
        // within the 260 characters, and a null name or code leaves its place empty. The list view
        // copies the text, so a buffer local to the loop is enough.
        wchar_t text[kNamePairChars] = {};
        AppendAnsi(text, kNamePairChars, names ? names[i] : nullptr);
        AppendBounded(text, kNamePairChars, L" (");
        AppendAnsi(text, kNamePairChars, codes ? codes[i] : nullptr);
        AppendBounded(text, kNamePairChars, L")");
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = text;
        SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SelectAndFocusFirstRow(m_hWnd);
    bulk_ = 0;
    StartStateNotify();
}

int CCheckList::GetFirstSelected() const {
    // Starting at -1 includes row 0 in the search; the result is -1 when nothing is selected.
    return static_cast<int>(SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CCheckList::GetSelectedItems(std::vector<int>& rows) const { GetSelectedListRows(m_hWnd, rows); }

void CCheckList::DeselectItems(const std::vector<int>& rows) {
    CRedrawPause pause(*this);
    for (int row : rows) SetListItemState(m_hWnd, row, 0, LVIS_SELECTED);
}

void CCheckList::UseHostFont(HWND host, bool on) {
    if (on) {
        auto font = reinterpret_cast<HFONT>(SendMessageW(host, HM_QUERY, HQ_FONT, 0));
        if (!font) return;
        // Only the first switch saves the list's own font. Saving again on a repeated call would
        // store the host's font, and switching off could not restore the original. WM_SETFONT does
        // not pass ownership, so neither font is deleted here.
        if (!savedFont_) savedFont_ = reinterpret_cast<HFONT>(SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
        SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    } else if (savedFont_) {
        SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(savedFont_), TRUE);
        savedFont_ = nullptr;
    }
}

// ---- Owner traffic ----

bool CCheckList::RelayOwnerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (!m_hWnd || !::IsWindow(m_hWnd)) return false;
    if (msg == WM_COMMAND) {
        UINT id = LOWORD(wp);
        bool listCommand = id == kListCmdMoveUp || id == kListCmdMoveDown || id == kListCmdMoveTop ||
                           id == kListCmdMoveBottom || id == kListCmdSelectAll || (checkAllId && id == checkAllId);
        if (!wp || HIWORD(wp) != BN_CLICKED || !listCommand) return false;
        *result = SendMessageW(m_hWnd, WM_COMMAND, wp, lp);
        return true;
    }
    if (msg != WM_NOTIFY) return false;
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (!header || header->hwndFrom != m_hWnd || header->idFrom != controlId) return false;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lp);
    switch (header->code) {
    case LVN_BEGINDRAG:
        if (!reorderable) return false;
        *result = SendMessageW(m_hWnd, kReflectedNotify, wp, lp);
        return true;
    case LVN_ITEMCHANGING:
        if (!OnItemChanging(change)) return false;
        *result = TRUE;
        return true;
    case LVN_ITEMCHANGED:
        if ((change->uChanged & LVIF_STATE) && !bulk_) StartStateNotify();
        return false;
    case LVN_ODSTATECHANGED:
        if (!bulk_) StartStateNotify();
        return false;
    case LVN_GETDISPINFOW:
        AnswerStateRequest(reinterpret_cast<NMLVDISPINFOW*>(lp));
        return false;
    default:
        return false;
    }
}

void CCheckList::AnswerStateRequest(NMLVDISPINFOW* info) const {
    // A virtual list's check images are the list's; the owner gives the texts.
    if (!ownerData_ || !info || info->hdr.hwndFrom != m_hWnd || !(info->item.mask & LVIF_STATE)) return;
    info->item.state = (info->item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(StateImage(info->item.iItem));
    info->item.stateMask |= LVIS_STATEIMAGEMASK;
}

void CCheckList::StartStateNotify() {
    // Changing 200 rows raises as many notifications but starts one timer, so the owner gets a
    // single CLN_CHECKCHANGED. The flag is set only if the timer exists; otherwise a later change
    // could never try again.
    if (stateNotifyPending_ || !m_hWnd) return;
    if (SetTimer(m_hWnd, kStateTimer, kStateDelayMs, nullptr)) stateNotifyPending_ = 1;
}

LRESULT CCheckList::OnTimer(UINT, WPARAM id, LPARAM, BOOL& handled) {
    if (id == kAutoScrollTimer) {
        OnAutoScrollTimer();
        return 0;
    }
    if (id != kStateTimer) {
        handled = FALSE;
        return 0;
    }
    // Timers repeat until killed, and this one must fire once per batch.
    KillTimer(m_hWnd, kStateTimer);
    // The handle is kept because m_hWnd may change while UpdateButtons runs.
    HWND self = m_hWnd;
    UpdateButtons();
    SendToOwner(CLN_CHECKCHANGED, reinterpret_cast<LPARAM>(self));
    // Cleared last, so changes made during UpdateButtons or by the owner's handler start no
    // further timer; otherwise a handler that sets checks could trigger itself endlessly.
    stateNotifyPending_ = 0;
    return 0;
}

// ---- Paint ----

LRESULT CCheckList::OnPaint(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    if (!emptyTextId) {
        handled = FALSE;
        return 0;
    }
    // The list paints first, as its background would otherwise cover the hint.
    LRESULT result = DefaultProc(msg, wp, lp);
    if (RowCount() == 0) PaintEmptyHint();
    return result;
}

void CCheckList::PaintEmptyHint() {
    std::wstring hint = EmptyHintText();
    if (hint.empty()) return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    int width = 0;
    // The hint is centered over the columns rather than the whole client area; without columns the
    // full client width is used.
    for (int i = 0; i < columnCount; ++i) width += static_cast<int>(SendMessageW(m_hWnd, LVM_GETCOLUMNWIDTH, i, 0));
    RECT area = client;
    if (width > 0) area.right = client.left + width;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return;
    // Enlarges the status font by 40 percent. The height is usually negative, and MulDiv keeps the
    // sign: -12 becomes -17.
    metrics.lfStatusFont.lfHeight = MulDiv(metrics.lfStatusFont.lfHeight, 14, 10);
    CScopedFont font(CreateFontIndirectW(&metrics.lfStatusFont));
    CWindowDc dc(m_hWnd);
    if (!dc.Get() || !font.Get()) return;
    int saved = SaveDC(dc.Get());
    SelectObject(dc.Get(), font.Get());
    SetTextColor(dc.Get(), kHintColor);
    SetBkMode(dc.Get(), TRANSPARENT);
    // DT_CALCRECT rewrites its rectangle, so the measuring works on a copy and area keeps the
    // width for centering.
    RECT measure = area;
    DrawTextW(dc.Get(), hint.c_str(), static_cast<int>(hint.size()), &measure,
              DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    // With a client height of 300 and a text height of 34 the text starts at 133.
    area.top = (client.bottom - (measure.bottom - measure.top)) / 2;
    DrawTextW(dc.Get(), hint.c_str(), static_cast<int>(hint.size()), &area, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    // Takes the font out of the device context again, since a font must not be deleted while it is
    // selected.
    RestoreDC(dc.Get(), saved);
}

// ---- File drops ----

void CCheckList::RegisterFrameDropTarget() { RegisterOwnDropTarget(m_hWnd, frameDropTarget_); }

void CCheckList::RevokeFrameDropTarget() { RevokeOwnDropTarget(m_hWnd, frameDropTarget_); }

LRESULT CCheckList::OnDropFiles(UINT, WPARAM, LPARAM drop, BOOL&) {
    // The owner may add many rows while it handles the drop; the pause reduces that to one
    // repaint.
    CRedrawPause pause(*this);
    SendToOwner(CLN_DROPFILES, drop);
    return 0;
}
