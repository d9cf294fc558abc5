#include "prompts/save_all_as.h"
#include "common/boxes/help_pages.h"
#include "common/boxes/message_box.h"
#include "common/dialogs/dialog_utils.h"
#include "common/dialogs/window_layout.h"
#include "common/files/data_folders.h"
#include "common/files/folders.h"
#include "common/formats/encoding_combo.h"
#include "common/system/com_helpers.h"
#include "common/system/host_windows.h"
#include "common/system/resource_modules.h"

#include <qzxdlg.h>
#include <shlwapi.h>
#include <stdlib.h>
#include <wchar.h>
#include <memory>

namespace {

constexpr int kTextChars = 260;
constexpr int kBrowseTitleChars = 40;
// The combo of this dialog: the signature forms, the binary rows and a default entry.
constexpr bool kExtraRows = true, kSignatureList = true, kOmitLast = false;
constexpr size_t kRecordFolderChars = sizeof(SaveAllAsInfo::folder) / sizeof(wchar_t);

struct FreeRecord {
    void operator()(SaveAllAsInfo* p) const { free(p); }
};
using Record = std::unique_ptr<SaveAllAsInfo, FreeRecord>;
Record NewRecord() { return Record(static_cast<SaveAllAsInfo*>(calloc(1, sizeof(SaveAllAsInfo)))); }

bool HasSignatureForm(uint32_t encoding) { return HasSignatureForms(encoding & kEncodingPageMask); }

void MarkNoCommonFolder(SaveAllAsCommon* common) {
    common->noCommonFolder = true;
    common->folder[0] = 0;
}

}  // namespace

void AddSaveAllAsAnswer(SaveAllAsCommon* c, LRESULT answer, const SaveAllAsInfo& r) {
    if (static_cast<int32_t>(answer) < 0) return;
    if (answer == SAVE_ALL_AS_NO_COMMON_FOLDER) {
        MarkNoCommonFolder(c);
    } else if (!c->noCommonFolder) {
        const size_t length = wcsnlen(r.folder, kRecordFolderChars);
        // A frame without a folder says nothing about the others; one too long for the dialog
        // cannot be offered, and a cut one would be another folder.
        if (length >= kSaveAllFolderChars) MarkNoCommonFolder(c);
        else if (length && !c->folder[0]) wcscpy(c->folder, r.folder);
        else if (length && CompareStringOrdinal(c->folder, -1, r.folder, static_cast<int>(length), TRUE) != CSTR_EQUAL)
            MarkNoCommonFolder(c);
    }
    if (c->encoding == 0) c->encoding = r.encoding;
    else if (c->encoding != r.encoding) c->encoding = kMixedEncoding;
    if (HasSignatureForm(r.encoding)) {
        const uint8_t signature = r.signature ? 1 : 0;
        if (!c->signatureSet) c->signature = signature, c->signatureSet = true;
        else if (c->signature != signature) c->signature = kMixedSignature, c->encoding = kMixedEncoding;
    }
}

CSaveAllAsDlg::CSaveAllAsDlg(const SaveAllAsCommon& common)
    : encoding(common.encoding), signature(common.signatureSet ? common.signature : kMixedSignature),
      noCommonFolder(common.noCommonFolder ? 1 : 0) {
    wcscpy(folder, common.noCommonFolder ? L"" : common.folder);
}

LRESULT CSaveAllAsDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled) {
    CenterWindowOnParent(m_hWnd);
    folderEdit.folderOfFile = true;
    if (noCommonFolder) {
        folderEdit.Attach(::GetDlgItem(m_hWnd, IDC_SAVE_ALL_FOLDER), kSaveAllFolderChars - 1,
                          LoadLocalizedString(IDS_SAVE_ALL_NO_COMMON_FOLDER, kTextChars).c_str());
        EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_ALL_FOLDER), FALSE);
        EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_ALL_BROWSE), FALSE);
    } else {
        folderEdit.Attach(::GetDlgItem(m_hWnd, IDC_SAVE_ALL_FOLDER), kSaveAllFolderChars - 1, folder);
        SHAutoComplete(::GetDlgItem(m_hWnd, IDC_SAVE_ALL_FOLDER), SHACF_FILESYS_DIRS);
    }
    choice.saveMode = 1;
    choice.hasDefaultItem = 1;
    choice.defaultItemString = IDS_LINE_END_FIRST;
    if (encoding != kMixedEncoding) choice.encoding = encoding;
    if (signature != kMixedSignature) choice.signatureIn = signature;
    FillEncodingCombo(m_hWnd, &choice, kExtraRows, kSignatureList, kOmitLast);
    for (int i = 0; i < IDS_LINE_END_COUNT; ++i)
        SendDlgItemMessageW(m_hWnd, IDC_LINE_END_COMBO, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(LoadLocalizedString(IDS_LINE_END_FIRST + i, kTextChars).c_str()));
    SendDlgItemMessageW(m_hWnd, IDC_LINE_END_COMBO, CB_SETCURSEL, 0, 0);
    handled = FALSE;
    return TRUE;
}

LRESULT CSaveAllAsDlg::OnBrowse(WORD, WORD, HWND, BOOL&) {
    LongBuffer path = NewLongBuffer();
    if (!path) return 0;
    GetDlgItemTextW(m_hWnd, IDC_SAVE_ALL_FOLDER, path.get(), kLongPathChars);
    wchar_t title[kBrowseTitleChars + 1] = {};
    GetDlgItemTextW(m_hWnd, IDC_SAVE_ALL_FOLDER_LABEL, title, kBrowseTitleChars + 1);
    RemoveAccessKey(title);
    if (BrowseForFolder(m_hWnd, title, path.get(), kLongPathChars) && path[0]) {
        // What the edit cannot hold whole is not offered cut.
        if (wcslen(path.get()) < kSaveAllFolderChars) SetDlgItemTextW(m_hWnd, IDC_SAVE_ALL_FOLDER, path.get());
    }
    return 0;
}

LRESULT CSaveAllAsDlg::OnEncodingCombo(WORD code, WORD, HWND, BOOL& handled) {
    if (code != CBN_SELCHANGE) {
        handled = FALSE;
        return 0;
    }
    ExpandEncodingCombo(m_hWnd, &choice, false);
    return 0;
}

LRESULT CSaveAllAsDlg::OnOk(WORD, WORD, HWND, BOOL&) {
    if (!noCommonFolder) {
        GetDlgItemTextW(m_hWnd, IDC_SAVE_ALL_FOLDER, folder, kSaveAllFolderChars);
        if (!EnsureFolderExists(m_hWnd, folder)) {
            PostMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, IDC_SAVE_ALL_FOLDER)), TRUE);
            return 0;
        }
    }
    const EncodingValue value = GetEncodingComboValue(m_hWnd, choice, kExtraRows, kSignatureList, kOmitLast);
    encoding = value & kEncodingPageMask;
    signature = (value & kEncodingSignature) ? 1 : 0;
    const LRESULT line = SendDlgItemMessageW(m_hWnd, IDC_LINE_END_COMBO, CB_GETCURSEL, 0, 0);
    lineEnd = static_cast<uint8_t>(line == CB_ERR ? 0 : line);
    EndDialog(IDOK);
    return 0;
}

LRESULT CSaveAllAsDlg::OnCancel(WORD, WORD, HWND, BOOL&) {
    EndDialog(IDCANCEL);
    return 0;
}

uint32_t RunSaveAllAs(HWND owner) {
    CComScope com(COINIT_APARTMENTTHREADED);
    if (!com.Ok()) return IDCANCEL;
    HostFrameList frames{};
    EnumWindows(&EnumHostFramesProc, reinterpret_cast<LPARAM>(&frames));
    if (frames.count == 0) return IDCANCEL;

    SaveAllAsCommon common;
    for (uint32_t i = 0; i < frames.count; ++i) {
        if (!IsOwnProcessWindow(frames.frames[i])) continue;
        Record record = NewRecord();
        if (!record) return IDCANCEL;
        const LRESULT answer = SendMessageW(frames.frames[i], HM_SAVE_ALL_AS_QUERY, 0, reinterpret_cast<LPARAM>(record.get()));
        AddSaveAllAsAnswer(&common, answer, *record);
    }
    if (common.encoding == 0) {
        ShowMessageById(owner, IDS_SAVE_ALL_NO_ENCODING, MB_ICONERROR);
        return IDCANCEL;
    }

    CSaveAllAsDlg dlg(common);
    const INT_PTR result = dlg.DoModal(owner);
    if (result == -1) return 0xFFFFFFFF;
    if (result != IDOK) return IDCANCEL;
    for (uint32_t i = 0; i < frames.count; ++i) {
        if (!IsWindow(frames.frames[i]) || !IsOwnProcessWindow(frames.frames[i])) continue;
        Record record = NewRecord();
        if (!record) break;
        if (!dlg.noCommonFolder) wcscpy(record->folder, dlg.folder);
        record->encoding = dlg.encoding;
        record->signature = dlg.signature;
        record->lineEnd = dlg.lineEnd;
        if (static_cast<int32_t>(SendMessageW(frames.frames[i], HM_SAVE_ALL_AS_APPLY, 0, reinterpret_cast<LPARAM>(record.get()))) < 0)
            break;
    }
    return IDOK;
}
