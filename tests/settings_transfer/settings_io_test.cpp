// The settings export and import wizard driven over a host frame on real settings: registry
// files through the system's reg.exe and INI file sets there and back, the refusals and
// failures that must leave the settings as they were, portable copies, and the operations
// each storage mode offers.
#include "common/boxes/checked_format.h"
#include "common/settings/settings_store.h"
#include "common/system/run_and_wait.h"
#include "common/system/resource_modules.h"
#include "common/system/seams.h"
#include "settings_transfer/wizard.h"
#include "settings_transfer/ini_section.h"
#include "settings_transfer/reg_file.h"
#include "settings_transfer/setting_names.h"
#include "settings_transfer/transfer.h"
#include "harness/clean_state.h"
#include "harness/screenshot.h"
#include "harness/wizard_driver.h"
#include "resources/resource_ids.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <qzxdlg.h>
#include <prsht.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Step = CWizardDriver::Step;
// Looked up on the wizard sheet rather than on a page, so one ID serves whichever page is showing.
// The steps poll these buttons to learn whether the page accepts its input and whether the
// operation ended well.
constexpr int kNextButton = 0x3024, kFinishButton = 0x3025;

// The two registry trees the transfer deals with. They share one parent key, which ClearSettings
// deletes to empty both, and the registry file test accepts keys in these two trees alone.
const wchar_t kProduct[] = L"Software\\Quorvel\\Tavrix v3";
const wchar_t kPlugIns[] = L"Software\\Quorvel\\TavrixPlugIns";

// A registry value as raw bytes with its type. Equality covers both, so a string that comes back
// without its terminator, or as REG_EXPAND_SZ instead of REG_SZ, counts as different.
struct Value {
    DWORD type;
    std::vector<uint8_t> data;
    bool operator==(const Value& o) const { return type == o.type && data == o.data; }
};

Value Dword(uint32_t v) { return {REG_DWORD, std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4)}; }
Value Qword(uint64_t v) { return {REG_QWORD, std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 8)}; }
// The terminator is part of the data, as the registry stores strings: "Dark" gives (4 + 1) * 2 =
// 10 bytes.
Value Text(const std::wstring& s, DWORD type = REG_SZ) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(s.c_str());
    return {type, std::vector<uint8_t>(p, p + (s.size() + 1) * 2)};
}
// The caller must build the argument with an explicit length, since a plain literal would end at
// its first NUL. "a\0b\0c\0" with length 6 gives 12 bytes, and the two zero bytes added here close
// the list at 14.
Value Multi(const std::wstring& joinedWithNul) {  // the strings, each ended by NUL, then one more
    const uint8_t* p = reinterpret_cast<const uint8_t*>(joinedWithNul.data());
    std::vector<uint8_t> d(p, p + joinedWithNul.size() * 2);
    d.push_back(0);
    d.push_back(0);
    return {REG_MULTI_SZ, d};
}
// The pattern steps by 7 and wraps at 256, so Bytes(3, 1) is 1, 8, 15. Different seeds make blocks
// of equal size distinguishable, which shows up a value restored under the wrong name or key.
Value Bytes(size_t n, uint8_t seed) {
    Value v{REG_BINARY, {}};
    for (size_t i = 0; i < n; ++i) v.data.push_back(static_cast<uint8_t>(seed + i * 7));
    return v;
}

// key path below HKCU -> value name -> value.
using Settings = std::map<std::wstring, std::map<std::wstring, Value>>;

// Adds to what is there: existing keys are opened, missing parents are created, and values not
// named in s stay. Tests that need a clean start call ClearSettings first. The ASSERT leaves this
// function only, not the test that called it.
void Write(const Settings& s) {
    for (const auto& [path, values] : s) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
        for (const auto& [name, v] : values)
            RegSetValueExW(key, name.c_str(), 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size()));
        RegCloseKey(key);
    }
}

// Asks for the size first, then for the data. RRF_NOEXPAND keeps a REG_EXPAND_SZ as stored, so
// %TEMP% compares as text and not as this machine's folder. A missing key and a missing value both
// give false with out untouched, and an empty name reads the key's default value.
bool Read(const std::wstring& path, const std::wstring& name, Value& out) {
    DWORD type = 0, size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    out.type = type;
    out.data.assign(size, 0);
    return RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, out.data.data(), &size) ==
           ERROR_SUCCESS;
}

// Checks one way only: the values in s must be there, but extra ones go unnoticed. A test that
// needs something to be gone has to ask Exists as well. The first missing value ends the check,
// while a wrong type or wrong data is reported and the loop goes on.
void ExpectSettings(const Settings& s) {
    for (const auto& [path, values] : s)
        for (const auto& [name, v] : values) {
            Value got;
            // Copied character by character into narrow text, for failure messages only; the key
            // and value names used here are ASCII.
            std::string where(path.begin(), path.end());
            where += " / " + std::string(name.begin(), name.end());
            ASSERT_TRUE(Read(path, name, got)) << where;
            EXPECT_EQ(v.type, got.type) << where;
            // Comparing inside EXPECT_TRUE prints the two sizes instead of the contents, which for
            // GrepIgnore run to more than 80,000 bytes.
            EXPECT_TRUE(v.data == got.data) << where << ": " << v.data.size() << " bytes expected, " << got.data.size() << " read";
        }
}

bool Exists(const std::wstring& path, const std::wstring& name) {
    Value v;
    return Read(path, name, v);
}

std::wstring Common() { return std::wstring(kProduct) + L"\\Common"; }
std::wstring Config(const wchar_t* sub) { return std::wstring(kProduct) + L"\\Config\\" + sub; }

std::wstring Blanks() { return L"  two blanks at both ends  "; }
// The length is tested before each append, so the text has at least 40,000 characters and
// overshoots by less than one segment. The running number makes a lost or repeated stretch
// visible.
std::wstring LongText() {
    std::wstring t;
    for (int i = 0; t.size() < 40000; ++i) t += L"segment " + std::to_wstring(i) + L"; ";
    return t;
}

// The values an INI set carries back with their types: every name has its classification.
Settings IniSettings() {
    // The values sit on the edges of the text form: a DWORD with all bits set, a QWORD with its
    // top bit set, blanks at both ends, quotes that belong to the text, a tab and characters
    // beyond ASCII. FindDlgPos occurs in Common and in HTML with different seeds, so data taken
    // from the wrong section is noticed.
    return {
        {Common(),
         {{L"TrayIcon", Dword(0xFFFFFFFF)},
          {L"FileTimeout", Dword(7)},
          {L"CustomBarWidth3", Dword(120)},
          {L"FindFlag", Qword(0x8000000000000081ull)},
          {L"NumLines", Qword(5)},
          {L"Tools", Bytes(3, 1)},
          {L"Accel", Bytes(3000, 9)},
          {L"MainMenu2", Bytes(70, 3)},
          {L"FindDlgPos", Bytes(16, 4)},
          {L"Cust", Bytes(6660, 5)},
          {L"GrepIgnore", Text(LongText())},
          {L"BatchSep", Text(Blanks())},
          {L"DateFormat", Text(L"\"quoted\"")},
          {L"TimeFormat", Text(L"'single'")},
          {L"SplitHeader", Text(L"\"only a leading quote")},
          {L"SplitFooter", Text(L"tab\tinside and \xE9\x263A")}}},
        {std::wstring(kProduct) + L"\\Macros", {{L"MacroFile", Text(L"C:\\Macros\\x.mac")}}},
        {std::wstring(kProduct) + L"\\Recent Font List", {{L"ComboFontName", Text(L"Consolas")}}},
        {Config(L"Default"), {{L"Theme", Text(L"Dark")}, {L"DefFontSize", Dword(12)}}},
        {Config(L"HTML"), {{L"FindDlgPos", Bytes(16, 8)}}},
    };
}

// Everything a registry file carries, of every type.
Settings RegSettings() {
    // Starts from the INI set and adds what an INI round trip would not return in the same form,
    // such as a multi-string, together with a default value and a key in the plug-in tree. That
    // last key is why a full registry export needs a second tool run.
    Settings s = IniSettings();
    s[Common()][L"FileFilter"] = Multi(std::wstring(L"a\0b\0c\0", 6));
    s[Common()][L"TempFolder"] = Text(L"%TEMP%\\Tavrix", REG_EXPAND_SZ);
    s[Common()][L"Unlisted"] = Bytes(5, 2);
    s[Common()][L""] = Text(L"the default value");
    s[std::wstring(kProduct) + L"\\Recent File List"][L"File1"] = Text(L"C:\\a b\\c.txt");
    s[std::wstring(kPlugIns) + L"\\Spell"][L"Language"] = Text(L"en-GB");
    return s;
}

// The shell allocates the path, so it is copied into f before CoTaskMemFree releases it.
std::wstring DataFolder() {
    wchar_t* roaming = nullptr;
    SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming);
    std::wstring f = std::wstring(roaming) + L"\\Quorvane\\Tavrix";
    CoTaskMemFree(roaming);
    return f;
}

// One file in each of the two subfolders. Exports are expected to carry them under AppData beside
// the settings, and ExpectDataFiles looks for the same contents after an import.
void WriteDataFiles() {
    std::wstring d = DataFolder();
    SHCreateDirectoryExW(nullptr, (d + L"\\Config").c_str(), nullptr);
    SHCreateDirectoryExW(nullptr, (d + L"\\Common").c_str(), nullptr);
    ASSERT_TRUE(WriteFileText(d + L"\\Config\\strlst0.bin", "config data"));
    ASSERT_TRUE(WriteFileText(d + L"\\Common\\FRP.bin", "common data"));
}

void ExpectDataFiles() {
    std::wstring d = DataFolder();
    EXPECT_EQ("config data", ReadFileBytes(d + L"\\Config\\strlst0.bin"));
    EXPECT_EQ("common data", ReadFileBytes(d + L"\\Common\\FRP.bin"));
}

// Removes the parent key with both trees and the data folder, so whatever a following import check
// finds must have come from the imported files.
void ClearSettings() {
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Quorvel");
    RemoveTree(DataFolder());
}

// For trace and failure messages: a character outside ASCII becomes '?', so the result must not be
// used to compare names.
std::string Narrow(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

// The bytes of a UTF-16LE file with its byte-order mark.
std::string UnicodeFile(const std::wstring& text) {
    std::string b("\xFF\xFE", 2);
    // The characters go in as they lie in memory, which on Windows is already UTF-16
    // little-endian, two bytes each.
    b.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    return b;
}

// Drops the first two bytes without looking at them, so the caller checks the byte-order mark
// where it matters. Fewer than two bytes give an empty string, and an odd last byte is ignored: 7
// bytes give (7 - 2) / 2 = 2 characters.
std::wstring Utf16(const std::string& bytes) {
    if (bytes.size() < 2) return {};
    std::wstring w((bytes.size() - 2) / 2, 0);
    memcpy(&w[0], bytes.data() + 2, w.size() * 2);
    return w;
}

// Boxes answered without being shown: the import question with Yes, the replace question
// with its button, every other box with replyOther.
struct Boxes {
    struct Box {
        std::wstring main, content;
    };
    // The state is static because the seam takes a plain function pointer and Fake has no object
    // to reach. It therefore outlives a Boxes object, and two objects at once would share it; the
    // constructor resets it for each test.
    static std::vector<Box>& log() {
        static std::vector<Box> b;
        return b;
    }
    static int& other() {
        static int o = IDOK;
        return o;
    }
    // Holds IDYES or IDNO. IDNO answers the import and INI questions with No and cancels every
    // replace question.
    static int& yes() {
        static int y = IDYES;
        return y;
    }
    // The replace question about this path is cancelled whatever yes() says.
    static std::wstring& cancelReplaceOf() {
        static std::wstring p;
        return p;
    }
    // A task dialog text field holds either a string pointer or a resource ID packed into a
    // pointer. IDs are loaded as text, so the log and Has work on words in both cases; null
    // becomes empty text.
    static std::wstring Resolve(const wchar_t* t) {
        if (!t) return {};
        if (IS_INTRESOURCE(t)) return LoadLocalizedString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(t)), 2048);
        return t;
    }
    // Logs the box before choosing an answer, so even a box that is cancelled can be found by Has.
    // The questions are recognised by comparing the main instruction with the loaded resource
    // text, which means a changed resource ID in the wizard drops the box to the plain answer of
    // other().
    static HRESULT Fake(const TASKDIALOGCONFIG* c, int* button, int* radio, BOOL*) {
        Box b{Resolve(c->pszMainInstruction), Resolve(c->pszContent)};
        log().push_back(b);
        int answer = other();
        if (b.main == LoadLocalizedString(IDS_IMPEX_ASK_IMPORT, 2048) || b.main == LoadLocalizedString(IDS_IMPEX_REPLACE_INI, 2048))
            answer = yes();
        // The replace question carries the path as its whole content, which is why it can be
        // compared with cancelReplaceOf(). With yes() at IDYES and cancelReplaceOf() naming the
        // AppData folder, the question about exported.reg gets button 1 and the one about AppData
        // gets IDCANCEL.
        if (b.main == LoadLocalizedString(IDS_FILE_EXISTS_REPLACE, 2048))
            answer = yes() == IDYES && b.content != cancelReplaceOf() ? 1 : IDCANCEL;
        // Callers may pass null for results they do not want, as the task dialog call itself
        // allows.
        if (button) *button = answer;
        if (radio) *radio = 0;
        return S_OK;
    }
    // Searches every box since the log was last cleared, in both texts. Tests that run several
    // operations clear the log between them, or a box from an earlier run would satisfy a later
    // check.
    bool Has(const std::wstring& part) const {
        for (const Box& b : log())
            if (b.main.find(part) != std::wstring::npos || b.content.find(part) != std::wstring::npos) return true;
        return false;
    }
    Boxes() {
        log().clear();
        other() = IDOK;
        yes() = IDYES;
        cancelReplaceOf().clear();
    }
    // A default member initializer runs before the constructor's body, so Fake is in place by the
    // time the answers are reset.
    SeamOverride<HRESULT (*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*)> seam{GetSeams().taskDialogIndirect, &Fake};
};

// Every tool run, and what a test makes of it.
struct Tools {
    static std::vector<std::wstring>& runs() {
        static std::vector<std::wstring> r;
        return r;
    }
    // An empty function means the real tool is run; a test assigns one to replace it.
    static std::function<ToolRun(const std::wstring&)>& fake() {
        static std::function<ToolRun(const std::wstring&)> f;
        return f;
    }
    // The parameters are recorded before anything runs, so a tool that fails, times out or is
    // missing still counts as a run. Program and timeout are passed on but not logged.
    static ToolRun Run(const std::wstring& program, const std::wstring& parameters, DWORD timeout) {
        runs().push_back(parameters);
        if (fake()) return fake()(parameters);
        return RealRunAndWait(program, parameters, timeout);
    }
    Tools() {
        runs().clear();
        fake() = nullptr;
    }
    // The function is static while its lambda may hold references to a test's locals, as two of
    // the cut-export cases do. Clearing it here ends its use before those locals are long gone.
    ~Tools() { fake() = nullptr; }
    SeamOverride<ToolRun (*)(const std::wstring&, const std::wstring&, DWORD)> seam{GetSeams().runAndWait, &Run};
};

// Gives each test a host frame to own the wizard and a temporary folder of its own, which is
// removed afterwards.
struct SettingsIoTest : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(host.Create(true));
        dir = MakeTempDir(L"impex");
    }
    void TearDown() override { RemoveTree(dir); }

    // Runs the wizard: the operation in row, the path, then the outcome page.
    bool RunOperation(int row, const std::wstring& path, bool expectDone, const wchar_t* shotPrefix = nullptr) {
        // Filled by a step that captures it by reference. That works because RunImportExportWizard
        // returns only after the wizard has closed, while this function's locals are still alive.
        std::wstring finishText;
        // Steps run in order, and one that returns false is tried again later, so the same list
        // holds both actions and waits. The row is a position in the list and its meaning depends
        // on the storage mode. In registry mode: 0 exports a registry file, 1 an INI set, 2
        // imports a registry file, 3 and 4 make portable copies, 5 imports an INI set.
        std::vector<Step> steps = {
            CWizardDriver::WaitForPage(IDD_IMPEX_OPERATION),
            CWizardDriver::OnPage([row](HWND p) { SendDlgItemMessageW(p, IDC_IMPEX_OPERATIONS, LB_SETCURSEL, row, 0); }),
        };
        std::wstring prefix = shotPrefix ? shotPrefix : L"";
        if (shotPrefix) steps.push_back(CWizardDriver::Shot((prefix + L"_1_operation.bmp").c_str()));
        steps.push_back(CWizardDriver::Press(PSBTN_NEXT));
        steps.push_back(CWizardDriver::WaitForPage(IDD_IMPEX_PATH));
        steps.push_back(CWizardDriver::SetText(IDC_IMPEX_PATH, path.c_str()));
        if (shotPrefix) steps.push_back(CWizardDriver::Shot((prefix + L"_2_path.bmp").c_str()));
        // If the page does not accept the path, this step never passes and the run is reported as
        // not done, instead of Next being pressed on a disabled button.
        steps.push_back([](HWND sheet) { return ItemEnabled(sheet, kNextButton); });  // Next, once the path is there
        steps.push_back(CWizardDriver::Press(PSBTN_NEXT));
        steps.push_back(CWizardDriver::WaitForPage(IDD_IMPEX_FINISH));
        // Finish leaves only after a done operation; after a failed one only Cancel does.
        steps.push_back([expectDone](HWND sheet) { return ItemEnabled(sheet, kFinishButton) == expectDone; });
        steps.push_back(CWizardDriver::OnPage([&](HWND p) { finishText = DlgText(p, IDC_IMPEX_FINISH_TEXT); }));
        if (shotPrefix) steps.push_back(CWizardDriver::Shot((prefix + L"_4_finish.bmp").c_str()));
        steps.push_back(CWizardDriver::Press(expectDone ? PSBTN_FINISH : PSBTN_CANCEL));
        // The driver has to exist before the wizard opens, because the call below does not return
        // until the steps have closed it.
        CWizardDriver driver(std::move(steps), 60000);
        RunImportExportWizard(host.Frame());
        EXPECT_TRUE(driver.Done()) << "steps run: " << driver.StepsRun();
        // The outcome page is judged by its text as well as by its Finish button, so the two
        // cannot disagree unnoticed.
        const bool failedText = finishText == LoadLocalizedString(IDS_IMPEX_FAILED, 1024);
        EXPECT_EQ(!expectDone, failedText);
        // True means the outcome was the expected one, not that the operation succeeded. With
        // expectDone false and the failure text shown, true != false gives true; the refusal tests
        // rely on this when they assert the result.
        return driver.Done() && failedText != expectDone;
    }

    // The notifications an import sends, in order.
    void ExpectImportNotifications() {
        // Other messages are filtered out, but those of interest keep their order. Everything the
        // host has recorded so far is included, so a test that ran another operation before clears
        // the messages first.
        std::vector<std::pair<UINT, WPARAM>> seen;
        for (const HostMessage& m : host.Messages())
            if (m.msg == HM_AFTER_IMPORT_1 || m.msg == HM_AFTER_IMPORT_2 || m.msg == HM_AFTER_IMPORT_3 || m.msg == HM_SETTINGS_CHANGED)
                seen.push_back({m.msg, m.wParam});
        // The order is part of the contract: the second notification is sent once with 0 and again
        // with 1 after the settings-changed message, so a plain count per message would not be
        // enough.
        std::vector<std::pair<UINT, WPARAM>> expected = {{HM_AFTER_IMPORT_1, 0}, {HM_AFTER_IMPORT_2, 0}, {HM_AFTER_IMPORT_3, 0},
                                                         {HM_SETTINGS_CHANGED, 0xFFFFFFFF}, {HM_AFTER_IMPORT_2, 1}};
        EXPECT_EQ(expected, seen);
    }
    // Counts just the first message of the sequence. Zero after a refused or failed import shows
    // that the sequence was not begun.
    size_t ImportNotifications() const { return host.MessagesOf(HM_AFTER_IMPORT_1).size(); }

    CTestHost host;
    std::wstring dir;
};

}  // namespace

TEST(SettingNames, EachClassifierKnowsItsNamesWhateverTheirCase) {
    // In this table a name belongs to one class at most, and a non-zero structSize is the struct
    // class. Near misses sit beside the hits: CustomBarWidt lacks a letter, CstMrk7 is one past
    // CstMrk6, and FindX shows that Find matches whole, while PIBanything and UserMenu8x show that
    // other names match by their beginning.
    struct Case {
        const wchar_t* name;
        bool qword, dword, text, binary;
        uint32_t structSize;
    } cases[] = {
        {L"FindFlag", true, false, false, false, 0},    {L"numlines", true, false, false, false, 0},
        {L"FileTimeout", false, true, false, false, 0}, {L"TrayIcon", false, true, false, false, 0},
        {L"customBarWidth12", false, true, false, false, 0}, {L"Delay-Open", false, true, false, false, 0},
        {L"CustomBarWidt", false, false, false, false, 0},   {L"GrepIgnore", false, false, true, false, 0},
        {L"CstMrk6", false, false, true, false, 0},     {L"CstMrk7", false, false, false, false, 0},
        {L"Tools", false, false, false, true, 0},       {L"PIBanything", false, false, false, true, 0},
        {L"UserMenu8x", false, false, false, true, 0},  {L"Find", false, false, false, true, 0},
        {L"FindX", false, false, false, false, 0},      {L"Cust", false, false, false, false, 6660},
        {L"windowplacement", false, false, false, false, 44}, {L"CustColors", false, false, false, false, 64},
        {L"FilterPropSheetDlgPos", false, false, false, false, 16}, {L"RepeatCountDlg", false, false, false, false, 16},
        {L"", false, false, false, false, 0},
    };
    // Each name goes through all five classifiers, so one claimed by two of them fails, not just
    // one that is missed.
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        EXPECT_EQ(c.qword, IsQwordSetting(c.name));
        EXPECT_EQ(c.dword, IsDwordSetting(c.name));
        EXPECT_EQ(c.text, IsStringSetting(c.name));
        EXPECT_EQ(c.binary, IsBinarySetting(c.name));
        EXPECT_EQ(c.structSize, GetStructSettingSize(c.name));
    }
}

TEST(RegFile, OnlyFilesNamingTheEditorsTwoTreesPass) {
    auto unicode = &UnicodeFile;
    // Cases add their key lines to this header. The "no header" case leaves it out to show that a
    // correct key line alone is not enough.
    const std::wstring h = L"Windows Registry Editor Version 5.00\r\n\r\n";
    // key is the foreign key the check must report, without brackets or the leading minus of a
    // deletion, and is empty for the other verdicts. The prefix has to end at a separator, so
    // "Tavrix v30" is foreign, and so are paths with empty, "." or ".." components even below the
    // product key. A bracket inside quoted data is no key line, while a lone CR does start a new
    // line.
    struct Case {
        const char* what;
        std::string bytes;
        RegFileVerdict verdict;
        const wchar_t* key;
    } cases[] = {
        {"own keys", unicode(h + L"[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3]\r\n\"a\"=dword:00000001\r\n\r\n"
                                 L"[hkey_current_user\\software\\quorvel\\tavrix v3\\Common]\r\n\"b\"=\"[HKEY_LOCAL_MACHINE\\x]\"\r\n"
                                 L"[-HKEY_CURRENT_USER\\Software\\Quorvel\\TavrixPlugIns\\Old]\r\n"),
         RegFileVerdict::kOwnKeysOnly, L""},
        {"ANSI form", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvel\\TavrixPlugIns]\r\n\"x\"=\"\xE9\"\r\n",
         RegFileVerdict::kOwnKeysOnly, L""},
        {"another root", unicode(h + L"[HKEY_LOCAL_MACHINE\\Software\\Run]\r\n"), RegFileVerdict::kForeignKey,
         L"HKEY_LOCAL_MACHINE\\Software\\Run"},
        {"a sibling sharing the prefix", unicode(h + L"[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v30]\r\n"),
         RegFileVerdict::kForeignKey, L"HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v30"},
        {"the maker's key", unicode(h + L"[-HKEY_CURRENT_USER\\Software\\Quorvel]\r\n"), RegFileVerdict::kForeignKey,
         L"HKEY_CURRENT_USER\\Software\\Quorvel"},
        {"a key after a lone CR", unicode(h + L"\"v\"=\"x\"\r[HKEY_CURRENT_USER\\Environment]\n"),
         RegFileVerdict::kForeignKey, L"HKEY_CURRENT_USER\\Environment"},
        {"a key behind blanks", unicode(h + L"  \t[HKEY_CLASSES_ROOT\\.txt]\r\n"), RegFileVerdict::kForeignKey,
         L"HKEY_CLASSES_ROOT\\.txt"},
        {"a parent step out of the product key", unicode(h + L"[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\..\\Other]\r\n"),
         RegFileVerdict::kForeignKey, L"HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\..\\Other"},
        {"a parent step at the end of a key to delete", unicode(h + L"[-HKEY_CURRENT_USER\\Software\\Quorvel\\TavrixPlugIns\\..]\r\n"),
         RegFileVerdict::kForeignKey, L"HKEY_CURRENT_USER\\Software\\Quorvel\\TavrixPlugIns\\.."},
        {"a dot component", unicode(h + L"[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\.\\Common]\r\n"),
         RegFileVerdict::kForeignKey, L"HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\.\\Common"},
        {"a doubled separator", unicode(h + L"[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\\\Common]\r\n"),
         RegFileVerdict::kForeignKey, L"HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\\\Common"},
        {"a separator at the end", unicode(h + L"[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\]\r\n"),
         RegFileVerdict::kForeignKey, L"HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\"},
        {"dots inside a name are a name", unicode(h + L"[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\a..b\\...\\.x]\r\n"),
         RegFileVerdict::kOwnKeysOnly, L""},
        {"an unclosed key line", unicode(h + L"[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\r\n"),
         RegFileVerdict::kNotRegFile, L""},
        {"text after the bracket", unicode(h + L"[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3]x\r\n"),
         RegFileVerdict::kNotRegFile, L""},
        {"no header", unicode(L"[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3]\r\n"), RegFileVerdict::kNotRegFile, L""},
        {"a NUL inside", unicode(h + std::wstring(L"\"a\"=\"b\"\0[HKEY_USERS\\x]\r\n", 25)), RegFileVerdict::kNotRegFile, L""},
        {"an odd byte count", unicode(h) + "x", RegFileVerdict::kNotRegFile, L""},
        {"binary garbage", std::string("\x00\x01\x02\xFF\x80", 5), RegFileVerdict::kNotRegFile, L""},
        {"empty", "", RegFileVerdict::kNotRegFile, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegFileCheck check = CheckRegFileKeys(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        // Compared as int so that a failure prints readable numbers for the enum class.
        EXPECT_EQ(static_cast<int>(c.verdict), static_cast<int>(check.verdict));
        EXPECT_EQ(std::wstring(c.key), check.key);
    }
}

TEST(RegFile, TheFirstValueLineOfANameGoesAndNothingElse) {
    // XModulePath ends in the searched name and stands first, and a second ModulePath follows
    // under [L]. A search without the opening quote, or one that removes every match, would fail
    // here.
    std::wstring text = L"\xFEFFWindows Registry Editor Version 5.00\r\n\r\n[K]\r\n\"XModulePath\"=\"keep1\"\r\n"
                        L"\"ModulePath\"=\"drop\"\r\n\"Next\"=\"keep2\"\r\n\r\n[L]\r\n\"ModulePath\"=\"keep3\"\r\n";
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), reinterpret_cast<const uint8_t*>(text.data() + text.size()));
    // The whole line goes, with its line break, so no blank line is left in the middle of key [K].
    ASSERT_TRUE(RemoveFirstValueLine(bytes, L"ModulePath"));
    std::wstring expected = L"\xFEFFWindows Registry Editor Version 5.00\r\n\r\n[K]\r\n\"XModulePath\"=\"keep1\"\r\n"
                            L"\"Next\"=\"keep2\"\r\n\r\n[L]\r\n\"ModulePath\"=\"keep3\"\r\n";
    EXPECT_EQ(expected, std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2));
    // A name that is not there must give false and leave the bytes alone; the copy is compared
    // with the already shortened text.
    std::vector<uint8_t> none(bytes);
    EXPECT_FALSE(RemoveFirstValueLine(none, L"Absent"));
    EXPECT_EQ(bytes, none);

    std::string plugIns = UnicodeFile(L"Windows Registry Editor Version 5.00\r\n\r\n[P]\r\n");
    // The body is what remains after the byte-order mark and the header words, beginning with the
    // line break that followed them. Such a body can be put behind another registry file without a
    // second header.
    std::vector<uint8_t> body = RegFileBody(reinterpret_cast<const uint8_t*>(plugIns.data()), plugIns.size());
    EXPECT_EQ(L"\r\n\r\n[P]\r\n", std::wstring(reinterpret_cast<const wchar_t*>(body.data()), body.size() / 2));
}

TEST(IniSection, EveryValueComesFromMemoryAsTheProfileFunctionsReadItFromTheFile) {
    const std::wstring dir = MakeTempDir(L"inisection");
    const std::wstring file = dir + L"\\qvCommon.ini";
    ASSERT_TRUE(WriteFileBytes(file, "", 0));
    // The struct form of {1, 2, 3}: digits, then the checksum 06.
    const std::wstring lines =
        L"[Other]\r\nSame=elsewhere\r\n[Common]\r\n  Blanks  =   a b   \r\nQuoted=\"  x  \"\r\nSingle='y'\r\nHalf=\"z\r\n"
        L"Lone=\"\r\nHex=0x10\r\nUpper=0X10\r\nOctal=0o17\r\nBinary=0b101\r\nMinus=-1\r\nPlus= +5 \r\nTail=12abc\r\n"
        L"Wide=99999999999\r\nQuotedNumber=\"-3\"\r\nLong=1234567890123456789012345678901234\r\nEmpty=\r\nNoValue\r\n"
        L"Block=01020306\r\nBadSum=01020307\r\nOdd=010203F06\r\nLower=0a0b15\r\nDup=first\r\ndup=second\r\n"
        L"Same=here\r\n;Comment=1\r\n";
    // Written with a byte-order mark so that the profile functions read the file as Unicode, the
    // same way the section class gets it.
    std::string bytes = UnicodeFile(lines);
    ASSERT_TRUE(WriteFileBytes(file, bytes.data(), bytes.size()));
    CIniSection section;
    ASSERT_TRUE(section.Read(L"Common", file.c_str()));
    // The system's own functions supply the expected results, so this list needs no table of
    // values. Lower holds two bytes with a correct sum, 0A + 0B = 15, while three are asked for.
    // Same also occurs in [Other], and Missing occurs nowhere, so the readers must cope with
    // whatever Find returns for it.
    for (const wchar_t* name : {L"Blanks", L"Quoted", L"Single", L"Half", L"Lone", L"Hex", L"Upper", L"Octal", L"Binary", L"Minus",
                                L"Plus", L"Tail", L"Wide", L"QuotedNumber", L"Long", L"Empty", L"NoValue", L"Block", L"BadSum",
                                L"Odd", L"Lower", L"DUP", L"Same", L"Missing"}) {
        SCOPED_TRACE(Narrow(name));
        const CIniSection::Entry* e = section.Find(name);
        wchar_t text[80];
        GetPrivateProfileStringW(L"Common", name, L"", text, 80, file.c_str());
        EXPECT_EQ(std::wstring(text), CIniSection::Text(e, 80));
        // A buffer of 4 holds three characters and the terminator, so longer values must be cut at
        // the same place as the system cuts them: "0a0b15" becomes "0a0".
        GetPrivateProfileStringW(L"Common", name, L"", text, 4, file.c_str());
        EXPECT_EQ(std::wstring(text), CIniSection::Text(e, 4));
        // The default 7 shows whether a missing, empty or non-numeric value falls back, or is read
        // as 0, just as the system does it.
        EXPECT_EQ(GetPrivateProfileIntW(L"Common", name, 7, file.c_str()), CIniSection::Int(e, 7));
        uint8_t ours[3] = {}, theirs[3] = {};
        const bool read = GetPrivateProfileStructW(L"Common", name, theirs, 3, file.c_str()) != FALSE;
        EXPECT_EQ(read, CIniSection::Struct(e, ours, 3));
        // The bytes are compared only after a successful read; after a failed one neither buffer
        // has a defined content.
        if (read) {
            EXPECT_EQ(0, memcmp(ours, theirs, 3));
        }
    }
    // Dup and dup are the same name, and the first line wins.
    EXPECT_EQ(L"first", CIniSection::Text(section.Find(L"dup")));
    RemoveTree(dir);
}

TEST_F(SettingsIoTest, IniSetRoundTripGivesBackEveryValueWithItsType) {
    Boxes boxes;
    Tools tools;
    // s holds just the values that must return unchanged. Those written next are either left out
    // of the export or come back in another form, so they are checked one by one.
    Settings s = IniSettings();
    Write(s);
    // The name a=b cannot be carried by an INI line, where the first equals sign ends the name.
    // The plug-in value mixes characters that no single ANSI code page is likely to hold.
    Write({{Common(), {{L"ModulePath", Text(L"C:\\Old\\qzxdlg.dll")}, {L"CrashOnDestroy", Dword(1)}, {L"a=b", Dword(3)}}},
           {std::wstring(kPlugIns) + L"\\Spell", {{L"Language", Text(L"en-GB")}, {L"Words", Text(L"C:\\W\x00F6rter\\\x6587\x66F8")}}}});
    // A multi-string travels as its first two strings joined by "|"; the plug-in folder
    // relative to the program, as a portable copy reads it.
    Write({{Common(), {{L"FileFilter", Multi(std::wstring(L"*.txt\0*.log\0*.ini\0", 18))},
                       {L"PlugInsFolder", Text(AppDir() + L"Plugins")}}}});
    WriteDataFiles();
    const std::wstring folder = dir + L"\\ini";
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(RunOperation(1, folder, true, L"impex_ini_export"));

    // The files as the INI settings store reads them.
    std::string common = ReadFileBytes(folder + L"\\qvCommon.ini");
    // An ASSERT, because the next line takes the first two bytes and there must be some.
    ASSERT_GE(common.size(), 2u);
    EXPECT_EQ("\xFF\xFE", common.substr(0, 2));
    std::wstring text = Utf16(common);
    // The written form of each type: the DWORD 0xFFFFFFFF appears signed as -1, QWORDs as 16 hex
    // digits, binary data with a -Size line beside it, and text with outer blanks in quotes,
    // without which the profile functions would strip them. Of the three filters only the first
    // two are joined.
    for (const wchar_t* line : {L"FileFilter=*.txt|*.log\r\n", L"PlugInsFolder=.\\Plugins\r\n",
                                L"TrayIcon=-1\r\n", L"FindFlag=0x8000000000000081\r\n", L"NumLines=0x0000000000000005\r\n",
                                L"Tools-Size=3\r\n", L"BatchSep=\"  two blanks at both ends  \"\r\n", L"[Macros]\r\n"})
        EXPECT_NE(std::wstring::npos, text.find(line)) << Narrow(line);
    // ModulePath and CrashOnDestroy are not for export. FindDlgPos-Size is absent because the size
    // of a struct setting follows from its name, 16 bytes here.
    for (const wchar_t* absent : {L"ModulePath", L"CrashOnDestroy", L"FindDlgPos-Size", L"a=b"})
        EXPECT_EQ(std::wstring::npos, text.find(absent)) << Narrow(absent);
    EXPECT_NE(std::wstring::npos, Utf16(ReadFileBytes(folder + L"\\qvConfig.ini")).find(L"[HTML]"));
    EXPECT_NE(std::string::npos, IniFileText(folder + L"\\qvPlugins.ini").find("[Spell]"));
    // Every character of a plug-in's value, whatever the system's code page holds.
    EXPECT_NE(std::wstring::npos, Utf16(ReadFileBytes(folder + L"\\qvPlugins.ini")).find(L"Words=C:\\W\x00F6rter\\\x6587\x66F8\r\n"));
    EXPECT_TRUE(PathFileExistsW((folder + L"\\qvUseIni.ini").c_str()));
    EXPECT_EQ("config data", ReadFileBytes(folder + L"\\AppData\\Config\\strlst0.bin"));
    // An INI export works without the registry tool.
    EXPECT_TRUE(tools.runs().empty());

    ClearSettings();
    // Values placed after the clearing, to show what an import removes: Stale is not in the [HTML]
    // section and ModulePath is not in [Common], so both must be gone afterwards.
    Write({{Config(L"HTML"), {{L"Stale", Dword(1)}}}, {Common(), {{L"ModulePath", Text(L"C:\\New\\qzxdlg.dll")}}}});
    host.ClearMessages();
    // Only qvCommon.ini is named. The [Default] and [HTML] values in s can come back only if the
    // import also reads the other files of the set beside it.
    ASSERT_TRUE(RunOperation(5, folder + L"\\qvCommon.ini", true, L"impex_ini_import"));
    EXPECT_TRUE(boxes.Has(LoadLocalizedString(IDS_IMPEX_ASK_IMPORT, 2048)));
    ExpectSettings(s);
    // These two do not regain their first form: the multi-string returns as plain text, and the
    // plug-in folder stays relative.
    ExpectSettings({{Common(), {{L"FileFilter", Text(L"*.txt|*.log")}, {L"PlugInsFolder", Text(L".\\Plugins")}}}});
    EXPECT_FALSE(Exists(Config(L"HTML"), L"Stale"));  // a section replaces its key whole
    EXPECT_FALSE(Exists(Common(), L"ModulePath"));
    EXPECT_FALSE(Exists(Common(), L"CrashOnDestroy"));
    ExpectDataFiles();
    ExpectImportNotifications();
}

TEST_F(SettingsIoTest, IniImportBoundsWhatTheFilesClaimAndRefusesSectionsNamingPaths) {
    Boxes boxes;
    // An earlier value of the same name, so the check below also shows that a damaged entry does
    // not leave the old data standing.
    Write({{Common(), {{L"Tools", Bytes(4, 1)}}}});
    const std::wstring folder = dir + L"\\bad";
    CreateDirectoryW(folder.c_str(), nullptr);
    // The sizes claim far more than the two bytes given, or a negative count. Neither may decide
    // how much memory is taken or read. The other lines hold an overlong name and three names that
    // must not be imported at all.
    ASSERT_TRUE(WriteFileText(folder + L"\\qvCommon.ini",
                              "[Common]\r\nTools-Size=2000000000\r\nTools=0102\r\nAccel-Size=-5\r\nAccel=00\r\nNumLines=12\r\n"
                              "FindFlag=0x10\r\nThisNameIsMuchLongerThanAnyNameTheSettingsStoreWouldEverWriteIntoItsFilesAtAll=1\r\n"
                              "ModulePath=C:\\Elsewhere\\qzxdlg.dll\r\nMaxReplaceInFiles=5\r\nSendTo=x\r\n"));
    // Three sections name a path step and are refused. Good and a..b are ordinary names, the
    // latter because dots inside a component do not lead anywhere.
    ASSERT_TRUE(WriteFileText(folder + L"\\qvConfig.ini", "[..\\..\\Evil]\r\nTheme=x\r\n[..]\r\nTheme=up\r\n[.]\r\nTheme=here\r\n"
                                                         "[Good]\r\nTheme=y\r\n[a..b]\r\nTheme=z\r\n"));
    // The import still counts as done: damaged values and refused sections are skipped, and the
    // rest is taken over.
    ASSERT_TRUE(RunOperation(5, folder + L"\\qvCommon.ini", true));
    EXPECT_FALSE(Exists(Common(), L"Tools"));
    EXPECT_FALSE(Exists(Common(), L"Accel"));
    for (const wchar_t* never : {L"ModulePath", L"MaxReplaceInFiles", L"SendTo"}) EXPECT_FALSE(Exists(Common(), never)) << Narrow(never);
    // Numbers are accepted in both notations: 12 as decimal and 0x10 as 16, each stored as a QWORD
    // because of its name.
    ExpectSettings({{Common(), {{L"NumLines", Qword(12)}, {L"FindFlag", Qword(0x10)}}}, {Config(L"Good"), {{L"Theme", Text(L"y")}}}});
    HKEY evil = nullptr;
    // Where "..\..\Evil" would lead if it were resolved from the Config key: one step up to the
    // product key, a second to Quorvel, then down to Evil.
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Quorvel\\Evil", 0, KEY_READ, &evil));
    // Only the sections that name a key of their own became keys.
    std::vector<std::wstring> configKeys;
    HKEY config = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kProduct) + L"\\Config").c_str(), 0, KEY_READ, &config));
    wchar_t sub[300];
    // n goes in as the buffer size and comes back as the name's length, so it is set to 300 again
    // for each key; otherwise a short name would make the next call fail.
    for (DWORD i = 0, n = 300; RegEnumKeyExW(config, i, sub, &n, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i, n = 300)
        configKeys.push_back(sub);
    RegCloseKey(config);
    EXPECT_EQ((std::vector<std::wstring>{L"a..b", L"Good"}), configKeys);
    for (const wchar_t* v : {L"Theme"}) {
        // A [..] section followed as a path from Config would have left its Theme in the product
        // key, so that key and its parent are searched too.
        Value got;
        EXPECT_FALSE(Read(kProduct, v, got) || Read(L"Software\\Quorvel", v, got));
    }
    EXPECT_TRUE(boxes.Has(L"Tools"));  // the damaged size is reported by name
}

TEST_F(SettingsIoTest, RegistryFileRoundTripThroughTheSystemTool) {
    Boxes boxes;
    Tools tools;
    Settings s = RegSettings();
    Write(s);
    // XModulePath is there to show that ModulePath is taken out by its whole name and not by its
    // ending.
    Write({{Common(), {{L"ModulePath", Text(L"C:\\Old\\qzxdlg.dll")}, {L"XModulePath", Text(L"kept")}}}});
    WriteDataFiles();
    const std::wstring folder = dir + L"\\reg";
    CreateDirectoryW(folder.c_str(), nullptr);
    DWORD start = GetTickCount();
    ASSERT_TRUE(RunOperation(0, folder, true, L"impex_reg_export"));
    EXPECT_EQ(2u, tools.runs().size());  // the product key, then the plug-in key
    std::wstring text = Utf16(ReadFileBytes(folder + L"\\exported.reg"));
    size_t header = 0;
    // Counts the header texts in the finished file. The two tool runs each write one, so a count
    // of 1 shows that the second was dropped when the outputs were joined.
    for (size_t at = 0; (at = text.find(L"Windows Registry Editor Version 5.00", at)) != std::wstring::npos; ++at) ++header;
    EXPECT_EQ(1u, header);
    // The line break and opening quote in the pattern keep XModulePath from matching.
    EXPECT_EQ(std::wstring::npos, text.find(L"\n\"ModulePath\"="));
    EXPECT_NE(std::wstring::npos, text.find(L"\"XModulePath\"="));
    EXPECT_NE(std::wstring::npos, text.find(L"[HKEY_CURRENT_USER\\Software\\Quorvel\\TavrixPlugIns\\Spell]"));
    EXPECT_EQ("common data", ReadFileBytes(folder + L"\\AppData\\Common\\FRP.bin"));

    ClearSettings();
    // Theme is not in the exported Common key, so it can vanish only if the import deletes that
    // key before the tool merges the file.
    Write({{Common(), {{L"Theme", Text(L"changed")}, {L"ModulePath", Text(L"C:\\New\\qzxdlg.dll")}}}});
    host.ClearMessages();
    ASSERT_TRUE(RunOperation(2, folder + L"\\exported.reg", true, L"impex_reg_import"));
    // The log was not cleared, so this is the two export runs plus one for the import.
    EXPECT_EQ(3u, tools.runs().size());
    // Covers what the INI route changes or does not check: the multi-string with all its parts,
    // the unexpanded REG_EXPAND_SZ, and the default value.
    ExpectSettings(s);
    EXPECT_FALSE(Exists(Common(), L"Theme"));  // the old Common key went first
    EXPECT_FALSE(Exists(Common(), L"ModulePath"));
    EXPECT_TRUE(Exists(Common(), L"XModulePath"));
    ExpectDataFiles();
    ExpectImportNotifications();
    EXPECT_EQ(L"Settings imported: all settings reloaded", host.Status());
    printf("[ reg.exe ] export and import round trip with three tool runs: %lu ms\n", GetTickCount() - start);
}

TEST_F(SettingsIoTest, ARegistryFileNamingAnotherKeyOrDamagedIsRefusedAndNothingChanges) {
    Boxes boxes;
    Tools tools;
    Settings s = RegSettings();
    Write(s);
    WriteDataFiles();
    // The first key is permitted and the foreign one comes second, so checking just the beginning
    // of the file, or importing key by key, would be caught.
    std::wstring foreign = L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\Common]\r\n"
                           L"\"A\"=dword:00000001\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
                           L"\"x\"=\"evil.exe\"\r\n";
    std::string bytes = UnicodeFile(foreign);
    ASSERT_TRUE(WriteFileBytes(dir + L"\\foreign.reg", bytes.data(), bytes.size()));
    // A byte-order mark followed by nine bytes, an odd number that cannot be whole UTF-16
    // characters. The explicit length carries the zero byte into the file.
    ASSERT_TRUE(WriteFileBytes(dir + L"\\garbage.reg", "\xFF\xFE\x00\xD8garbage", 11));
    ASSERT_TRUE(RunOperation(2, dir + L"\\foreign.reg", false));
    EXPECT_TRUE(boxes.Has(L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
    ASSERT_TRUE(RunOperation(2, dir + L"\\garbage.reg", false, L"impex_refused"));
    EXPECT_TRUE(boxes.Has(dir + L"\\garbage.reg"));
    // The file is checked before the user is asked, so a refused file leads to no question, no
    // tool run and no notification.
    EXPECT_FALSE(boxes.Has(LoadLocalizedString(IDS_IMPEX_ASK_IMPORT, 2048)));
    EXPECT_TRUE(tools.runs().empty());
    ExpectSettings(s);
    ExpectDataFiles();
    EXPECT_EQ(0u, ImportNotifications());
}

TEST_F(SettingsIoTest, AFailedImportPutsTheSettingsAndDataFoldersBack) {
    Boxes boxes;
    Tools tools;
    Settings s = RegSettings();
    Write(s);
    WriteDataFiles();
    // A file that passes the key check, so that the failure comes from the tool and after the
    // import has begun.
    std::wstring own = L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\Common]\r\n"
                       L"\"A\"=dword:00000001\r\n";
    std::string bytes = UnicodeFile(own);
    ASSERT_TRUE(WriteFileBytes(dir + L"\\own.reg", bytes.data(), bytes.size()));
    // The tool gets half way, then fails.
    tools.fake() = [](const std::wstring&) {
        // Called while the operation is under way, which is the one moment the progress page can
        // be captured and its Cancel button tested.
        EXPECT_TRUE(SaveWindowShot(CWizardDriver::FindSheet(), L"impex_3_progress.bmp"));
        HWND cancel = GetDlgItem(CWizardDriver::FindSheet(), IDCANCEL);
        EXPECT_TRUE(cancel && !IsWindowEnabled(cancel)) << "Cancel is refused while the run lasts";
        // Leaves a half-done import behind: a new value in an existing key and a whole new key in
        // the plug-in tree. Putting the settings back must remove both as well as return the old
        // values.
        Write({{Common(), {{L"A", Dword(1)}}}, {std::wstring(kPlugIns) + L"\\New", {{L"B", Dword(2)}}}});
        // Error 0 with exit code 7: the tool was started and ran, but reported a failure. The
        // message is expected to quote the 7.
        return ToolRun{0, 7};
    };
    ASSERT_TRUE(RunOperation(2, dir + L"\\own.reg", false));
    ASSERT_EQ(1u, tools.runs().size());
    EXPECT_EQ(0u, tools.runs()[0].find(L"import \""));
    EXPECT_TRUE(boxes.Has(FormatStringId(IDS_IMPEX_TOOL_FAILED, {uint32_t{7}})));
    EXPECT_TRUE(boxes.Has(LoadLocalizedString(IDS_IMPEX_RESTORED, 1024)));
    ExpectSettings(s);
    // ExpectSettings does not notice additions, so the tool's two values are looked for by name.
    EXPECT_FALSE(Exists(Common(), L"A"));
    EXPECT_FALSE(Exists(std::wstring(kPlugIns) + L"\\New", L"B"));
    ExpectDataFiles();
    EXPECT_EQ(0u, ImportNotifications());
    // Nothing of the backup is left in the data folder.
    WIN32_FIND_DATAW fd;
    // An invalid handle means no name matched, which is the result wanted here.
    HANDLE find = FindFirstFileW((DataFolder() + L"\\ImportBackup*").c_str(), &fd);
    EXPECT_EQ(INVALID_HANDLE_VALUE, find);
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

namespace {

// No new file or folder of an export is left beside the old ones.
bool NothingStagedIn(const std::wstring& folder) {
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((folder + L"\\*.new").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return true;
    FindClose(find);
    return false;
}

// The file a registry export run writes: the second quoted argument.
std::wstring ExportTarget(const std::wstring& parameters) {
    size_t q = 0;
    for (int i = 0; i < 3 && q != std::wstring::npos; ++i) q = parameters.find(L'"', q + 1);
    size_t end = q == std::wstring::npos ? q : parameters.find(L'"', q + 1);
    return end == std::wstring::npos ? std::wstring() : parameters.substr(q + 1, end - q - 1);
}

// The real tool's export, then its file cut to what cut leaves of it.
ToolRun ExportCut(const std::wstring& parameters, const std::function<size_t(const std::wstring&)>& cut) {
    ToolRun run = RealRunAndWait(SystemToolPath(L"reg.exe"), parameters, 60000);
    const std::wstring file = ExportTarget(parameters);
    std::string bytes = ReadFileBytes(file);
    std::wstring text = Utf16(bytes);
    // Two bytes for the mark plus two per character: 2047 characters give 2 + 4094 = 4096 bytes. A
    // count beyond the end is limited to the whole text.
    size_t keep = 2 + 2 * std::min(cut(text), text.size());
    WriteFileBytes(file, bytes.data(), std::min(keep, bytes.size()));
    return run;
}

}  // namespace

TEST_F(SettingsIoTest, AnOldExportStaysByteForByteUntilAWholeNewOneTakesItsPlace) {
    Boxes boxes;
    Tools tools;
    Write(RegSettings());
    WriteDataFiles();
    const std::wstring file = dir + L"\\exported.reg", appData = dir + L"\\AppData";
    // Built with an explicit length because of the NUL inside; the comparison later covers the
    // bytes after it too.
    const std::string oldExport("old export \xFF\xFE\r\n\0 kept", 19);
    // Run before each case, so none depends on what the previous one left. Both targets exist each
    // time, and each therefore raises its own replace question.
    auto writeOld = [&] {
        ASSERT_TRUE(WriteFileBytes(file, oldExport.data(), oldExport.size()));
        SHCreateDirectoryExW(nullptr, (appData + L"\\Common").c_str(), nullptr);
        ASSERT_TRUE(WriteFileText(appData + L"\\Common\\old.bin", "old data"));
    };
    // The position of the last opening bracket itself, as 2 skips the line break before it. The
    // text kept ends after complete lines, so the cut cannot be told from a broken last line.
    auto lastKeyLine = [](const std::wstring& t) { return t.rfind(L"\r\n[") + 2; };
    // message 0 means that no particular text is expected. runs shows how far the export got: 0
    // when a question was cancelled, 1 when the product key's run failed, 2 when the plug-in key's
    // did.
    struct Case {
        const char* what;
        bool cancelExport, cancelAppData;
        std::function<ToolRun(const std::wstring&)> tool;
        size_t runs;
        UINT message;  // the box that says why, or 0
    } cases[] = {
        {"the replace question cancelled", true, false, nullptr, 0, 0},
        {"the AppData question cancelled after the file's was agreed", false, true, nullptr, 0, 0},
        {"the tool failing", false, false, [](const std::wstring&) { return ToolRun{0, 1}; }, 1, IDS_IMPEX_TOOL_FAILED},
        {"the tool missing", false, false, [](const std::wstring&) { return ToolRun{ERROR_FILE_NOT_FOUND, 0}; }, 1, 0},
        {"the tool stopped half way", false, false,
         [](const std::wstring& p) {
             // Leaves a partial file before reporting the timeout, so cleaning up after the tool
             // is tested along with the message.
             WriteFileText(ExportTarget(p), "\xFF\xFEhalf");
             return ToolRun{ERROR_TIMEOUT, 0};
         },
         1, IDS_IMPEX_TOOL_TIMEOUT},
        {"a full disk: 4,096 bytes and exit code 0", false, false,
         [](const std::wstring& p) { return ExportCut(p, [](const std::wstring&) { return size_t{2047}; }); }, 1,
         IDS_IMPEX_EXPORT_CUT},
        {"cut after a value line", false, false,
         [](const std::wstring& p) { return ExportCut(p, [](const std::wstring& t) { return t.size() - 2; }); }, 1,
         IDS_IMPEX_EXPORT_CUT},
        {"cut before the last key", false, false,
         [&](const std::wstring& p) { return ExportCut(p, lastKeyLine); }, 1, IDS_IMPEX_EXPORT_CUT},
        {"the plug-in export cut", false, false,
         [&](const std::wstring& p) {
             // The first run is left whole and only the plug-in key's output is cut, so the second
             // output needs the same check as the first.
             if (p.find(L"TavrixPlugIns") == std::wstring::npos) return RealRunAndWait(SystemToolPath(L"reg.exe"), p, 60000);
             return ExportCut(p, [](const std::wstring& t) { return t.size() - 2; });
         },
         2, IDS_IMPEX_EXPORT_CUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeOld();
        boxes.log().clear();
        boxes.yes() = c.cancelExport ? IDNO : IDYES;
        boxes.cancelReplaceOf() = c.cancelAppData ? appData : L"";
        tools.runs().clear();
        // Null for the two cancelled cases would let the real tool run, but the expected count of
        // 0 shows that it is not reached.
        tools.fake() = c.tool;
        ASSERT_TRUE(RunOperation(0, dir, false));
        EXPECT_EQ(c.runs, tools.runs().size());
        EXPECT_EQ(oldExport, ReadFileBytes(file));
        EXPECT_EQ("old data", ReadFileBytes(appData + L"\\Common\\old.bin"));
        // The old AppData has no Config folder, so finding one would mean that new data had been
        // mixed into it.
        EXPECT_FALSE(PathFileExistsW((appData + L"\\Config").c_str()));
        if (c.message) {
            // The texts take different arguments: the exit code 1 for a failed tool, the final
            // file's path for a cut export, and none for the timeout. The path must be the one the
            // user chose, not a temporary name.
            EXPECT_TRUE(boxes.Has(c.message == IDS_IMPEX_TOOL_FAILED ? FormatStringId(c.message, {uint32_t{1}})
                                  : c.message == IDS_IMPEX_EXPORT_CUT ? FormatStringId(c.message, {file})
                                                                       : LoadLocalizedString(c.message, 2048)));
        } else if (c.runs) {
            EXPECT_FALSE(boxes.log().empty());
        }
        EXPECT_TRUE(NothingStagedIn(dir));
    }

    // A whole export takes the place of both.
    tools.fake() = nullptr;
    boxes.yes() = IDYES;
    boxes.cancelReplaceOf().clear();
    ASSERT_TRUE(RunOperation(0, dir, true));
    std::wstring text = Utf16(ReadFileBytes(file));
    EXPECT_EQ(0u, text.find(L"Windows Registry Editor Version 5.00\r\n"));
    EXPECT_NE(std::wstring::npos, text.find(L"[HKEY_CURRENT_USER\\Software\\Quorvel\\TavrixPlugIns\\Spell]"));
    EXPECT_EQ("config data", ReadFileBytes(appData + L"\\Config\\strlst0.bin"));
    // The new AppData replaces the old folder as a whole and is not merged into it, so old.bin is
    // gone.
    EXPECT_FALSE(PathFileExistsW((appData + L"\\Common\\old.bin").c_str()));
}

TEST_F(SettingsIoTest, PortableCopyTakesTheProgramAndRefusesTheProgramsOwnFolder) {
    Boxes boxes;
    TransferContext c;
    c.owner = host.Frame();
    std::wstring app = AppDir();  // with its trailing backslash
    std::wstring bare = app.substr(0, app.size() - 1);
    wchar_t shortForm[MAX_PATH] = {};
    GetShortPathNameW(app.c_str(), shortForm, MAX_PATH);
    std::wstring upper = bare;
    CharUpperW(&upper[0]);
    // Five spellings of one folder: with and without the last backslash, in short 8.3 form, with a
    // "." component, and in capitals. A plain text comparison would miss most of them and copy the
    // program onto itself.
    for (const std::wstring& same : {app, bare, std::wstring(shortForm), bare + L"\\.", upper}) {
        SCOPED_TRACE(Narrow(same));
        EXPECT_TRUE(IsSameFolder(same, app));
        EXPECT_EQ(0u, MakePortableCopy(c, same, true, true));
    }
    // Refusal must come before the marker file is written; left beside the program, it would
    // switch the program itself to INI storage.
    EXPECT_FALSE(PathFileExistsW(AppFile(L"qvUseIni.ini").c_str()));
    EXPECT_TRUE(boxes.Has(LoadLocalizedString(IDS_IMPEX_OWN_FOLDER, 1024)));
    // Shares its whole beginning with the program's folder, so a prefix comparison would wrongly
    // call it the same.
    EXPECT_FALSE(IsSameFolder(bare + L"2", app));
    EXPECT_FALSE(IsSameFolder(dir, app));

    // Row 3 copies the program, its language module and the INI marker, but no settings, hence no
    // qvCommon.ini.
    ASSERT_TRUE(RunOperation(3, dir, true));
    EXPECT_TRUE(PathFileExistsW((dir + L"\\qzxdlg.dll").c_str()));
    EXPECT_TRUE(PathFileExistsW((dir + L"\\mui\\1033\\qzxloc.dll").c_str()));
    EXPECT_TRUE(PathFileExistsW((dir + L"\\qvUseIni.ini").c_str()));
    EXPECT_FALSE(PathFileExistsW((dir + L"\\qvCommon.ini").c_str()));

    // Old INI files: one question for both; No keeps them.
    ASSERT_TRUE(WriteFileText(dir + L"\\qvCommon.ini", "[Common]\r\n"));
    ASSERT_TRUE(WriteFileText(dir + L"\\qvConfig.ini", "[Default]\r\n"));
    boxes.log().clear();
    boxes.yes() = IDNO;
    EXPECT_EQ(0u, MakePortableCopy(c, dir, true, false));
    size_t asked = 0;
    // Counts the question by its main text. Both INI files exist, so asking per file would give 2.
    for (const auto& b : boxes.log()) asked += b.main == LoadLocalizedString(IDS_IMPEX_REPLACE_INI, 1024);
    EXPECT_EQ(1u, asked);
    EXPECT_EQ("[Common]\r\n", ReadFileBytes(dir + L"\\qvCommon.ini"));
    EXPECT_EQ("[Default]\r\n", ReadFileBytes(dir + L"\\qvConfig.ini"));

    // Every question comes before the first file is written: a No or a Cancel leaves the
    // folder as it was.
    const std::wstring fresh = dir + L"\\fresh";
    CreateDirectoryW(fresh.c_str(), nullptr);
    ASSERT_TRUE(WriteFileText(fresh + L"\\qvConfig.ini", "[Default]\r\n"));
    // yes() is still IDNO from above. Just one old INI file is present here, and the refusal must
    // also keep the program files from being copied.
    EXPECT_EQ(0u, MakePortableCopy(c, fresh, true, true));
    EXPECT_FALSE(PathFileExistsW((fresh + L"\\qzxdlg.dll").c_str()));
    EXPECT_FALSE(PathFileExistsW((fresh + L"\\qvUseIni.ini").c_str()));
    boxes.yes() = IDYES;
    CreateDirectoryW((fresh + L"\\AppData").c_str(), nullptr);
    // Now the INI question is agreed to and the later AppData question is cancelled. If files were
    // written between the two, qvConfig.ini would already have changed.
    boxes.cancelReplaceOf() = fresh + L"\\AppData";
    EXPECT_EQ(0u, MakePortableCopy(c, fresh, true, false));
    EXPECT_EQ("[Default]\r\n", ReadFileBytes(fresh + L"\\qvConfig.ini"));
    EXPECT_FALSE(PathFileExistsW((fresh + L"\\qvCommon.ini").c_str()));
    // Agreed, the new set takes the old one's place whole.
    boxes.cancelReplaceOf().clear();
    Write({{Config(L"Default"), {{L"Theme", Text(L"Dark")}}}});
    // 1 is the result of a copy that was made, in contrast to the 0 returned by each refusal
    // above.
    EXPECT_EQ(1u, MakePortableCopy(c, fresh, true, false));
    EXPECT_NE(std::wstring::npos, Utf16(ReadFileBytes(fresh + L"\\qvConfig.ini")).find(L"[Default]\r\nTheme=Dark"));
    EXPECT_TRUE(PathFileExistsW((fresh + L"\\qvUseIni.ini").c_str()));
    EXPECT_TRUE(NothingStagedIn(fresh));
}

TEST_F(SettingsIoTest, EachStorageModeOffersItsOperations) {
    // Runs the wizard once to collect the rows, goes on with the last one to read the path page's
    // label, then cancels. Nothing is executed, so it can be called in each storage mode.
    auto listed = [this]() {
        std::vector<std::wstring> rows;
        std::wstring label;
        CWizardDriver driver({CWizardDriver::WaitForPage(IDD_IMPEX_OPERATION),
                              CWizardDriver::OnPage([&](HWND p) {
                                  HWND list = GetDlgItem(p, IDC_IMPEX_OPERATIONS);
                                  for (LRESULT i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
                                      wchar_t t[300];
                                      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(t));
                                      rows.push_back(t);
                                  }
                                  // The last row decides which label comes back: an import asks
                                  // for a file, a copy for a folder.
                                  SendMessageW(list, LB_SETCURSEL, rows.size() - 1, 0);
                              }),
                              CWizardDriver::Press(PSBTN_NEXT), CWizardDriver::WaitForPage(IDD_IMPEX_PATH),
                              CWizardDriver::OnPage([&](HWND p) { label = DlgText(p, IDC_IMPEX_PATH_LABEL); }),
                              CWizardDriver::Press(PSBTN_CANCEL)});
        RunImportExportWizard(host.Frame());
        EXPECT_TRUE(driver.Done());
        return std::make_pair(rows, label);
    };
    auto text = [](UINT id) { return LoadLocalizedString(id, 300); };
    auto registry = listed();
    EXPECT_EQ((std::vector<std::wstring>{text(IDS_IMPEX_OP_EXPORT_REG), text(IDS_IMPEX_OP_EXPORT_INI), text(IDS_IMPEX_OP_IMPORT_REG),
                                         text(IDS_IMPEX_OP_PORTABLE), text(IDS_IMPEX_OP_PORTABLE_ALL), text(IDS_IMPEX_OP_IMPORT_INI)}),
              registry.first);
    EXPECT_EQ(L"&File to import:", registry.second);

    ASSERT_TRUE(WriteFileText(AppFile(L"qvUseIni.ini"), ""));
    // The storage mode is decided in this call and then kept, so the marker file has to exist
    // before it; creating the file alone would change nothing.
    InitSettingsStorage();
    auto ini = listed();
    EXPECT_EQ(std::vector<std::wstring>{text(IDS_IMPEX_OP_PORTABLE)}, ini.first);
    EXPECT_EQ(L"&Folder to write to:", ini.second);
    // Removed before the packaged case is set up, so that the marker cannot influence the next
    // decision.
    DeleteFileW(AppFile(L"qvUseIni.ini").c_str());

    ASSERT_TRUE(WriteFileText(AppFile(L"AppxManifest.xml"), "<Package/>"));
    SeamOverride<bool (*)(uint32_t)> win10(GetSeams().isWindows10Build, [](uint32_t) { return true; });
    // The Windows package query answers a packaged process with this code when it is given no
    // buffer; a process without a package gets a different error.
    SeamOverride<LONG (*)()> packaged(GetSeams().queryPackageFamilyName, []() -> LONG { return ERROR_INSUFFICIENT_BUFFER; });
    InitSettingsStorage();
    // Without this mode the list below would be checked against the wrong storage, so the test
    // stops here if the seams and the manifest did not take effect.
    ASSERT_TRUE(GetSettingsStorage().packaged);
    auto uwp = listed();
    EXPECT_EQ((std::vector<std::wstring>{text(IDS_IMPEX_OP_EXPORT_INI), text(IDS_IMPEX_OP_IMPORT_INI)}), uwp.first);
    EXPECT_EQ(L"&File to import:", uwp.second);
    DeleteFileW(AppFile(L"AppxManifest.xml").c_str());
    // The mode is decided once more now that the manifest is gone, because the earlier decision
    // would otherwise stay in force.
    InitSettingsStorage();
}

TEST(RunAndWait, TheToolsExitCodeComesBackAndAQuitArrivingMeanwhileIsKept) {
    // Puts a quit into this thread's queue before the wait starts. A wait that handles messages
    // would take it out, and the application would then miss its order to close, so it has to be
    // there again afterwards.
    PostQuitMessage(42);
    ToolRun run = RealRunAndWait(SystemToolPath(L"cmd.exe"), L"/c exit 3", 30000);
    EXPECT_EQ(0u, run.error);
    EXPECT_EQ(3u, run.exitCode);
    MSG msg;
    // Also removes the message, so that it does not end a message loop in a later test.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(42u, msg.wParam);

    // The last backslash is doubled, since a single one before the closing quote would escape it
    // and run the argument into the next.
    EXPECT_EQ(L"\"C:\\a b\\\\\"", QuotedArgument(L"C:\\a b\\"));
    // A quote cannot occur in a Windows path, so such input gives an empty result instead of a
    // split command line.
    EXPECT_EQ(L"", QuotedArgument(L"C:\\a\"b"));
    // 3 + 700 + 13 = 716 characters, well past MAX_PATH, to show that the command line is not cut
    // to a fixed buffer.
    std::wstring longPath = L"C:\\" + std::wstring(700, L'x') + L"\\exported.reg";
    EXPECT_EQ(L"\"C:\\Windows\\system32\\reg.exe\" import \"" + longPath + L"\"",
              ToolCommandLine(L"C:\\Windows\\system32\\reg.exe", L"import " + QuotedArgument(longPath)));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), RealRunAndWait(L"", L"", 1000).error);

    // A tool that waits for input nobody gives is stopped.
    DWORD start = GetTickCount();
    // pause waits for a key, so only the 300 ms limit can end the call. The generous bound below
    // leaves room for a slow machine while still catching a wait that ignores the limit.
    EXPECT_EQ(static_cast<DWORD>(ERROR_TIMEOUT), RealRunAndWait(SystemToolPath(L"cmd.exe"), L"/c pause", 300).error);
    EXPECT_LT(GetTickCount() - start, 10000u);
}

TEST_F(SettingsIoTest, EveryPageOpensTheWizardsHelpPage) {
    // Static because the seam is a plain function pointer, so its lambda cannot capture a local.
    // It is cleared in case the test is run more than once in a process.
    static std::vector<std::wstring> opened;
    opened.clear();
    SeamOverride<INT_PTR (*)(HWND, const wchar_t*, const wchar_t*)> shell(
        GetSeams().shellExecute, [](HWND, const wchar_t* file, const wchar_t* parameters) -> INT_PTR {
            opened.push_back(std::wstring(file ? file : L"") + L" " + (parameters ? parameters : L""));
            // The shell call reports success with a value above 32.
            return 33;
        });
    // A fixed browser path, so the test does not depend on which browser the machine has or start
    // one.
    SeamOverride<bool (*)(wchar_t*, DWORD)> browser(GetSeams().findHttpProgram, [](wchar_t* out, DWORD cch) {
        wcsncpy(out, L"C:\\Browser\\b.exe", cch);
        return true;
    });
    auto help = [](HWND page) { SendMessageW(page, WM_HELP, 0, 0); };
    // The sheet is the page's parent window and gets the message when the focus is outside the
    // page. One page is asked directly and the next through the sheet, so both ways must lead to
    // the same help page.
    auto helpFromSheet = [](HWND page) { SendMessageW(GetParent(page), WM_HELP, 0, 0); };
    CWizardDriver driver({CWizardDriver::WaitForPage(IDD_IMPEX_OPERATION), CWizardDriver::OnPage(help),
                          CWizardDriver::Press(PSBTN_NEXT), CWizardDriver::WaitForPage(IDD_IMPEX_PATH),
                          CWizardDriver::OnPage(helpFromSheet), CWizardDriver::Press(PSBTN_CANCEL)});
    RunImportExportWizard(host.Frame());
    ASSERT_EQ(2u, opened.size());
    for (const std::wstring& o : opened) EXPECT_NE(std::wstring::npos, o.find(L"dlg/import_export/index.html")) << Narrow(o);
}

TEST_F(SettingsIoTest, ThePagesLeadOnOnlyWithWhatTheOperationNeedsAndNeverRunItTwice) {
    Boxes boxes;
    Tools tools;
    // Keeps the real tool out of this test, whatever the pages do.
    tools.fake() = [](const std::wstring&) { return ToolRun{0, 1}; };
    const std::wstring file = dir + L"\\settings.reg";
    // The file exists, which is enough for Next, but its content is no registry file, so the
    // refusal comes only when the operation runs.
    ASSERT_TRUE(WriteFileText(file, "x"));
    // Builds a step that waits until Next has the wanted state. An expected change may come a
    // little later than the text that causes it; a state that is never reached leaves the driver
    // undone.
    auto next = [](bool enabled) { return [enabled](HWND sheet) { return ItemEnabled(sheet, kNextButton) == enabled; }; };
    // Imitates a double-click: the cursor is put over the middle of the row, the row is selected,
    // and the page gets the notification a list box sends to its parent. The row's rectangle is in
    // list coordinates and must be converted for the cursor.
    auto doubleClickRow = [](int row) {
        return CWizardDriver::OnPage([row](HWND page) {
            HWND list = GetDlgItem(page, IDC_IMPEX_OPERATIONS);
            RECT r{};
            SendMessageW(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
            POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            ClientToScreen(list, &at);
            SetCursorPos(at.x, at.y);
            SendMessageW(list, LB_SETCURSEL, row, 0);
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_IMPEX_OPERATIONS, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
        });
    };
    size_t boxesAtFinish = 0;
    CWizardDriver driver({
        CWizardDriver::WaitForPage(IDD_IMPEX_OPERATION), doubleClickRow(0), CWizardDriver::WaitForPage(IDD_IMPEX_PATH),
        // A folder is asked for: a file, or a path that does not exist, does not lead on.
        CWizardDriver::SetText(IDC_IMPEX_PATH, dir.c_str()), next(true), CWizardDriver::SetText(IDC_IMPEX_PATH, file.c_str()),
        next(false), CWizardDriver::SetText(IDC_IMPEX_PATH, dir.c_str()), next(true),
        CWizardDriver::SetText(IDC_IMPEX_PATH, (dir + L"\\missing").c_str()), next(false),
        CWizardDriver::Press(PSBTN_BACK), CWizardDriver::WaitForPage(IDD_IMPEX_OPERATION), doubleClickRow(2),
        CWizardDriver::WaitForPage(IDD_IMPEX_PATH),
        // A file is asked for: a folder does not lead on.
        CWizardDriver::SetText(IDC_IMPEX_PATH, file.c_str()), next(true), CWizardDriver::SetText(IDC_IMPEX_PATH, dir.c_str()),
        next(false), CWizardDriver::SetText(IDC_IMPEX_PATH, file.c_str()), next(true), CWizardDriver::Press(PSBTN_NEXT),
        CWizardDriver::WaitForPage(IDD_IMPEX_FINISH), CWizardDriver::OnPage([&](HWND) { boxesAtFinish = boxes.log().size(); }),
        // Back from the result would run the operation again.
        CWizardDriver::Press(PSBTN_BACK), [start = DWORD{0}](HWND) mutable {
            // Holds this step for a little over 300 ms, counted from its first call, so that Back
            // has time to take effect before the next step checks that the finish page is still
            // showing.
            if (!start) start = GetTickCount();
            return GetTickCount() - start > 300;
        },
        [](HWND sheet) { return CWizardDriver::CurrentPageId(sheet) == IDD_IMPEX_FINISH; }, CWizardDriver::Press(PSBTN_CANCEL)});
    RunImportExportWizard(host.Frame());
    EXPECT_TRUE(driver.Done()) << "steps run: " << driver.StepsRun();
    // The import of the file was refused before any question (it is no registry file), once.
    EXPECT_TRUE(boxes.Has(file));
    // The one box is the refusal of the file. The count is taken on arriving at the finish page
    // and compared again after Back and Cancel, so a second run would show as an additional box.
    EXPECT_EQ(1u, boxesAtFinish);
    EXPECT_EQ(boxesAtFinish, boxes.log().size());
}

TEST_F(SettingsIoTest, AnImportAnsweredNoChangesNothing) {
    Boxes boxes;
    Tools tools;
    Settings s = RegSettings();
    Write(s);
    WriteDataFiles();
    const std::wstring reg = dir + L"\\own.reg", ini = dir + L"\\qvCommon.ini";
    // A permitted key with one changed value. Had the answer been ignored, TrayIcon would be 5
    // instead of 0xFFFFFFFF and ExpectSettings would report it.
    std::string bytes = UnicodeFile(L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvel\\Tavrix v3\\Common]\r\n"
                                    L"\"TrayIcon\"=dword:00000005\r\n\r\n");
    ASSERT_TRUE(WriteFileBytes(reg, bytes.data(), bytes.size()));
    ASSERT_TRUE(WriteFileText(ini, "[Common]\r\nTrayIcon=5\r\n"));
    ASSERT_TRUE(WriteFileText(dir + L"\\qvConfig.ini", "[Default]\r\nTheme=Other\r\n"));
    boxes.yes() = IDNO;
    // Both import routes are taken through the same question, a registry file by row 2 and an INI
    // set by row 5.
    for (const auto& [row, path] : {std::pair<int, std::wstring>{2, reg}, {5, ini}}) {
        SCOPED_TRACE(row);
        boxes.log().clear();
        ASSERT_TRUE(RunOperation(row, path, false));
        // Unlike a refused file, these pass their check, so the question must have been asked;
        // otherwise unchanged settings would prove nothing about the answer No.
        EXPECT_TRUE(boxes.Has(LoadLocalizedString(IDS_IMPEX_ASK_IMPORT, 2048)));
        EXPECT_TRUE(tools.runs().empty());
        ExpectSettings(s);
        ExpectDataFiles();
        EXPECT_EQ(0u, ImportNotifications());
    }
}
