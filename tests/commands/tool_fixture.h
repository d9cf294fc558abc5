// A host frame, stored tools and the list dialog's rows as a user reads them, for the tests of
// the external tools dialogs.
#pragma once
#include "commands/tool_list.h"
#include "harness/clean_state.h"
#include "harness/dialog_actions.h"
#include "test_host.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>

inline ToolRecord MakeTool(const wchar_t* title, const wchar_t* command, const wchar_t* iconFile = L"", int32_t iconIndex = 0) {
    ToolRecord t = NewToolRecord();
    wcscpy(t.title, title);
    wcscpy(t.command, command);
    wcscpy(t.iconFile, iconFile);
    t.iconIndex = iconIndex;
    return t;
}

// Stores the tools as the "Tools" value, as an earlier session would have left them.
inline void StoreTools(const ToolList& tools) {
    Tools() = tools;
    ASSERT_EQ(SaveToolList(), 1u);
    Tools().clear();
}

inline std::vector<std::wstring> StoredTitles() {
    LoadToolList();
    std::vector<std::wstring> titles;
    for (const ToolRecord& t : Tools()) titles.push_back(t.title);
    return titles;
}

inline std::string StoredToolsBytes() {
    CSettingsKey common(OpenCommonKey(kKeyRead));
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (!ReadSettingBlob(common, L"Tools", &data, &size)) return {};
    std::string bytes(reinterpret_cast<const char*>(data), size);
    FreeSettingBlob(data);
    return bytes;
}

// The rows of the list as it shows them: title and image number.
struct ShownRow {
    std::wstring title;
    int image;
    bool operator==(const ShownRow&) const = default;
};
inline std::vector<ShownRow> ShownRows(HWND list) {
    std::vector<ShownRow> rows;
    for (int i = 0, n = ListView_GetItemCount(list); i < n; ++i) {
        wchar_t text[128] = {};
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = 128;
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        rows.push_back({text, item.iImage});
    }
    return rows;
}
inline std::vector<int> SelectedRows(HWND list) {
    std::vector<int> rows;
    for (int i = -1; (i = ListView_GetNextItem(list, i, LVNI_SELECTED)) >= 0;) rows.push_back(i);
    return rows;
}
inline void SelectRows(HWND list, const std::vector<int>& rows) {
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int r : rows) ListView_SetItemState(list, r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

struct ToolsFixture : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        SetActiveWindow(host.Frame());
        dir = MakeTempDir(L"tools");
    }
    void TearDown() override { RemoveTree(dir); }
    // A file that exists but is no image.
    std::wstring TextFile() {
        std::wstring path = dir + L"\\notes.txt";
        WriteFileText(path, "not an icon");
        return path;
    }
    CTestHost host;
    std::wstring dir;
};
