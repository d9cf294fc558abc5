/*
 * Asks for two files in a modal dialog built in memory, with both paths filled in beforehand from
 * the open documents. One Choice on the stack of ChooseFilesToCompare carries the data both ways:
 * its address goes in as the dialog's parameter, is kept in DWLP_USER, and OK writes the combo
 * texts back into it. The dialog closes with OK only when both paths name existing files. The
 * caller's strings are written after that, so Cancel leaves them alone.
 */
#include "compare_chooser.h"
#include "host_dialog_template.h"
#include "host_document.h"
#include "test_host.h"

#include <commdlg.h>
#include <vector>

namespace {

struct Choice {
    std::vector<std::wstring> paths;  // the open documents' files
    std::wstring first, second;
};

// Reads the edit part of the combo, so a typed path counts as much as a listed one. A text of
// MAX_PATH characters or more is cut to fit.
std::wstring ComboText(HWND dialog, int id) {
    wchar_t text[MAX_PATH] = L"";
    GetDlgItemTextW(dialog, id, text, MAX_PATH);
    return text;
}

void Browse(HWND dialog, int combo) {
    wchar_t path[MAX_PATH] = L"";
    const std::wstring now = ComboText(dialog, combo);
    // The array starts zeroed and at most MAX_PATH - 1 characters are copied, so the terminator
    // survives even when wcsncpy adds none. The file dialog opens with this path and overwrites it
    // with the chosen one.
    wcsncpy(path, now.c_str(), MAX_PATH - 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = dialog;
    ofn.lpstrFilter = L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
    // Filter indexes count from 1, so 2 preselects "All files".
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (GetOpenFileNameW(&ofn)) SetDlgItemTextW(dialog, combo, path);
}

// A folder has attributes too, so the directory bit has to be ruled out separately.
bool IsFile(const std::wstring& path) {
    const DWORD a = GetFileAttributesW(path.c_str());
    return !path.empty() && a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    // This is null for messages that arrive before WM_INITDIALOG has stored the pointer, and for
    // that reason the case below takes it from lp.
    auto* choice = reinterpret_cast<Choice*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lp);
        choice = reinterpret_cast<Choice*>(lp);
        for (int id : {kCompareChooserFirst, kCompareChooserSecond})
            for (const std::wstring& p : choice->paths)
                SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.c_str()));
        SetDlgItemTextW(dialog, kCompareChooserFirst, choice->first.c_str());
        SetDlgItemTextW(dialog, kCompareChooserSecond, choice->second.c_str());
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case kCompareChooserFirstBrowse: Browse(dialog, kCompareChooserFirst); return TRUE;
        case kCompareChooserSecondBrowse: Browse(dialog, kCompareChooserSecond); return TRUE;
        case IDOK:
            choice->first = ComboText(dialog, kCompareChooserFirst);
            choice->second = ComboText(dialog, kCompareChooserSecond);
            // The first path that fails is reported and the dialog stays open, so each OK shows at
            // most one box. The choice already holds the new texts by then, which does no harm
            // because it is copied out only after a successful OK.
            for (const std::wstring* p : {&choice->first, &choice->second})
                if (!IsFile(*p)) {
                    const std::wstring text = L"There is no file \"" + *p + L"\". Choose an open document or a file with \"...\".";
                    MessageBoxW(dialog, text.c_str(), L"Tavrix test host", MB_ICONWARNING);
                    return TRUE;
                }
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

}  // namespace

// The list must hold at least one document and a valid current index, since
// documents[list.current] is read without a test.
bool ChooseFilesToCompare(CTestHost& host, std::wstring* first, std::wstring* second) {
    Choice choice;
    const HostDocumentList& list = HostDocuments(host);
    for (const HostDocument& d : list.documents)
        if (!d.path.empty()) choice.paths.push_back(d.path);
    // The current document against the next one that has a file.
    const std::wstring current = list.documents[list.current].path;
    choice.first = current.empty() && !choice.paths.empty() ? choice.paths[0] : current;
    // Walks the list in a circle from the document after the current one. With a.txt, an untitled
    // current document and b.txt, first is a.txt and the walk starts at b.txt, which becomes
    // second. If no other path turns up, second stays empty and OK refuses it until the user picks
    // a file.
    for (size_t i = 1; i <= list.documents.size() && choice.second.empty(); ++i) {
        const std::wstring& p = list.documents[(list.current + i) % list.documents.size()].path;
        if (!p.empty() && p != choice.first) choice.second = p;
    }
    CHostDialogTemplate t(L"Compare Files", 300, 92);
    t.Add(0x82, L"&First file:", -1, SS_LEFT, 7, 7, 286, 9);
    t.Add(0x85, L"", kCompareChooserFirst, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 18, 264, 120);
    t.Add(0x80, L"...", kCompareChooserFirstBrowse, BS_PUSHBUTTON | WS_TABSTOP, 275, 17, 18, 14);
    t.Add(0x82, L"&Second file:", -1, SS_LEFT, 7, 38, 286, 9);
    t.Add(0x85, L"", kCompareChooserSecond, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 49, 264, 120);
    t.Add(0x80, L"...", kCompareChooserSecondBrowse, BS_PUSHBUTTON | WS_TABSTOP, 275, 48, 18, 14);
    t.Add(0x80, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 187, 71, 50, 14);
    t.Add(0x80, L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 243, 71, 50, 14);
    if (t.Run(host.Frame(), &ChooserProc, reinterpret_cast<LPARAM>(&choice)) != IDOK) return false;
    *first = choice.first;
    *second = choice.second;
    return true;
}
