#include "common/files/data_folders.h"
#include "common/formats/encoding_combo.h"
#include "common/settings/settings_schema.h"
#include "common/system/module_startup.h"
#include "common/system/resource_modules.h"
#include "prompts/config_file_filter.h"
#include "prompts/file_prompt.h"
#include "prompts/file_prompt_rules.h"
#include "resources/resource_ids.h"

#include <cderr.h>
#include <commdlg.h>
#include <wchar.h>

namespace {

constexpr int kTitleChars = 32;
constexpr int kLineEndChars = 128;
constexpr WPARAM kEncodingSelChange = MAKEWPARAM(IDC_ENCODING_COMBO, CBN_SELCHANGE);  // 0x10501
// The encoding combo of the older dialogs: the plain list with the binary rows.
constexpr bool kExtraRows = true, kSignatureList = false, kOmitLast = false;

EncodingChoice* ChoiceOf(HWND hook) { return reinterpret_cast<EncodingChoice*>(GetWindowLongPtrW(hook, GWLP_USERDATA)); }

bool IsSaveHook(HWND hook) { return GetDlgItem(hook, IDC_ENCODING_SIGNATURE) != nullptr; }

void InitHook(HWND hook, EncodingChoice* choice) {
    SetWindowLongPtrW(hook, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(choice));
    if (!choice) return;
    if (choice->saveMode) {
        for (int i = 0; i < IDS_LINE_END_COUNT; ++i)
            SendDlgItemMessageW(hook, IDC_LINE_END_COMBO, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(LoadLocalizedString(IDS_LINE_END_FIRST + i, kLineEndChars).c_str()));
        SendDlgItemMessageW(hook, IDC_LINE_END_COMBO, CB_SETCURSEL, choice->lineEnd, 0);
    }
    FillEncodingCombo(hook, choice, kExtraRows, kSignatureList, kOmitLast);
    ExpandEncodingCombo(hook, choice, true);
    EnableEncodingChecks(hook, choice->saveMode != 0);
    if (!choice->saveMode) EnableWindow(GetDlgItem(hook, IDC_PROMPT_MAKE_DEFAULT), FALSE);
}

void OnFileOk(HWND hook, EncodingChoice* choice) {
    if (!choice) return;
    choice->encoding = GetEncodingComboValue(hook, *choice, kExtraRows, kSignatureList, kOmitLast);
    if (choice->saveMode) {
        LRESULT line = SendDlgItemMessageW(hook, IDC_LINE_END_COMBO, CB_GETCURSEL, 0, 0);
        choice->lineEnd = line == CB_ERR ? 0 : static_cast<uint32_t>(line);
        choice->signatureOut = IsDlgButtonChecked(hook, IDC_ENCODING_SIGNATURE) == BST_CHECKED;
        choice->readOnlyOut = 0;
        return;
    }
    choice->readOnlyOut = IsDlgButtonChecked(GetParent(hook), IDC_PROMPT_CLASSIC_READ_ONLY) == BST_CHECKED;
    if (IsDlgButtonChecked(hook, IDC_PROMPT_MAKE_DEFAULT) == BST_CHECKED) SetOpenDialogEncoding(choice->encoding);
}

// The text of entry n (1-based) of a filter list.
const wchar_t* FilterEntryName(const wchar_t* list, uint32_t n) {
    for (uint32_t i = 1; i < n && *list; ++i) list += wcslen(list) + 1, list += wcslen(list) + 1;
    return list;
}

}  // namespace

UINT_PTR CALLBACK FileDialogHookProc(HWND hook, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG:
            InitHook(hook, reinterpret_cast<EncodingChoice*>(reinterpret_cast<OPENFILENAMEW*>(lp)->lCustData));
            break;
        case WM_COMMAND:
            if (wp == kEncodingSelChange && ChoiceOf(hook)) {
                EnableEncodingChecks(hook, IsSaveHook(hook));
                EnableWindow(GetDlgItem(hook, IDC_PROMPT_MAKE_DEFAULT), TRUE);
                ExpandEncodingCombo(hook, ChoiceOf(hook), false);
            }
            break;
        case WM_NOTIFY:
            if (reinterpret_cast<NMHDR*>(lp)->code == CDN_FILEOK) OnFileOk(hook, ChoiceOf(hook));
            break;
    }
    return 0;
}

uint32_t RunLegacyPrompt(HWND owner, const FilePromptArgs& args) {
    const PromptModeRow row = PromptModeOf(args.mode);
    if (!args.file || args.cchFile == 0) return kPromptCancelled;  // the older dialog needs the caller's buffer
    wchar_t* list = nullptr;
    uint32_t count = 0;
    uint8_t hasUserFilter = 0;
    const uint32_t entry = BuildConfigFileFilter(&list, args.config, &count, &hasUserFilter, 1);
    FilterList filter(list);
    if (!filter) return static_cast<uint32_t>(E_FAIL);

    LongBuffer start = NewLongBuffer();
    if (start) PromptStartFolder(args, false, owner, &CanStartPromptIn, start.get());
    const std::wstring title = row.titleId ? LoadLocalizedString(row.titleId, kTitleChars) : std::wstring();

    EncodingChoice choice;
    if (row.save) {
        choice.encoding = args.encoding ? *args.encoding : 0;
        choice.signatureIn = args.bom && *args.bom ? 1 : 0;
        choice.lineEnd = args.lineEnd ? *args.lineEnd : 0;
        choice.saveMode = 1;
    } else {
        choice.encoding = GetOpenDialogEncoding();
    }

    OPENFILENAMEW ofn{};
    static_assert(sizeof(OPENFILENAMEW) == 152, "the full record of the older dialog");
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.hInstance = g_hInstLoc;
    ofn.lpstrFilter = filter.get();
    ofn.nFilterIndex = entry;
    ofn.lpstrFile = args.file;
    ofn.nMaxFile = args.cchFile;
    ofn.lpstrInitialDir = start && start[0] ? start.get() : nullptr;
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.Flags = row.classicFlags;
    ofn.lpstrDefExt = args.defaultExt;
    ofn.lCustData = reinterpret_cast<LPARAM>(&choice);
    ofn.lpfnHook = &FileDialogHookProc;
    ofn.lpTemplateName = MAKEINTRESOURCEW(row.save ? IDD_SAVE_PROMPT_EXTRA : IDD_OPEN_PROMPT_EXTRA);
    const BOOL chosen = row.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (args.config) args.config[0] = 0;
    // A choice longer than the caller's buffer is a failure, as in the shell prompt.
    if (!chosen) return CommDlgExtendedError() == FNERR_BUFFERTOOSMALL ? static_cast<uint32_t>(E_FAIL) : kPromptCancelled;

    if (args.encoding) *args.encoding = choice.encoding;
    if (args.bom) *args.bom = choice.signatureIn;
    if (row.save) {
        if (args.lineEnd) *args.lineEnd = choice.lineEnd;
        if (args.bom) *args.bom = choice.signatureOut;
    }
    if (args.readOnly) *args.readOnly = choice.readOnlyOut;
    if (RemembersOpenDir() && start) {
        // The folder part of the choice; a root keeps its backslash ("C:\").
        const size_t length = wcsnlen(args.file, args.cchFile);
        if (length < kLongPathChars) {
            wmemcpy(start.get(), args.file, length);
            start[length] = 0;
            const size_t cut = ofn.nFileOffset;
            if (cut > 1 && cut <= length && start[cut - 1] == L'\\')
                start[cut > 3 && start[cut - 2] != L':' ? cut - 1 : cut] = 0;
            RememberOpenDir(start.get());
        }
    }
    StoreFilterKind(ofn.nFilterIndex, count, hasUserFilter != 0);
    if (ofn.nFilterIndex <= count && args.config) {
        // The configuration's name: the display name up to its last " (", which opens the patterns.
        const wchar_t* name = FilterEntryName(filter.get(), ofn.nFilterIndex ? ofn.nFilterIndex : 1);
        const wchar_t* open = nullptr;
        for (const wchar_t* p = wcsstr(name, L" ("); p; p = wcsstr(p + 1, L" (")) open = p;
        if (open) SetConfigName(args.config, name, static_cast<size_t>(open - name));
    }
    return kPromptChosen;
}
