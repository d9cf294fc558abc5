/*
 * Checks the host frame's answers to two text queries, the selection and the word at the caret,
 * each asked once for a size and then with a buffer.
 */
#include "test_host.h"
#include <qzxdlg.h>

#include <gtest/gtest.h>

namespace {

TEST(TestHostAnswers, SelectionAndWordAtCaret) {
    CTestHost host;
    ASSERT_TRUE(host.Create(false));
    host.SetText(L"alpha beta_2 gamma");
    SendMessageW(host.Edit(), EM_SETSEL, 6, 12);
    // Six characters are selected; the seventh counted is the terminating null.
    EXPECT_EQ(SendMessageW(host.Frame(), HM_GET_SELECTED_TEXT, 0, 0), 7);
    wchar_t buf[16] = {};
    SendMessageW(host.Frame(), HM_GET_SELECTED_TEXT, 7, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, L"beta_2");
    // Room for three holds two characters and the null.
    SendMessageW(host.Frame(), HM_GET_SELECTED_TEXT, 3, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, L"be");

    SendMessageW(host.Edit(), EM_SETSEL, 2, 2);
    EXPECT_EQ(SendMessageW(host.Frame(), HM_GET_SELECTED_TEXT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(host.Frame(), HM_GET_WORD_AT_CARET, 0, 0), 6);
    SendMessageW(host.Frame(), HM_GET_WORD_AT_CARET, 16, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, L"alpha");
}

}  // namespace
