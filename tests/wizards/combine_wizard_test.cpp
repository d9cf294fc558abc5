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
constexpr WPARAM kDropFiles = 0x10004, kCmdDelete = 121, kCmdCut = 4126;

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

TEST_F(CombineTest, AFileReplacedOnlyWhenTheUserSaysYes) {
    std::wstring existing = dir + L"existing.txt";
    ASSERT_TRUE(WriteFileText(existing, "old"));
    CBoxCatcher boxes(IDYES);
    Run({Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST), Dest(existing), Next(), Page(IDD_WIZ_SAVE),
         Check([&](HWND) { EXPECT_EQ("", ReadFileBytes(existing)); }), CWizardDriver::Press(PSBTN_CANCEL)});
    ASSERT_EQ(1u, boxes.Boxes().size());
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
        Page(IDD_COMBINE_SOURCE), Next(), Page(IDD_COMBINE_DEST),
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

TEST_F(CombineTest, NullRecordFails) { EXPECT_EQ(E_FAIL, RunCombineWizard(host.Frame(), nullptr)); }
