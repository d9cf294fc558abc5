#include "prompts/detect_result_dlg.h"
#include "common/boxes/help_pages.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/image_lists.h"
#include "common/formats/code_pages.h"
#include "common/formats/mlang.h"
#include "common/settings/settings_schema.h"
#include "common/system/com_helpers.h"
#include "prompts/detect_preview.h"

#include <string>

namespace {

constexpr char kHelpPage[] = "dlg/detect_result/index.html";
const wchar_t kPosKey[] = L"DetectResultDlgPos";
constexpr uint32_t kRestoreSizeOnly = 3;
constexpr int kRowImage = 5;
constexpr int kNameChars = 257;
constexpr uint32_t kUtf16LeCodePage = 1200, kUtf16BeCodePage = 1201, kUsAscii = 20127;

struct Anchor {
    uint32_t id;
    uint32_t flags;
};
constexpr Anchor kAnchors[] = {
    {IDC_DETECT_NAME, ANCHOR_SIZE_X | ANCHOR_RIGHT_HALF},
    {IDC_DETECT_PREVIEW, ANCHOR_SIZE_X | ANCHOR_RIGHT_HALF | ANCHOR_SIZE_Y},
    {IDC_DETECT_LIST, ANCHOR_SIZE_X_HALF | ANCHOR_SIZE_Y},
    {IDC_DETECT_PREVIEW_LABEL, ANCHOR_MOVE_X_HALF},
    {IDC_DETECT_SYSTEM_ASCII, ANCHOR_MOVE_Y},
    {IDOK, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
    {IDCANCEL, ANCHOR_MOVE_X | ANCHOR_MOVE_Y},
};
// The rows after the candidates, in order, then the user's code pages.
constexpr uint32_t kExtraRows[] = {kEncodingUtf16Le, kEncodingUtf16Be, kEncodingUtf8, kEncodingUtf7, kEncodingBinary,
                                   kEncodingHex};

// "-" for -1, else the signed number.
std::wstring Number(int32_t v) { return v == -1 ? std::wstring(L"-") : std::to_wstring(v); }

uint32_t NamedAs(uint32_t page) {
    return page == kUtf16LeCodePage ? kEncodingUtf16Le : page == kUtf16BeCodePage ? kEncodingUtf16Be : page;
}

}  // namespace

int CDetectDlg::FirstSelected() const { return list.m_hWnd ? list.GetFirstSelected() : -1; }

uint32_t CDetectDlg::RowValue(int row) const {
    if (row < 0) return 0;
    if (static_cast<uint32_t>(row) < count) return candidates[row].nCodePage;
    const size_t extra = static_cast<size_t>(row) - count;
    return extra < extras.size() ? extras[extra] : 0;
}

void CDetectDlg::FillList() {
    extras.clear();
    LoadCodePageList(&userPages);
    if (!list.m_hWnd) return;
    const int selected = FirstSelected();
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    CMLang mlang;
    if (!mlang) return;
    auto addRow = [&](uint32_t value, const std::wstring& doc, const std::wstring& confidence) {
        // A page the service cannot name shows its number rather than an empty row.
        wchar_t name[kEncodingRowChars];
        EncodingRowText(mlang.get(), value, false, true, name);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        item.pszText = name;
        item.iImage = kRowImage;
        const int row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        if (row < 0) return;
        const std::wstring* columns[] = {&doc, &confidence};
        for (int c = 0; c < 2; ++c) {
            LVITEMW sub{};
            sub.iSubItem = c + 1;
            sub.pszText = const_cast<wchar_t*>(columns[c]->c_str());
            SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
        }
    };
    for (uint32_t i = 0; i < count; ++i)
        addRow(NamedAs(candidates[i].nCodePage), Number(candidates[i].nDocPercent), Number(candidates[i].nConfidence));
    auto offered = [&](uint32_t value) {
        for (uint32_t i = 0; i < count; ++i)
            if (candidates[i].nCodePage == value) return true;
        for (uint32_t e : extras)
            if (e == value) return true;
        return false;
    };
    std::vector<uint32_t> wanted(std::begin(kExtraRows), std::end(kExtraRows));
    for (uint16_t p : userPages) wanted.push_back(p);
    for (uint32_t value : wanted) {
        if (offered(value)) continue;
        extras.push_back(value);
        addRow(value, L"-", L"-");
    }
    if (selected >= 0) SelectListItem(list, selected);
}

void CDetectDlg::ShowPreview() {
    SetDlgItemTextW(m_hWnd, IDC_DETECT_PREVIEW, L"");
    SetDlgItemTextW(m_hWnd, IDC_DETECT_NAME, L"");
    const int row = FirstSelected();
    const uint32_t rows = count + static_cast<uint32_t>(extras.size());
    if (row < 0 || static_cast<uint32_t>(row) >= rows) return;
    wchar_t name[kNameChars] = {};
    LVITEMW item{};
    item.pszText = name;
    item.cchTextMax = kNameChars;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SetDlgItemTextW(m_hWnd, IDC_DETECT_NAME, name);
    uint32_t value = RowValue(row);
    if (value == kEncodingUtf16Le) value = kUtf16LeCodePage;
    else if (value == kEncodingUtf16Be) value = kUtf16BeCodePage;
    CMLang mlang;
    if (!mlang) return;
    SetDlgItemTextW(m_hWnd, IDC_DETECT_PREVIEW, PreviewText(mlang.get(), value, data, size).c_str());
}

void CDetectDlg::OnInitDialog() {
    resizer.Init(m_hWnd);
    for (const Anchor& a : kAnchors) resizer.AddAnchor(a.id, a.flags);
    resizer.ComputeOffsets();
    resizer.RestorePlacement(kPosKey, kRestoreSizeOnly);
    // A plain list: one row chosen, nothing to check, cut, paste or move.
    if (list.InitPlain(m_hWnd, true, false)) {
        // The list shares the image list: this dialog frees it, and frees any it replaces.
        if (auto previous = reinterpret_cast<HIMAGELIST>(
                SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images))))
            if (previous != images) ImageList_Destroy(previous);
        list.InsertColumns(IDS_DETECT_COLUMN_ENCODING, 220, IDS_DETECT_COLUMN_DOCUMENT, 50, IDS_DETECT_COLUMN_CONFIDENCE, 50);
    }
    // The hexadecimal view of 30,000 bytes is 93,750 characters, past an edit's default limit.
    SendDlgItemMessageW(m_hWnd, IDC_DETECT_PREVIEW, EM_SETLIMITTEXT, 0, 0);
    CheckDlgButton(m_hWnd, IDC_DETECT_SYSTEM_ASCII, GetSchemaValue(kRowOpenUsasciiSystem) ? BST_CHECKED : BST_UNCHECKED);
    FillList();
    if (list.m_hWnd && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0) SelectListItem(list, 0);
}

void CDetectDlg::OnOk() {
    const bool systemAscii = IsDlgButtonChecked(m_hWnd, IDC_DETECT_SYSTEM_ASCII) == BST_CHECKED;
    SetSchemaValue(kRowOpenUsasciiSystem, systemAscii ? 1 : 0);
    uint32_t value = RowValue(FirstSelected());
    if (value == 0) return;
    if (value == kUtf16LeCodePage) value = kEncodingUtf16Le;
    else if (value == kUtf16BeCodePage) value = kEncodingUtf16Be;
    else if (systemAscii && value == kUsAscii) value = GetACP();
    result = value;
    EndDialog(IDOK);
}

BOOL CDetectDlg::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& lr, DWORD mapId) {
    if (mapId != 0) return FALSE;
    if (list.m_hWnd && list.RelayOwnerMessage(msg, wp, lp, &lr)) return TRUE;
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;  // the base's step follows
    case WM_COMMAND:
        if (HIWORD(wp) != BN_CLICKED) break;
        if (LOWORD(wp) == IDOK) return OnOk(), TRUE;
        if (LOWORD(wp) == IDCANCEL) return EndDialog(IDCANCEL), TRUE;
        break;
    case WM_NOTIFY: {
        const auto* h = reinterpret_cast<const NMHDR*>(lp);
        if (h->idFrom != IDC_DETECT_LIST) break;
        if (h->code == NM_DBLCLK) return OnOk(), TRUE;
        break;
    }
    case WM_CHECKLIST_PARENT:
        if (wp != CLN_CHECKCHANGED) break;
        ShowPreview();  // the selection moved
        lr = 0;
        return TRUE;
    case WM_DESTROY:
        list.Detach();
        resizer.OnDestroy();  // saves the placement
        break;
    default:
        if (ProcessHelpMessage(m_hWnd, msg, wp, kHelpPage, lr) || ProcessResizerMessage(resizer, msg, lp, kSizeBoth, lr))
            return TRUE;
        break;
    }
    return CMyDialogImpl<CDetectDlg>::ProcessWindowMessage(hWnd, msg, wp, lp, lr, mapId);
}

uint32_t RunDetectResult(HWND owner, const DetectEncodingInfo* candidates, uint32_t count, const uint8_t* data,
                         uint32_t size) {
    CComScope com(COINIT_APARTMENTTHREADED);
    if (!com.Ok()) return 0;
    HIMAGELIST images = CreateWindowDpiImageList(owner);
    if (!images) return 0;
    ImageList_SetBkColor(images, CLR_NONE);
    uint32_t result = 0;
    {
        CDetectDlg dlg(candidates, count, data, size, images);
        if (dlg.DoModal(owner) == IDOK) result = dlg.result;
    }
    ImageList_Destroy(images);
    return result;
}
