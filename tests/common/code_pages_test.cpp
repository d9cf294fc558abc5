/*
 * Checks the stored list of code pages, the names shown for them, the further pages that can be
 * added, and the question of which encoding a batch gets. The list tests write the data file and
 * load it back, also with too few words or the mark of another kind. The question is tested twice:
 * with captured boxes that return preset answers, and with the real box, which a timer operates
 * while the call blocks. CEnglishUi is set up wherever English texts are expected.
 */
#include "common/boxes/message_box.h"
#include "common/formats/batch_encoding.h"
#include "common/formats/code_pages.h"
#include "common/formats/mlang.h"
#include "common/settings/settings_schema.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "box_capture.h"
#include "formats_fixtures.h"
#include "harness/clean_state.h"
#include "harness/screenshot.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

// The order counts, since the tests compare whole lists.
const CodePageList kBuiltIn = {708,   720,   28596, 1256,  28594, 1257,  852,   28592, 1250,  936,
                               52936, 950,   866,   28595, 20866, 21866, 1251,  28597, 1253,  862,
                               38598, 28598, 1255,  50932, 51932, 50220, 50221, 50222, 932,   949,
                               50949, 51949, 50225, 28593, 874,   1254,  1258,  1252};

CodePageList Loaded() {
    // The list starts with other entries, so a loader that appended would fail. The result must be
    // 1 even when the built-in list is used.
    CodePageList list{1, 2, 3};
    EXPECT_EQ(LoadCodePageList(&list), 1);
    return list;
}

void StoreRaw(const std::string& bytes) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on with the failure
    // recorded.
    ASSERT_TRUE(WriteFileBytes(CDataFile(kDataCodePages, false).Path(), bytes.data(), bytes.size()));
}

std::wstring Name(uint32_t value, bool signature, bool withSuffix, int style, size_t cch = 257) {
    CMLang mlang;
    // The buffer is filled with '#' so that a name written without its terminator shows up with
    // '#' behind it. The return cuts at the first null.
    std::wstring out(cch, L'#');
    FormatCodePageName(mlang.get(), value, signature, out.data(), cch, withSuffix, style);
    return out.c_str();
}

TEST(CodePageList, StoredListOrTheBuiltInOne) {
    EXPECT_EQ(Loaded(), kBuiltIn);  // no file

    StoreCodePageList({932, 1252});
    EXPECT_EQ(Loaded(), (CodePageList{932, 1252}));
    // A stored empty list is not the same as no file: it must stay empty and not bring back the
    // built-in one.
    StoreCodePageList({});
    EXPECT_EQ(Loaded(), CodePageList{});  // the user emptied the list

    DataImage image;
    image.magic = DataFileTable[kDataCodePages].magic;
    image.utf8 = true;
    image.qwords = {7};
    image.dwords = {9};
    image.words = {5, 932, 936};  // promises five, holds two
    StoreRaw(image.Build());
    // The count of five is limited by the words that are there, so the two pages are kept and the
    // list is not rejected.
    EXPECT_EQ(Loaded(), (CodePageList{932, 936}));

    image.magic = DataFileTable[kDataCsvFormats].magic;  // a file of another kind
    StoreRaw(image.Build());
    EXPECT_EQ(Loaded(), kBuiltIn);
    StoreRaw(image.Build().substr(0, 20));
    EXPECT_EQ(Loaded(), kBuiltIn);

    CodePageList list{932};
    // 932 is already in the list and is not added again; 1252 is new and goes to the end.
    AddCodePage(&list, 932);
    AddCodePage(&list, 1252);
    EXPECT_EQ(list, (CodePageList{932, 1252}));
}

TEST(CodePageNames, SpecialValuesStringsAndMLangNames) {
    CEnglishUi english;
    struct Case {
        uint32_t value;
        bool signature, withSuffix;
        int style;
        const wchar_t* name;
    };
    // The signature texts need withSuffix and an encoding that can be told apart by them: UTF-7
    // gets none even with both flags set. The signature bit in a value is left out of the printed
    // number, so 1252 with it still reads 1252.
    const Case cases[] = {
        {kEncodingAnsi, false, true, kNameDescription, L"System default"},
        {kEncodingUtf16Le, true, true, kNameFull, L"UTF-16 little endian with signature"},
        {kEncodingUtf16Be, false, true, kNameFull, L"UTF-16 big endian without signature"},
        {kEncodingUtf8 | kEncodingSignature, true, true, kNameFull, L"UTF-8 with signature"},
        {kEncodingUtf8, true, false, kNameFull, L"UTF-8"},
        {kEncodingUtf7, true, true, kNameFull, L"UTF-7"},
        {kEncodingBinary, false, true, kNameFull, L"Binary (as characters)"},
        {kEncodingHex, false, false, kNameFull, L"Binary (as hexadecimal)"},
        {kEncodingUtf32Be, false, false, kNameFull, L"UTF-32 big endian"},
        {kEncodingNone, false, false, kNameFull, L""},
        {1252, false, false, kNameDescription, L"Western European (Windows)"},
        {1252 | kEncodingSignature, false, false, kNameFull, L"Western European (Windows) (1252, windows-1252)"},
        {932, false, true, kNameWebCharset, L"shift_jis"},
        {708, false, false, kNameFull, L""},  // this machine's MLang does not know it
    };
    for (const Case& c : cases) EXPECT_EQ(Name(c.value, c.signature, c.withSuffix, c.style), c.name) << c.value;
    // The suffix depends on the ANSI page of the machine, so it is computed here and not written
    // into the table.
    EXPECT_EQ(Name(kEncodingAnsi, false, false, kNameFull), L"System default" + AnsiPageSuffix());

    // The size includes the terminator: 8 leaves seven characters, "Western", and 10 leaves nine,
    // "UTF-8 wit". A long name is cut, not refused.
    EXPECT_EQ(Name(1252, false, false, kNameFull, 8), L"Western");
    EXPECT_EQ(Name(kEncodingUtf8, true, true, kNameFull, 10), L"UTF-8 wit");

    wchar_t out[kEncodingRowChars];
    GetCodePageName(kEncodingUtf16Le, false, out, kEncodingRowChars, true, kNameFull);
    EXPECT_STREQ(out, L"UTF-16 little endian without signature");
    EncodingRowText(nullptr, 708, false, false, out);  // no name: the number
    EXPECT_STREQ(out, L"708");
    EncodingRowText(nullptr, kEncodingUtf8, false, false, out);  // the strings need no MLang
    EXPECT_STREQ(out, L"UTF-8");
}

TEST(CodePageNames, FurtherPagesLeaveOutUtf16FamilyAndAutoSelectAndTheExistingOnes) {
    CEnglishUi english;
    CodePageList all, exportable;
    EnumCodePages(&all, {}, false);
    ASSERT_GT(all.size(), 20u);
    for (uint16_t p : {1200, 1201, 65000, 65001, 50000})
        EXPECT_EQ(std::count(all.begin(), all.end(), p), 0) << p;
    EXPECT_EQ(std::count(all.begin(), all.end(), 1252), 1);

    CodePageList rest{1};
    EnumCodePages(&rest, {1252, 932}, false);
    EXPECT_EQ(rest.front(), 1);  // appended
    // Two pages are left out and the leading 1 is extra, so the size is all - 2 + 1.
    EXPECT_EQ(rest.size(), all.size() - 1);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), 932), 0);

    EnumCodePages(&exportable, {}, true);
    EXPECT_LT(exportable.size(), all.size());
    for (uint16_t p : exportable) EXPECT_TRUE(IsExportableCodePage(p)) << p;
    EXPECT_TRUE(IsExportableCodePage(1252));
    EXPECT_FALSE(IsExportableCodePage(50932));  // auto-select: only for reading
    EXPECT_FALSE(IsExportableCodePage(708));    // no information
}

class BatchEncoding : public ::testing::Test {
protected:
    CEnglishUi english_;
    // While this lives, task dialogs are not shown: each is recorded and answered with the values
    // set in its public fields.
    CBoxCapture boxes_;
};

TEST_F(BatchEncoding, AsksBetweenUtf8AndAnsiAndCanKeepUtf8ForGood) {
    boxes_.radio = kRadioSecond;
    // The result is a code page: the ANSI page for the second radio button, 65001 for the first,
    // and 0 when the box is cancelled.
    EXPECT_EQ(AskUtf8ForBatch(), GetACP());
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    const CapturedBox& box = boxes_.boxes[0];
    EXPECT_EQ(box.main, LoadedString(IDS_BATCH_UTF8_ASK));
    EXPECT_EQ(box.radioTexts, (std::vector<std::wstring>{L"&UTF-8", AnsiPageDescription()}));
    EXPECT_EQ(box.config.nDefaultRadioButton, kRadioSecond);
    EXPECT_EQ(box.verification, L"&Do not ask again (always UTF-8)");

    boxes_.button = IDCANCEL;
    // The second radio button is still set here, but Cancel outweighs it.
    EXPECT_EQ(AskUtf8ForBatch(), 0u);

    boxes_.button = IDOK;
    boxes_.radio = kRadioFirst;
    EXPECT_EQ(AskUtf8ForBatch(), 65001u);  // box not ticked: asked again next time
    EXPECT_EQ(GetSchemaValue(kRowAlwaysUTF8Batch), 0u);
    boxes_.verification = TRUE;
    EXPECT_EQ(AskUtf8ForBatch(), 65001u);
    EXPECT_EQ(GetSchemaValue(kRowAlwaysUTF8Batch), 1u);
    // Emptied so that the last check proves that no box came up: with the setting at 1 the answer
    // is given without asking.
    boxes_.boxes.clear();
    EXPECT_EQ(AskUtf8ForBatch(), 65001u);
    EXPECT_TRUE(boxes_.boxes.empty());
}

// The real box: photographed, then the box ticked, which chooses UTF-8 on its own.
struct RealBatchBox {
    // Static because a timer callback gets no pointer to an object of the test.
    static inline bool shot = false;
    // Runs from the message loop of the box itself. Until the box is found it returns and the
    // timer tries again 50 ms later.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        HWND box = FindWindowW(L"#32770", L"Tavrix");
        if (!box) return;
        // Stopped before the screenshot and the click, so that no further tick repeats them if
        // they let messages through.
        KillTimer(nullptr, id);
        shot = SaveWindowShot(box, L"batch_utf8_box.bmp");
        SendMessageW(box, TDM_CLICK_VERIFICATION, TRUE, FALSE);
        // Posted, so that the callback returns before the box closes.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
};

TEST(BatchEncodingBox, TickingTheRealBoxKeepsUtf8ForGood) {
    CEnglishUi english;
    // Must come before the question, which blocks until the box is closed. Without a window the
    // system picks the timer id, which Tick receives and uses to stop it.
    SetTimer(nullptr, 0, 50, &RealBatchBox::Tick);
    EXPECT_EQ(AskUtf8ForBatch(), 65001u);
    EXPECT_TRUE(RealBatchBox::shot);
    EXPECT_EQ(GetSchemaValue(kRowAlwaysUTF8Batch), 1u);
}

}  // namespace
