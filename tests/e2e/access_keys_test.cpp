// Access keys are unique within every dialog template of the resource module: the test walks
// each RT_DIALOG resource of every language folder's qzxloc.dll, so a template added later is
// held to it without a change here. Captions the code sets at run time are held to it on the
// live dialogs that set them.
#include "common/byte_builder.h"
#include "dialog_template_reader.h"
#include "harness/modal_driver.h"
#include "harness/screenshot.h"
#include "host_exports.h"
#include "host_menu.h"
#include "test_host.h"

#include <commctrl.h>

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Item {
    uint16_t classOrdinal;
    uint32_t style;
    uint32_t id;
    const wchar_t* text;
};

void AddString(Bytes& b, const wchar_t* s) { b.raw(s, (wcslen(s) + 1) * 2); }
void Align(Bytes& b) {
    while (b.size() % 4) b.u8(0);
}

// A template as the resource compiler lays it out, with the shell font.
std::string BuildTemplate(bool extended, const std::vector<Item>& items) {
    Bytes b;
    const uint32_t style = DS_SETFONT | WS_POPUP | WS_CAPTION;
    if (extended) b.u16(1).u16(0xFFFF).u32(0).u32(0).u32(style);
    else b.u32(style).u32(0);
    b.u16(static_cast<uint16_t>(items.size())).u16(0).u16(0).u16(200).u16(100);
    b.u16(0).u16(0);  // no menu, the dialog class
    AddString(b, L"Probe");
    b.u16(8);
    if (extended) b.u16(400).u8(0).u8(1);
    AddString(b, L"MS Shell Dlg");
    for (const Item& it : items) {
        Align(b);
        if (extended) b.u32(0).u32(0).u32(it.style | WS_CHILD | WS_VISIBLE);
        else b.u32(it.style | WS_CHILD | WS_VISIBLE).u32(0);
        b.u16(5).u16(5).u16(50).u16(10);
        if (extended) b.u32(it.id);
        else b.u16(static_cast<uint16_t>(it.id));
        b.u16(0xFFFF).u16(it.classOrdinal);
        AddString(b, it.text);
        b.u16(0);
    }
    return b.str();
}

TEST(AccessKeyCheck, ReadsBothTemplateFormsAndFindsOnlyRealClashes) {
    const std::vector<Item> items = {
        {0x80, BS_PUSHBUTTON, 1, L"&Open"},
        {0x82, SS_LEFT, 2, L"&options:"},                // a label's key names its field
        {0x82, SS_LEFT | SS_NOPREFIX, 3, L"&Other"},     // shows its ampersand
        {0x81, ES_LEFT, 4, L"&Edit"},                    // an edit's text is no key
        {0x80, BS_AUTOCHECKBOX, 5, L"Save && &close"},
        {0x80, BS_PUSHBUTTON, 6, L"&&Nothing"},
        {0x80, BS_GROUPBOX, 7, L"&Close group"},
    };
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended" : "classic");
        const std::string t = BuildTemplate(extended, items);
        DialogTemplateInfo info;
        ASSERT_TRUE(ReadDialogTemplate(t.data(), t.size(), &info));
        EXPECT_EQ(info.extended, extended);
        EXPECT_EQ(info.caption, L"Probe");
        ASSERT_EQ(info.controls.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(info.controls[i].id, items[i].id);
            EXPECT_EQ(info.controls[i].text, items[i].text);
        }
        const auto clashes = FindAccessKeyClashes(info);
        ASSERT_EQ(clashes.size(), 2u);
        EXPECT_EQ(clashes[0].key, L'o');
        EXPECT_EQ(info.controls[clashes[0].first].id, 1u);
        EXPECT_EQ(info.controls[clashes[0].second].id, 2u);
        EXPECT_EQ(clashes[1].key, L'c');
        EXPECT_EQ(info.controls[clashes[1].first].id, 5u);
        EXPECT_EQ(info.controls[clashes[1].second].id, 7u);
        // A template cut anywhere inside its controls is refused, not read past its end.
        for (size_t cut : {t.size() - 1, t.size() / 2, size_t{10}}) {
            EXPECT_FALSE(ReadDialogTemplate(t.data(), cut, &info)) << cut;
        }
    }
}

std::wstring Describe(const TemplateControl& c) {
    return L"\"" + c.text + L"\" (id " + std::to_wstring(c.id) + L")";
}

void ExpectUniqueAccessKeys(const DialogTemplateInfo& info, const std::wstring& where) {
    for (const AccessKeyClash& c : FindAccessKeyClashes(info)) {
        const wchar_t key[] = {static_cast<wchar_t>(towupper(c.key)), 0};
        ADD_FAILURE() << where << L" (\"" << info.caption << L"\"): Alt+" << key << L" is both "
                      << Describe(info.controls[c.first]) << L" and " << Describe(info.controls[c.second])
                      << L"; give one of them another access key.";
    }
}

// The language folders beside the test, each with its resource module.
std::vector<std::wstring> ResourceModules() {
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(L"mui\\*", &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || fd.cFileName[0] == L'.') continue;
        std::wstring path = std::wstring(L"mui\\") + fd.cFileName + L"\\qzxloc.dll";
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) out.push_back(path);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

TEST(AccessKeyCheck, EveryTemplateOfTheResourceModuleHasUniqueAccessKeys) {
    const std::vector<std::wstring> modules = ResourceModules();
    ASSERT_FALSE(modules.empty()) << "no mui\\<language>\\qzxloc.dll beside the tests";
    for (const std::wstring& path : modules) {
        HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr) << path;
        const std::vector<ModuleTemplate> templates = EnumModuleTemplates(module);
        // The Find dialog's four templates at least: the walk sees the module's dialogs.
        EXPECT_GE(templates.size(), 4u) << path;
        for (const ModuleTemplate& t : templates) {
            DialogTemplateInfo info;
            const std::wstring where = path + L", dialog " + t.name + L", language " + std::to_wstring(t.language);
            if (!ReadDialogTemplate(t.data, t.size, &info)) {
                ADD_FAILURE() << where << L": the template cannot be read";
                continue;
            }
            ExpectUniqueAccessKeys(info, where);
        }
        FreeLibrary(module);
    }
}

// The character range editor (opened with Add from the fuzzy options) has two lists whose
// check-all boxes take their captions from the lists, one for fewer than two selected rows and
// one for several.
constexpr int kAddRange = 123, kScripts = 2146, kCategories = 2145, kAllScripts = 1735, kAllCategories = 2147;

void SelectRows(HWND dialog, int list, std::initializer_list<int> rows) {
    for (int row : rows) {
        LVITEMW item{};
        item.stateMask = item.state = LVIS_SELECTED;
        SendDlgItemMessageW(dialog, list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
}

TEST(AccessKeyCheck, CaptionsSetAtRunTimeKeepTheKeysUnique) {
    HostExports exports;
    ASSERT_TRUE(exports.Load());
    CTestHost host;
    ASSERT_TRUE(host.Create(true));
    HostSession session{host, exports};
    const int item = FindHostMenuCommand(L"F&uzzy Search Options...");
    ASSERT_GE(item, 0);
    std::wstring allScripts, allCategories;  // the captions with one row selected
    CModalDriver driver({
        CModalDriver::Do([](HWND d) { ExpectUniqueAccessKeys(ReadLiveDialog(d), L"fuzzy options"); }),
        CModalDriver::Click(kAddRange),
        [&](HWND d) {
            if (!GetDlgItem(d, kScripts)) return false;
            ExpectUniqueAccessKeys(ReadLiveDialog(d), L"character range, one row selected");
            allScripts = ItemText(d, kAllScripts);
            allCategories = ItemText(d, kAllCategories);
            SelectRows(d, kScripts, {0, 1});
            SelectRows(d, kCategories, {0, 1});
            return true;
        },
        [&](HWND d) {
            // The lists name their boxes again a moment after the selection changed.
            if (ItemText(d, kAllScripts) == allScripts || ItemText(d, kAllCategories) == allCategories) return false;
            ExpectUniqueAccessKeys(ReadLiveDialog(d), L"character range, several rows selected");
            SaveWindowShot(d, L"char_range_selected.bmp");
            return true;
        },
        CModalDriver::Click(IDCANCEL),
        CModalDriver::Click(IDCANCEL),
    });
    EXPECT_TRUE(RunHostMenuCommand(session, kHostCmdFirst + static_cast<UINT>(item)));
    EXPECT_TRUE(driver.Done());
    host.Destroy();
    exports.Unload();
}

}  // namespace
