// The check-box list's text: lines and fields of foreign text, copy and paste through the real
// clipboard, and the UTF-16 text files as a writer and reader pair with damaged inputs.
#include "check_list_fixture.h"
#include "common/system/module_startup.h"
#include "common/controls/check_list_text.h"
#include "harness/clean_state.h"
#include "box_catcher.h"

namespace {

// Text is followed here from single lines up to whole files. The plain TEST cases call the line
// splitter, the row parser and the file-form functions directly. The CheckListTest cases send keys
// to an open list and look at the system clipboard, which the helpers below fill and read.
// CheckListFileTest adds a temporary folder for export and import. Expected file contents are
// built with CheckListFileBytes, whose exact bytes one of the plain tests pins down first.
struct KeyCopy {
    const char* what;
    WPARAM key;
    std::vector<int> held;
    bool copies;
};

// Collects each line without its line end. The callback returns true to go on to the next line.
std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    ForEachTextLine(text.data(), text.data() + text.size(), [&](const wchar_t* a, const wchar_t* b) {
        lines.emplace_back(a, b);
        return true;
    });
    return lines;
}

// Puts the bytes on the clipboard just as given, with no terminator added, so that a test can
// offer a block of odd size. A failed ASSERT leaves only this function, not the test that called
// it.
void SetClipboardBlock(HWND owner, const void* bytes, size_t size) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    // After this call the system owns the block, so it isn't freed here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}
void SetClipboardText(HWND owner, const std::wstring& text) {
    // The extra character copies the terminator that CF_UNICODETEXT readers expect.
    SetClipboardBlock(owner, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}
// Returns an empty string both when the clipboard can't be opened and when it holds no text. The
// text is read up to its terminator, so the block must have one.
std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) return text;
    if (HGLOBAL h = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

std::string Utf16File(const std::wstring& text) { return CheckListFileBytes(text); }

class CheckListFileTest : public CheckListTest {
protected:
    void SetUp() override {
        CheckListTest::SetUp();
        folder = MakeTempDir(L"cl");
    }
    void TearDown() override {
        // The dialog closes first, then its files go.
        CheckListTest::TearDown();
        RemoveTree(folder);
    }
    std::wstring Path(const wchar_t* name) const { return folder + L"\\" + name; }
    std::wstring folder;
};

}  // namespace

TEST(CheckListText, LinesEndAtCrLfCrOrLf) {
    struct Case {
        std::wstring text;
        std::vector<std::wstring> lines;
    };
    // A line end closes a line and doesn't open a new one, so "a\n" is one line and "" is none.
    // Only CR followed by LF counts as one end: "\n\r" gives two empty lines.
    const Case cases[] = {
        {L"a\rb\r\nc", {L"a", L"b", L"c"}},
        {L"a\n", {L"a"}},
        {L"a\n\nb", {L"a", L"", L"b"}},
        {L"\r\n", {L""}},
        {L"", {}},
        {L"x\r", {L"x"}},
        {L"\n\r", {L"", L""}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lines, Lines(c.text)) << c.text.size();
}

TEST(CheckListText, RowFieldsAndTheFileForm) {
    struct Case {
        std::wstring line;
        bool tabbed, checkBoxes;
        int check;
        std::vector<std::wstring> columns;
    };
    // A check of -1 means that the line has no check field. The first field counts as one only if
    // the list has check boxes, the line is split at tabs, and the field is exactly "on" or "off"
    // with a tab after it. So "on" alone and "onx\ty" keep their first field as a column.
    const Case cases[] = {
        {L"on\tA\t1", true, true, 1, {L"A", L"1"}},
        {L"off\tB", true, true, 0, {L"B"}},
        {L"on\tA", true, false, -1, {L"on", L"A"}},
        {L"on", true, true, -1, {L"on"}},
        {L"a\tb", false, true, -1, {L"a\tb"}},
        {L"\t", true, true, -1, {L"", L""}},
        {L"onx\ty", true, true, -1, {L"onx", L"y"}},
    };
    for (const Case& c : cases) {
        CheckListRowFields f = ParseCheckListRow(c.line.data(), c.line.data() + c.line.size(), c.tabbed, c.checkBoxes);
        EXPECT_EQ(c.check, f.check) << c.line.size();
        EXPECT_EQ(c.columns, f.columns);
    }

    // The file form: the mark, then the text; an odd last byte and a missing mark.
    std::string bytes = Utf16File(L"ab");
    // The literal is in two pieces because \xFE followed directly by a would be read as one longer
    // hex escape. The length 6 is given because the zero bytes would otherwise end the string
    // early.
    EXPECT_EQ(std::string("\xFF\xFE" "a\0b\0", 6), bytes);
    // The bytes are read as wchar_t in place, so the buffer needs that alignment.
    alignas(wchar_t) char buffer[16];
    memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 'z';
    const wchar_t *first = nullptr, *end = nullptr;
    // Seven bytes: the mark, two characters and a lone z. The half character at the end is
    // dropped.
    ASSERT_TRUE(CheckListFileChars(buffer, bytes.size() + 1, &first, &end));
    EXPECT_EQ(L"ab", std::wstring(first, end));
    // Starting past the mark leaves valid characters but no mark, which is refused, as is a single
    // byte. The mark alone is a valid file with no text.
    EXPECT_FALSE(CheckListFileChars(buffer + 2, 4, &first, &end));
    EXPECT_FALSE(CheckListFileChars(buffer, 1, &first, &end));
    ASSERT_TRUE(CheckListFileChars(buffer, 2, &first, &end));
    EXPECT_EQ(first, end);
}

TEST_P(CheckListTest, CopyGivesTheSelectedRowsWithTheirChecks) {
    Open(NumberedRows(3), {1, 0, 0});
    Select({0, 2});
    Key('C', {VK_CONTROL});
    EXPECT_EQ(L"on\tRow 0\t0\r\noff\tRow 2\t20\r\n", ClipboardText(dlg->m_hWnd));
    // Rows the owner supplies come as the owner writes them.
    dlg->list.parentSuppliesText = 1;
    Select({1});
    Key(VK_INSERT, {VK_CONTROL});
    EXPECT_EQ(L"Row 1\t10\r\n", ClipboardText(dlg->m_hWnd));
    // One row takes two requests, one to measure its text and one to fill it in.
    EXPECT_EQ(2, Requests(CLN_GETROWTEXT));
    // Cut: the owner copies and deletes.
    Key('X', {VK_CONTROL});
    // Row 1 is still selected from the copy before, so it is the row that goes.
    EXPECT_EQ((std::vector<std::wstring>{L"Row 0", L"Row 2"}), Names());
}

TEST_P(CheckListTest, CtrlCAndCtrlInsertCopyAndCtrlShiftCDoesNot) {
    Open(NumberedRows(3), {0, 1, 0});
    Select({1});
    std::wstring rows;
    ASSERT_TRUE(dlg->list.GetItemsText(&rows, true, true));
    const KeyCopy cases[] = {
        {"Ctrl+C", 'C', {VK_CONTROL}, true},
        {"Ctrl+Insert", VK_INSERT, {VK_CONTROL}, true},
        {"Ctrl+Shift+C", 'C', {VK_CONTROL, VK_SHIFT}, false},
    };
    for (const KeyCopy& c : cases) {
        // Known text goes on the clipboard before each key, so a key that copies nothing leaves
        // "before" there to be seen.
        SetClipboardText(dlg->m_hWnd, L"before");
        Key(c.key, c.held);
        EXPECT_EQ(c.copies ? rows : L"before", ClipboardText(dlg->m_hWnd)) << c.what;
    }
}

TEST_P(CheckListTest, OwnerRowTextIsReadWithinWhatTheListGaveIt) {
    // The owner's rows change between measuring and filling: one grew and fills the buffer to
    // its end without a terminator, one shrank.
    Open({{L"grown", L"text"}, {L"short", L""}});
    dlg->list.parentSuppliesText = 1;
    dlg->measureDelta = {-5, 20};
    dlg->fillToCapacity = true;
    Select({0, 1});
    dlg->list.CopyToClipboard();
    // The first row's text is 10 characters, "grown\ttext", but it was measured 5 too short, so it
    // is cut after "grown\t". The second was measured 20 too long and still ends where its own
    // text ends.
    EXPECT_EQ(L"grown\t\r\nshort\t\r\n", ClipboardText(dlg->m_hWnd));
}

TEST_P(CheckListTest, PasteInsertsAtTheSelectionAndSelectsOnlyTheNewRows) {
    Open(NumberedRows(3));
    Select({1, 2});
    // Three lines with three kinds of line end. They go in at the first selected row, index 1, and
    // push Row 1 and Row 2 down.
    SetClipboardText(dlg->m_hWnd, L"on\tA\tx\rB\r\nC\tz\n");
    Key('V', {VK_CONTROL});
    EXPECT_EQ((std::vector<std::wstring>{L"Row 0", L"A", L"B", L"C", L"Row 1", L"Row 2"}), Names());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Selected());
    // Only A brought a check field; B and C come in unchecked.
    EXPECT_EQ((std::vector<int>{0, 1, 0, 0, 0, 0}), Checks());
    EXPECT_EQ(L"x", dlg->rows[1].value);
    // B has no tab of its own but counts as tabbed, because the first line has one.
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 1}), dlg->insertedTabbed);

    // The first line decides: untabbed, so every line is one column.
    dlg->insertedTabbed.clear();
    // With nothing selected the pasted rows go to the end, which is why the last row is looked at
    // below.
    Select({});
    SetClipboardText(dlg->m_hWnd, L"plain\nx\ty");
    Key(VK_INSERT, {VK_SHIFT});
    EXPECT_EQ((std::vector<uint8_t>{0, 0}), dlg->insertedTabbed);
    EXPECT_EQ(L"x\ty", dlg->rows.back().name);
}

TEST_P(CheckListTest, PastedBlocksAreReadWithinTheirSize) {
    Open({});
    // No terminator and an odd size: the whole characters inside the block, nothing beyond.
    const wchar_t text[] = {L'o', L'n', L'e', L'\n', L't', L'w', L'o'};
    // Seven characters make 14 bytes, and the one extra byte makes 15.
    std::vector<uint8_t> block(sizeof(text) + 1, 'x');
    memcpy(block.data(), text, sizeof(text));
    SetClipboardBlock(dlg->m_hWnd, block.data(), block.size());
    Key('V', {VK_CONTROL});
    ASSERT_EQ(2u, dlg->rows.size());
    EXPECT_EQ(L"one", dlg->rows[0].name);
    EXPECT_EQ(0u, dlg->rows[1].name.find(L"two"));
    // Windows may report a block as larger than was asked for. At 16 bytes one more character
    // follows "two", so 4 is the limit and not 3.
    EXPECT_LE(dlg->rows[1].name.size(), 4u);

    // Nothing on the clipboard in text form: nothing happens.
    ASSERT_TRUE(OpenClipboard(dlg->m_hWnd));
    EmptyClipboard();
    CloseClipboard();
    Key('V', {VK_CONTROL});
    EXPECT_EQ(2u, dlg->rows.size());
}

TEST_P(CheckListFileTest, ExportWritesTheMarkTheChecksAndCrLfAfterEachRow) {
    Open(NumberedRows(2), {1, 0});
    std::wstring path = Path(L"rows.tsv");
    ASSERT_TRUE(dlg->list.ExportTsvTo(path.c_str()));
    EXPECT_EQ(Utf16File(L"on\tRow 0\t0\r\noff\tRow 1\t10\r\n"), ReadFileBytes(path));

    // Read back into an empty list: the same rows and checks.
    std::vector<TestRow> exported = dlg->rows;
    // The rows were copied just above because Close destroys the dialog that holds them. The new
    // list is empty, so the import has no rows to ask about.
    Close();
    Open({});
    EXPECT_EQ(2, dlg->list.ImportTsvFrom(path.c_str()));
    EXPECT_EQ(exported, dlg->rows);
    EXPECT_EQ((std::vector<int>{1, 0}), Checks());
}

TEST_P(CheckListFileTest, FailedExportShowsTheSystemErrorAndKeepsTheOldFile) {
    Open(NumberedRows(2));
    // Set up before the failing export, so that the error box gets an answer instead of holding up
    // the test.
    CBoxCatcher boxes(IDOK);
    std::wstring missing = Path(L"no such folder\\rows.tsv");
    EXPECT_FALSE(dlg->list.ExportTsvTo(missing.c_str()));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(missing)) << boxes.Boxes()[0].text;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(missing.c_str()));

    // A file held open without sharing cannot be replaced: it keeps its bytes, nothing is left beside it.
    std::wstring held = Path(L"held.tsv");
    ASSERT_TRUE(WriteFileText(held, "old"));
    // A share mode of 0 refuses every other open of the file until the handle is closed. That is
    // also why the bytes are read only after CloseHandle.
    HANDLE lock = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    EXPECT_FALSE(dlg->list.ExportTsvTo(held.c_str()));
    CloseHandle(lock);
    EXPECT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ("old", ReadFileBytes(held));
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(Path(L"*").c_str(), &found);
    int files = 0;
    // Skipping directories leaves out the "." and ".." entries. Only held.tsv may remain, so a
    // count of 1 shows that no temporary file stayed behind.
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    EXPECT_EQ(1, files);
}

TEST_P(CheckListFileTest, ImportIntoRowsAsksReplaceAppendOrCancel) {
    std::wstring path = Path(L"in.tsv");
    ASSERT_TRUE(WriteFileBytes(path, Utf16File(L"on\tNew\t1\r\n").data(), Utf16File(L"on\tNew\t1\r\n").size()));
    Open(NumberedRows(2));
    // No appends: the return value counts the imported rows, 1, not the 3 now in the list.
    CBoxCatcher boxes(IDNO);
    EXPECT_EQ(1, dlg->list.ImportTsvFrom(path.c_str()));
    EXPECT_EQ((std::vector<std::wstring>{L"Row 0", L"Row 1", L"New"}), Names());
    boxes.SetAnswer(IDCANCEL);
    // Cancel returns -1, which differs from the 0 that a file without rows gives.
    EXPECT_EQ(-1, dlg->list.ImportTsvFrom(path.c_str()));
    EXPECT_EQ(3u, dlg->rows.size());
    boxes.SetAnswer(IDYES);
    // Yes replaces, so the three rows make way for the one in the file.
    EXPECT_EQ(1, dlg->list.ImportTsvFrom(path.c_str()));
    EXPECT_EQ((std::vector<std::wstring>{L"New"}), Names());
    EXPECT_EQ((std::vector<int>{1}), Checks());
    ASSERT_EQ(3u, boxes.Boxes().size());
    EXPECT_EQ(3u, boxes.Boxes()[0].buttons.size());
    // The question of its own string, No the default: Enter keeps the rows.
    wchar_t question[260] = {};
    LoadStringW(g_hInstLoc, IDS_CHECKLIST_IMPORT_REPLACE, question, 260);
    EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(question)) << boxes.Boxes()[0].text;
    EXPECT_EQ(boxes.Boxes()[0].buttons[1], boxes.Boxes()[0].defaultButton);  // Yes, No, Cancel
}

TEST_P(CheckListFileTest, DamagedAndHugeFilesGiveAClearResult) {
    Open({});
    struct Case {
        const char* what;
        std::string bytes;
        int rows;
    };
    // A file without the mark is refused with -1, while the mark alone is a good file of 0 rows.
    // The odd-sized one has 11 bytes, the mark, four characters and a stray byte, and still gives
    // its 2 rows.
    const Case cases[] = {
        {"empty", "", -1},
        {"no mark", std::string("a\0b\0", 4), -1},
        {"UTF-8 text", "on\tA\r\n", -1},
        {"mark only", "\xFF\xFE", 0},
        {"odd size", Utf16File(L"a\r\nb") + "\x01", 2},
    };
    for (const Case& c : cases) {
        std::wstring path = Path(L"bad.tsv");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes.data(), c.bytes.size()));
        // The owner's rows and the list's items are emptied separately; both must be empty before
        // the next import.
        dlg->rows.clear();
        SendMessageW(List(), LVM_DELETEALLITEMS, 0, 0);
        EXPECT_EQ(c.rows, dlg->list.ImportTsvFrom(path.c_str())) << c.what;
    }
    EXPECT_EQ(-1, dlg->list.ImportTsvFrom(Path(L"missing.tsv").c_str()));

    // 100,000 lines become 100,000 rows (about 7 s under Wine, most of it the list view's).
    const int kBigRows = 100000;
    std::wstring text;
    for (int i = 0; i < kBigRows; ++i) text += L"off\tRow\t" + std::to_wstring(i) + L"\r\n";
    std::string big = Utf16File(text);
    ASSERT_TRUE(WriteFileBytes(Path(L"big.tsv"), big.data(), big.size()));
    dlg->rows.clear();
    SendMessageW(List(), LVM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(kBigRows, dlg->list.ImportTsvFrom(Path(L"big.tsv").c_str()));
    EXPECT_EQ(kBigRows, dlg->Count());
    // The last value, 99999, shows that the file was read to its end and in order.
    EXPECT_EQ(std::to_wstring(kBigRows - 1), dlg->rows.back().value);
}

// GoogleTest instantiates each fixture class on its own, so the TEST_P cases of this derived class
// need their own line to run.
INSTANTIATE_TEST_SUITE_P(Rows, CheckListFileTest, testing::Bool(), ListKindName);
