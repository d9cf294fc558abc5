// Batch runs of the Find dialog and of Find in Files: the rows the host receives, the counts it
// writes back, the checks before anything is sent, and adding searches to the list.
#include "search/batch/list_fixture.h"
#include "search/find_in_files/dialog_fixture.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "search/core/flags.h"

#include <string>
#include <vector>

namespace {

// A seeded row with this bit takes part in a run. A row without it stays in the list but is not
// sent.
constexpr SearchFlags C = BATCH_ROW_CHECKED;

// What the host saw of a run array when the command arrived.
struct SeenRun {
    WPARAM code = 0;
    uint64_t word = 0;
    // Texts and flags are copied while the command is being handled, because the record no longer
    // points to the run array once the run is over.
    std::vector<std::wstring> finds;
    std::vector<uint64_t> flags;
    uint64_t stated = 0;  // the count word before the first row
    uint32_t running = 0;
};

SeenRun See(WPARAM code, uint64_t word, BatchRow* rows, uint32_t count, uint32_t running) {
    // The values follow the member order of SeenRun; the two empty lists are filled by the loop
    // below.
    SeenRun run{code, word, {}, {}, BatchRowArrayCount(rows), running};
    for (uint32_t i = 0; rows && i < count; ++i) {
        // The text is taken by its stored length, so a wrong length shows up in the comparison
        // even if the terminator is in the right place.
        run.finds.emplace_back(BatchTextChars(rows[i].find), static_cast<size_t>(rows[i].find.length));
        run.flags.push_back(rows[i].flags);
    }
    return run;
}

class BatchRunTest : public BatchListTest {
protected:
    // Records the run and writes counts 10, 20, ... into its rows.
    void CountRuns() {
        // Replaces the host's answer. Returning false leaves a message to the fixture, which is
        // also what happens to FC_BATCH_BEGIN after its code is noted. Commands sent while no
        // batch is running are not recorded at all.
        reply = [this](UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
            if (msg != HM_FIND_COMMAND || !record->batchRunning) return false;
            codes.push_back(wp);
            if (wp == FC_BATCH_BEGIN) return false;
            // The snapshot comes before the counts are written, so it shows the rows exactly as
            // the dialog sent them.
            runs.push_back(See(wp, record->flags, record->batchRows, record->batchRowCount, record->batchRunning));
            for (uint32_t i = 0; i < record->batchRowCount; ++i) record->batchRows[i].count = 10 * (i + 1);
            // Runs with the counts already written but before the dialog gets control back, so a
            // test can change the list in the middle of a run.
            if (during) during();
            *result = 0;
            return true;
        };
    }
    std::vector<WPARAM> codes;
    std::vector<SeenRun> runs;
    std::function<void()> during;
};

TEST_F(BatchRunTest, TheCheckedRowsGoToTheHostAndTheirCountsComeBack) {
    Seed({{L"a", L"", C, L""}, {L"b", L"", 0, L""}, {L"c", L"", C | FIND_MATCH_CASE, L""}});
    OpenBatch();
    CountRuns();
    Check(IDC_SHOW_COUNT, true);
    Click(IDC_BATCH_COUNT);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(codes, (std::vector<WPARAM>{FC_BATCH_BEGIN, FC_FIND}));
    const SeenRun& run = runs[0];
    EXPECT_EQ(run.finds, (std::vector<std::wstring>{L"a", L"c"}));
    EXPECT_EQ(run.stated, 2u);
    EXPECT_EQ(run.running, 1u);
    EXPECT_TRUE(run.word & FIND_CMD_1730);
    // Bit 0 is the search's direction, not the check mark; the row's own options stay its own.
    EXPECT_EQ(run.flags[1] & (FIND_DOWNWARD | FIND_MATCH_CASE), FIND_DOWNWARD | FIND_MATCH_CASE);
    EXPECT_FALSE(run.flags[0] & FIND_MATCH_CASE);
    // The host numbers only the rows it received: "a" is its first and "c" its second. The 20
    // therefore has to come back to list row 2, while the unchecked "b" keeps -1, the value of a
    // row without a count.
    EXPECT_EQ(Rows()[0].count, 10);
    EXPECT_EQ(Rows()[1].count, -1);
    EXPECT_EQ(Rows()[2].count, 20);
    // Array pointer and running mark are both cleared after the run, so the next ordinary command
    // is not taken for part of a batch.
    EXPECT_EQ(record->batchRows, nullptr);
    EXPECT_EQ(record->batchRunning, 0u);
    // Find Previous clears the direction bit in every row.
    runs.clear();
    Click(IDC_BATCH_FIND_PREVIOUS);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].flags[0] & FIND_DOWNWARD);
}

TEST_F(BatchRunTest, BatchReplaceSendsItsCodeWithItsBitsAndStillTakesTheCounts) {
    {
        // The inner block ends the key's life before OpenBatch, which has to find these flags
        // already stored.
        CSettingsKey key(OpenCommonKey(kKeyWrite));
        WriteFindFlag(key, false, FIND_COUNT_COLUMN | FIND_OPTION_1116);
    }
    Seed({{L"a", L"x", C, L""}, {L"b", L"y", C, L""}});
    OpenBatch(true);
    CountRuns();
    Click(IDC_BATCH_REPLACE);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].code, FC_BATCH_REPLACE);
    for (uint64_t word : {runs[0].word, runs[0].flags[0], runs[0].flags[1]}) {
        // The mask picks three bits and expects exactly two: both command bits are set, and
        // FIND_COUNT_COLUMN is absent although it was stored as on.
        EXPECT_EQ(word & (BATCH_CMD_2062 | BATCH_CMD_2152 | FIND_COUNT_COLUMN), BATCH_CMD_2062 | BATCH_CMD_2152);
    }
    EXPECT_EQ(Rows()[1].count, 20);
    // The bits changed for the run do not stay in the record: the count column bit is back and the
    // two command bits are gone.
    EXPECT_TRUE(record->flags & FIND_COUNT_COLUMN);
    EXPECT_FALSE(record->flags & (BATCH_CMD_2062 | BATCH_CMD_2152));
    runs.clear();
    Click(IDC_BATCH_REPLACE_ALL);
    ASSERT_EQ(runs.size(), 1u);
    // Replace All carries only the first of the two bits, so BATCH_CMD_2152 tells the two buttons'
    // runs apart.
    EXPECT_EQ(runs[0].word & (BATCH_CMD_2062 | BATCH_CMD_2152), BATCH_CMD_2062);
}

TEST_F(BatchRunTest, EachRunButtonSendsItsCodeAndTheExtractRunItsBit) {
    struct RunCase {
        const char* what;
        bool replace;
        int button;
        SearchFlags stored;   // "FindFlag" as the dialog opens
        SearchFlags rows;     // the rows' own bits
        WPARAM code;
        SearchFlags set;      // in the run's word and every row's flags
        SearchFlags cleared;  // in neither
    };
    const RunCase cases[] = {
        {"bookmark", false, IDC_BATCH_BOOKMARK, EXTRACT_DEST_B, 0, FC_BATCH_BOOKMARK, 0, FIND_EXTRACT | EXTRACT_DEST_B},
        {"select", false, IDC_BATCH_SELECT_ALL, EXTRACT_DEST_B, 0, FC_BATCH_SELECT, 0, FIND_EXTRACT | EXTRACT_DEST_B},
        {"extract, find", false, IDC_BATCH_EXTRACT, EXTRACT_DEST_B, 0, FC_FIND, FIND_EXTRACT, EXTRACT_DEST_B},
        {"extract, replace", true, IDC_BATCH_EXTRACT, EXTRACT_DEST_A, FIND_REGEX, FC_REPLACE_ALL, FIND_EXTRACT | EXTRACT_DEST_A, 0},
    };
    for (const RunCase& c : cases) {
        {
            CSettingsKey key(OpenCommonKey(kKeyWrite));
            WriteFindFlag(key, false, c.stored);
        }
        Seed({{L"a", L"x", C | c.rows, L""}, {L"b", L"y", C | c.rows, L""}});
        OpenBatch(c.replace);
        CountRuns();
        // The recorder lives as long as the fixture, not the dialog, so the results of the
        // previous case must go first.
        runs.clear();
        codes.clear();
        // With the box on and no selection in the host's view, the run would be refused and
        // nothing recorded.
        Check(IDC_IN_SELECTION, false);
        Click(c.button);
        ASSERT_EQ(runs.size(), 1u) << c.what;
        EXPECT_EQ(codes, (std::vector<WPARAM>{FC_BATCH_BEGIN, c.code})) << c.what;
        EXPECT_EQ(runs[0].finds, (std::vector<std::wstring>{L"a", L"b"})) << c.what;
        // Masking with both sets and comparing with c.set checks presence and absence at once. For
        // "extract, find" the result must be FIND_EXTRACT alone, so the stored EXTRACT_DEST_B has
        // to be gone; for "bookmark" it must be 0.
        for (uint64_t word : {runs[0].word, runs[0].flags[0], runs[0].flags[1]})
            EXPECT_EQ(word & (c.set | c.cleared), c.set) << c.what;
        // The stored flags are picked up when a dialog opens, so each case needs a new window and
        // the old one has to be gone by then.
        DestroyWindow(Dlg());
        Pump();
    }
}

TEST_F(BatchRunTest, TheCountBoxShowsTheCountColumnAndRefreshesTheCounts) {
    Seed({{L"a", L"", C, L""}, {L"b", L"", C, L""}});
    OpenBatch();
    CountRuns();
    auto width = [&](int column) { return static_cast<int>(SendMessageW(ListWindow(), LVM_GETCOLUMNWIDTH, column, 0)); };
    ASSERT_EQ(List().columnCount, 2);  // find and options
    const int find = width(0), options = width(1);
    // Check only sets the mark; the click after it makes the dialog change the columns and ask for
    // counts. That is why exactly one run is recorded.
    Check(IDC_SHOW_COUNT, true);
    Click(IDC_SHOW_COUNT);
    EXPECT_EQ(codes, (std::vector<WPARAM>{FC_BATCH_BEGIN, FC_BATCH_COUNT}));
    ASSERT_EQ(List().columnCount, 3);
    // The count column takes its width from the find column, in whole pixels: a find width of 205
    // becomes 143 and 61. Hiding the column adds the two parts again, which gives 204 and not 205,
    // so the last check expects the sum and not the first width.
    EXPECT_EQ(width(0), find * 7 / 10);
    EXPECT_EQ(width(1), options);
    EXPECT_EQ(width(2), find * 3 / 10);
    EXPECT_EQ(Cell(1, 2), L"20");
    codes.clear();
    Check(IDC_SHOW_COUNT, false);
    Click(IDC_SHOW_COUNT);
    EXPECT_TRUE(codes.empty());
    ASSERT_EQ(List().columnCount, 2);
    EXPECT_EQ(width(0), find * 7 / 10 + find * 3 / 10);
}

TEST_F(BatchRunTest, ARefusedRowStopsTheWholeRunBeforeAnythingIsSent) {
    // The bad row stands between two good ones, so the test shows that rows before and after it
    // are held back as well.
    Seed({{L"fine", L"", C | FIND_REGEX, L""}, {L"(bad", L"", C | FIND_REGEX, L""}, {L"late", L"", C, L""}});
    OpenBatch();
    CountRuns();
    // The counting answer goes with the new one: the host still answers while the dialog closes.
    reply = [counting = reply](UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
        if (msg == HM_CHECK_REGEX) {
            const auto* request = reinterpret_cast<const RegexCheckRequest*>(lp);
            *result = wcscmp(request->pattern, L"(bad") == 0 ? -3 : 0;
            return true;
        }
        return counting(msg, wp, lp, result);
    };
    Click(IDC_BATCH_FIND_NEXT);
    Pump();
    // Not even FC_BATCH_BEGIN may have gone out: all checked rows are checked before the host
    // hears of the run.
    EXPECT_TRUE(codes.empty());
    // The refused row becomes the selected one, so the user sees which pattern the message is
    // about.
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    EXPECT_EQ(anyBox->Boxes().size(), 1u);  // the host's error for the pattern
    EXPECT_EQ(record->batchRows, nullptr);
}

TEST_F(BatchRunTest, AnInvalidNumberRangeRowIsRefusedAndGivenUpWhenTheUserSaysSo) {
    SetCommonString(L"SortLocaleName", L"en-US");  // the ranges are in its number form
    Seed({{L"[1, 5]", L"", C | FIND_NUMBER_RANGE, L""}, {L"[5, 1]", L"", C | FIND_NUMBER_RANGE, L""}});
    OpenBatch();
    CountRuns();
    CBoxCatcher box(IDOK);
    Click(IDC_BATCH_FIND_NEXT);
    EXPECT_TRUE(codes.empty());
    ASSERT_EQ(box.Boxes().size(), 1u);
    EXPECT_NE(box.Boxes()[0].text.find(L"[5, 1]"), std::wstring::npos);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    EXPECT_TRUE(Rows()[1].flags & FIND_NUMBER_RANGE);
    // Three clicks tell the states apart. The first is refused and leaves the row alone; the
    // second, with the box's option ticked, takes FIND_NUMBER_RANGE off that row but still sends
    // nothing; the third finds every row valid and sends the begin code and the command.
    box.SetVerification(1);  // search for the text as typed from now on
    Click(IDC_BATCH_FIND_NEXT);
    EXPECT_TRUE(codes.empty());
    EXPECT_FALSE(Rows()[1].flags & FIND_NUMBER_RANGE);
    EXPECT_TRUE(Rows()[0].flags & FIND_NUMBER_RANGE);
    Click(IDC_BATCH_FIND_NEXT);
    EXPECT_EQ(codes.size(), 2u);  // now every row passes
}

TEST_F(BatchRunTest, CountsFollowTheRowsThatWereSentWhateverTheUserDidMeanwhile) {
    Seed({{L"a", L"", C, L""}, {L"b", L"", C, L""}, {L"c", L"", C, L""}});
    OpenBatch();
    CountRuns();
    // While the host works the user adds a row on top and deletes "b".
    during = [this] {
        // The host has given a, b and c the counts 10, 20 and 30. Inserting on top makes the list
        // new, a, b, c, so index 2 is "b". After the deletion "c" must still get 30, the 20 has no
        // row left, and "new" stays at -1. Writing counts back by list position would fail here.
        BatchRowList top;
        top.emplace_back(L"new", L"", C, L"");
        List().InsertRows(0, std::move(top));
        // Answers the question that comes before the rows are deleted.
        CBoxCatcher yes(IDYES);
        Select({2});
        List().DeleteSelectedRows();
    };
    Check(IDC_SHOW_COUNT, true);
    Click(IDC_BATCH_COUNT);
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"new", L"a", L"c"}));
    EXPECT_EQ(Rows()[0].count, -1);
    EXPECT_EQ(Rows()[1].count, 10);
    EXPECT_EQ(Rows()[2].count, 30);
}

TEST_F(BatchRunTest, AnEmptySelectionInASelectionRunIsSaidAndNothingRuns) {
    Seed({{L"a", L"", C, L""}});
    OpenBatch(true);
    CountRuns();
    Check(IDC_IN_SELECTION, true);
    Click(IDC_BATCH_REPLACE_ALL);  // the host's view has no selection
    // The refusal comes before the begin code, so the host sees no half-started run.
    EXPECT_TRUE(codes.empty());
    ASSERT_EQ(anyBox->Boxes().size(), 1u);
    EXPECT_NE(anyBox->Boxes()[0].text.find(L"not found"), std::wstring::npos);
}

TEST_F(BatchRunTest, CloseWhenDoneClosesAfterTheRun) {
    Seed({{L"a", L"", C, L""}});
    OpenBatch();
    CountRuns();
    Check(IDC_CLOSE_WHEN_DONE, true);
    Click(IDC_BATCH_FIND_NEXT);
    // The window is examined only after the waiting messages have been handled, and the host must
    // have been told of the closing exactly once.
    Pump();
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_FALSE(IsWindow(Dlg()));
    EXPECT_EQ(Count(HM_FIND_CLOSED), 1u);
}

TEST_F(BatchRunTest, AddingFromTheFindModeOpensTheBatchModeWithTheRowLast) {
    Seed({{L"old", L"", C, L""}});
    Open();
    Type(L"tab\there");
    Click(IDC_ADD_TO_BATCH);
    // Adding from the find mode swaps the window for one with the batch template. Dlg() and
    // Dialog() are therefore asked again after the messages have been handled.
    Pump();
    ASSERT_TRUE(IsWindow(Dlg()));
    EXPECT_EQ(Dialog().TemplateId(), static_cast<UINT>(IDD_BATCH_FIND));
    // The real tab is stored as a backslash and a 't', and FIND_ESCAPE_SEQ in the row's flags
    // makes a search read the pair as a tab again.
    EXPECT_EQ(Finds(), (std::vector<std::wstring>{L"old", L"tab\\there"}));
    EXPECT_EQ(Rows()[1].flags, C | FIND_ESCAPE_SEQ);  // the tab needs the escape form
    // In the batch mode the row joins the list at its end, the one row selected.
    Type(L"third");
    Click(IDC_ADD_TO_BATCH);
    EXPECT_EQ(Finds().back(), L"third");
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    DestroyWindow(Dlg());
    Pump();
    // The stored list is read after the window is gone: the old row and the two added ones must
    // all have been saved by then.
    EXPECT_EQ(Stored().size(), 3u);
}

// ---- Find in Files ----

class GrepBatchTest : public GrepDialogTest {
protected:
    // Stores the rows where the dialog loads them from, so it has to be called before Open.
    void Seed(std::initializer_list<SeedRow> rows) {
        BatchRowList list;
        for (const SeedRow& r : rows) list.emplace_back(r.find, r.replace, r.flags, r.title);
        SaveBatchRowList(list, kDataBatchRows);
    }
    void Record() {
        // Answers the pattern check for every row but refuses "(bad", and records only HM_GREP_RUN
        // messages with a wParam of 1. All others return false and get the fixture's own handling.
        host.script = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
            if (msg == HM_CHECK_REGEX) {
                *result = wcscmp(reinterpret_cast<const RegexCheckRequest*>(lp)->pattern, L"(bad") == 0 ? -3 : 0;
                return true;
            }
            if (msg != HM_GREP_RUN || wp != 1) return false;
            runs.push_back(See(wp, record->options, record->batchRows, record->batchRowCount, record->batchRunning));
            // Folders and kind are copied here because the dialog may close as soon as the run is
            // accepted.
            folders = record->folders;
            kind = record->runKind;
            *result = answer;
            return true;
        };
    }
    std::vector<SeenRun> runs;
    std::wstring folders;
    // Keeps this value if no run was recorded, so a test can notice that the host was never asked.
    uint8_t kind = 0xFF;
    // What the host returns for a run. The 1 means it took the run, which lets the dialog close.
    LRESULT answer = 1;
};

TEST_F(GrepBatchTest, TheCheckedRowsGoToTheHostInOneRunAndTheDialogCloses) {
    Seed({{L"a", L"", C | FIND_MATCH_CASE, L""}, {L"b", L"", 0, L""}, {L"c", L"", C, L""}});
    Open(false, true);
    Record();
    // The text in the search box must not matter in batch mode: the host gets "a" and "c" from the
    // list.
    SetUpRun(L"ignored");
    Click(IDC_BATCH_GREP_EXTRACT);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].finds, (std::vector<std::wstring>{L"a", L"c"}));
    EXPECT_EQ(runs[0].running, 1u);
    EXPECT_EQ(kind, GREP_RUN_FIND);
    EXPECT_EQ(folders, Dir() + L"\\*.txt");
    EXPECT_TRUE(runs[0].word & BATCH_CMD_2152);
    // No bit outside this mask and BATCH_CMD_2152 may reach the host in the run's options.
    EXPECT_EQ(runs[0].word & ~0x93007178C7FC6ull & ~BATCH_CMD_2152, 0u);
    for (uint64_t f : runs[0].flags) EXPECT_TRUE(f & BATCH_ROW_CHECKED);  // always set here
    EXPECT_TRUE(runs[0].flags[0] & FIND_MATCH_CASE);
    // A run the host took closes the dialog (no keep-open option), its rows already gone.
    EXPECT_FALSE(IsWindow(Dlg()));
    EXPECT_EQ(record->batchRows, nullptr);
    EXPECT_EQ(record->batchRunning, 0u);
}

TEST_F(GrepBatchTest, AnInvalidRowOrNoCheckedRowSendsNothing) {
    Seed({{L"ok", L"", C, L""}, {L"(bad", L"", C | FIND_REGEX, L""}});
    Open(false, true);
    Record();
    SetUpRun(L"x");
    Click(IDC_BATCH_GREP_FIND);
    // The valid first row is not sent alone: one bad row holds back the whole run and is selected,
    // as in the Find dialog.
    EXPECT_TRUE(runs.empty());
    ASSERT_TRUE(IsWindow(Dlg()));
    std::vector<int> selected;
    GetSelectedListRows(Item(IDC_BATCH_LIST), selected);
    EXPECT_EQ(selected, (std::vector<int>{1}));
    // With both marks removed there is neither a bad row to refuse nor a good one to send, and the
    // click must not start an empty run.
    ListView_SetCheckState(Item(IDC_BATCH_LIST), 0, FALSE);
    ListView_SetCheckState(Item(IDC_BATCH_LIST), 1, FALSE);
    Click(IDC_BATCH_GREP_FIND);
    EXPECT_TRUE(runs.empty());
}

TEST_F(GrepBatchTest, RowsAreCheckedAsTheFindDialogChecksThem) {
    Seed({{L"[5, 1]", L"", C | FIND_NUMBER_RANGE, L""}});
    Open(false, true);
    Record();
    SetUpRun(L"x");
    Click(IDC_BATCH_GREP_FIND);
    EXPECT_TRUE(runs.empty());
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_NE(boxes->Boxes()[0].text.find(L"[5, 1]"), std::wstring::npos);
    // A refused run leaves the dialog open, so the row can be corrected. The range is invalid
    // because its lower bound, 5, is above its upper bound, 1.
    EXPECT_TRUE(IsWindow(Dlg()));
}

TEST_F(GrepBatchTest, AddingASearchComesBackInTheBatchMode) {
    Seed({});
    Open(true, false);
    SetUpRun(L"find me");
    SetText(IDC_REPLACE_COMBO, L"with");
    Click(IDC_ADD_TO_BATCH);
    ASSERT_TRUE(IsWindow(Dlg()));
    EXPECT_EQ(record->batch, 1u);
    // Looked up after the click, because adding the search may have replaced the window that Open
    // created.
    auto* dlg = CGrepDlg::FromWindow(Dlg());
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->BatchRows().size(), 1u);
    EXPECT_EQ(dlg->BatchRows()[0].Find(), L"find me");
    EXPECT_EQ(dlg->BatchRows()[0].Replace(), L"with");
    // The row data and the list control are separate, so both are checked for the one added row.
    EXPECT_EQ(ListView_GetItemCount(Item(IDC_BATCH_LIST)), 1);
}

}  // namespace
