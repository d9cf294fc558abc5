#include "common/formats/code_pages.h"
#include "common/formats/encoding_combo.h"
#include "common/formats/encoding_rows.h"
#include "formats_fixtures.h"
#include "harness/clean_state.h"
#include "harness/screenshot.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <thread>

namespace {

// The order is part of the check: in an open list these follow the detect row, so they take the
// indexes 1 to 7.
const std::vector<uint32_t> kOpenFixed = {kEncodingAnsi, kEncodingUtf16Le, kEncodingUtf16Be, kEncodingUtf8,
                                          kEncodingUtf7, kEncodingBinary,  kEncodingHex};

EncodingChoice Choice(uint32_t encoding, bool save, bool defaultItem = false, bool signatureIn = false) {
    EncodingChoice c;
    c.encoding = encoding;
    c.saveMode = save;
    c.hasDefaultItem = defaultItem;
    c.signatureIn = signatureIn;
    return c;
}

class EncodingCombo : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the English texts are set up
    // before the window exists and stay until it is gone.
    CEnglishUi english_;
    CEncodingWindow w_;
};

TEST_F(EncodingCombo, OpenListStartsWithDetectThenTheFixedRowsThenTheUserPages) {
    StoreCodePageList({932, 1252});
    EncodingChoice c = Choice(kEncodingDetectItem | kEncodingDetectBit18 | kEncodingDetectBit20, false);
    FillEncodingCombo(w_.hwnd(), &c, true, false, false);

    std::vector<uint32_t> expected = {kEncodingDetectItem};
    expected.insert(expected.end(), kOpenFixed.begin(), kOpenFixed.end());
    expected.insert(expected.end(), {932, 1252, kEncodingMoreItem});
    EXPECT_EQ(w_.Values(), expected);
    const std::vector<std::wstring> texts = w_.Texts();
    EXPECT_EQ(texts[0], L"Auto-detect");
    EXPECT_EQ(texts[1], L"System default" + AnsiPageSuffix());
    EXPECT_EQ(texts[4], L"UTF-8");
    EXPECT_EQ(texts[8], L"Japanese (Shift-JIS) (932, shift_jis)");
    EXPECT_EQ(texts.back(), L"More encodings...");
    EXPECT_EQ(w_.Selected(), 0);
    EXPECT_TRUE(w_.Checked(IDC_ENCODING_DETECT_BIT18));
    EXPECT_FALSE(w_.Checked(IDC_ENCODING_DETECT_BIT19));
    EXPECT_TRUE(w_.Checked(IDC_ENCODING_DETECT_BIT20));
    EnableEncodingChecks(w_.hwnd(), false);
    EXPECT_FALSE(w_.Enabled(IDC_ENCODING_DETECT_BIT19));
    EXPECT_EQ(GetEncodingComboValue(w_.hwnd(), c, true, false, false), kEncodingDetectItem);

    // UTF-8 with only the third detection option ticked.
    w_.Select(4);
    w_.Check(IDC_ENCODING_DETECT_BIT18, false);
    EnableEncodingChecks(w_.hwnd(), false);
    EXPECT_TRUE(w_.Enabled(IDC_ENCODING_DETECT_BIT19));
    EXPECT_EQ(GetEncodingComboValue(w_.hwnd(), c, true, false, false), 0x12FDE9u);
    w_.Select(static_cast<int>(expected.size()) - 1);
    EXPECT_EQ(GetEncodingComboValue(w_.hwnd(), c, true, false, false), kEncodingMoreItem);  // never an encoding
}

TEST_F(EncodingCombo, SignatureListInSaveModeSelectsTheSignatureForm) {
    StoreCodePageList({1252});
    EncodingChoice withBom = Choice(kEncodingUtf8, true, false, true);
    FillEncodingCombo(w_.hwnd(), &withBom, true, true, false);
    const std::vector<uint32_t> values = w_.Values();
    // Guards the fixed indexes below: ten fixed rows and the one user page are needed.
    ASSERT_GE(values.size(), 11u);
    EXPECT_EQ(values[0], kEncodingAnsi);
    // The UTF-16 and UTF-8 rows come in pairs here, with and without signature. One ANSI row and
    // two UTF-16 pairs put UTF-8 with signature at 1 + 4 = 5. Its value is 0xFDE9 with bit 17 set.
    EXPECT_EQ(values[5], 0x2FDE9u);
    EXPECT_EQ(values[9], kEncodingHex);
    EXPECT_EQ(w_.Selected(), 5);
    EXPECT_EQ(w_.Texts()[5], L"UTF-8 with signature");
    EXPECT_EQ(w_.Texts()[6], L"UTF-8 without signature");
    EXPECT_EQ(GetEncodingComboValue(w_.hwnd(), withBom, true, true, false), 0x2FDE9u);

    CEncodingWindow other;
    EncodingChoice noBom = Choice(kEncodingUtf8, true);
    FillEncodingCombo(other.hwnd(), &noBom, true, true, false);
    // Same code page as before, but signatureIn is false, so the second row of the pair is chosen.
    EXPECT_EQ(other.Selected(), 6);
    CEncodingWindow ansi;  // ANSI has no signature form: its one row
    EncodingChoice ansiBom = Choice(kEncodingAnsi, true, false, true);
    FillEncodingCombo(ansi.hwnd(), &ansiBom, true, true, false);
    EXPECT_EQ(ansi.Selected(), 0);
}

TEST_F(EncodingCombo, CurrentPageJoinsTheUserListAndIsSelected) {
    StoreCodePageList({932, 936});
    EncodingChoice c = Choice(1252, true);
    FillEncodingCombo(w_.hwnd(), &c, true, false, false);
    // Fill adds the document's page to the end of the list in the choice, which is why it takes a
    // pointer. Later calls need that longer list to turn row 9 back into 1252.
    EXPECT_EQ(c.userPages, (CodePageList{932, 936, 1252}));
    EXPECT_EQ(w_.Values()[w_.Selected()], 1252u);
    EXPECT_EQ(w_.Selected(), 9);  // seven fixed rows, then 932, 936, 1252
    EXPECT_EQ(GetEncodingComboValue(w_.hwnd(), c, true, false, false), 1252u);  // save mode: no flag bits
}

// The values stored in the rows and the values worked out from a row number are two separate
// paths. This holds them together, so a row added to one and not to the other is caught.
TEST_F(EncodingCombo, ReadBackAgreesWithTheRowArithmeticInEveryLayout) {
    struct Layout {
        bool save, defaultItem, extraRows, signatureList, omitLast;
    };
    const Layout layouts[] = {
        {false, false, true, false, false}, {false, false, true, false, true}, {false, false, false, false, false},
        {true, false, true, false, false},  {true, true, true, true, false},   {true, true, false, false, false},
    };
    for (const Layout& l : layouts) {
        CEncodingWindow w;
        EncodingChoice c = Choice(1252, l.save, l.defaultItem);
        FillEncodingCombo(w.hwnd(), &c, l.extraRows, l.signatureList, l.omitLast);
        const std::vector<uint32_t> values = w.Values();
        const std::vector<std::wstring> texts = w.Texts();
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), kEncodingMoreItem);
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            EXPECT_EQ(EncodingFromComboIndex(c, i, l.save, l.extraRows, l.defaultItem, l.signatureList, l.omitLast),
                      values[i])
                << i << " save " << l.save << " default " << l.defaultItem << " signature " << l.signatureList;
            EXPECT_FALSE(texts[i].empty()) << i;  // a page MLang does not know shows its number
        }
        const int fixed = FixedEncodingRowCount(l.extraRows, l.signatureList, l.omitLast);
        // IndexFromCodePage counts from the first fixed row. A default entry moves the row down by
        // one, and so does the detect row, which is there only when opening.
        EXPECT_EQ(IndexFromCodePage(c.userPages, 1252, l.save, l.extraRows, l.signatureList, l.omitLast) +
                      (l.defaultItem ? 1 : 0) + (l.save ? 0 : 1),
                  w.Selected());
        // The index right after the fixed rows is the first user page. No list was stored in this
        // test, so the built-in one is used, and it starts with a different page for saving than
        // for opening.
        EXPECT_EQ(CodePageFromIndex(c.userPages, fixed, l.save, l.extraRows, l.signatureList, l.omitLast),
                  l.save ? 28596u : 708u);  // save lists only exportable pages
    }
    EncodingChoice c = Choice(0, false);
    FillEncodingCombo(w_.hwnd(), &c, true, false, false);
    const std::vector<std::wstring> texts = w_.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"708"), texts.end());
}

TEST_F(EncodingCombo, DefaultEntryComesFirstWithTheRecordsString) {
    EncodingChoice c = Choice(kEncodingDefaultItem, true, true);
    // Replaces the text of the default entry. The second window leaves it unset and shows
    // "Default".
    c.defaultItemString = IDS_ENCODING_DETECT;
    FillEncodingCombo(w_.hwnd(), &c, false, false, false);
    EXPECT_EQ(w_.Values()[0], kEncodingDefaultItem);
    EXPECT_EQ(w_.Texts()[0], L"Auto-detect");
    EXPECT_EQ(w_.Selected(), 0);
    EXPECT_EQ(GetEncodingComboValue(w_.hwnd(), c, false, false, false), kEncodingDefaultItem);

    CEncodingWindow plain;
    EncodingChoice d = Choice(kEncodingUtf16Be, true, true);
    FillEncodingCombo(plain.hwnd(), &d, false, false, false);
    EXPECT_EQ(plain.Texts()[0], L"Default");
    // The default entry, ANSI and UTF-16 little endian come first, so big endian is row 3.
    EXPECT_EQ(plain.Selected(), 3);
}

TEST_F(EncodingCombo, SaveModeSignatureCheckFollowsTheUtfEntries) {
    EncodingChoice c = Choice(kEncodingUtf16Le, true, false, true);
    FillEncodingCombo(w_.hwnd(), &c, true, false, false);
    EXPECT_EQ(w_.Selected(), 1);
    EXPECT_TRUE(w_.Checked(IDC_ENCODING_SIGNATURE));
    EXPECT_TRUE(w_.Enabled(IDC_ENCODING_SIGNATURE));
    // ANSI, UTF-7 and the first user page, which follows the seven fixed rows. None of them takes
    // a signature, so the box must be disabled.
    for (int entry : {0, 4, 7}) {
        w_.Select(entry);
        EnableEncodingChecks(w_.hwnd(), true);
        EXPECT_FALSE(w_.Enabled(IDC_ENCODING_SIGNATURE)) << entry;
    }
    w_.Select(3);
    EnableEncodingChecks(w_.hwnd(), true);
    EXPECT_TRUE(w_.Enabled(IDC_ENCODING_SIGNATURE));
}

TEST_F(EncodingCombo, TheMoreEntryOffersEveryOtherExportablePage) {
    StoreCodePageList({1252});
    EncodingChoice c = Choice(1252, false);
    FillEncodingCombo(w_.hwnd(), &c, true, false, false);
    const int more = static_cast<int>(w_.Values().size()) - 1;
    // Without force, the call expands the list only if the more entry is selected. Here 1252 is
    // selected, so the number of rows must stay the same.
    ExpandEncodingCombo(w_.hwnd(), &c, false);  // the more entry is not selected
    EXPECT_EQ(static_cast<int>(w_.Values().size()) - 1, more);

    w_.Select(more);
    ExpandEncodingCombo(w_.hwnd(), &c, false);
    const std::vector<uint32_t> values = w_.Values();
    ASSERT_GT(static_cast<int>(values.size()), more + 10);
    // The more entry is removed and the first new page takes over its index, so the selection
    // stays on a row that exists.
    EXPECT_EQ(w_.Selected(), more);  // the first page added
    EXPECT_EQ(std::count(values.begin(), values.end(), kEncodingMoreItem), 0);
    CodePageList exportable;
    // Leaves out 1252, which is listed already, and asks for exportable pages. The expansion does
    // the same even though this list is for opening.
    EnumCodePages(&exportable, {1252}, true);
    EXPECT_EQ(std::vector<uint32_t>(values.begin() + more, values.end()),
              std::vector<uint32_t>(exportable.begin(), exportable.end()));
    // The added pages also go into the choice: the one stored page plus the new ones.
    EXPECT_EQ(c.userPages.size(), 1 + exportable.size());
    ExpandEncodingCombo(w_.hwnd(), &c, true);  // nothing left to expand
    EXPECT_EQ(w_.Values(), values);
}

TEST_F(EncodingCombo, ForcedExpansionKeepsTheDocumentsEncoding) {
    StoreCodePageList({1252, 932});
    EncodingChoice c = Choice(932, true);
    FillEncodingCombo(w_.hwnd(), &c, true, false, false);
    const int before = w_.Selected();
    // Forced, the list expands although 932 is selected and not the more entry. New pages go in
    // after the user pages, so row 8 still means 932.
    ExpandEncodingCombo(w_.hwnd(), &c, true);
    EXPECT_EQ(w_.Selected(), before);
    EXPECT_EQ(GetEncodingComboValue(w_.hwnd(), c, true, false, false), 932u);
    const std::vector<uint32_t> values = w_.Values();
    EXPECT_EQ(std::count(values.begin(), values.end(), kEncodingMoreItem), 0);
}

TEST_F(EncodingCombo, EncodingsTheListLacksStillGetTheirOwnRow) {
    struct Case {
        uint32_t encoding;
        bool save;
        const wchar_t* text;
    };
    const Case cases[] = {
        {50932, true, L"Japanese (Auto-Select) (50932, _autodetect)"},  // not exportable
        {50949, true, L"50949"},                                          // MLang does not know it
        {kEncodingUtf32Le, true, L"UTF-32 little endian"},
        {kEncodingHex, false, L"Binary (as hexadecimal)"},                // list without extra rows
    };
    for (const Case& k : cases) {
        CEncodingWindow w;
        EncodingChoice c = Choice(k.encoding, k.save);
        FillEncodingCombo(w.hwnd(), &c, false, false, false);
        // Stops before the indexing below if nothing is selected, which a combo box reports as -1.
        // Row 0 is ANSI or the detect entry, so it would be wrong as well.
        ASSERT_GT(w.Selected(), 0) << k.encoding;
        EXPECT_EQ(w.Values()[w.Selected()], k.encoding);
        EXPECT_EQ(w.Texts()[w.Selected()], k.text);
        EXPECT_EQ(w.Values().back(), kEncodingMoreItem);  // still last, for the expansion
        // The last case is an open list, where the value may carry detection bits above the code
        // page, so they are masked off.
        EXPECT_EQ(GetEncodingComboValue(w.hwnd(), c, false, false, false) & kEncodingPageMask, k.encoding);
    }
}

TEST_F(EncodingCombo, WithoutMLangTheFixedRowsKeepTheirNamesAndPagesShowNumbers) {
    StoreCodePageList({1252});
    std::vector<std::wstring> texts;
    std::vector<uint32_t> values;
    // A thread without COM cannot create MLang.
    std::thread([&] {
        // The window is made inside the thread because a window belongs to the thread that created
        // it.
        CEncodingWindow w;
        EncodingChoice c = Choice(kEncodingUtf16Le, false);
        FillEncodingCombo(w.hwnd(), &c, false, false, false);
        // Texts and values are copied out before the window goes away, and they are compared after
        // the join, when the thread no longer writes to them.
        texts = w.Texts();
        values = w.Values();
    }).join();
    // Names from the resources remain, but the system default loses its page number and name, and
    // 1252 shows as a bare number.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Auto-detect", L"System default", L"UTF-16 little endian",
                                                L"UTF-16 big endian", L"UTF-8", L"UTF-7", L"1252"}));
    EXPECT_EQ(values.back(), 1252u);  // no more entry
}

TEST_F(EncodingCombo, Screenshot) {
    EncodingChoice c = Choice(1252, true);
    FillEncodingCombo(w_.hwnd(), &c, true, false, false);
    // Expanded first, so that the picture shows the long list.
    ExpandEncodingCombo(w_.hwnd(), &c, true);
    // Shows the window without taking the focus from whatever is active on the machine.
    ShowWindow(w_.hwnd(), SW_SHOWNOACTIVATE);
    SendMessageW(w_.combo(), CB_SHOWDROPDOWN, TRUE, 0);
    // GetComboBoxInfo fails unless the size member is set first.
    COMBOBOXINFO info{sizeof(info)};
    ASSERT_TRUE(GetComboBoxInfo(w_.combo(), &info));
    // The dropped list is a window of its own, so a shot of the parent window would not be a shot
    // of the list.
    EXPECT_TRUE(SaveWindowShot(info.hwndList, L"encoding_combo_list.bmp"));
    SendMessageW(w_.combo(), CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace
