// The combine wizard over the test host, which really combines: open documents and files from
// disk, the destination rules (no source or open document is emptied, nothing without asking),
// settings, a failed run, a run the user stops.
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "wizards/combine_wizard.h"
#include "resources/resource_ids.h"
#include "wizards/wizard_fixture.h"

#include <commctrl.h>
#include <shlobj.h>
#include <memory>

namespace {

constexpr WPARAM kChecklistParent = WM_APP + 0x78;
constexpr WPARAM kDropFiles = 0x10004, kCmdDelete = 121, kCmdCut = 4126, kCmdPaste = 4129;
constexpr int kNextButton = 0x3024;  // the sheet's own

struct CombineTest : WizardFixture {
    void SetUp() override {
        WizardFixture::SetUp();
        ASSERT_TRUE(WriteFileText(dir + L"Two.txt", "two\r\n"));
        ASSERT_TRUE(WriteFileText(dir + L"Three.txt", "three\r\n"));
        SetHostDocuments(host, {{L"Doc.txt", documentPath}, {L"Two.txt", dir + L"Two.txt"}, {L"Three.txt", dir + L"Three.txt"}}, 0);
        info.reset(new CombineInfo{});
        checked.assign(3, 0);
        numbers.assign(3, 99);
        info->checked = checked.data();
        info->documentNumbers = numbers.data();
        info->count = 3;
    }
    void TearDown() override {
        if (info->sourceList) GlobalFree(info->sourceList);
        WizardFixture::TearDown();
    }
    HRESULT Run(std::vector<Step> steps) {
        CWizardDriver driver(std::move(steps));
        return RunCombineWizard(host.Frame(), info.get());
    }
    static HWND List(HWND page) { return GetDlgItem(page, IDC_CMB_LIST); }
    static void SetRow(HWND page, int row, bool on) {
        ListView_SetItemState(List(page), row, INDEXTOSTATEIMAGEMASK(on ? 2 : 1), LVIS_STATEIMAGEMASK);
    }
    static std::wstring Row(HWND page, int row) {
        wchar_t text[300] = {};
        ListView_GetItemText(List(page), row, 0, text, 300);
        return text;
    }
    // Files dropped on the list, as the list hands them to its owner.
    static void Drop(HWND page, const std::vector<std::wstring>& paths) {
        std::wstring names;
        for (const std::wstring& p : paths) names += p + L'\0';
        names += L'\0';
        HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
        auto* df = static_cast<DROPFILES*>(GlobalLock(block));
        df->pFiles = sizeof(DROPFILES);
        df->fWide = TRUE;
        memcpy(df + 1, names.data(), names.size() * sizeof(wchar_t));
        GlobalUnlock(block);
        SendMessageW(page, kChecklistParent, kDropFiles, reinterpret_cast<LPARAM>(block));
        GlobalFree(block);
    }
    static Step Dest(const std::wstring& text) { return CWizardDriver::SetText(IDC_CMB_DEST, text.c_str()); }
    std::vector<std::wstring> SourceList() const {
        std::vector<std::wstring> out;
        if (!info->sourceList) return out;
        auto* p = static_cast<const wchar_t*>(GlobalLock(info->sourceList));
        for (; *p; p += wcslen(p) + 1) out.emplace_back(p);
        GlobalUnlock(info->sourceList);
        return out;
    }

    std::unique_ptr<CombineInfo> info;
    std::vector<uint8_t> checked;
    std::vector<uint32_t> numbers;
};

}  // namespace

TEST_F(CombineTest, OpenDocumentsInTheChosenOrderIntoANewFile) {
    OpenFileRequest request{};
    host.script = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
        if (msg == HM_OPEN_FILE) request = *reinterpret_cast<const OpenFileRequest*>(wp);
        return false;  // the host's own answer follows
    };
    HRESULT hr = Run({
        Page(IDD_COMBINE_SOURCE),
        Check([](HWND p) {
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(ListView_GetCheckState(List(p), i)) << i;  // every row checked
            EXPECT_TRUE(ItemChecked(p, IDC_CMB_DOCUMENTS));
            EXPECT_EQ(3, ListView_GetItemCount(List(p)));
            EXPECT_EQ(L"Two.txt", Row(p, 1));
            EXPECT_FALSE(ItemEnabled(p, IDC_CMB_ADD));
            EXPECT_FALSE(ItemEnabled(p, IDC_CMB_REMOVE));
            // Delete and cut do nothing to documents.
            ListView_SetItemState(List(p), 0, LVIS_SELECTED, LVIS_SELECTED);
            SendMessageW(p, kChecklistParent, kCmdDelete, 0);
            SendMessageW(p, kChecklistParent, kCmdCut, 0);
            EXPECT_EQ(3, ListView_GetItemCount(List(p)));
            // Three above two, and two unchecked.
            ListView_SetItemState(List(p), 0, 0, LVIS_SELECTED);
            ListView_SetItemState(List(p), 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            SendDlgItemMessageW(p, IDC_CMB_UP, BM_CLICK, 0, 0);
            EXPECT_EQ(L"Three.txt", Row(p, 1));
            SetRow(p, 2, false);
        }),
        CWizardDriver::Shot(L"combine_1_source.bmp"), Next(), Page(IDD_COMBINE_DEST),
        Check([&](HWND p) {
            EXPECT_TRUE(ItemEnabled(p, IDC_CMB_ENCODING));
            SetDlgItemTextW(p, IDC_CMB_DEST, L"all_$(FirstName).txt");
            EXPECT_EQ(dir + L"all_Doc.txt", DlgText(p, IDC_CMB_PREVIEW));  // the first source, the document's folder
            SendDlgItemMessageW(p, IDC_CMB_LINE_END, CB_SETCURSEL, 2, 0);
            SendDlgItemMessageW(p, IDC_CMB_OPTION_1, BM_CLICK, 0, 0);
        }),
        CWizardDriver::Shot(L"combine_2_dest.bmp"), Next(), Page(IDD_WIZ_SAVE),
        Check([&](HWND p) {
            EXPECT_EQ("", ReadFileBytes(dir + L"all_Doc.txt"));  // made empty before the run
            SendDlgItemMessageW(p, IDC_WIZ_SAVE_SETTINGS, BM_CLICK, 0, 0);
        }),
        CWizardDriver::Shot(L"combine_3_save.bmp"), Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"were combined"),
        Check([&](HWND p) { EXPECT_NE(std::wstring::npos, DlgText(p, IDC_WIZ_LINK).find(dir + L"all_Doc.txt")); }),
        CWizardDriver::Shot(L"combine_4_progress.bmp"),
        Check([](HWND p) { ClickLink(p, IDC_WIZ_LINK); }),  // the host opens it, the wizard finishes
    });
    EXPECT_EQ(S_OK, hr);
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 0}), checked);
    EXPECT_EQ((std::vector<uint32_t>{0, 2, 1}), numbers);  // the rows' document numbers, in list order
    EXPECT_EQ(documentPath, std::wstring(info->firstSource));
    EXPECT_EQ(2, info->lineEnd);
    EXPECT_EQ("saved text\n\nthree\n", ReadFileBytes(dir + L"all_Doc.txt"));  // LF ends, a break between documents
    EXPECT_EQ(dir + L"all_Doc.txt", WizardState(host).opened);
    EXPECT_EQ(32u, request.size);
    EXPECT_EQ(0x10300u, request.encoding);
    EXPECT_EQ(3u, request.mode);
    wchar_t stored[100];
    GetCommonString(L"CombineDestPath", stored, 100, L"");
    EXPECT_STREQ(L"all_$(FirstName).txt", stored);
    EXPECT_EQ(2u, GetCommonDword(L"CombineCrLf", 0));
    EXPECT_EQ(static_cast<uint32_t>(COMBINE_OPTION_1 | COMBINE_SAVE_SETTINGS), GetSchemaValue(kRowCombineOptions));
    EXPECT_EQ(0x10304u, GetCommonDword(L"CombineCP", 0x10304));
}

TEST_F(CombineTest, FilesFromDiskFoldersOnceUncheckedRowsLeftOut) {
    std::wstring tree = dir + L"tree\\";
    CreateDirectoryW(tree.c_str(), nullptr);
    CreateDirectoryW((tree + L"sub").c_str(), nullptr);
    ASSERT_TRUE(WriteFileText(tree + L"a.txt", "A"));
    ASSERT_TRUE(WriteFileText(tree + L"sub\\b.txt", "B"));
    ASSERT_TRUE(WriteFileText(tree + L"c.log", "C"));
    SetSchemaValue(kRowCombineOptions, COMBINE_FILES);
    HRESULT hr = Run({
        Page(IDD_COMBINE_SOURCE),
        Check([&](HWND p) {
            EXPECT_TRUE(ItemChecked(p, IDC_CMB_FILES));
            EXPECT_TRUE(ItemEnabled(p, IDC_CMB_ADD));
            Drop(p, {tree.substr(0, tree.size() - 1)});
            EXPECT_EQ(3, ListView_GetItemCount(List(p)));
            Drop(p, {tree.substr(0, tree.size() - 1), tree + L"a.txt"});  // all listed already
            EXPECT_EQ(3, ListView_GetItemCount(List(p)));
            // c.log out of the list, then the first row unchecked.
            for (int i = 0; i < 3; ++i)
                if (Row(p, i) == tree + L"c.log") ListView_SetItemState(List(p), i, LVIS_SELECTED, LVIS_SELECTED);
            SendMessageW(p, kChecklistParent, kCmdDelete, 0);
            EXPECT_EQ(2, ListView_GetItemCount(List(p)));
            SetRow(p, 0, false);
        }),
        Next(), Page(IDD_COMBINE_DEST),
        Check([&](HWND p) {
            EXPECT_FALSE(ItemEnabled(p, IDC_CMB_ENCODING));  // files are combined as they are
            EXPECT_FALSE(ItemEnabled(p, IDC_CMB_LINE_END));
            SetDlgItemTextW(p, IDC_CMB_DEST, (dir + L"out.txt").c_str());
        }),
        Next(), Page(IDD_WIZ_SAVE), Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"were combined"),
        CWizardDriver::Press(PSBTN_FINISH),
    });
    EXPECT_EQ(S_OK, hr);
    EXPECT_EQ(2u, info->count);  // files mode: the rows
    std::vector<std::wstring> sources = SourceList();
    ASSERT_EQ(1u, sources.size());  // the checked ones only
    std::wstring first(info->firstSource);
    EXPECT_NE(sources[0], first);   // the first row even though it is unchecked
    EXPECT_EQ(ReadFileBytes(sources[0]), ReadFileBytes(dir + L"out.txt"));
}

TEST_F(CombineTest, NoSourceOrOpenDocumentIsEmptiedAndNothingWithoutAsking) {
    std::wstring existing = dir + L"existing.txt";
    ASSERT_TRUE(WriteFileText(existing, "keep me"));
    CBoxCatcher boxes(IDOK);
    auto box = [&](size_t n, const wchar_t* part) {
        return [&boxes, n, part](HWND sheet) {
            if (boxes.Boxes().size() < n) return false;
            EXPECT_NE(std::wstring::npos, boxes.Boxes()[n - 1].text.find(part)) << n << " " << std::string(boxes.Boxes()[n - 1].text.begin(), boxes.Boxes()[n - 1].text.end());
            EXPECT_EQ(static_cast<UINT>(IDD_COMBINE_DEST), CWizardDriver::CurrentPageId(sheet));
            return true;
        };
    };
    auto answer = [&boxes](int id) {
        return [&boxes, id](HWND) {
            boxes.SetAnswer(id);
            return true;
        };
    };
    Run({
        Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST), answer(IDOK),
        Dest(L"THREE.TXT"), Next(), box(1, L"one of the files to combine"),              // an open document, another case
        Dest(dir + L"x\\..\\Doc.txt"), Next(), box(2, L"one of the files to combine"),  // the same file, another form
        answer(IDNO), Dest(existing), Next(), box(3, L"already exists"),                // No keeps it
        answer(IDOK), Dest(dir + L"missing\\out.txt"), Next(), box(4, L"missing"),    // a folder that is not there: the system text, the path
        Dest(L"$(Nothing)"),
        [&](HWND) {
            host.script = [](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
                if (msg != HM_EXPAND_TEMPLATE) return false;
                reinterpret_cast<TemplateExpandRequest*>(wp)->output[0] = 0;  // expands to nothing
                *r = 1;
                return true;
            };
            return true;
        },
        Next(), box(5, L"gives no file name"),
        CWizardDriver::Press(PSBTN_CANCEL),
    });
    EXPECT_EQ("keep me", ReadFileBytes(existing));
    EXPECT_EQ("saved text\r\n", ReadFileBytes(documentPath));
    EXPECT_EQ("three\r\n", ReadFileBytes(dir + L"Three.txt"));
}

TEST_F(CombineTest, AFileReplacedOnlyWhenTheUserSaysYesAndOnlyByTheRun) {
    std::wstring existing = dir + L"existing.txt";
    ASSERT_TRUE(WriteFileText(existing, "old"));
    CBoxCatcher boxes(IDYES);
    // Agreeing to replace it and then cancelling before the run loses nothing.
    Run({Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST), Dest(existing), Next(), Page(IDD_WIZ_SAVE),
         Check([&](HWND) { EXPECT_EQ("old", ReadFileBytes(existing)); }), Back(), Page(IDD_COMBINE_DEST),
         CWizardDriver::Press(PSBTN_CANCEL)});
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("old", ReadFileBytes(existing));
    // The run replaces it.
    HRESULT hr = Run({Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST), Dest(existing), Next(),
                      Page(IDD_WIZ_SAVE), Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"were combined"),
                      CWizardDriver::Press(PSBTN_FINISH)});
    EXPECT_EQ(S_OK, hr);
    EXPECT_EQ("saved text\r\ntwo\r\nthree\r\n", ReadFileBytes(existing));
}

TEST_F(CombineTest, ADestinationFolderThatVanishesBeforeTheRunIsSaidAndNothingRuns) {
    std::wstring folder = dir + L"out", target = folder + L"\\all.txt";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    bool ran = false;
    host.script = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        ran = ran || msg == HM_COMBINE_RUN;
        return false;
    };
    CBoxCatcher boxes(IDOK);
    HRESULT hr = Run({
        Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST), Dest(target), Next(), Page(IDD_WIZ_SAVE),
        Check([&](HWND) {
            EXPECT_TRUE(DeleteFileW(target.c_str()));
            EXPECT_TRUE(RemoveDirectoryW(folder.c_str()));
        }),
        Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"failed"),
        [&](HWND) {
            if (boxes.Boxes().empty()) return false;
            EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(target));  // the system's text and the path
            return true;
        },
        CWizardDriver::Press(PSBTN_CANCEL),
    });
    EXPECT_EQ(E_FAIL, hr);
    EXPECT_FALSE(ran);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(folder.c_str()));  // nothing made in its place
}

TEST_F(CombineTest, AFileTheExistenceTestMissedIsStillAskedAbout) {
    std::wstring existing = dir + L"existing.txt";
    ASSERT_TRUE(WriteFileText(existing, "old"));
    // The worker's test comes back empty (as on a time-out): the file counts as absent.
    SeamOverride<DWORD (*)(const wchar_t*)> missing(GetSeams().slowFileAttributes,
                                                    [](const wchar_t*) -> DWORD { return INVALID_FILE_ATTRIBUTES; });
    CBoxCatcher boxes(IDNO);
    Run({Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST), Dest(existing), Next(),
         [&](HWND sheet) {
             if (boxes.Boxes().empty()) return false;
             EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(L"already exists"));
             EXPECT_EQ(static_cast<UINT>(IDD_COMBINE_DEST), CWizardDriver::CurrentPageId(sheet));
             return true;
         },
         CWizardDriver::Press(PSBTN_CANCEL)});
    EXPECT_EQ("old", ReadFileBytes(existing));
}

TEST_F(CombineTest, ASourceThatVanishesFailsTheRunAndCancelThenCloses) {
    std::wstring doomed = dir + L"Two.txt";
    CBoxCatcher boxes(IDYES);
    HRESULT hr = Run({
        Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST), Dest(dir + L"out.txt"), Next(), Page(IDD_WIZ_SAVE),
        Check([&](HWND) { DeleteFileW(doomed.c_str()); }), Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"failed"),
        CWizardDriver::Press(PSBTN_CANCEL),
    });
    EXPECT_EQ(E_FAIL, hr);
    EXPECT_TRUE(boxes.Boxes().empty());  // no question once the run has ended
    EXPECT_NE(std::wstring::npos, host.Status().find(L"cannot read"));
    EXPECT_EQ("", ReadFileBytes(dir + L"out.txt"));
}

TEST_F(CombineTest, StoppingAsksAndTheWizardWaitsForTheHost) {
    bool stopSeen = false;
    host.script = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
        if (msg != HM_COMBINE_RUN) return false;
        HWND page = reinterpret_cast<HWND>(wp);
        SendMessageW(page, HM_RUN_PROGRESS, 1, reinterpret_cast<LPARAM>(L"C:\\first.txt"));
        stopSeen = RunUntilStopped(page);
        *r = -1;
        return true;
    };
    CBoxCatcher boxes(IDYES);
    HRESULT hr = Run({
        Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST), Dest(dir + L"out.txt"), Next(), Page(IDD_WIZ_SAVE),
        Next(), Page(IDD_WIZ_PROGRESS),
        [](HWND sheet) {
            HWND p = CWizardDriver::CurrentPage(sheet);
            if (DlgText(p, IDC_WIZ_CURRENT_FILE).empty()) return false;
            PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            return true;
        },
        [](HWND sheet) {  // asked, and the wizard still stands while the host ends its run
            return DlgText(CWizardDriver::CurrentPage(sheet), IDC_WIZ_STATUS).find(L"Stopping") != std::wstring::npos ||
                   DlgText(CWizardDriver::CurrentPage(sheet), IDC_WIZ_STATUS).find(L"failed") != std::wstring::npos;
        },
        WaitForStatus(L"failed"), CWizardDriver::Press(PSBTN_CANCEL),
    });
    EXPECT_TRUE(stopSeen);
    EXPECT_EQ(E_FAIL, hr);
    ASSERT_EQ(1u, boxes.Boxes().size());
}

TEST_F(CombineTest, FewerArrayEntriesThanRowsAndClearedSettings) {
    info->count = 2;  // the host provides two entries for three documents
    numbers.assign(3, 99);
    SetCommonString(L"CombineDestPath", L"stored.txt");
    SetCommonDword(L"CombineCP", 0xFFFFFFFF);
    Run({
        Page(IDD_COMBINE_SOURCE), Check([](HWND p) { SetRow(p, 2, false); }),  // the one the host cannot take
        Next(), Page(IDD_COMBINE_DEST),
        Check([](HWND p) {
            EXPECT_EQ(L"stored.txt", DlgText(p, IDC_CMB_DEST));
            EXPECT_EQ(0, SendDlgItemMessageW(p, IDC_CMB_ENCODING, CB_GETCURSEL, 0, 0));  // all bits set: the default entry
        }),
        Dest(dir + L"out.txt"), Next(), Page(IDD_WIZ_SAVE), Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"were combined"),
        CWizardDriver::Press(PSBTN_FINISH),
    });
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 99}), numbers);  // only the first count entries written
    // The save page's box was clear: the five settings are gone, the next run starts from the defaults.
    wchar_t stored[100];
    GetCommonString(L"CombineDestPath", stored, 100, L"<none>");
    EXPECT_STREQ(L"<none>", stored);
    EXPECT_EQ(0x10304u, GetCommonDword(L"CombineCP", 0x10304));
}

TEST_F(CombineTest, EnterOnTheLastPageOpensTheResultThenFinishes) {
    CWizardCloseGuard guard;  // a wizard that ignored the key would stay open with the host disabled
    HRESULT hr = Run({
        Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST), Dest(dir + L"out.txt"), Next(), Page(IDD_WIZ_SAVE),
        Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"were combined"),
        EnterOnTheLink(),
    });
    EXPECT_EQ(S_OK, hr);
    EXPECT_EQ(dir + L"out.txt", WizardState(host).opened);  // opened, not only finished
}

TEST_F(CombineTest, CloseWhenDoneFinishesByItselfInsteadOfOfferingTheLink) {
    for (bool fromSetting : {false, true}) {
        SCOPED_TRACE(fromSetting);
        const std::wstring out = dir + (fromSetting ? L"second.txt" : L"first.txt");
        info->options = 0;
        SetSchemaValue(kRowCombineOptions, fromSetting ? static_cast<uint32_t>(COMBINE_CLOSE_WHEN_DONE) : 0u);
        WizardState(host).opened.clear();
        // The host opens what it combined: the three documents again for the next round.
        SetHostDocuments(host, {{L"Doc.txt", documentPath}, {L"Two.txt", dir + L"Two.txt"}, {L"Three.txt", dir + L"Three.txt"}}, 0);
        CWizardCloseGuard guard;
        HRESULT hr = Run({
            Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST),
            Check([&](HWND p) {
                EXPECT_EQ(fromSetting, ItemChecked(p, IDC_WIZ_CLOSE_WHEN_DONE));
                if (!fromSetting) SendDlgItemMessageW(p, IDC_WIZ_CLOSE_WHEN_DONE, BM_CLICK, 0, 0);
            }),
            Dest(out), Next(), Page(IDD_WIZ_SAVE), Next(),  // no Finish pressed
        });
        EXPECT_EQ(S_OK, hr);
        EXPECT_NE(0u, info->options & COMBINE_CLOSE_WHEN_DONE);
        EXPECT_EQ(L"", WizardState(host).opened);  // no link followed
        EXPECT_EQ("saved text\r\ntwo\r\nthree\r\n", ReadFileBytes(out));
    }
}

TEST_F(CombineTest, EachPageOpensItsOwnHelpPage) {
    CBoxCatcher boxes(IDOK);
    Run({Page(IDD_COMBINE_SOURCE), AskHelpBothWays(), Next(), Page(IDD_COMBINE_DEST), AskHelpBothWays(),
         Dest(dir + L"out.txt"), Next(), Page(IDD_WIZ_SAVE), AskHelpBothWays(), Next(), Page(IDD_WIZ_PROGRESS),
         WaitForStatus(L"were combined"), AskHelpBothWays(), CWizardDriver::Press(PSBTN_FINISH)});
    for (const wchar_t* page : {L"dlg/combine_files/combine_wiz_src.html", L"dlg/combine_files/combine_wiz_dest.html",
                                L"dlg/combine_files/combine_save.html", L"dlg/combine_files/combine_pros.html"})
        EXPECT_EQ(2u, HelpOpened(opened(), page)) << std::string(page, page + wcslen(page));
}

TEST_F(CombineTest, FilesModeRowsMovePasteAndGoWithTheirFiles) {
    std::wstring a = dir + L"a.txt", b = dir + L"b.txt", c = dir + L"c.txt", d = dir + L"d.txt";
    for (const std::wstring& f : {a, b, c, d}) ASSERT_TRUE(WriteFileText(f, "x"));
    SetSchemaValue(kRowCombineOptions, COMBINE_FILES);
    auto selectOnly = [](HWND p, int row) {
        ListView_SetItemState(List(p), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(List(p), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    };
    Run({
        Page(IDD_COMBINE_SOURCE),
        Check([&](HWND p) {
            Drop(p, {a, b, c});
            selectOnly(p, 2);
            SendDlgItemMessageW(p, IDC_CMB_UP, BM_CLICK, 0, 0);  // c above b, its file with it
            EXPECT_EQ(c, Row(p, 1));
            EXPECT_EQ(b, Row(p, 2));
            // A pasted path goes in before the selected row.
            std::wstring text = d + L"\r\n";
            ASSERT_TRUE(OpenClipboard(p));
            EmptyClipboard();
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
            memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
            GlobalUnlock(block);
            SetClipboardData(CF_UNICODETEXT, block);
            CloseClipboard();
            selectOnly(p, 1);
            SendMessageW(p, kChecklistParent, kCmdPaste, 0);
            ASSERT_EQ(4, ListView_GetItemCount(List(p)));
            EXPECT_EQ(d, Row(p, 1));
            EXPECT_EQ(c, Row(p, 2));
            // Removing it selects the row that took its place.
            selectOnly(p, 1);
            SendMessageW(p, kChecklistParent, kCmdDelete, 0);
            EXPECT_EQ(c, Row(p, 1));
            EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), ListView_GetItemState(List(p), 1, LVIS_SELECTED));
        }),
        Next(), Page(IDD_COMBINE_DEST), CWizardDriver::Press(PSBTN_CANCEL),
    });
    EXPECT_EQ((std::vector<std::wstring>{a, c, b}), SourceList());
}

TEST_F(CombineTest, DestinationChoicesReachTheRecordAndTheSettings) {
    SetSchemaValue(kRowCombineOptions, 0x100 | COMBINE_OPTION_4);  // only the low byte is the wizard's
    SetCommonDword(L"CombineCP", 65001);
    SetCommonString(L"CombineMacroFile", L"C:\\macros\\old.jsqv");
    uint32_t chosen = 0;
    auto nextEnabled = [](bool on) {
        return [on](HWND sheet) {
            EXPECT_EQ(on, ItemEnabled(sheet, kNextButton));
            return true;
        };
    };
    Run({
        Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST),
        Dest(L""), nextEnabled(false), Dest(L"x"), nextEnabled(true),  // Next wants a template
        Check([&](HWND p) {
            EXPECT_EQ(0u, info->options & ~0xFFu);
            EXPECT_TRUE(ItemChecked(p, IDC_CMB_OPTION_4));
            HWND combo = GetDlgItem(p, IDC_CMB_ENCODING);
            EXPECT_EQ(65001, SendMessageW(combo, CB_GETITEMDATA, SendMessageW(combo, CB_GETCURSEL, 0, 0), 0));
            EXPECT_EQ(L"C:\\macros\\old.jsqv", DlgText(p, IDC_WIZ_MACRO_FILE));
            // The host expands the template with the record's count: three documents.
            SetDlgItemTextW(p, IDC_CMB_DEST, L"n$(CombineCount).txt");
            EXPECT_EQ(dir + L"n3.txt", DlgText(p, IDC_CMB_PREVIEW));
            int other = SendMessageW(combo, CB_GETITEMDATA, 2, 0) == 65001 ? 3 : 2;
            SendMessageW(combo, CB_SETCURSEL, other, 0);
            chosen = static_cast<uint32_t>(SendMessageW(combo, CB_GETITEMDATA, other, 0));
            SetDlgItemTextW(p, IDC_WIZ_MACRO_FILE, L"C:\\macros\\new.jsqv");
        }),
        Next(), Page(IDD_WIZ_SAVE), Check([](HWND p) { SendDlgItemMessageW(p, IDC_WIZ_SAVE_SETTINGS, BM_CLICK, 0, 0); }),
        Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"were combined"), CWizardDriver::Press(PSBTN_FINISH),
    });
    ASSERT_NE(0u, chosen);
    EXPECT_EQ(chosen & 0x3FFFFu, info->encoding);
    EXPECT_EQ(chosen & 0x3FFFFu, GetCommonDword(L"CombineCP", 0));
    EXPECT_STREQ(L"C:\\macros\\new.jsqv", info->macroFile);
    wchar_t stored[100];
    GetCommonString(L"CombineMacroFile", stored, 100, L"");
    EXPECT_STREQ(L"C:\\macros\\new.jsqv", stored);
}

// Guard values just past the host's arrays: a write there is a write past its arrays.
constexpr uint8_t kCheckedGuard = 0xAB;
constexpr uint32_t kNumberGuard = 0xDEADBEEF;
constexpr size_t kGuards = 4;

struct CombineArraysTest : CombineTest {
    // The host hands over entries for its first `entries` documents, of `documents` open.
    void Prepare(uint32_t entries, size_t documents) {
        std::vector<OpenDocument> docs;
        for (size_t i = 0; i < documents; ++i) {
            std::wstring name = L"D" + std::to_wstring(i) + L".txt";
            std::string text = std::to_string(i);
            text.insert(0, 1, 'd');
            text += "\r\n";
            ASSERT_TRUE(WriteFileText(dir + name, text));
            docs.push_back({name, dir + name});
        }
        SetHostDocuments(host, std::move(docs), 0);
        checked.assign(entries + kGuards, kCheckedGuard);
        numbers.assign(entries + kGuards, kNumberGuard);
        std::fill_n(checked.begin(), entries, 7);
        std::fill_n(numbers.begin(), entries, 77u);
        info->checked = checked.data();
        info->documentNumbers = numbers.data();
        info->count = entries;
        this->entries = entries;
    }
    void ExpectGuardsKept() const {
        for (size_t i = entries; i < checked.size(); ++i) EXPECT_EQ(kCheckedGuard, checked[i]) << i;
        for (size_t i = entries; i < numbers.size(); ++i) EXPECT_EQ(kNumberGuard, numbers[i]) << i;
    }
    uint32_t entries = 0;
};

TEST_F(CombineArraysTest, FilesModeLeavesNoLargerCountForTheDocumentsArrays) {
    Prepare(2, 3);
    std::vector<std::wstring> files;
    for (int i = 0; i < 6; ++i) {
        files.push_back(dir + L"f" + std::to_wstring(i) + L".txt");
        ASSERT_TRUE(WriteFileText(files.back(), "f"));
    }
    HRESULT hr = Run({
        Page(IDD_COMBINE_SOURCE),
        Check([&](HWND p) {
            SendDlgItemMessageW(p, IDC_CMB_FILES, BM_CLICK, 0, 0);
            Drop(p, files);
        }),
        Next(), Page(IDD_COMBINE_DEST),
        Check([&](HWND) { EXPECT_EQ(6u, info->count); }),  // files mode: the rows, for the host
        Back(), Page(IDD_COMBINE_SOURCE),
        Check([&](HWND p) {
            SendDlgItemMessageW(p, IDC_CMB_DOCUMENTS, BM_CLICK, 0, 0);
            ASSERT_EQ(3, ListView_GetItemCount(List(p)));
            SetRow(p, 2, false);  // the host takes the first two only
        }),
        Next(), Page(IDD_COMBINE_DEST),
        Check([&](HWND) {
            EXPECT_EQ(2u, info->count);  // the host's own count again
            ExpectGuardsKept();
        }),
        Dest(dir + L"out.txt"), Next(), Page(IDD_WIZ_SAVE), Next(), Page(IDD_WIZ_PROGRESS),
        WaitForStatus(L"were combined"), CWizardDriver::Press(PSBTN_FINISH),
    });
    EXPECT_EQ(S_OK, hr);
    ExpectGuardsKept();
    EXPECT_EQ((std::vector<uint8_t>{1, 1}), std::vector<uint8_t>(checked.begin(), checked.begin() + 2));
    EXPECT_EQ((std::vector<uint32_t>{0, 1}), std::vector<uint32_t>(numbers.begin(), numbers.begin() + 2));
    EXPECT_EQ(0u, info->options & COMBINE_FILES);
    EXPECT_EQ("d0\r\nd1\r\n", ReadFileBytes(dir + L"out.txt"));
}

// Ten documents, the host hands over room for none or one: a checked document the host cannot
// take refuses the step with a message; the arrays are never written past.
TEST_F(CombineArraysTest, FewerEntriesThanCheckedDocumentsRefuseTheStep) {
    struct Case {
        uint32_t entries;
        const wchar_t* message;
    };
    for (const Case& c : {Case{0, L"cannot be combined here"}, Case{1, L"first 1 documents"}}) {
        SCOPED_TRACE(c.entries);
        Prepare(c.entries, 10);
        CBoxCatcher boxes(IDOK);
        std::vector<Step> steps{
            Page(IDD_COMBINE_SOURCE),
            Check([](HWND p) { EXPECT_EQ(10, ListView_GetItemCount(List(p))); }),
            Next(),
            [&](HWND sheet) {
                if (boxes.Boxes().empty()) return false;
                EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(c.message));
                EXPECT_EQ(static_cast<UINT>(IDD_COMBINE_SOURCE), CWizardDriver::CurrentPageId(sheet));
                HWND p = CWizardDriver::CurrentPage(sheet);
                for (int i = static_cast<int>(c.entries); i < 10; ++i) SetRow(p, i, false);
                return true;
            },
            // With only what the host can take checked the step goes on; with none there is
            // nothing to go on with.
            [&](HWND sheet) {
                if (c.entries == 0) {
                    EXPECT_FALSE(ItemEnabled(sheet, kNextButton));
                    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
                } else {
                    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
                }
                return true;
            },
        };
        if (c.entries) {
            steps.push_back([&](HWND sheet) {
                EXPECT_EQ(static_cast<UINT>(IDD_COMBINE_DEST), CWizardDriver::CurrentPageId(sheet));
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
                return true;
            });
        }
        Run(std::move(steps));
        EXPECT_EQ(1u, boxes.Boxes().size());
        ExpectGuardsKept();
        if (c.entries == 1) {
            EXPECT_EQ(1, checked[0]);
            EXPECT_EQ(0u, numbers[0]);
        }
        EXPECT_EQ(c.entries, info->count);
    }
}

// The host's document count is bounded: negative is none, a huge one no more than a document
// query can name.
TEST_F(CombineTest, HostDocumentCountIsBounded) {
    struct Case {
        LRESULT answer;
        int rows;
    };
    for (const Case& c : {Case{-1, 0}, Case{static_cast<LRESULT>(0xFFFFFFFFu), 0}, Case{INT32_MIN, 0},
                          Case{0x7FFFFFFF, 0xFFFF}}) {
        SCOPED_TRACE(c.answer);
        host.script = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
            if (msg != HM_QUERY || LOWORD(wp) != HQ_DOC_COUNT) return false;
            *r = c.answer;
            return true;
        };
        Run({
            Page(IDD_COMBINE_SOURCE),
            Check([&](HWND p) {
                EXPECT_EQ(c.rows, ListView_GetItemCount(List(p)));
                if (c.rows == 0) {
                    EXPECT_FALSE(ItemEnabled(GetParent(p), kNextButton));  // nothing to combine
                }
            }),
            CWizardDriver::Press(PSBTN_CANCEL),
        });
    }
}

TEST_F(CombineTest, NullRecordFails) { EXPECT_EQ(E_FAIL, RunCombineWizard(host.Frame(), nullptr)); }
