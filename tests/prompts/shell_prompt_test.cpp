/*
 * Takes the file prompt through scripted choices and checks what comes back in the fixture's file,
 * encoding, bom, lineEnd, readOnly and config, and what is kept in the settings for the next
 * prompt. Several of these go in as proposals and come out as the choice, so a test sets them
 * before the call and loops set them again for every round. Args gives the parameters for a mode,
 * and its optional second argument of 1 selects the older dialog instead of the shell one; tests
 * of behaviour that both share loop over 0 and 1.
 */
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/formats/encoding_value.h"
#include "prompts/prompt_fixture.h"
#include "common/system/resource_modules.h"
#include "resources/resource_ids.h"

namespace {

using D = CModalDriver;

TEST_F(PromptTest, OpenHandsBackTheTypedFileWithTheDetectEncodingAndTheReadOnlyBox) {
    std::wstring chosen = dir + L"\\a.txt";
    std::wstring selected;
    bool makeDefaultEnabled = true, detectEnabled = true;
    const uint32_t r = Prompt(Args(PROMPT_MODE_OPEN), {
        D::Do([&](HWND d) {
            // The added controls are looked up by their text and not by an id. The ampersand
            // belongs to the text, as it marks the access key in the label.
            HWND combo = FindComboWithItem(d, L"Auto-detect");
            selected = combo ? ComboSelectedText(combo) : L"";
            HWND makeDefault = FindChildByText(d, L"Button", L"Use as de&fault");
            makeDefaultEnabled = makeDefault && IsWindowEnabled(makeDefault);
            HWND detect = FindChildByText(d, L"Button", L"Detect UTF-1&6");
            detectEnabled = detect && IsWindowEnabled(detect);
        }),
        D::Shot(L"open_prompt.bmp"),
        D::ClickCustomCheck(L"Open as &read-only"),
        D::SetFileName(chosen),
        D::PressOk(),
    });
    EXPECT_EQ(r, PROMPT_CHOSEN);
    EXPECT_EQ(std::wstring(file), chosen);
    EXPECT_EQ(encoding, kEncodingDetectItem);
    EXPECT_EQ(readOnly, 1u);
    // An open prompt writes neither the signature nor the line ending, so the caller's values
    // survive.
    EXPECT_EQ(bom, kUntouched);
    EXPECT_EQ(lineEnd, kUntouched);
    EXPECT_EQ(selected, L"Auto-detect");
    EXPECT_FALSE(makeDefaultEnabled);  // until the encoding selection changes
    EXPECT_FALSE(detectEnabled);       // the detect item chooses for itself
    // 2 is the kind stored for the "all files" entry.
    EXPECT_EQ(GetSchemaValue(kRowFilterIndex), 2u);
}

}  // namespace

namespace {

// Configurations of the store ("Config" sub-keys) with their associations.
void AddConfigurations(std::initializer_list<const wchar_t*> names) {
    // Makes an empty sub-key per name; the key object goes out of scope at the end of each round.
    // The names alone are what the file type list is built from in the tests below.
    for (const wchar_t* n : names) {
        std::wstring sub = std::wstring(L"Config\\") + n;
        CSettingsKey key(OpenProductKey(sub.c_str(), kKeyWrite));
        ASSERT_TRUE(key.get() != nullptr);
    }
}

// The encoding is changed first because "Use as default" stays disabled until then, and a click on
// it would do nothing.
TEST_F(PromptTest, OpenReadsTheEncodingAndDetectionChecksAndCanMakeThemTheDefault) {
    bool enabledAfterChange = false;
    const uint32_t r = Prompt(Args(PROMPT_MODE_OPEN_EXISTING), {
        D::SelectCustomComboItem(L"UTF-8"),
        D::Do([&](HWND d) {
            HWND c = FindChildByText(d, L"Button", L"Use as de&fault");
            enabledAfterChange = c && IsWindowEnabled(c);
            EXPECT_EQ(FindChildByText(d, L"Button", L"Open as &read-only"), nullptr);  // mode 2 has none
        }),
        D::ClickCustomCheck(L"Detect UTF-1&6"),
        D::ClickCustomCheck(L"Use as de&fault"),
        D::SetFileName(dir + L"\\b.log"),
        D::PressOk(),
    });
    ASSERT_EQ(r, PROMPT_CHOSEN);
    EXPECT_TRUE(enabledAfterChange);
    // 0xFDE9 is 65001; bit 17 adds 0x20000 and bit 20 adds 0x100000, which makes 0x12FDE9.
    EXPECT_EQ(encoding, 0x12FDE9u);  // bit 20, bit 17, UTF-8
    EXPECT_EQ(readOnly, 0u);
    // The stored default is the whole value with its detection bits, not just the code page.
    EXPECT_EQ(GetCommonDword(L"OpenDlgCP", 0), 0x12FDE9u);
}

TEST_F(PromptTest, OpenValuesOfTheBinaryAndDetectItems) {
    struct Case {
        const wchar_t* item;
        bool tickBit20;
        uint32_t expected;
    };
    // The stored default ticks "Detect from markup", which stays; the binary views get no
    // signature bit without "Detect UTF-16", and the detect item comes back bare.
    SetCommonDword(L"OpenDlgCP", 65001 | kEncodingSignature | kEncodingDetectBit18);
    // 0x50003 is 3 with bits 16 and 18. 0x170004 is 4 with bits 16, 17, 18 and 20, so the ticked
    // box accounts for both 17 and 20. 0x10303 has none of 17, 18 and 20, although the stored
    // default sets bit 18.
    for (const Case& c : {Case{L"Binary (as characters)", false, 0x50003u}, Case{L"Binary (as hexadecimal)", true, 0x170004u},
                          Case{L"Auto-detect", false, 0x10303u}}) {
        // The item is chosen before the box is ticked, so the tick applies to the item under test.
        // No round ticks "Use as default", so all three start from the default set above.
        std::vector<D::Step> steps = {D::SelectCustomComboItem(c.item)};
        if (c.tickBit20) steps.push_back(D::ClickCustomCheck(L"Detect UTF-1&6"));
        steps.push_back(D::SetFileName(dir + L"\\a.txt"));
        steps.push_back(D::PressOk());
        ASSERT_EQ(Prompt(Args(PROMPT_MODE_OPEN_EXISTING), steps), PROMPT_CHOSEN) << c.item;
        EXPECT_EQ(encoding, c.expected) << c.item;
    }
}

TEST_F(PromptTest, SaveProposesTheNameInItsFolderAndHandsBackEncodingSignatureAndLineEnding) {
    // A folder other than the initial one, so the path handed back shows which of the two the
    // prompt started in.
    std::wstring sub = dir + L"\\out";
    ASSERT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
    wcscpy(file, (sub + L"\\c.txt").c_str());
    // These preselect the entries read below: 65001 with signature 1 gives "UTF-8 with signature",
    // and line ending 2 gives "LF (Unix)".
    encoding = 65001, bom = 1, lineEnd = 2;
    std::wstring proposed, line, enc;
    const uint32_t r = Prompt(Args(PROMPT_MODE_SAVE), {
        D::Do([&](HWND d) {
            proposed = ItemText(d, 1152);
            line = ComboSelectedText(FindComboWithItem(d, L"CR (Mac)"));
            enc = ComboSelectedText(FindComboWithItem(d, L"UTF-8 with signature"));
        }),
        D::Shot(L"save_prompt.bmp"),
        D::SelectCustomComboItem(L"CR (Mac)"),
        D::SelectCustomComboItem(L"UTF-16 big endian without signature"),
        D::PressOk(),
    });
    ASSERT_EQ(r, PROMPT_CHOSEN);
    EXPECT_EQ(proposed, L"c.txt");
    EXPECT_EQ(line, L"LF (Unix)");
    EXPECT_EQ(enc, L"UTF-8 with signature");
    EXPECT_EQ(std::wstring(file), sub + L"\\c.txt");  // started in the proposed file's folder
    // Choosing the big endian entry without signature changes two outputs at once: the encoding
    // and the signature, which drops from 1 to 0. The line ending goes from 2 to 3 for "CR (Mac)".
    EXPECT_EQ(encoding, kEncodingUtf16Be);
    EXPECT_EQ(bom, 0u);
    EXPECT_EQ(lineEnd, 3u);
    EXPECT_EQ(readOnly, 0u);
}

TEST_F(PromptTest, SaveWithABareNameStartsInTheInitialFolder) {
    // Without a folder in the name the prompt falls back on the initial folder from Args. Nothing
    // is typed, so OK accepts the proposed name as it is.
    wcscpy(file, L"d.txt");
    encoding = 1252, bom = 0, lineEnd = 0;
    ASSERT_EQ(Prompt(Args(PROMPT_MODE_SAVE_TITLED), {D::PressOk()}), PROMPT_CHOSEN);
    EXPECT_EQ(std::wstring(file), dir + L"\\d.txt");
    EXPECT_EQ(encoding, 1252u);
}

TEST_F(PromptTest, CancelAndAPathTooLongForTheBufferHandNothingBack) {
    wcscpy(file, L"keep");
    EXPECT_EQ(Prompt(Args(PROMPT_MODE_OPEN), {D::PressCancel()}), PROMPT_CANCELLED);
    EXPECT_EQ(std::wstring(file), L"keep");
    EXPECT_EQ(encoding, kUntouched);
    FilePromptArgs a = Args(PROMPT_MODE_OPEN);
    // Only the stated capacity shrinks; the buffer itself stays as large as before. The failure is
    // reported as E_FAIL, distinct from a cancel, and nothing is written, not even a shortened
    // path.
    a.cchFile = 8;  // "C:\users\..." does not fit
    EXPECT_EQ(Prompt(a, {D::SetFileName(dir + L"\\a.txt"), D::PressOk()}), static_cast<uint32_t>(E_FAIL));
    EXPECT_EQ(std::wstring(file), L"keep");
    EXPECT_EQ(encoding, kUntouched);
}

TEST_F(PromptTest, SeveralFilesWithoutAnItemArrayGiveTheFirstAndWithOneGiveAll) {
    // Names in quotes separated by a space are how the file name field takes several files of the
    // folder on screen.
    const std::wstring both = L"\"a.txt\" \"b.log\"";
    ASSERT_EQ(Prompt(Args(PROMPT_MODE_OPEN), {D::SetFileName(both), D::PressOk()}), PROMPT_CHOSEN);
    EXPECT_EQ(std::wstring(file), dir + L"\\a.txt");
    IShellItemArray* items = nullptr;
    FilePromptArgs a = Args(PROMPT_MODE_OPEN);
    // Passing a place for the array changes where the result goes: both files arrive in the array
    // and the file buffer keeps its old text.
    a.items = &items;
    wcscpy(file, L"keep");
    ASSERT_EQ(Prompt(a, {D::SetFileName(both), D::PressOk()}), PROMPT_CHOSEN);
    ASSERT_NE(items, nullptr);
    DWORD count = 0;
    items->GetCount(&count);
    EXPECT_EQ(count, 2u);
    // The caller owns the array it is handed and has to release it.
    items->Release();
    EXPECT_EQ(std::wstring(file), L"keep");
}

TEST_F(PromptTest, TheChosenConfigurationIsHandedBackOnlyWhenAskedFor) {
    AddConfigurations({L"Text", L"HTML"});
    // Kind 0 stands for a configuration, and the name in config then picks which one.
    SetSchemaValue(kRowFilterIndex, 0);  // preselect the named configuration
    for (uint32_t select : {1u, 0u}) {
        SetCommonDword(L"OpenDlgSelectConfig", select);
        // The lower case name must still find "HTML", and it is written again for each round
        // because the prompt overwrites it.
        wcscpy(config, L"html");
        std::wstring type;
        ASSERT_EQ(Prompt(Args(PROMPT_MODE_OPEN), {
            D::Do([&](HWND d) { type = ComboSelectedText(GetDlgItem(d, 1136)); }),
            D::SetFileName(dir + L"\\a.txt"), D::PressOk()}), PROMPT_CHOSEN);
        EXPECT_EQ(type, L"HTML");
        // With the setting at 1 the name comes back in its stored spelling. With 0 the buffer is
        // emptied and does not keep "html", although the list was preselected from it in both
        // rounds.
        EXPECT_EQ(std::wstring(config), select ? L"HTML" : L"") << select;
        EXPECT_EQ(GetSchemaValue(kRowFilterIndex), 0u);
    }
}

TEST_F(PromptTest, ATooLongNetworkStartFolderIsNoticedAndTheCurrentFolderIsTheHostsAfterwards) {
    // Longer than MAX_PATH, which is 260.
    std::wstring unc = L"\\\\?\\UNC\\server\\" + std::wstring(252, L'x');  // 266 characters
    FilePromptArgs a = Args(PROMPT_MODE_OPEN);
    a.initialDir = unc.c_str();
    // Moves the current folder away from the program's own, so the comparison at the end cannot
    // hold just because nothing changed.
    SetCurrentDirectoryW(dir.c_str());
    ASSERT_EQ(Prompt(a, {D::PressCancel()}), PROMPT_CANCELLED);
    // The notice waits in the frame's queue, so it has to be dispatched before the host can record
    // it. Giving the same message as lower and upper bound takes out this message alone.
    MSG m;
    while (PeekMessageW(&m, host.Frame(), HM_LONG_PATH_NOTICE, HM_LONG_PATH_NOTICE, PM_REMOVE)) DispatchMessageW(&m);
    const std::vector<HostMessage> notices = host.MessagesOf(HM_LONG_PATH_NOTICE);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].wParam, LONG_PATH_NOTICE_FOLDER);
    EXPECT_EQ(notices[0].lParam, 0);
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    // GetCurrentDirectoryW gives no closing backslash for a folder below the root, while AppDir
    // ends in one.
    EXPECT_EQ(std::wstring(current) + L"\\", AppDir());
}

}  // namespace

namespace {

// With "SaveOpenDir" the next prompt starts where the last file was chosen: the folder of that
// file, typed with its full path, not the folder the dialog showed.
TEST_F(PromptTest, TheShellPromptRemembersTheFolderOfTheChosenFileNotTheOneOnScreen) {
    const std::wstring other = dir + L"\\other";
    ASSERT_TRUE(CreateDirectoryW(other.c_str(), nullptr));
    ASSERT_TRUE(WriteFileText(other + L"\\c.txt", "gamma"));
    SetSchemaValue(kRowSaveOpenDir, 1);
    struct Case {
        uint32_t mode;
        bool items;
        const wchar_t* name;
    };
    // The item array is a case of its own because the chosen path then travels in the array and
    // not in the file buffer; the folder must be remembered either way. The save case names a file
    // that does not exist yet.
    for (const Case& c : {Case{PROMPT_MODE_OPEN, false, L"c.txt"}, Case{PROMPT_MODE_OPEN, true, L"c.txt"},
                          Case{PROMPT_MODE_SAVE, false, L"new.txt"}}) {
        // Cleared for each case, or the folder stored by the one before would satisfy the check.
        SetCommonString(L"OpenDir", L"");
        wcscpy(file, L"proposed.txt");
        encoding = 1252, bom = 0, lineEnd = 0;
        IShellItemArray* items = nullptr;
        FilePromptArgs a = Args(c.mode);
        a.ignoreSavedDir = 1;  // shows the host's folder
        if (c.items) a.items = &items;
        ASSERT_EQ(Prompt(a, {D::SetFileName(other + L"\\" + c.name), D::PressOk()}), PROMPT_CHOSEN) << c.mode;
        if (items) items->Release();
        wchar_t remembered[MAX_PATH];
        GetCommonString(L"OpenDir", remembered, MAX_PATH, L"");
        EXPECT_EQ(std::wstring(remembered), other) << c.mode << " " << c.items;
    }
}

// The kind of file-type entry chosen is what the next prompt preselects, in both dialogs.
TEST_F(PromptTest, TheKindOfTheChosenFileTypeIsStoredForTheNextPrompt) {
    AddConfigurations({L"Text", L"HTML"});  // entries: HTML, Text, the user filter, all files
    struct Case {
        uint32_t before;
        int item;
        uint32_t after;
    };
    // Entries count from 0 here: 1 is "Text", a configuration, and stores kind 0; 2 is the user
    // filter and stores 1; 3 is all files and stores 2. The kind set beforehand differs from the
    // expected one in all three cases, so a prompt that stored nothing would fail.
    for (int32_t legacy : {0, 1})
        for (const Case& c : {Case{2, 1, 0}, Case{0, 2, 1}, Case{1, 3, 2}}) {
            SetSchemaValue(kRowFilterIndex, c.before);
            ASSERT_EQ(Prompt(Args(PROMPT_MODE_OPEN, legacy), {SelectFileType(c.item), TypeName(dir + L"\\a.txt"), D::PressOk()}),
                      PROMPT_CHOSEN);
            EXPECT_EQ(GetSchemaValue(kRowFilterIndex), c.after) << legacy << " " << c.item;
        }
}

// "Open one existing file" hands back no file that does not exist, in either dialog; the
// dialog says so and stays.
TEST_F(PromptTest, OpeningOneExistingFileRefusesAMissingOne) {
    for (int32_t legacy : {0, 1}) {
        wcscpy(file, L"keep");
        bool told = false;
        // The steps depend on the dialog surviving the refusal: OK brings up the message, CloseBox
        // dismisses it and notes that it came, and Cancel then needs the prompt still open. The
        // cancelled result comes from that last step.
        const uint32_t r = Prompt(Args(PROMPT_MODE_OPEN_EXISTING, legacy),
                                  {TypeName(dir + L"\\missing.txt"), D::PressOk(), CloseBox(&told), D::PressCancel()});
        EXPECT_EQ(r, PROMPT_CANCELLED) << legacy;
        EXPECT_TRUE(told) << legacy;
        EXPECT_EQ(std::wstring(file), L"keep") << legacy;
    }
}

}  // namespace

namespace {

// The host's default extension is added to a name typed without one. (Wine's shell save
// dialog adds the extension of the chosen file type instead, none for all files.)
TEST_F(PromptTest, TheDefaultExtensionIsAddedToANameWithoutOne) {
    wcscpy(file, L"proposed");
    encoding = 1252, bom = 0, lineEnd = 0;
    FilePromptArgs a = Args(PROMPT_MODE_SAVE, 1);
    // Given without a dot; the prompt supplies it, so "report" becomes "report.log".
    a.defaultExt = L"log";
    ASSERT_EQ(Prompt(a, {TypeName(dir + L"\\report"), D::PressOk()}), PROMPT_CHOSEN);
    EXPECT_EQ(std::wstring(file), dir + L"\\report.log");
}

// Modes 2 to 4 carry the library's title, in the shell dialog on its OK button too.
TEST_F(PromptTest, TheTitledModesNameTheDialogAndItsOkButton) {
    struct Case {
        uint32_t mode;
        UINT title;
    };
    for (int32_t legacy : {0, 1})
        for (const Case& c : {Case{PROMPT_MODE_OPEN_EXISTING, IDS_PROMPT_TITLE_OPEN_ONE},
                              Case{PROMPT_MODE_OPEN_TITLED, IDS_PROMPT_TITLE_OPEN}, Case{PROMPT_MODE_SAVE_TITLED, IDS_PROMPT_TITLE_SAVE}}) {
            const std::wstring want = LoadLocalizedString(c.title, 32);
            // An empty string would match an empty caption and prove nothing, so the resource has
            // to be there first.
            ASSERT_FALSE(want.empty());
            std::wstring caption, ok;
            encoding = 1252, bom = 0, lineEnd = 0;
            wcscpy(file, L"e.txt");
            // Caption and button must be read while the dialog is up, since both are gone once the
            // prompt returns.
            ASSERT_EQ(Prompt(Args(c.mode, legacy), {D::Do([&](HWND d) {
                                                        wchar_t t[64] = {};
                                                        GetWindowTextW(d, t, 64);
                                                        caption = t;
                                                        ok = ItemText(d, IDOK);
                                                    }),
                                                    D::PressCancel()}),
                      PROMPT_CANCELLED);
            EXPECT_EQ(caption, want) << legacy << " " << c.mode;
            // The older dialog carries the title in its caption alone, so its button is not
            // compared.
            if (!legacy) {
                EXPECT_EQ(ok, want) << c.mode;
            }
        }
}

}  // namespace
