// What the Find in Files dialog's controls do to each other and to the run: the dependent
// enabled states, the options that only some modes carry, the encoding kept on request, the
// CR/LF question and the host's texts.
#include "search/find_in_files/dialog_fixture.h"
#include "harness/menu_chooser.h"
#include "search/core/fields.h"
#include "search/find_in_files/folders.h"
#include "search/find_in_files/settings.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"

#include <commctrl.h>

namespace {

bool EndsWith(const std::wstring& s, const std::wstring& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_F(GrepDialogTest, DependentControlsFollowTheChoicesTheyDependOn) {
    SetSchemaValue(kRowSkipNumRange, 1);
    Open(true);
    auto enabled = [this](int id) { return IsWindowEnabled(Item(id)) != FALSE; };
    // The maximum number only with its check box.
    Check(IDC_GREP_MAX_MATCHES_ON, true);
    Click(IDC_GREP_MAX_MATCHES_ON);
    EXPECT_TRUE(enabled(IDC_GREP_MAX_MATCHES));
    Check(IDC_GREP_MAX_MATCHES_ON, false);
    Click(IDC_GREP_MAX_MATCHES_ON);
    EXPECT_FALSE(enabled(IDC_GREP_MAX_MATCHES));
    // Files kept open are not saved: no backup then; the backup folder only with backups on.
    const struct {
        bool keepOpen, backup;
        bool backupEnabled, folderEnabled;
    } replaceCases[] = {{true, true, false, false}, {false, true, true, true}, {false, false, true, false}};
    for (const auto& c : replaceCases) {
        Check(IDC_GREP_KEEP_OPEN, c.keepOpen);
        Check(IDC_GREP_BACKUP, c.backup);
        Click(IDC_GREP_KEEP_OPEN);
        EXPECT_EQ(enabled(IDC_GREP_BACKUP), c.backupEnabled) << c.keepOpen << c.backup;
        EXPECT_EQ(enabled(IDC_GREP_BACKUP_FOLDER), c.folderEnabled) << c.keepOpen << c.backup;
        EXPECT_EQ(enabled(IDC_GREP_BACKUP_BROWSE), c.folderEnabled) << c.keepOpen << c.backup;
    }
    // Whole word is no option of a number range, fuzzy none of a regular expression either.
    const struct {
        int radio;
        bool wholeWord, fuzzy;
    } modes[] = {{IDC_MODE_NORMAL, true, true},
                 {IDC_MODE_REGEX, true, false},
                 {IDC_MODE_ESCAPE, true, true},
                 {IDC_MODE_NUMBER_RANGE, false, false}};
    for (const auto& m : modes) {
        Click(m.radio);
        EXPECT_EQ(enabled(IDC_WHOLE_WORD), m.wholeWord) << m.radio;
        EXPECT_EQ(enabled(IDC_FUZZY), m.fuzzy) << m.radio;
    }
    DestroyWindow(Dlg());
    PumpMessages();
    // Find mode: the file-name display means nothing for the outputs that list no lines.
    Open();
    for (int output = 0; output < 4; ++output) {
        SendDlgItemMessageW(Dlg(), IDC_GREP_OUTPUT, CB_SETCURSEL, output, 0);
        SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(IDC_GREP_OUTPUT, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(IDC_GREP_OUTPUT)));
        EXPECT_EQ(enabled(IDC_GREP_FILE_NAMES), output < 2) << output;
    }
}

TEST_F(GrepDialogTest, FuzzyGoesOnlyWithPlainAndEscapedTexts) {
    Open();
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    SetUpRun(L"abc");
    const struct {
        int radio;
        bool fuzzy;
    } cases[] = {{IDC_MODE_NORMAL, true}, {IDC_MODE_REGEX, false}, {IDC_MODE_ESCAPE, true}};
    for (const auto& c : cases) {
        CheckSearchModeRadio(Dlg(), c.radio);
        Check(IDC_FUZZY, true);
        Click(IDOK);
        EXPECT_EQ(EndsWith(Tail(), L" /fzy"), c.fuzzy) << c.radio;
        EXPECT_EQ((record->options & FIND_FUZZY) != 0, c.fuzzy) << c.radio;
    }
    EXPECT_EQ(Count(HM_GREP_RUN), 3u);
}

TEST_F(GrepDialogTest, TheEncodingIsStoredForTheNextOpeningOnlyWhenAsked) {
    Open();
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    SetUpRun(L"abc");
    SendDlgItemMessageW(Dlg(), IDC_GREP_ENCODING, CB_SETCURSEL, 3, 0);
    SendMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(IDC_GREP_ENCODING, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(IDC_GREP_ENCODING)));
    Click(IDOK);
    const uint32_t chosen = record->codePage;
    ASSERT_NE(chosen, kGrepDefaultCodePage);
    EXPECT_NE(Tail().find(L" /cp " + std::to_wstring(chosen) + L" "), std::wstring::npos) << Tail();
    EXPECT_EQ(GetCommonDword(kGrepDlgCPKey, kGrepDefaultCodePage), kGrepDefaultCodePage);
    Check(IDC_GREP_KEEP_ENCODING, true);
    Click(IDOK);
    EXPECT_EQ(GetCommonDword(kGrepDlgCPKey, kGrepDefaultCodePage), chosen);
}

TEST_F(GrepDialogTest, ALineBreakInAnEscapedTextAsksWhetherCrAndLfAreApart) {
    Open();
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    CheckSearchModeRadio(Dlg(), IDC_MODE_ESCAPE);
    SetUpRun(L"a\\rb");
    const struct {
        int answer;
        bool runs, crlf;
    } cases[] = {{IDYES, true, true}, {IDNO, true, false}, {IDCANCEL, false, false}};
    size_t runs = 0;
    for (const auto& c : cases) {
        boxes->Clear();
        boxes->SetAnswer(c.answer);
        Click(IDOK);
        ASSERT_EQ(boxes->Boxes().size(), 1u) << c.answer;
        if (c.runs) ++runs;
        EXPECT_EQ(Count(HM_GREP_RUN), runs) << c.answer;
        if (c.runs) {
            EXPECT_EQ(Tail().find(L" /fcrlf") != std::wstring::npos, c.crlf) << c.answer;
        }
        // The record keeps the word of the dialog; only the tail says CR and LF apart.
        EXPECT_FALSE(record->options & FIND_SEPARATE_CRLF);
    }
    // "Do not ask again" ends the question.
    boxes->Clear();
    boxes->SetAnswer(IDNO);
    boxes->SetVerification(1);
    Click(IDOK);
    EXPECT_EQ(GetSchemaValue(kRowPromptSeparateCRLF), 0u);
    boxes->Clear();
    Click(IDOK);
    EXPECT_TRUE(boxes->Boxes().empty());
    EXPECT_EQ(Count(HM_GREP_RUN), runs + 2);
}

TEST_F(GrepDialogTest, AHostTextWithAControlCharacterComesInTheEscapedForm) {
    Open();
    EXPECT_TRUE(GrepDlgActivate(Dlg(), L"a\tb", nullptr, 0, 0));
    PumpMessages();
    EXPECT_TRUE(Checked(IDC_MODE_ESCAPE));
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"a\\tb");
    // A text without one leaves the mode as it was.
    CheckSearchModeRadio(Dlg(), IDC_MODE_NORMAL);
    EXPECT_TRUE(GrepDlgActivate(Dlg(), L"plain", nullptr, 0, 0));
    PumpMessages();
    EXPECT_TRUE(Checked(IDC_MODE_NORMAL));
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"plain");
}

TEST_F(GrepDialogTest, TheHostCanStartTheFolderFieldInTheDocumentsFolder) {
    SetSchemaValue(kRowCurrDirGrep, kFolderRuleKeep);
    HostGrep(host).documentPath = dir + L"doc.txt";
    CreateDirectoryW((dir + L"host").c_str(), nullptr);
    const struct {
        uint32_t startInDocumentFolder;
        std::wstring folder;
    } cases[] = {{1, Dir()}, {0, dir + L"host"}};
    for (const auto& c : cases) {
        wcscpy(record->hostPath, (dir + L"host").c_str());
        record->folders[0] = 0;
        record->documentFolder[0] = 0;
        record->startInDocumentFolder = c.startInDocumentFolder;
        Open();
        EXPECT_EQ(Text(IDC_GREP_FOLDERS), c.folder) << c.startInDocumentFolder;
        DestroyWindow(Dlg());
        PumpMessages();
    }
}

TEST_F(GrepDialogTest, OutputAndFileNameChoicesComeBackAtTheNextOpening) {
    SetSchemaValue(kRowGrepFileInit, kFileTypeRuleKeep);
    Open();
    // Without a history the file types start as text files.
    EXPECT_EQ(Text(IDC_GREP_FILE_TYPES), L"*.txt");
    SendDlgItemMessageW(Dlg(), IDC_GREP_OUTPUT, CB_SETCURSEL, 1, 0);
    SendDlgItemMessageW(Dlg(), IDC_GREP_FILE_NAMES, CB_SETCURSEL, 5, 0);
    Click(IDCANCEL);
    Open();
    EXPECT_EQ(SendDlgItemMessageW(Dlg(), IDC_GREP_OUTPUT, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessageW(Dlg(), IDC_GREP_FILE_NAMES, CB_GETCURSEL, 0, 0), 5);
    SendDlgItemMessageW(Dlg(), IDC_GREP_OUTPUT, CB_SETCURSEL, 3, 0);
    Click(IDCANCEL);
    Open();
    EXPECT_EQ(SendDlgItemMessageW(Dlg(), IDC_GREP_OUTPUT, CB_GETCURSEL, 0, 0), 3);
}

TEST_F(GrepDialogTest, AFixedFolderIsStoredFromTheMenuAndStartsTheNextOpening) {
    Open();
    SetText(IDC_GREP_FOLDERS, L"C:\\fixed|D:\\also");
    CMenuChooser choose(kFolderRuleFixed);
    Click(IDC_GREP_FOLDER_MENU);
    ASSERT_TRUE(CMenuChooser::Shown());
    wchar_t fixed[64] = {};
    GetCommonString(kGrepFixedPathKey, fixed, 64, L"");
    EXPECT_STREQ(fixed, L"C:\\fixed|D:\\also");
    EXPECT_EQ(GetSchemaValue(kRowCurrDirGrep), kFolderRuleFixed);
    DestroyWindow(Dlg());
    PumpMessages();
    // The fixed folders win even over a list the host hands over.
    wcscpy(record->folders, L"E:\\host");
    Open();
    EXPECT_EQ(Text(IDC_GREP_FOLDERS), L"C:\\fixed|D:\\also");
}

TEST_F(GrepDialogTest, ClosingStoresTheModeAndTheFieldsForTheHostAndTheNextOpening) {
    Open(false, true);
    DestroyWindow(Dlg());
    PumpMessages();
    EXPECT_EQ(GetSchemaValue(kRowBatchGrepOpen), 1u);
    Open();
    CMenuChooser choose(ID_TEXTMENU_MULTILINE);
    Click(IDC_FIND_OPTIONS_BUTTON);
    ASSERT_TRUE(CMenuChooser::Shown());
    EXPECT_TRUE(IsWindowVisible(Item(IDC_FIND_MULTILINE)));
    DestroyWindow(Dlg());
    PumpMessages();
    EXPECT_EQ(GetSchemaValue(kRowBatchGrepOpen), 0u);
    EXPECT_EQ(GetSchemaValue(kRowGrepMultiline), 1u);
    Open();
    EXPECT_TRUE(IsWindowVisible(Item(IDC_FIND_MULTILINE)));
}
