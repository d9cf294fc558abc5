// The split wizard over the test host, which really splits: the main road with its settings,
// a host-given file, the line count rules, templates the host cannot use, a failed run and a
// run the user stops.
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "wizards/split_wizard.h"
#include "resources/resource_ids.h"
#include "wizards/wizard_fixture.h"

#include <memory>

namespace {

struct SplitTest : WizardFixture {
    void SetUp() override {
        WizardFixture::SetUp();
        data.reset(new SplitData{});
        data->count = 1;
    }
    HRESULT Run(std::vector<Step> steps) {
        CWizardDriver driver(std::move(steps));
        return RunSplitWizard(host.Frame(), data.get());
    }
    static std::wstring Common(const wchar_t* key) {
        wchar_t buf[200] = L"<none>";
        GetCommonString(key, buf, 200, L"<none>");
        return buf;
    }
    std::unique_ptr<SplitData> data;
};

}  // namespace

TEST_F(SplitTest, CurrentDocumentIntoPiecesWithHeaderAndKeptSettings) {
    SetSchemaValue(kRowSplitLines, 2);
    HRESULT hr = Run({
        Page(IDD_SPLIT_HOW),
        Check([](HWND p) {
            EXPECT_TRUE(ItemChecked(p, IDC_SPL_CURRENT));
            EXPECT_TRUE(ItemChecked(p, IDC_SPL_BY_LINES));
            EXPECT_EQ(L"2", DlgText(p, IDC_SPL_LINES));
            EXPECT_FALSE(ItemEnabled(p, IDC_SPL_SOURCE));
            EXPECT_FALSE(ItemEnabled(p, IDC_SPL_BROWSE));
            EXPECT_EQ(L"(1 empty lines in the document)", DlgText(p, IDC_SPL_COUNT));
        }),
        CWizardDriver::Shot(L"split_1_how.bmp"), Next(), Page(IDD_SPLIT_FILES),
        Check([&](HWND p) {
            EXPECT_EQ(L"$(Dir)\\$(Filename)_split_$(SplitRunSerial)", DlgText(p, IDC_SPL_FOLDER));
            EXPECT_EQ(dir + L"Doc_split_1", DlgText(p, IDC_SPL_FOLDER_PREVIEW));  // the host's answer as it came
            EXPECT_EQ(L"Doc_1.txt", DlgText(p, IDC_SPL_NAME_PREVIEW));
            EXPECT_FALSE(ItemEnabled(p, IDC_WIZ_RUN_MACRO));
            SendDlgItemMessageW(p, IDC_WIZ_CLOSE_WHEN_DONE, BM_CLICK, 0, 0);
            EXPECT_TRUE(ItemEnabled(p, IDC_WIZ_RUN_MACRO));
            EXPECT_FALSE(ItemEnabled(p, IDC_WIZ_MACRO_FILE));
            SendDlgItemMessageW(p, IDC_WIZ_RUN_MACRO, BM_CLICK, 0, 0);
            EXPECT_TRUE(ItemEnabled(p, IDC_WIZ_MACRO_FILE));
            SendDlgItemMessageW(p, IDC_WIZ_RUN_MACRO, BM_CLICK, 0, 0);
            SendDlgItemMessageW(p, IDC_WIZ_CLOSE_WHEN_DONE, BM_CLICK, 0, 0);
            SetDlgItemTextW(p, IDC_SPL_NAME, L"part_$(SplitFileSerial).txt");
            EXPECT_EQ(L"part_1.txt", DlgText(p, IDC_SPL_NAME_PREVIEW));
        }),
        CWizardDriver::Shot(L"split_2_files.bmp"), Next(), Page(IDD_SPLIT_HEADER),
        Check([](HWND p) {
            SetDlgItemTextW(p, IDC_SPL_HEADER, L"-- piece --\\r\\n");
            SendDlgItemMessageW(p, IDC_SPL_OPTION_100, BM_CLICK, 0, 0);
        }),
        CWizardDriver::Shot(L"split_3_header.bmp"), Next(), Page(IDD_WIZ_SAVE),
        Check([](HWND p) { SendDlgItemMessageW(p, IDC_WIZ_SAVE_SETTINGS, BM_CLICK, 0, 0); }),
        CWizardDriver::Shot(L"split_4_save.bmp"), Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"was split"),
        Check([&](HWND p) {
            EXPECT_EQ(L"100 %", DlgText(p, IDC_WIZ_PERCENT));
            EXPECT_NE(std::wstring::npos, DlgText(p, IDC_WIZ_LINK).find(dir + L"Doc_split_1"));
        }),
        CWizardDriver::Shot(L"split_5_progress.bmp"),
        Check([](HWND p) { ClickLink(p, IDC_WIZ_LINK); }),  // opens the folder and finishes
    });
    EXPECT_EQ(S_OK, hr);
    ASSERT_EQ(1u, opened().size());
    EXPECT_EQ(dir + L"Doc_split_1", opened()[0]);
    EXPECT_EQ("one\r\ntwo\r\n", ReadFileBytes(dir + L"Doc_split_1\\part_1.txt"));  // no header on the first piece
    EXPECT_EQ("-- piece --\r\nthree\r\n\r\n", ReadFileBytes(dir + L"Doc_split_1\\part_2.txt"));
    EXPECT_EQ("-- piece --\r\nfour\r\nfive\r\n", ReadFileBytes(dir + L"Doc_split_1\\part_3.txt"));
    EXPECT_EQ(L"part_$(SplitFileSerial).txt", Common(L"SplitFile"));
    EXPECT_EQ(L"-- piece --\\r\\n", Common(L"SplitHeader"));
    EXPECT_EQ(2u, GetSchemaValue(kRowSplitLines));
    EXPECT_EQ(static_cast<uint32_t>(SPLIT_BY_LINES | SPLIT_OPTION_100 | SPLIT_SAVE_SETTINGS),
              GetSchemaValue(kRowSplitOptions));

    // Leaving the box clear deletes the seven values; the next run starts from the defaults.
    Run({Page(IDD_SPLIT_HOW), Next(), Page(IDD_SPLIT_FILES), Next(), Page(IDD_SPLIT_HEADER), Next(),
         Page(IDD_WIZ_SAVE), Check([](HWND p) { SendDlgItemMessageW(p, IDC_WIZ_SAVE_SETTINGS, BM_CLICK, 0, 0); }),
         Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"was split"), CWizardDriver::Press(PSBTN_FINISH)});
    for (const wchar_t* key : {L"SplitFile", L"SplitDir", L"SplitHeader", L"SplitFooter", L"SplitMacroFile"})
        EXPECT_EQ(L"<none>", Common(key)) << key;
    EXPECT_EQ(10000u, GetSchemaValue(kRowSplitLines));
}

// What the files and header pages take reaches the block and, kept, comes back next time.
TEST_F(SplitTest, FilesAndHeaderChoicesAreKeptAndComeBack) {
    SetSchemaValue(kRowSplitOptions, SPLIT_BY_LINES | SPLIT_FLAG_2);
    Run({
        Page(IDD_SPLIT_HOW), Next(), Page(IDD_SPLIT_FILES),
        Check([](HWND p) {
            SetDlgItemTextW(p, IDC_SPL_FOLDER, L"$(Dir)\\pieces");
            SetDlgItemTextW(p, IDC_WIZ_MACRO_FILE, L"C:\\m\\each.jsqv");
        }),
        Next(), Page(IDD_SPLIT_HEADER),
        Check([](HWND p) {
            SetDlgItemTextW(p, IDC_SPL_FOOTER, L"-- end --");
            SendDlgItemMessageW(p, IDC_SPL_OPTION_400, BM_CLICK, 0, 0);
        }),
        Next(), Page(IDD_WIZ_SAVE), Check([](HWND p) { SendDlgItemMessageW(p, IDC_WIZ_SAVE_SETTINGS, BM_CLICK, 0, 0); }),
        Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"was split"), CWizardDriver::Press(PSBTN_FINISH),
    });
    EXPECT_EQ(0u, data->options & SPLIT_FLAG_2);  // the first page clears it
    EXPECT_EQ(static_cast<uint32_t>(SPLIT_OPTION_400),
              data->options & (SPLIT_OPTION_100 | SPLIT_OPTION_200 | SPLIT_OPTION_400));
    EXPECT_STREQ(L"-- end --", data->footer);
    EXPECT_STREQ(L"C:\\m\\each.jsqv", data->macroFile);
    EXPECT_EQ(L"$(Dir)\\pieces", Common(L"SplitDir"));
    EXPECT_EQ(L"-- end --", Common(L"SplitFooter"));
    EXPECT_EQ(L"C:\\m\\each.jsqv", Common(L"SplitMacroFile"));

    *data = SplitData{};
    Run({
        Page(IDD_SPLIT_HOW), Next(), Page(IDD_SPLIT_FILES),
        Check([](HWND p) {
            EXPECT_EQ(L"$(Dir)\\pieces", DlgText(p, IDC_SPL_FOLDER));
            EXPECT_EQ(L"C:\\m\\each.jsqv", DlgText(p, IDC_WIZ_MACRO_FILE));
        }),
        Next(), Page(IDD_SPLIT_HEADER),
        Check([](HWND p) {
            EXPECT_EQ(L"-- end --", DlgText(p, IDC_SPL_FOOTER));
            EXPECT_FALSE(ItemChecked(p, IDC_SPL_OPTION_100));
            EXPECT_FALSE(ItemChecked(p, IDC_SPL_OPTION_200));
            EXPECT_TRUE(ItemChecked(p, IDC_SPL_OPTION_400));
        }),
        Next(), Page(IDD_WIZ_SAVE), Check([](HWND p) { EXPECT_TRUE(ItemChecked(p, IDC_WIZ_SAVE_SETTINGS)); }),
        CWizardDriver::Press(PSBTN_CANCEL),
    });
}

TEST_F(SplitTest, HostGivenFileSkipsTheHeaderPageAndNeedsTheLineRule) {
    std::wstring file = dir + L"big.txt";
    ASSERT_TRUE(WriteFileText(file, "a\r\nb\r\nc\r\n"));
    wcscpy(data->sourceFile, file.c_str());
    SetSchemaValue(kRowSplitOptions, 0);  // the other rule stored
    HRESULT hr = Run({
        Page(IDD_SPLIT_HOW),
        Check([&](HWND p) {
            EXPECT_TRUE(ItemChecked(p, IDC_SPL_FILE));
            EXPECT_EQ(file, DlgText(p, IDC_SPL_SOURCE));
            EXPECT_TRUE(ItemEnabled(p, IDC_SPL_BROWSE));
            EXPECT_FALSE(ItemEnabled(p, IDC_SPL_BY_RULE));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(p, IDC_SPL_COUNT)));
            EXPECT_TRUE(ItemChecked(p, IDC_SPL_BY_LINES));  // a file is split by lines
            EXPECT_TRUE(ItemEnabled(p, IDC_SPL_LINES));
            SetDlgItemTextW(p, IDC_SPL_LINES, L"2");
        }),
        Next(), Page(IDD_SPLIT_FILES), Next(), Page(IDD_WIZ_SAVE), Back(), Page(IDD_SPLIT_FILES), Next(),
        Page(IDD_WIZ_SAVE), Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"was split"),
        CWizardDriver::Press(PSBTN_FINISH),
    });
    EXPECT_EQ(S_OK, hr);
    EXPECT_EQ("a\r\nb\r\n", ReadFileBytes(dir + L"big_split_1\\big_1.txt"));
    EXPECT_EQ("c\r\n", ReadFileBytes(dir + L"big_split_1\\big_2.txt"));
}

TEST_F(SplitTest, StoredLineCountZeroCanBeMendedAndBadSourcesStay) {
    SetSchemaValue(kRowSplitLines, 0);
    SetSchemaValue(kRowSplitOptions, 0);
    Run({
        Page(IDD_SPLIT_HOW),
        Check([](HWND p) {
            EXPECT_TRUE(ItemChecked(p, IDC_SPL_BY_RULE));
            EXPECT_FALSE(ItemEnabled(p, IDC_SPL_LINES));
            SendDlgItemMessageW(p, IDC_SPL_BY_LINES, BM_CLICK, 0, 0);
            EXPECT_TRUE(ItemEnabled(p, IDC_SPL_LINES));  // in step with the choice
            EXPECT_EQ(L"0", DlgText(p, IDC_SPL_LINES));
        }),
        Next(),
        Check([](HWND p) {  // 0 is refused without a message
            EXPECT_EQ(IDD_SPLIT_HOW, static_cast<int>(CWizardDriver::CurrentPageId(GetParent(p))));
            SetDlgItemTextW(p, IDC_SPL_LINES, L"x");
        }),
        Next(),
        Check([&](HWND p) {
            EXPECT_EQ(IDD_SPLIT_HOW, static_cast<int>(CWizardDriver::CurrentPageId(GetParent(p))));
            SetDlgItemTextW(p, IDC_SPL_LINES, L"3");
            SendDlgItemMessageW(p, IDC_SPL_FILE, BM_CLICK, 0, 0);
            SetDlgItemTextW(p, IDC_SPL_SOURCE, dir.c_str());  // a folder is no file
        }),
        Next(),
        Check([&](HWND p) {
            EXPECT_EQ(IDD_SPLIT_HOW, static_cast<int>(CWizardDriver::CurrentPageId(GetParent(p))));
            SendDlgItemMessageW(p, IDC_SPL_CURRENT, BM_CLICK, 0, 0);
            EXPECT_EQ(L"", DlgText(p, IDC_SPL_SOURCE));
            SendDlgItemMessageW(p, IDC_SPL_FILE, BM_CLICK, 0, 0);
            EXPECT_EQ(L"", DlgText(p, IDC_SPL_SOURCE));  // stays empty
            SendDlgItemMessageW(p, IDC_SPL_CURRENT, BM_CLICK, 0, 0);
        }),
        Next(), Page(IDD_SPLIT_FILES), CWizardDriver::Press(PSBTN_CANCEL),
    });
    EXPECT_EQ(3u, data->lines);
    EXPECT_EQ(L'\0', data->sourceFile[0]);
}

TEST_F(SplitTest, TemplatesTheHostCannotUseStopTheFilesPage) {
    std::wstring answer;
    bool unterminated = false;
    host.script = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
        if (msg != HM_EXPAND_TEMPLATE) return false;
        auto* q = reinterpret_cast<TemplateExpandRequest*>(wp);
        if (unterminated) wmemset(q->output, L'x', static_cast<size_t>(q->capacity));
        else wcscpy(q->output, answer.c_str());
        *r = 1;
        return true;
    };
    CBoxCatcher boxes(IDOK);
    Run({
        Page(IDD_SPLIT_HOW), Next(), Page(IDD_SPLIT_FILES),
        Check([](HWND p) { EXPECT_EQ(L"", DlgText(p, IDC_SPL_FOLDER_PREVIEW)); }),  // an empty answer empties it
        Next(),
        [&](HWND sheet) {
            if (boxes.Boxes().empty()) return false;
            EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(L"gives no file name"));
            EXPECT_EQ(static_cast<UINT>(IDD_SPLIT_FILES), CWizardDriver::CurrentPageId(sheet));
            unterminated = true;
            return true;
        },
        Next(),
        [&](HWND sheet) {
            if (boxes.Boxes().size() < 2) return false;
            EXPECT_NE(std::wstring::npos, boxes.Boxes()[1].text.find(L"too long"));
            EXPECT_EQ(static_cast<UINT>(IDD_SPLIT_FILES), CWizardDriver::CurrentPageId(sheet));
            return true;
        },
        CWizardDriver::Press(PSBTN_CANCEL),
    });
}

TEST_F(SplitTest, FailedRunShowsTheFailureAndCancelClosesWithoutAQuestion) {
    host.script = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (msg != HM_SPLIT_RUN) return false;
        *r = static_cast<LRESULT>(0xFFFFFFFFu);  // -1 as the host's 32-bit answer
        return true;
    };
    CBoxCatcher boxes(IDYES);
    HRESULT hr = Run({
        Page(IDD_SPLIT_HOW), Next(), Page(IDD_SPLIT_FILES), Next(), Page(IDD_SPLIT_HEADER), Next(),
        Page(IDD_WIZ_SAVE), Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"failed"),
        // (Wine's progress bar keeps its normal state; the error state is the system's to draw.)
        Check([](HWND p) { EXPECT_EQ(L"", DlgText(p, IDC_WIZ_PERCENT)); }),
        CWizardDriver::Press(PSBTN_CANCEL),
    });
    EXPECT_EQ(E_FAIL, hr);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SplitTest, StoppingDuringTheRunAsksFirstAndWaitsForTheHost) {
    bool stopSeen = false;
    host.script = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
        if (msg != HM_SPLIT_RUN) return false;
        HWND page = reinterpret_cast<HWND>(wp);
        std::wstring folder = dir + L"pieces";
        CreateDirectoryW(folder.c_str(), nullptr);
        SendMessageW(page, HM_RUN_PROGRESS, reinterpret_cast<WPARAM>(folder.c_str()),
                     reinterpret_cast<LPARAM>(L"piece_1.txt"));
        stopSeen = RunUntilStopped(page);
        *r = -1;
        return true;
    };
    CBoxCatcher boxes(IDYES);
    HRESULT hr = Run({
        Page(IDD_SPLIT_HOW), Next(), Page(IDD_SPLIT_FILES), Next(), Page(IDD_SPLIT_HEADER), Next(),
        Page(IDD_WIZ_SAVE), Next(), Page(IDD_WIZ_PROGRESS),
        [&](HWND sheet) {  // the run reported its first piece
            HWND p = CWizardDriver::CurrentPage(sheet);
            if (DlgText(p, IDC_WIZ_CURRENT_FILE).empty()) return false;
            ClickLink(p, IDC_WIZ_LINK);  // opens the folder, the run goes on
            EXPECT_EQ(static_cast<UINT>(IDD_WIZ_PROGRESS), CWizardDriver::CurrentPageId(sheet));
            PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            return true;
        },
        WaitForStatus(L"failed"),
        CWizardDriver::Press(PSBTN_CANCEL),
    });
    EXPECT_TRUE(stopSeen);
    EXPECT_EQ(E_FAIL, hr);
    ASSERT_EQ(1u, boxes.Boxes().size());  // the question, asked once
    EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(L"stop now"));
    ASSERT_EQ(1u, opened().size());
    EXPECT_EQ(dir + L"pieces", opened()[0]);
}

TEST_F(SplitTest, EachPageOpensItsOwnHelpPage) {
    CBoxCatcher boxes(IDOK);
    auto help = [](HWND sheet) {
        HELPINFO hi{sizeof(hi)};
        SendMessageW(sheet, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
        return true;
    };
    Run({Page(IDD_SPLIT_HOW), help, Next(), Page(IDD_SPLIT_FILES), help, CWizardDriver::Press(PSBTN_CANCEL)});
    EXPECT_TRUE(OpenedHelp(L"dlg/split_to_files/split_how.html"));
    EXPECT_TRUE(OpenedHelp(L"dlg/split_to_files/split_files.html"));

    // Every page, from the page itself (F1) and from the sheet's help command.
    opened().clear();
    Run({Page(IDD_SPLIT_HOW), AskHelpBothWays(), Next(), Page(IDD_SPLIT_FILES), AskHelpBothWays(), Next(),
         Page(IDD_SPLIT_HEADER), AskHelpBothWays(), Next(), Page(IDD_WIZ_SAVE), AskHelpBothWays(), Next(),
         Page(IDD_WIZ_PROGRESS), WaitForStatus(L"was split"), AskHelpBothWays(), CWizardDriver::Press(PSBTN_FINISH)});
    for (const wchar_t* page : {L"dlg/split_to_files/split_how.html", L"dlg/split_to_files/split_files.html",
                                L"dlg/split_to_files/split_header.html", L"dlg/split_to_files/split_save.html",
                                L"dlg/split_to_files/split_progress.html"})
        EXPECT_EQ(2u, HelpOpened(opened(), page)) << std::string(page, page + wcslen(page));
}

TEST_F(SplitTest, EnterOnTheLastPageOpensTheFolderThenFinishes) {
    CWizardCloseGuard guard;  // a wizard that ignored the key would stay open with the host disabled
    HRESULT hr = Run({
        Page(IDD_SPLIT_HOW), Next(), Page(IDD_SPLIT_FILES), Next(), Page(IDD_SPLIT_HEADER), Next(), Page(IDD_WIZ_SAVE),
        Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"was split"),
        EnterOnTheLink(),
    });
    EXPECT_EQ(S_OK, hr);
    ASSERT_EQ(1u, opened().size());  // opened, not only finished
    EXPECT_EQ(dir + L"Doc_split_1", opened()[0]);
}

TEST_F(SplitTest, CloseWhenDoneFinishesByItself) {
    for (bool fromSetting : {false, true}) {
        SCOPED_TRACE(fromSetting);
        data->options = 0;
        SetSchemaValue(kRowSplitOptions, SPLIT_BY_LINES | (fromSetting ? static_cast<uint32_t>(SPLIT_CLOSE_WHEN_DONE) : 0u));
        opened().clear();
        CWizardCloseGuard guard;
        HRESULT hr = Run({
            Page(IDD_SPLIT_HOW), Next(), Page(IDD_SPLIT_FILES),
            Check([&](HWND p) {
                EXPECT_EQ(fromSetting, ItemChecked(p, IDC_WIZ_CLOSE_WHEN_DONE));
                if (!fromSetting) SendDlgItemMessageW(p, IDC_WIZ_CLOSE_WHEN_DONE, BM_CLICK, 0, 0);
            }),
            Next(), Page(IDD_SPLIT_HEADER), Next(), Page(IDD_WIZ_SAVE), Next(),  // no Finish pressed
        });
        EXPECT_EQ(S_OK, hr);
        EXPECT_NE(0u, data->options & SPLIT_CLOSE_WHEN_DONE);
        EXPECT_TRUE(opened().empty());  // no folder opened
    }
}

TEST_F(SplitTest, TheLinkAfterAFailedRunOpensTheFolderButFinishesNothing) {
    std::wstring folder = dir + L"pieces";
    host.script = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
        if (msg != HM_SPLIT_RUN) return false;
        CreateDirectoryW(folder.c_str(), nullptr);
        SendMessageW(reinterpret_cast<HWND>(wp), HM_RUN_PROGRESS, reinterpret_cast<WPARAM>(folder.c_str()),
                     reinterpret_cast<LPARAM>(L"piece_1.txt"));
        *r = -1;
        return true;
    };
    HRESULT hr = Run({
        Page(IDD_SPLIT_HOW), Next(), Page(IDD_SPLIT_FILES), Next(), Page(IDD_SPLIT_HEADER), Next(), Page(IDD_WIZ_SAVE),
        Next(), Page(IDD_WIZ_PROGRESS), WaitForStatus(L"failed"),
        Check([](HWND p) { ClickLink(p, IDC_WIZ_LINK); }),
        [](HWND sheet) {  // still there, on the progress page
            EXPECT_EQ(static_cast<UINT>(IDD_WIZ_PROGRESS), CWizardDriver::CurrentPageId(sheet));
            return true;
        },
        CWizardDriver::Press(PSBTN_CANCEL),
    });
    EXPECT_EQ(E_FAIL, hr);
    ASSERT_EQ(1u, opened().size());
    EXPECT_EQ(folder, opened()[0]);
}

TEST_F(SplitTest, NullBlockFails) { EXPECT_EQ(E_FAIL, RunSplitWizard(host.Frame(), nullptr)); }
