#include "search/core/history.h"
#include "box_catcher.h"
#include "search/fields_window.h"
#include "search/core/text.h"
#include "test_host.h"
#include <qzxdlg.h>

#include <gtest/gtest.h>

namespace {

struct SelectionFixture : testing::Test {
    CTestHost host;
    CFieldsWindow w{false};
    void SetUp() override { ASSERT_TRUE(host.Create(false)); }
    void Select(const std::wstring& text, int start, int end) {
        host.SetText(text.c_str());
        SendMessageW(host.Edit(), EM_SETSEL, start, end);
    }
    void Fill(uint32_t mode, SearchFlags flags = 0, uint32_t options = 0) {
        FillFindTextFromSelection(mode, host.Frame(), w.hwnd(), false, w.Item(IDC_FIND_COMBO), &flags, options);
    }
};

TEST_F(SelectionFixture, TheModeChoosesSelectionOrWord) {
    Select(L"alpha beta", 6, 10);
    Fill(kFindInitSelectionOrWord);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"beta");
    Select(L"alpha beta", 2, 2);
    Fill(kFindInitSelectionOrWord);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"alpha");
    Fill(kFindInitWord);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"alpha");
    // Selection only with an empty selection (the host answers 1) empties the field.
    Fill(kFindInitSelection);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"");
    // An answer of 0 leaves it.
    w.SetText(IDC_FIND_COMBO, L"kept");
    host.script = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (msg != HM_GET_SELECTED_TEXT) return false;
        *r = 0;
        return true;
    };
    Fill(kFindInitSelection);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"kept");
    Fill(kFindInitNothing);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"kept");
}

TEST_F(SelectionFixture, SingleLineTargetsGetTheEscapedForm) {
    Select(L"a.b\tc", 0, 5);
    Fill(kFindInitSelection, FIND_REGEX);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"a\\.b\\tc");
    EXPECT_TRUE(w.Checked(IDC_MODE_NORMAL));  // a mode was set: the radio stays
    Fill(kFindInitSelection, 0);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO), L"a.b\\tc");
    EXPECT_TRUE(w.Checked(IDC_MODE_ESCAPE));

    CheckDlgButton(w.hwnd(), IDC_IN_SELECTION, BST_CHECKED);
    Fill(kFindInitSelection, FIND_ESCAPE_SEQ, 0x20);
    EXPECT_FALSE(w.Checked(IDC_IN_SELECTION));
}

TEST_F(SelectionFixture, AnOverlongSelectionIsCutWithAMessage) {
    // The host answers with a text of the given length (the view's own edit wraps slowly).
    size_t length = kMaxSearchText + 1;
    host.script = [&length](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
        if (msg != HM_GET_SELECTED_TEXT) return false;
        if (!lp) {
            *r = static_cast<LRESULT>(length + 1);
            return true;
        }
        std::wstring text(length, L'x');
        size_t n = text.size() < wp - 1 ? text.size() : wp - 1;
        text.copy(reinterpret_cast<wchar_t*>(lp), n);
        reinterpret_cast<wchar_t*>(lp)[n] = 0;
        *r = static_cast<LRESULT>(n);
        return true;
    };
    CBoxCatcher boxes(IDOK);
    SendMessageW(w.Item(IDC_FIND_COMBO), CB_LIMITTEXT, kMaxSearchText, 0);
    Fill(kFindInitSelection);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(L"50,000"), std::wstring::npos);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO).size(), kMaxSearchText);

    // A host that claims an enormous selection gets a bounded buffer.
    boxes.Clear();
    length = 3000000;
    Fill(kFindInitSelection);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(w.Text(IDC_FIND_COMBO).size(), kMaxSearchText);

    boxes.Clear();
    length = kMaxSearchText;
    Fill(kFindInitSelection);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(w.Text(IDC_FIND_COMBO).size(), kMaxSearchText);
}

}  // namespace
