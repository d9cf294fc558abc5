// Opens the check-box list's test dialog modeless under a test host and drives it on the
// test's own thread.
#pragma once
#include "check_list_dialog.h"
#include "harness/pump.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A test sets up the dialog with Open, acts on it with messages through helpers such as Select,
// Key and Button, and reads the outcome back from the owner's rows or from the list itself. The
// list reports state changes late, so the helpers that cause them end with Settle, and checks can
// follow at once. Everything but SetUp, TearDown, Open and Close needs an open dialog.
// NumberedRows supplies predictable data: row 2 is named "Row 2" and has the value "20".
inline std::vector<TestRow> NumberedRows(int count) {
    std::vector<TestRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back({L"Row " + std::to_wstring(i), std::to_wstring(i * 10)});
    return rows;
}

// TEST_P cases run twice: over a list view with items and over a virtual list.
class CheckListTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // value_param() is null in a TEST_F case, where GetParam() must not be called. The &&
        // stops before it, and such cases get the list with items.
        virtualRows = testing::UnitTest::GetInstance()->current_test_info()->value_param() && GetParam();
        ASSERT_TRUE(host.Create(true));
    }
    void TearDown() override { Close(); }

    // prepare runs on the object before its window exists (fields the owner sets).
    CCheckListTestDlg& Open(std::vector<TestRow> rows, std::vector<uint8_t> checks = {},
                            const std::function<void(CCheckListTestDlg&)>& prepare = nullptr) {
        // This replaces any earlier dialog object, so a test that opens a second one calls Close()
        // first.
        dlg = std::make_unique<CCheckListTestDlg>();
        dlg->rows = std::move(rows);
        dlg->checks = std::move(checks);
        // The kind of list has to be known before Create makes the window; the check after it
        // confirms that the right kind came out.
        dlg->virtualRows = virtualRows;
        if (prepare) prepare(*dlg);
        HWND h = dlg->Create(host.Frame());
        EXPECT_TRUE(h);
        EXPECT_EQ(virtualRows, dlg->list.OwnerDataRows());
        ShowWindow(h, SW_SHOW);
        UpdateWindow(h);
        Settle();
        return *dlg;
    }
    void Close() {
        // The window goes before the object, because messages sent during DestroyWindow still need
        // it. Calling this twice, or with nothing open, does nothing.
        if (dlg && dlg->IsWindow()) DestroyWindow(dlg->m_hWnd);
        dlg.reset();
    }
    // Lets the 10 ms state notification of the last changes arrive.
    void Settle() {
        PumpUntil([&] { return !dlg->list.StateNotifyPending(); }, 1000);
    }

    HWND List() const { return dlg->List(); }
    // Replaces the whole selection; an empty list just clears it. The focused row is not set here.
    void Select(std::initializer_list<int> rows) {
        DeselectAllListItems(List());
        LVITEMW item{};
        item.stateMask = item.state = LVIS_SELECTED;
        for (int r : rows) SendMessageW(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
        Settle();
    }
    std::vector<int> Selected() const {
        std::vector<int> rows;
        dlg->list.GetSelectedItems(rows);
        return rows;
    }
    std::vector<int> Checks() const {
        std::vector<int> checks;
        for (int i = 0; i < dlg->Count(); ++i) checks.push_back(dlg->list.GetCheck(i));
        return checks;
    }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const TestRow& r : dlg->rows) names.push_back(r.name);
        return names;
    }
    // The names the list shows (through the owner's LVN_GETDISPINFO).
    std::vector<std::wstring> ShownNames() const {
        std::vector<std::wstring> names;
        for (int i = 0; i < dlg->Count(); ++i) {
            // Room for 259 characters and the terminator, so longer names come back cut.
            wchar_t text[260] = {};
            LVITEMW item{};
            item.pszText = text;
            item.cchTextMax = 260;
            SendMessageW(List(), LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            names.push_back(text);
        }
        return names;
    }
    uint32_t Image(int row) const {
        // The state image index sits in bits 12 to 15: a state of 0x2000 gives 2, the checked
        // image of a two-state list.
        return (static_cast<UINT>(SendMessageW(List(), LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK)) >> 12);
    }
    void SetImage(int row, uint32_t image) {
        LVITEMW item{};
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.state = INDEXTOSTATEIMAGEMASK(image);
        SendMessageW(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    void Key(WPARAM key, const std::vector<int>& held = {}) {
        PressKey(List(), WM_KEYDOWN, key, held);
        Settle();
    }
    // A command as the owner's button sends it.
    void Button(int id) {
        SendMessageW(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg->m_hWnd, id)));
        Settle();
    }
    int Requests(WPARAM code) const {
        return static_cast<int>(std::count(dlg->requests.begin(), dlg->requests.end(), code));
    }

    // Declared before dlg: members are destroyed in reverse order, so the dialog object goes
    // before its host.
    CTestHost host;
    std::unique_ptr<CCheckListTestDlg> dlg;
    bool virtualRows = false;
};

inline std::string ListKindName(const testing::TestParamInfo<bool>& info) { return info.param ? "Virtual" : "Items"; }
