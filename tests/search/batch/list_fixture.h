// The Find dialog opened in a batch mode over stored rows, with the batch list at hand.
#pragma once
#include "search/find/dialog_fixture.h"
#include "common/storage/data_file_table.h"
#include "search/batch/list.h"
#include "search/batch/storage.h"

#include <commctrl.h>
#include <initializer_list>
#include <string>
#include <vector>

struct SeedRow {
    const wchar_t* find;
    const wchar_t* replace;
    SearchFlags flags;
    const wchar_t* title;
};

class BatchListTest : public FindDialogTest {
protected:
    // The rows the batch modes load, as a closed dialog left them.
    static void Seed(std::initializer_list<SeedRow> rows) {
        BatchRowList list;
        for (const SeedRow& r : rows) list.emplace_back(r.find, r.replace, r.flags, r.title);
        SaveBatchRowList(list, kDataBatchRows);
    }
    static BatchRowList Stored() {
        BatchRowList rows;
        LoadBatchRowList(rows, kDataBatchRows);
        return rows;
    }
    HWND OpenBatch(bool replace = false) {
        HWND dlg = Open(replace, true);
        Pump();
        return dlg;
    }
    CFindDlg& Dialog() const { return *CFindDlg::FromWindow(Dlg()); }
    CBatchList<CFindDlg>& List() const { return Dialog().BatchList(); }
    BatchRowList& Rows() const { return Dialog().BatchRows(); }
    HWND ListWindow() const { return Item(IDC_BATCH_LIST); }
    std::vector<std::wstring> Finds() const {
        std::vector<std::wstring> out;
        for (const CBatchRow& r : Rows()) out.emplace_back(r.Find());
        return out;
    }
    void Select(std::initializer_list<int> rows) {
        SetListItemState(ListWindow(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (int r : rows) SetListItemState(ListWindow(), r, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::vector<int> Selected() const {
        std::vector<int> rows;
        GetSelectedListRows(ListWindow(), rows);
        return rows;
    }
    std::wstring Cell(int row, int column) const {
        wchar_t text[256] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(ListWindow(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    LRESULT ListCommand(WPARAM code, LPARAM lp = 0) { return SendMessageW(Dlg(), WM_CHECKLIST_PARENT, code, lp); }
    static void PutOnClipboard(const std::wstring& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        wmemcpy(static_cast<wchar_t*>(GlobalLock(block)), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }
    static std::wstring ClipboardText() {
        std::wstring text;
        if (!OpenClipboard(nullptr)) return text;
        if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(GlobalLock(h));
            GlobalUnlock(h);
        }
        CloseClipboard();
        return text;
    }
};
