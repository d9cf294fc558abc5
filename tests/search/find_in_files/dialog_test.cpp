// The Find in Files dialog's life, its run and what the host receives.
#include "search/find_in_files/dialog_fixture.h"
#include "harness/menu_chooser.h"
#include "harness/screenshot.h"
#include "search/find_in_files/folders.h"
#include "search/find_in_files/command_tail.h"
#include "search/find_in_files/settings.h"
#include "common/boxes/message_box.h"
#include "common/system/seams.h"

// Drives the dialog as a user would and checks the command tail, the record's fields and the
// messages the host gets. A run either posts HM_GREP_RUN and leaves the window open, or closes it
// and reports both with a single HM_GREP_CLOSED. Tests that run repeatedly untick the close-on-run
// box first. Boxes are answered by the catcher, so an answer has to be set before the click that
// raises the box. Mode switches and GrepDlgActivate replace the window, so the handle is read
// again through Dlg().
TEST_F(GrepDialogTest, OpensInEachModeAndShootsIt) {
    const struct {
        bool replace, batch;
        int onlyHere;
        const wchar_t* shot;
    } modes[] = {{false, false, IDC_GREP_FILE_NAMES, L"grep_find.bmp"},
                 {true, false, IDC_GREP_BACKUP_FOLDER, L"grep_replace.bmp"},
                 {false, true, IDC_BATCH_GREP_FIND, L"grep_batch_find.bmp"},
                 {true, true, IDC_BATCH_GREP_REPLACE_ALL, L"grep_batch_replace.bmp"}};
    for (const auto& m : modes) {
        HWND dlg = Open(m.replace, m.batch);
        ASSERT_TRUE(IsWindow(dlg));
        EXPECT_NE(Item(m.onlyHere), nullptr);
        // The replace field exists in the two replace modes and is missing in the other two.
        EXPECT_EQ(Item(IDC_REPLACE_COMBO) != nullptr, m.replace);
        EXPECT_STREQ(record->advancedCaption, L"Ad&vanced...");
        EXPECT_EQ(record->codePage, kGrepDefaultCodePage);
        SaveWindowShot(dlg, m.shot);
        DestroyWindow(dlg);
        PumpMessages();
    }
    // Destroying the window from outside, without a button, still tells the host, once for each of
    // the four modes.
    EXPECT_EQ(Count(HM_GREP_CLOSED), 4u);
}

TEST_F(GrepDialogTest, ARunKeptOpenPostsGrepRunAndFillsTheRecord) {
    Open();
    SetUpRun(L"abc");
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    // CB_SETCURSEL sends no selection notice, so /fn6 in the tail shows that the run reads the
    // list itself.
    SendDlgItemMessageW(Dlg(), IDC_GREP_FILE_NAMES, CB_SETCURSEL, 6, 0);
    Click(IDOK);
    EXPECT_EQ(Count(HM_GREP_RUN), 1u);
    EXPECT_EQ(Count(HM_GREP_CLOSED), 0u);
    EXPECT_TRUE(IsWindow(Dlg()));
    EXPECT_EQ(Tail(), L" /fi \"abc\" /fn6 /cp 66307 \"" + Dir() + L"\\*.txt\" /max 0");
    EXPECT_EQ(record->runKind, GREP_RUN_FIND);
    EXPECT_EQ(std::wstring(record->findText), L"abc");
    // The record holds the folder already joined with the file types, and the backslash typed at
    // the end of dir is not doubled.
    EXPECT_EQ(std::wstring(record->folders), Dir() + L"\\*.txt");
    EXPECT_TRUE(record->options & GREP_KEEP_DIALOG_OPEN);
    ASSERT_EQ(HostGrep(host).tails.size(), 1u);
    EXPECT_TRUE(HostGrep(host).lastRun.ok);

    // Closing at the run: only the closing message, with 1.
    Check(IDC_GREP_CLOSE_ON_RUN, true);
    Click(IDOK);
    EXPECT_FALSE(IsWindow(Dlg()));
    // Still the one message from the first run. The second tail reached the host with
    // HM_GREP_CLOSED, whose wParam tells a closing run from a plain close.
    EXPECT_EQ(Count(HM_GREP_RUN), 1u);
    auto closed = host.MessagesOf(HM_GREP_CLOSED);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].wParam, GREP_CLOSED_FOR_RUN);
    EXPECT_EQ(HostGrep(host).tails.size(), 2u);
}

TEST_F(GrepDialogTest, NothingRunsWithoutAFindTextOrAFolder) {
    Open();
    SetUpRun(L"");
    Click(IDOK);
    // The second half has a text but no folder. Both attempts end silently: no message to the
    // host, no box, and the window stays.
    SetUpRun(L"abc");
    SetText(IDC_GREP_FOLDERS, L"");
    Click(IDOK);
    EXPECT_TRUE(IsWindow(Dlg()));
    EXPECT_EQ(Count(HM_GREP_RUN) + Count(HM_GREP_CLOSED), 0u);
    EXPECT_TRUE(boxes->Boxes().empty());
}

TEST_F(GrepDialogTest, CloseStoresTheOptionsAndTellsTheHostOnce) {
    Open();
    SetUpRun(L"kept");
    Check(IDC_MATCH_CASE, true);
    Click(IDCANCEL);
    EXPECT_FALSE(IsWindow(Dlg()));
    auto closed = host.MessagesOf(HM_GREP_CLOSED);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].wParam, GREP_CLOSED);
    // Opened again with the same record and settings, the dialog shows the option and texts that
    // were entered, although it was left with Cancel and nothing ran.
    Open();
    EXPECT_TRUE(Checked(IDC_MATCH_CASE));
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"kept");
    EXPECT_EQ(Text(IDC_GREP_FOLDERS), dir);
}

TEST_F(GrepDialogTest, ModeSwitchesKeepTheTextsAndActivateRecreatesTheWindow) {
    HWND first = Open();
    SetUpRun(L"alpha");
    Click(IDC_MODE_REPLACE);
    ASSERT_TRUE(IsWindow(Dlg()));
    // Controls differ between modes, so a switch builds another window and the old handle is dead.
    // The texts must be carried over.
    EXPECT_NE(Dlg(), first);
    EXPECT_EQ(record->replace, 1u);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"alpha");
    EXPECT_EQ(Text(IDC_GREP_FOLDERS), dir);
    Click(IDC_MODE_BATCH_REPLACE);
    EXPECT_EQ(record->batch, 1u);
    EXPECT_NE(Item(IDC_BATCH_LIST), nullptr);
    Click(IDC_MODE_REPLACE);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"alpha");
    // Replacing the window is not a close: a host that was told so here would take the dialog for
    // gone.
    EXPECT_EQ(Count(HM_GREP_CLOSED), 0u);

    // The same mode again: a new window with the host's text, its folder added once.
    HWND before = Dlg();
    SetText(IDC_GREP_FOLDERS, L"");
    EXPECT_TRUE(GrepDlgActivate(before, L"beta", L"C:\\x", 1, 0));
    PumpMessages();
    EXPECT_NE(Dlg(), before);
    EXPECT_EQ(Text(IDC_FIND_COMBO), L"beta");
    // The folder is appended behind a bar even when the field is empty, which leaves an empty
    // first entry.
    EXPECT_EQ(Text(IDC_GREP_FOLDERS), L"|C:\\x");
    // The same folder in other letter case counts as already listed, so the field stays as it was.
    EXPECT_TRUE(GrepDlgActivate(Dlg(), L"beta", L"c:\\X", 1, 0));
    PumpMessages();
    EXPECT_EQ(Text(IDC_GREP_FOLDERS), L"|C:\\x");
    HWND focus = GetFocus();
    // The focus may be on the combo box itself or on the edit field inside it.
    EXPECT_TRUE(focus == Item(IDC_FIND_COMBO) || IsChild(Item(IDC_FIND_COMBO), focus));
    // A window that is not a Find in Files dialog is turned down.
    EXPECT_FALSE(GrepDlgActivate(host.Frame(), L"x", nullptr, 0, 0));
    EXPECT_EQ(Count(HM_GREP_CLOSED), 0u);
}

TEST_F(GrepDialogTest, FoldersAreCheckedAndResolvedBeforeARun) {
    Open();
    // Must exist, or the run would stop at the question about missing folders.
    CreateDirectoryW((dir + L"sub").c_str(), nullptr);
    HostGrep(host).documentPath = dir + L"doc.txt";
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    SetUpRun(L"abc");
    // The empty entries between the bars are dropped, the quotes and the closing backslash are
    // removed, and sub is resolved against the document's folder. The file types are joined once,
    // after the last folder.
    SetText(IDC_GREP_FOLDERS, L"|\"" + dir + L"\"||sub|");
    Click(IDOK);
    EXPECT_TRUE(boxes->Boxes().empty());
    EXPECT_EQ(std::wstring(record->folders), Dir() + L"|" + dir + L"sub\\*.txt");

    // A folder that is not there is questioned; not confirmed, nothing runs.
    boxes->SetAnswer(IDCANCEL);
    SetText(IDC_GREP_FOLDERS, dir + L"missing");
    Click(IDOK);
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_NE(boxes->Boxes()[0].text.find(L"missing"), std::wstring::npos);
    // This is the run from before; the cancelled one added nothing.
    EXPECT_EQ(Count(HM_GREP_RUN), 1u);
    // Ticking "do not ask again" turns the question off.
    boxes->SetAnswer(kCustomButtonId);
    boxes->SetVerification(1);
    // The custom button confirms, so this run goes ahead with the missing folder, and the ticked
    // box is stored as 0 in the prompt setting.
    Click(IDOK);
    EXPECT_EQ(GetSchemaValue(kRowPromptGrepFolder), 0u);
    EXPECT_EQ(Count(HM_GREP_RUN), 2u);
}

TEST_F(GrepDialogTest, BackupFoldersInsideTheSearchAreRefused) {
    Open(true);
    CreateDirectoryW((dir + L"bak").c_str(), nullptr);
    CreateDirectoryW((dir + L"ab").c_str(), nullptr);
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    Check(IDC_GREP_BACKUP, true);
    // With subfolders searched, a run over Dir() would also reach bak, where the copies are put.
    Check(IDC_GREP_SUBFOLDERS, true);
    SetText(IDC_GREP_BACKUP_FOLDER, dir + L"bak");
    SetUpRun(L"a");
    SetText(IDC_REPLACE_COMBO, L"b");
    const struct {
        std::wstring folder;
        bool warned;
    } cases[] = {{Dir(), true}, {dir + L"bak", true}, {dir + L"ab", false}};
    // Searching the parent of the backup folder or the backup folder itself brings a box and no
    // run. Its neighbour ab brings neither box nor refusal, so one run is counted after the loop.
    for (const auto& c : cases) {
        boxes->Clear();
        SetText(IDC_GREP_FOLDERS, c.folder);
        Click(IDC_REPLACE_ALL);
        EXPECT_EQ(boxes->Boxes().size(), c.warned ? 1u : 0u) << c.folder;
    }
    EXPECT_EQ(Count(HM_GREP_RUN), 1u);
    EXPECT_EQ(Tail().substr(Tail().find(L" /rw")), L" /rw \"b\"  /bk \"" + dir + L"bak\" /max 0");

    // Without a backup the user is asked first.
    Check(IDC_GREP_BACKUP, false);
    boxes->Clear();
    boxes->SetAnswer(IDCANCEL);
    // The folder is still ab, so the box that comes now is about the missing backup. Cancelling it
    // leaves the run count at 1.
    Click(IDC_REPLACE_ALL);
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_EQ(Count(HM_GREP_RUN), 1u);
}

TEST_F(GrepDialogTest, ATailThatDoesNotFitIsRefused) {
    Open();
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    // Quotes double in the tail: 50,000 of them need 100,000 characters, twice over.
    std::wstring quotes(50000, L'"');
    SetUpRun(quotes);
    SetDlgItemTextW(Dlg(), IDC_GREP_FILE_TYPES, (std::wstring(30000, L'"') + L"*.txt").c_str());
    // Stands for the tail of an earlier run. A refusal has to empty the buffer, or the host could
    // take the old command for the new one.
    wcscpy(record->commandTail, L"old");
    Click(IDOK);
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_NE(boxes->Boxes()[0].text.find(L"too long"), std::wstring::npos);
    EXPECT_EQ(record->commandTail[0], 0);
    EXPECT_EQ(Count(HM_GREP_RUN), 0u);
}

TEST_F(GrepDialogTest, AnExtractRunTakesTheExtractOptions) {
    Open();
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    SetUpRun(L"abc");
    SendDlgItemMessageW(Dlg(), IDC_GREP_FILE_NAMES, CB_SETCURSEL, 4, 0);
    // The dialog's list is at index 4 while this option gives /fn, so the tail shows which of the
    // two an extract run follows. The lines and the separator come from the record too.
    record->extractOptions = GREP_FILE_NAME_DISPLAY_A;
    record->linesAbove = 2;
    wcscpy(record->extractSeparator, L"-----");
    Click(IDC_EXTRACT);
    EXPECT_EQ(record->runKind, GREP_RUN_EXTRACT);
    EXPECT_EQ(Tail(), L" /fi \"abc\" /fn /cp 66307 \"" + Dir() + L"\\*.txt\" /max 0 /extla 2 /extlb 0 /extsep \"-----\"");
    // The stored options keep the dialog's own choice.
    EXPECT_EQ(FileNameDisplayIndex(ReadFindFlag(CSettingsKey(OpenCommonKey(kKeyRead)), true)), 4);
}

TEST_F(GrepDialogTest, ASubDialogKeepsTheRecordUntilItReturns) {
    Open();
    // Starts as true, so the last check also fails if the closing message does not come at all.
    bool advancedOpenAtClose = true;
    host.script = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == HM_GREP_CLOSED) advancedOpenAtClose = FindWindowW(L"#32770", L"Advanced Find in Files") != nullptr;
        return false;
    };
    // Has to exist before the click below, which does not return until the sub-dialog has ended.
    CModalDriver driver(L"Advanced Find in Files", [this](HWND advanced) {
        // The main window goes while the Advanced dialog is still running on the same record. The
        // host may free the record once it hears HM_GREP_CLOSED, so that message has to wait until
        // the sub-dialog has returned.
        DestroyWindow(record->dialog);  // the host closes the dialog under the sub-dialog
        PumpMessages();
        ClickIn(advanced, IDOK);
    });
    Click(IDC_ADVANCED);
    PumpMessages();
    EXPECT_TRUE(CModalDriver::Done());
    EXPECT_EQ(Count(HM_GREP_CLOSED), 1u);
    EXPECT_FALSE(advancedOpenAtClose);
    // The script refers to a local variable, and TearDown still sends the host messages after this
    // test's locals are gone.
    host.script = nullptr;
}

TEST_F(GrepDialogTest, ActivateWithMultiLineFieldsPutsTheTextAndTheFocusInTheShownField) {
    SetSchemaValue(kRowGrepMultiline, 1);
    const struct {
        bool replace, batch;
        const wchar_t* text;
        const wchar_t* shown;  // what the several-line field shows
    } cases[] = {{false, false, L"beta", L"beta"},
                 {true, false, L"gamma", L"gamma"},
                 {false, true, L"delta", L"delta"},
                 {false, false, L"one\ntwo", L"one\r\ntwo"}};
    for (const auto& c : cases) {
        // Each case starts in find mode, so the second and third also switch mode through
        // GrepDlgActivate, while the first and last keep it.
        Open();
        ASSERT_TRUE(IsWindowVisible(Item(IDC_FIND_MULTILINE)));
        EXPECT_TRUE(GrepDlgActivate(Dlg(), c.text, nullptr, c.replace, c.batch));
        PumpMessages();
        EXPECT_TRUE(IsWindowVisible(Item(IDC_FIND_MULTILINE))) << c.text;
        EXPECT_FALSE(IsWindowVisible(Item(IDC_FIND_COMBO))) << c.text;
        // A several-line edit field breaks lines at CR LF, so the single LF in "one\ntwo" has to
        // be widened before it is shown.
        EXPECT_EQ(Text(IDC_FIND_MULTILINE), c.shown);
        EXPECT_EQ(GetFocus(), Item(IDC_FIND_MULTILINE)) << c.text;
        DestroyWindow(Dlg());
        PumpMessages();
    }
}

// Relative folders that the document folder resolves into a list of exactly the given length.
static std::wstring RelativeFoldersResolvingTo(size_t target, const std::wstring& base, std::wstring* resolved) {
    // What resolving adds to each typed name. The target must be larger than this, because the
    // sizes are unsigned and room - prefix would wrap.
    const size_t prefix = base.size() + 1;  // the document folder and its backslash
    std::wstring typed;
    resolved->clear();
    while (true) {
        const size_t room = target - resolved->size() - (resolved->empty() ? 0 : 1);
        // A name gets 100 letters while enough room is left for a bar and one more folder;
        // otherwise it takes the whole rest. With a prefix of 21 and a target of 300, the names
        // have 100, 100 and 35 letters: 121 + 1 + 121 + 1 + 56 = 300.
        const size_t name = room > 2 * prefix + 102 ? 100 : room - prefix;
        if (!resolved->empty()) {
            typed += L'|';
            *resolved += L'|';
        }
        typed += std::wstring(name, L'n');
        *resolved += base + L"\\" + std::wstring(name, L'n');
        if (resolved->size() == target) return typed;
    }
}

TEST_F(GrepDialogTest, AFolderListThatOutgrowsTheRecordIsRefusedNotCut) {
    // The generated folders do not exist, and the question about that would come before the length
    // check.
    SetSchemaValue(kRowPromptGrepFolder, 0);
    HostGrep(host).documentPath = dir + L"doc.txt";
    Open();
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    // One place of the buffer belongs to the closing null.
    const size_t capacity = std::size(record->folders) - 1;
    const std::wstring tooLong = L"too many or too long to be searched together";
    const std::wstring tailTooLong = L"too long to hand over";
    const struct {
        size_t resolvedChars;
        const std::wstring& message;
    } cases[] = {{capacity, tailTooLong}, {capacity + 1, tooLong}};
    // At capacity the list passes its own check and the tail built from it is refused; one
    // character more is stopped at the list. The two messages tell which check spoke.
    for (const auto& c : cases) {
        boxes->Clear();
        std::wstring resolved;
        SetUpRun(L"abc");
        SetText(IDC_GREP_FOLDERS, RelativeFoldersResolvingTo(c.resolvedChars, Dir(), &resolved));
        Click(IDOK);
        ASSERT_EQ(boxes->Boxes().size(), 1u) << c.resolvedChars;
        EXPECT_NE(boxes->Boxes()[0].text.find(c.message), std::wstring::npos) << boxes->Boxes()[0].text;
        // A list that fits is whole in the record; one that does not is not there in part.
        EXPECT_EQ(std::wstring(record->folders), c.resolvedChars == capacity ? resolved : L"");
        EXPECT_EQ(Count(HM_GREP_RUN), 0u);
        EXPECT_TRUE(IsWindow(Dlg()));
    }
    // One folder longer than any path is refused the same way, not cut to one that fits.
    boxes->Clear();
    // A single overlong folder takes another way in than a long list, but ends with the same
    // message and an empty field in the record.
    SetText(IDC_GREP_FOLDERS, L"C:\\" + std::wstring(HOST_TEXT_BUFFER_CHARS, L'f'));
    Click(IDOK);
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_NE(boxes->Boxes()[0].text.find(tooLong), std::wstring::npos);
    EXPECT_EQ(record->folders[0], 0);
}

TEST_F(GrepDialogTest, TheRootFolderRuleGivesTheRootOfALongFolder) {
    // Grown past 300 characters, more than the 260 of MAX_PATH, so a fixed path buffer would not
    // hold it.
    std::wstring deep;
    while (deep.size() < 300) deep += L"\\folder" + std::to_wstring(deep.size());
    const struct {
        std::wstring folder, root;
    } cases[] = {{L"C:\\a\\b", L"C:\\"},
                 {L"C:" + deep, L"C:\\"},
                 {L"\\\\server\\share" + deep, L"\\\\server\\share"},
                 {L"\\\\?\\D:" + deep, L"\\\\?\\D:\\"},
                 {L"\\\\?\\UNC\\server\\share" + deep, L"\\\\?\\UNC\\server\\share"}};
    Open();
    for (const auto& c : cases) {
        HostGrep(host).documentPath = c.folder + L"\\doc.txt";
        // Emptied so that no folder from the case before can stand in for the documentPath just
        // set.
        record->documentFolder[0] = 0;
        SetText(IDC_GREP_FOLDERS, L"C:\\before");
        // The menu blocks inside the click, so its chooser has to be in place beforehand.
        CMenuChooser choose(kFolderRuleRoot);
        Click(IDC_GREP_FOLDER_MENU);
        EXPECT_TRUE(CMenuChooser::Shown());
        EXPECT_EQ(Text(IDC_GREP_FOLDERS), c.root) << c.folder.size();
    }
}

// An attribute query that hangs like an unreachable share until released; other paths are
// answered at once.
struct UnreachableShare {
    static inline HANDLE release = nullptr;
    // Counts the queries now blocked. Workers on several threads change it, hence the interlocked
    // calls.
    static inline volatile LONG waiting = 0;
    static DWORD Query(const wchar_t* path) {
        if (wcsncmp(path, L"\\\\unreachable\\", 14) != 0) return GetFileAttributesW(path);
        InterlockedIncrement(&waiting);
        // The limit of 20 seconds frees a worker even if the test ends early without setting the
        // event.
        WaitForSingleObject(release, 20000);
        InterlockedDecrement(&waiting);
        return INVALID_FILE_ATTRIBUTES;
    }
};

TEST_F(GrepDialogTest, AnUnreachableHostPathIsAskedOfTheWorkerAndTheDialogOpens) {
    // Manual reset, so that one SetEvent lets both waiting workers go.
    UnreachableShare::release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    {
        SeamOverride<DWORD (*)(const wchar_t*)> slow(GetSeams().slowFileAttributes, &UnreachableShare::Query);
        SetSchemaValue(kRowFileTimeout, 1);
        wcscpy(record->hostPath, L"\\\\unreachable\\share\\notes\\todo.txt");
        Open();
        ASSERT_TRUE(IsWindow(Dlg()));
        // Both tests, the path and its folder, went to workers that have not answered yet.
        EXPECT_EQ(UnreachableShare::waiting, 2);
        // Opening uses the host path up, even when it could not be checked in time.
        EXPECT_EQ(record->hostPath[0], 0);
        EXPECT_EQ(Text(IDC_GREP_FOLDERS).find(L"unreachable"), std::wstring::npos);
        SetEvent(UnreachableShare::release);
        // Waits up to two seconds for the workers to leave the query. They must be out before the
        // block ends the override and the event handle is closed.
        for (int i = 0; i < 200 && UnreachableShare::waiting; ++i) Sleep(10);
        EXPECT_EQ(UnreachableShare::waiting, 0);
    }
    CloseHandle(UnreachableShare::release);
    // A reachable host path still starts the folder field: a file stands for its folder.
    CreateDirectoryW((dir + L"notes").c_str(), nullptr);
    DestroyWindow(Dlg());
    PumpMessages();
    // The file itself is not created, just its folder, and the field gets that folder without a
    // trailing backslash.
    wcscpy(record->hostPath, (dir + L"notes\\todo.txt").c_str());
    // Emptied so that a folder list kept in the record does not fill the field instead.
    record->folders[0] = 0;
    SetSchemaValue(kRowCurrDirGrep, 5);
    Open();
    EXPECT_EQ(Text(IDC_GREP_FOLDERS), dir + L"notes");
}

TEST_F(GrepDialogTest, TheFileTypeMenuTakesTheDocumentsNameOrExtension) {
    Open();
    // The extension starts at the last dot, so archive.tar.gz gives *.gz. A name without a dot
    // gives * and matches every file, while the file-name rule takes the name whole.
    const struct {
        const wchar_t* document;
        UINT rule;
        const wchar_t* types;
    } cases[] = {{L"C:\\doc\\notes.txt", kFileTypeRuleExtension, L"*.txt"},
                 {L"C:\\doc\\Makefile", kFileTypeRuleExtension, L"*"},
                 {L"C:\\doc\\archive.tar.gz", kFileTypeRuleExtension, L"*.gz"},
                 {L"C:\\doc\\notes.txt", kFileTypeRuleFileName, L"notes.txt"}};
    for (const auto& c : cases) {
        HostGrep(host).documentPath = c.document;
        SetText(IDC_GREP_FILE_TYPES, L"*.before");
        CMenuChooser choose(c.rule);
        Click(IDC_GREP_FILE_TYPE_MENU);
        EXPECT_TRUE(CMenuChooser::Shown());
        EXPECT_EQ(Text(IDC_GREP_FILE_TYPES), c.types) << c.document;
        // The dialog also remembers the chosen rule, not just the text it produced.
        EXPECT_EQ(CGrepDlg::FromWindow(Dlg())->FileTypeRule(), c.rule);
    }
    // Stored as the rule to open with, it fills an empty field at the next opening.
    SetSchemaValue(kRowGrepFileInit, kFileTypeRuleExtension);
    DestroyWindow(Dlg());
    PumpMessages();
    HostGrep(host).documentPath = L"C:\\doc\\page.html";
    // The stored rule fills an empty field, so the types left from the last window have to go
    // first.
    record->fileTypes[0] = 0;
    Open();
    EXPECT_EQ(Text(IDC_GREP_FILE_TYPES), L"*.html");
}

TEST_F(GrepDialogTest, ARelativeFolderWithoutADocumentFolderIsQuestioned) {
    Open();
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    SetUpRun(L"abc");
    SetText(IDC_GREP_FOLDERS, L"sub");
    // The host has no document here, so there is no folder to resolve sub against and the user is
    // asked.
    boxes->SetAnswer(IDCANCEL);
    Click(IDOK);
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_NE(boxes->Boxes()[0].text.find(L"This folder is relative"), std::wstring::npos) << boxes->Boxes()[0].text;
    EXPECT_NE(boxes->Boxes()[0].text.find(L"sub"), std::wstring::npos);
    EXPECT_EQ(Count(HM_GREP_RUN), 0u);
    // After the refusal the focus is in the folder field, ready for a correction.
    EXPECT_EQ(GetFocus(), GetComboEdit(Item(IDC_GREP_FOLDERS)));
    // Confirmed, the folder goes to the host as it was named.
    boxes->SetAnswer(kCustomButtonId);
    Click(IDOK);
    EXPECT_EQ(Count(HM_GREP_RUN), 1u);
    // The file types are still joined on, but the folder stays relative.
    EXPECT_EQ(std::wstring(record->folders), L"sub\\*.txt");
}

TEST_F(GrepDialogTest, PlainTextsAreShownFormBeforeTheyAreQuoted) {
    Open(true);
    Check(IDC_GREP_CLOSE_ON_RUN, false);
    Check(IDC_GREP_KEEP_OPEN, true);
    const struct {
        int mode;
        const wchar_t *find, *replace, *findArg, *replaceArg;
    } cases[] = {{IDC_MODE_NORMAL, L"C:\\new", L"x\\", L"\"C:\\\\new\"", L"\"x\\\\\\\\\""},
                 {IDC_MODE_ESCAPE, L"C:\\new", L"x\\", L"\"C:\\new\"", L"\"x\\\\\""}};
    for (const auto& c : cases) {
        Click(c.mode);
        SetUpRun(c.find);
        SetText(IDC_REPLACE_COMBO, c.replace);
        Click(IDC_REPLACE_ALL);
        EXPECT_EQ(Tail().substr(0, Tail().find(L" /cp")), std::wstring(L" /fi ") + c.findArg + L" /ko") << c.find;
        const size_t rw = Tail().find(L" /rw ");
        ASSERT_NE(rw, std::wstring::npos);
        // Skips the five characters of " /rw " and cuts at the next blank, which works because
        // neither replace text contains one.
        EXPECT_EQ(Tail().substr(rw + 5, Tail().find(L' ', rw + 5) - rw - 5), c.replaceArg);
        // The record keeps the texts as typed.
        EXPECT_EQ(std::wstring(record->findText), c.find);
        EXPECT_EQ(std::wstring(record->replaceText), c.replace);
    }
}
