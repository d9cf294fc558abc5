// A test host with its find record and an open Find/Replace dialog driven by messages: what
// the user does (texts, clicks) goes in, and what the host received comes out.
#pragma once
#include "answers_find.h"
#include "box_catcher.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "harness/menu_chooser.h"
#include "resources/resource_ids.h"
#include "search/find/dialog.h"
#include "search/find/api.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Boxes of the library only (task dialogs titled with the product name, message boxes).
inline bool IsLibraryBox(HWND h) {
    wchar_t title[64] = {};
    GetWindowTextW(h, title, 64);
    return wcscmp(title, L"Tavrix") == 0;
}

// The record as the host saw it when a request arrived.
struct SeenRequest {
    WPARAM command;
    LPARAM lParam;
    std::wstring find;
    std::wstring replace;
    uint64_t flags;
};

class FindDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        // The host's "not found" and any other box the test does not catch itself.
        anyBox = std::make_unique<CBoxCatcher>(IDOK);
        anyBox->filter = &IsLibraryBox;
        record = NewHostFindRecord(L"", false, false);
        ASSERT_NE(record, nullptr);
        SetHostFindRecord(host, record);
        host.script = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
            if (msg == HM_FIND_COMMAND)
                seen.push_back({wp, lp, record->findText, record->replaceText, record->flags});
            return reply && reply(msg, wp, lp, result);
        };
    }
    void TearDown() override {
        if (record->dialog && IsWindow(record->dialog)) DestroyWindow(record->dialog);
        Pump();
        host.script = nullptr;
        SetHostFindRecord(host, nullptr);
        DeleteHostFindRecord(record);
        host.Destroy();
        anyBox.reset();
    }

    HWND Open(bool replace = false, bool batch = false, const wchar_t* text = L"") {
        record->replace = replace;
        record->batch = batch;
        wcsncpy(record->findText, text, 50000);
        EXPECT_EQ(FindDlgCreate(host.Frame(), record), 1u);
        Pump();
        return record->dialog;
    }
    HWND Dlg() const { return record->dialog; }
    HWND Item(int id) const { return GetDlgItem(record->dialog, id); }
    void Click(int id) {
        SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }
    void SetFind(const std::wstring& s) { SetDlgItemTextW(Dlg(), IDC_FIND_COMBO, s.c_str()); }
    void SetReplace(const std::wstring& s) { SetDlgItemTextW(Dlg(), IDC_REPLACE_COMBO, s.c_str()); }
    // Typing in the find combo: the text changes and the combo tells the dialog.
    void Type(const std::wstring& s) {
        SetFind(s);
        SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(IDC_FIND_COMBO, CBN_EDITCHANGE),
                     reinterpret_cast<LPARAM>(Item(IDC_FIND_COMBO)));
    }
    void Check(int id, bool on) { CheckDlgButton(Dlg(), id, on ? BST_CHECKED : BST_UNCHECKED); }
    bool Checked(int id) const { return IsDlgButtonChecked(Dlg(), id) == BST_CHECKED; }
    std::wstring Text(int id) const {
        HWND h = Item(id);
        std::wstring s(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
        s.resize(static_cast<size_t>(GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
        return s;
    }
    size_t Count(UINT msg) const { return host.MessagesOf(msg).size(); }
    static void Pump() {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // Answers one message number with a fixed value.
    void Answer(UINT msg, LRESULT value, WPARAM onlyCommand = static_cast<WPARAM>(-1)) {
        reply = [msg, value, onlyCommand](UINT m, WPARAM wp, LPARAM, LRESULT* r) {
            if (m != msg || (onlyCommand != static_cast<WPARAM>(-1) && wp != onlyCommand)) return false;
            *r = value;
            return true;
        };
    }

    CTestHost host;
    std::unique_ptr<CBoxCatcher> anyBox;
    FindRecord* record = nullptr;
    std::vector<SeenRequest> seen;
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> reply;
};


