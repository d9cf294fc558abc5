/*
 * Runs one open or save prompt through the shell's dialog and hands the outcome back as a result
 * code and values written through the caller's FilePromptArgs. RunShellPrompt builds the file-type
 * list and seeds the encoding choice, then ShellPrompt sets up the dialog, picks the start folder
 * and, after OK, takes the result. The filter list is the shared state: the dialog shows its
 * entries, and the chosen index is later looked up in the same list. Setup has to be finished
 * before Show, and results are read only when Show returned S_OK.
 */
#include "common/dialogs/dpi.h"
#include "common/files/data_folders.h"
#include "common/files/paths.h"
#include "common/settings/settings_schema.h"
#include "common/system/resource_modules.h"
#include "prompts/config_file_filter.h"
#include "prompts/file_prompt.h"
#include "prompts/file_prompt_rules.h"
#include "prompts/shell_file_dialogs.h"

#include <qzxdlg.h>
#include <shlwapi.h>
#include <wchar.h>
#include <new>
#include <vector>

namespace {

constexpr int kTitleChars = 32;

// The filter pairs as COMDLG_FILTERSPEC entries pointing into the list.
std::vector<COMDLG_FILTERSPEC> FilterSpecs(const wchar_t* list, uint32_t capacity) {
    std::vector<COMDLG_FILTERSPEC> specs;
    specs.reserve(capacity);
    // The list alternates name and pattern, each zero-terminated, and an empty name ends it.
    // "Text", "*.txt", "All", "*.*", "" gives two entries; p stands on the pattern when the entry
    // is pushed.
    for (const wchar_t* p = list; *p && specs.size() < capacity;) {
        const wchar_t* name = p;
        p += wcslen(p) + 1;
        specs.push_back({name, p});
        p += wcslen(p) + 1;
    }
    return specs;
}

// The file-system path of an item; false when it has none or it does not fit out[cch].
bool CopyItemPath(IShellItem* item, wchar_t* out, size_t cch) {
    wchar_t* path = nullptr;
    if (!item || FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return false;
    // Strictly less, so the terminator fits too: a 259-character path fits a buffer of 260, one of
    // 260 characters does not.
    const bool fits = out && wcslen(path) < cch;
    if (fits) wcscpy(out, path);
    // The shell allocated the string and the caller must free it, whether or not it was copied.
    CoTaskMemFree(path);
    return fits;
}

// The one chosen item; with several chosen and no array to take them, the first of them.
HRESULT ChosenItem(IFileDialog* dialog, bool open, IShellItem** item) {
    HRESULT hr = dialog->GetResult(item);
    if (SUCCEEDED(hr) && *item) return S_OK;
    // A save dialog has no result array to fall back on, so its failure code is passed up; success
    // without an item becomes E_FAIL.
    if (!open) return FAILED(hr) ? hr : E_FAIL;
    CComPtrLite<IFileOpenDialog> openDialog;
    CComPtrLite<IShellItemArray> all;
    if (FAILED(dialog->QueryInterface(IID_IFileOpenDialog, reinterpret_cast<void**>(&openDialog.p))) ||
        FAILED(openDialog->GetResults(&all.p)) || !all.p)
        return E_FAIL;
    return SUCCEEDED(all->GetItemAt(0, item)) && *item ? S_OK : E_FAIL;
}

// A network folder still too long once its long-path prefix is gone: the host hears of it.
bool NoticeTooLongNetworkFolder(HWND owner, const wchar_t* folder) {
    LongBuffer plain = NewLongBuffer();
    // Checked before the strip writes into the fixed-size buffer. False here means only that no
    // notice was sent, not that the folder is usable.
    if (!plain || wcslen(folder) >= kLongPathChars) return false;
    const DWORD stripped = StripLongPathPrefix(plain.get(), folder);
    // MAX_PATH is 260, so a UNC folder of 259 characters passes and one of 260 is caught. A local
    // folder of that length passes, unless the strip itself reported it as too long.
    if (stripped != kResultPathTooLong && !(PathIsUNCW(plain.get()) && wcslen(plain.get()) >= MAX_PATH)) return false;
    if (owner) PostMessageW(owner, HM_LONG_PATH_NOTICE, LONG_PATH_NOTICE_FOLDER, 0);
    return true;
}

// Has the shape of the check PromptStartFolder takes. The network test runs first, so a folder
// that is too long is refused without asking CanStartPromptIn.
bool ShellCanStartIn(HWND owner, wchar_t* folder) {
    return !NoticeTooLongNetworkFolder(owner, folder) && CanStartPromptIn(owner, folder);
}

// State of one prompt. args is a reference, so the caller's structure must outlive this object;
// filter owns the list text that the dialog's type entries point into.
struct ShellPrompt {
    const FilePromptArgs& args;
    PromptModeRow row;
    FilterList filter;
    uint32_t count = 0;
    uint8_t hasUserFilter = 0;
    uint32_t entry = 0;

    HRESULT Prepare(CShellFileDialog& d, bool open) {
        IFileDialog* dialog = d.Dialog();
        // The name is used only if a terminator lies within cchFile, since PathFindFileNameW reads
        // up to one. Only the last part is shown: "C:\a\b.txt" becomes "b.txt".
        if (!open && args.file && args.cchFile && wmemchr(args.file, 0, args.cchFile)) {
            HRESULT hr = dialog->SetFileName(PathFindFileNameW(args.file));
            if (FAILED(hr)) return hr;
        }
        HRESULT hr = dialog->SetOptions(row.shellOptions);
        if (SUCCEEDED(hr) && args.defaultExt) hr = dialog->SetDefaultExtension(args.defaultExt);
        std::vector<COMDLG_FILTERSPEC> specs = FilterSpecs(filter.get(), count + 2);
        if (SUCCEEDED(hr) && !specs.empty()) hr = dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
        // The index counts from one into the types set just before, so this step has to come after
        // SetFileTypes.
        if (SUCCEEDED(hr)) hr = dialog->SetFileTypeIndex(entry);
        if (SUCCEEDED(hr) && row.titleId) {
            const std::wstring title = LoadLocalizedString(row.titleId, kTitleChars);
            hr = dialog->SetTitle(title.c_str());
            if (SUCCEEDED(hr)) hr = dialog->SetOkButtonLabel(title.c_str());
        }
        return hr;
    }

    void ApplyStartFolder(HWND owner, IFileDialog* dialog, bool save) {
        LongBuffer folder = NewLongBuffer();
        if (!folder) return;
        PromptStartFolder(args, save, owner, &ShellCanStartIn, folder.get());
        CComPtrLite<IShellItem> item;
        // A folder the shell cannot name is skipped: the dialog opens where it would.
        if (folder[0] && SUCCEEDED(CreateFolderItem(owner, folder.get(), &item.p))) dialog->SetFolder(item.p);
    }

    // After OK: the chosen path or items, and the remembered folder: the folder of the (first)
    // chosen file, wherever the dialog shows itself. False when what was chosen cannot be
    // handed over.
    bool TakeResult(IFileDialog* dialog, bool open) {
        LongBuffer path = NewLongBuffer();
        if (!path) return false;
        path[0] = 0;
        if (open && args.items) {
            CComPtrLite<IFileOpenDialog> openDialog;
            *args.items = nullptr;
            if (FAILED(dialog->QueryInterface(IID_IFileOpenDialog, reinterpret_cast<void**>(&openDialog.p))) ||
                FAILED(openDialog->GetResults(args.items)) || !*args.items)
                return false;
            CComPtrLite<IShellItem> first;
            // The item array is already the answer here, so a first item without a usable path
            // only leaves path empty: no folder is remembered and the result still counts as
            // taken.
            if (FAILED((*args.items)->GetItemAt(0, &first.p)) || !CopyItemPath(first.p, path.get(), kLongPathChars))
                path[0] = 0;
        } else {
            CComPtrLite<IShellItem> item;
            // A path longer than the caller's buffer is no choice the caller can use.
            if (FAILED(ChosenItem(dialog, open, &item.p)) || !CopyItemPath(item.p, path.get(), kLongPathChars) ||
                !args.file || wcslen(path.get()) >= args.cchFile)
                return false;
            wcscpy(args.file, path.get());
        }
        if (RemembersOpenDir() && path[0]) RememberFolderOf(path.get());
        return true;
    }

    // chosen counts from one. The filter kind is stored for whatever index the dialog reports, but
    // a config name is written only for entries 1 to count; otherwise args.config stays empty, as
    // RunShellPrompt left it.
    void StoreFilterChoice(IFileDialog* dialog) {
        UINT chosen = 0;
        if (FAILED(dialog->GetFileTypeIndex(&chosen))) return;
        StoreFilterKind(chosen, count, hasUserFilter != 0);
        if (chosen < 1 || chosen > count || !args.config) return;
        const wchar_t* p = filter.get();
        // Each entry is two strings, so choosing entry 3 skips four of them and leaves p on the
        // third entry's name.
        for (UINT i = 1; i < chosen; ++i) p += wcslen(p) + 1, p += wcslen(p) + 1;
        SetConfigName(args.config, p, wcslen(p));
    }
};

void WriteOut(uint32_t* target, uint32_t value) {
    if (target) *target = value;
}

}  // namespace

// On success the caller owns the item. out is cleared first, so the early failures leave it null
// rather than stale.
HRESULT CreateFolderItem(HWND owner, const wchar_t* folder, IShellItem** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!folder || wcslen(folder) >= kLongPathChars) return E_FAIL;
    if (NoticeTooLongNetworkFolder(owner, folder)) return E_FAIL;
    LongBuffer plain = NewLongBuffer();
    if (!plain) return E_OUTOFMEMORY;
    StripLongPathPrefix(plain.get(), folder);
    return SHCreateItemFromParsingName(plain.get(), nullptr, IID_IShellItem, reinterpret_cast<void**>(out));
}

uint32_t RunShellPrompt(HWND owner, const FilePromptArgs& args) {
    ShellPrompt p{args, PromptModeOf(args.mode), nullptr};
    wchar_t* list = nullptr;
    p.entry = BuildConfigFileFilter(&list, args.config, &p.count, &p.hasUserFilter, 0);
    // From here filter owns the list and releases it on every return path.
    p.filter.reset(list);
    if (!p.filter) return static_cast<uint32_t>(E_FAIL);

    const bool open = !p.row.save;
    CQVOpenDialog openDialog(args.mode);
    CQVSaveDialog saveDialog;
    // Both objects exist, but only one gets a system dialog. AddControls is not part of the base
    // class, so it is called on the concrete objects below.
    CShellFileDialog& d = open ? static_cast<CShellFileDialog&>(openDialog) : saveDialog;
    if (open) {
        d.choice.encoding = GetOpenDialogEncoding();
        d.choice.saveMode = 0;
    } else {
        // Absent inputs count as 0. For a save the byte-order mark goes in as signatureIn and is
        // read back from signatureOut.
        d.choice.encoding = args.encoding ? *args.encoding : 0;
        d.choice.signatureIn = args.bom && *args.bom ? 1 : 0;
        d.choice.lineEnd = args.lineEnd ? *args.lineEnd : 0;
        d.choice.saveMode = 1;
    }
    if (FAILED(d.CreateSystemDialog(open ? CLSID_FileOpenDialog : CLSID_FileSaveDialog))) return static_cast<uint32_t>(E_FAIL);
    const HRESULT ready = p.Prepare(d, open);
    if (FAILED(ready) || FAILED(open ? openDialog.AddControls() : saveDialog.AddControls()))
        return static_cast<uint32_t>(E_FAIL);
    p.ApplyStartFolder(owner, d.Dialog(), !open);

    HRESULT shown;
    {
        // The scope ends with the braces, so the changed DPI awareness covers the modal dialog and
        // nothing after it.
        CSystemAwareScope dpi;
        shown = d.Show(GetActiveWindow());
    }
    // Cleared even on cancel, and not before now, because BuildConfigFileFilter needed the old
    // name.
    if (args.config) args.config[0] = 0;
    // Any result other than S_OK, errors included, is reported as a cancel.
    if (shown != S_OK) return kPromptCancelled;
    if (!p.TakeResult(d.Dialog(), open)) return static_cast<uint32_t>(E_FAIL);
    if (open) {
        WriteOut(args.encoding, d.choice.encoding);
        WriteOut(args.readOnly, openDialog.readOnly);
    } else {
        WriteOut(args.encoding, d.choice.encoding);
        WriteOut(args.lineEnd, d.choice.lineEnd);
        WriteOut(args.bom, d.choice.signatureOut);
        WriteOut(args.readOnly, 0);
    }
    p.StoreFilterChoice(d.Dialog());
    return kPromptChosen;
}
