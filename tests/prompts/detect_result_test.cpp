/*
 * Runs the modal encoding dialog with made-up candidates and bytes, and checks its rows, its
 * preview and the encoding it returns. Run starts a CModalDriver and then enters RunDetectResult,
 * which blocks until a step closes the dialog; steps copy what they see into variables of the test
 * for checks afterwards. Candidates stand first and the extra rows follow, so the number of an
 * extra row depends on how many candidates a test passes. The functions that format the preview
 * are also called directly.
 */
#include "common/controls/check_list.h"
#include "common/formats/encoding_value.h"
#include "common/settings/settings_schema.h"
#include "prompts/detect_preview.h"
#include "prompts/detect_result_dlg.h"
#include "harness/clean_state.h"
#include "harness/modal_driver.h"
#include "resources/resource_ids.h"
#include "test_host.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using D = CModalDriver;
using namespace std::string_literals;

std::vector<std::wstring> ListTexts(HWND dialog, int column) {
    HWND list = GetDlgItem(dialog, IDC_DETECT_LIST);
    std::vector<std::wstring> texts;
    for (int i = 0, n = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); i < n; ++i) {
        wchar_t t[260] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = t;
        item.cchTextMax = 260;
        SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        texts.push_back(t);
    }
    return texts;
}

// The buffer is sized from the window's own text length, so the hexadecimal preview of 93,750
// characters comes back whole; the final resize drops the terminator.
std::wstring FullText(HWND w) {
    std::wstring t(static_cast<size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
    t.resize(static_cast<size_t>(GetWindowTextW(w, t.data(), static_cast<int>(t.size()))));
    return t;
}

D::Step SelectRow(int row) {
    return [row](HWND d) {
        HWND list = GetDlgItem(d, IDC_DETECT_LIST);
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = row < 0 ? 0 : LVIS_SELECTED | LVIS_FOCUSED;
        // Item -1 addresses every row at once, so a negative row clears the selection and the
        // focus of the whole list.
        SendMessageW(list, LVM_SETITEMSTATE, row < 0 ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&state));
        return true;
    };
}

// The preview follows the selection once the list reports it (a few milliseconds later).
D::Step WaitForPreview(const wchar_t* name = nullptr) {
    std::wstring want = name ? name : L"";
    return [want](HWND d) {
        const std::wstring shown = ItemText(d, IDC_DETECT_NAME);
        return want.empty() ? !shown.empty() : shown == want;
    };
}

class DetectTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Create(true)); }
    uint32_t Run(const std::vector<DetectEncodingInfo>& c, const std::string& bytes, std::vector<D::Step> steps) {
        // The driver has to exist before the modal call, since nothing after that call runs until
        // the dialog closes. A step list therefore needs a step that closes it.
        CModalDriver driver(std::move(steps));
        return RunDetectResult(host.Frame(), c.data(), static_cast<uint32_t>(c.size()),
                               reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    }
    CTestHost host;
};

TEST_F(DetectTest, CandidatesComeFirstAndTheExtraRowsAreNotRepeated) {
    std::vector<std::wstring> names, docs, confidences;
    std::wstring name, preview;
    // The third and fourth numbers fill columns 1 and 2, with -1 shown as "-". Three candidates
    // take rows 0 to 2, so the extras begin at row 3, and UTF-8 is left out there because 65001 is
    // already listed.
    const uint32_t r = Run({{1033, 65001, 100, 80}, {1033, 1200, -1, 3}, {1033, 20127, 40, -1}}, "h\xC3\xA9llo", {
        WaitForPreview(),
        D::Do([&](HWND d) {
            names = ListTexts(d, 0);
            docs = ListTexts(d, 1);
            confidences = ListTexts(d, 2);
            name = ItemText(d, IDC_DETECT_NAME);
            preview = ItemText(d, IDC_DETECT_PREVIEW);
        }),
        D::Shot(L"detect_result.bmp"),
        SelectRow(1),
        D::Click(IDOK),
    });
    ASSERT_GE(names.size(), 9u);
    EXPECT_EQ(names[0], L"UTF-8 without signature");
    EXPECT_EQ(names[1], L"UTF-16 little endian without signature");
    EXPECT_EQ(names[3], L"UTF-16 little endian without signature");  // 1200 does not stand for 0x10001
    EXPECT_EQ(names[4], L"UTF-16 big endian without signature");
    EXPECT_EQ(names[5], L"UTF-7");                                    // no second UTF-8 row
    EXPECT_EQ(docs[0], L"100");
    EXPECT_EQ(docs[1], L"-");
    EXPECT_EQ(confidences[2], L"-");
    EXPECT_EQ(docs[4], L"-");
    EXPECT_EQ(name, names[0]);
    EXPECT_EQ(preview, L"h\u00E9llo");
    // SelectRow(1) picked the candidate with code page 1200, which is handed back under this
    // value.
    EXPECT_EQ(r, kEncodingUtf16Le);
}

TEST_F(DetectTest, UsAsciiBecomesTheSystemPageAndOkWithoutARowDoesNothing) {
    SetSchemaValue(kRowOpenUsasciiSystem, 0);
    // 20127 is US-ASCII: with the box ticked, OK returns the system's ANSI code page in its place
    // and stores the choice.
    EXPECT_EQ(Run({{1033, 20127, 100, 100}}, "plain", {D::Check(IDC_DETECT_SYSTEM_ASCII, true), D::Click(IDOK)}), GetACP());
    EXPECT_EQ(GetSchemaValue(kRowOpenUsasciiSystem), 1u);
    // Read between OK and Cancel: with no row selected OK leaves the dialog visible, and Cancel
    // then ends it with 0.
    bool open = false;
    EXPECT_EQ(Run({}, "", {
        D::Do([](HWND d) { EXPECT_EQ(ListTexts(d, 0).at(0), L"UTF-16 little endian without signature"); }),
        SelectRow(-1), D::Check(IDC_DETECT_SYSTEM_ASCII, false), D::Click(IDOK),
        D::Do([&](HWND d) { open = IsWindowVisible(d) != FALSE; }), D::Click(IDCANCEL)}), 0u);
    EXPECT_TRUE(open);
    EXPECT_EQ(GetSchemaValue(kRowOpenUsasciiSystem), 0u);  // stored though the dialog stayed
}

TEST_F(DetectTest, TheHexViewShowsTheFirst30000BytesAndNothingPastTheHostsBytesIsRead) {
    std::string big(100000, '\x41');
    std::wstring preview;
    // The hexadecimal row: the sixth extra after the one candidate.
    EXPECT_EQ(Run({{1033, 1252, 100, 100}}, big, {SelectRow(6), WaitForPreview(L"Binary (as hexadecimal)"),
                                               D::Do([&](HWND d) { preview = FullText(GetDlgItem(d, IDC_DETECT_PREVIEW)); }),
                                               D::Click(IDCANCEL)}), 0u);
    // Each byte takes two digits and a space, and every 16 bytes end in CR LF: 90,000 + 3,750 =
    // 93,750 characters for the first 30,000 of the 100,000 bytes.
    EXPECT_EQ(preview.size(), 3u * 30000 + 2u * 1875);  // 1,875 full lines
    EXPECT_EQ(preview.substr(0, 50), L"41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 \r\n");
    EXPECT_EQ(FormatHexBytes(reinterpret_cast<const uint8_t*>(big.data()), kPreviewBytes).size(), 3u * 30000 + 2u * 1875);
    EXPECT_EQ(FormatHexBytes(reinterpret_cast<const uint8_t*>("\x01\xAB"), 2), L"01 AB ");
    const uint8_t bytes[] = {0, 0x41, 0x80, 0xFF};
    // Zero shows as "@" and 0x41 as itself, while 0x80 and 0xFF get 0xFF as their high byte.
    EXPECT_EQ(BinaryCharacters(bytes, 4), L"@A\xFF80\xFFFF");
    // Bytes that end inside a character: an odd UTF-16 byte is left out, UTF-8 stops at the end.
    const uint8_t utf16[] = {'h', 0, 'i'};
    // The bytes 68 00 make 0x0068 in little endian and 0x6800 in big endian; the lone third byte
    // is dropped.
    EXPECT_EQ(DecodeUtf16(utf16, 3, false), L"h");
    EXPECT_EQ(DecodeUtf16(utf16, 2, true), L"\x6800");
    EXPECT_EQ(PreviewText(nullptr, 1201, utf16, 3), L"\x6800");  // no service needed
    // 0xC3 opens a two-byte UTF-8 character whose second byte is missing, so at most one character
    // may follow the h.
    const uint8_t cut[] = {'h', 0xC3};
    std::wstring head;
    Run({{1033, 65001, 100, 100}}, std::string(reinterpret_cast<const char*>(cut), 2),
        {WaitForPreview(), D::Do([&](HWND d) { head = ItemText(d, IDC_DETECT_PREVIEW); }), D::Click(IDCANCEL)});
    ASSERT_FALSE(head.empty());
    EXPECT_EQ(head[0], L'h');
    EXPECT_LE(head.size(), 2u);
}

// The list offers encodings to pick from: delete, cut and paste reach neither the list nor the
// dialog, from the keys or the menu.
LRESULT CALLBACK NoteListRequests(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    // data is the address of the test's vector. Requests are only noted and still passed on, so
    // watching does not change what the dialog does with them.
    if (msg == WM_CHECKLIST_PARENT && (wp == kListCmdDelete || wp == kListCmdCut || wp == kListCmdPaste))
        reinterpret_cast<std::vector<WPARAM>*>(data)->push_back(wp);
    return DefSubclassProc(w, msg, wp, lp);
}

TEST_F(DetectTest, TheListOfEncodingsCannotBeEdited) {
    std::vector<WPARAM> requests;
    std::vector<std::wstring> before, after;
    Run({{1033, 65001, 100, 80}}, "text", {
        WaitForPreview(),
        D::Do([&](HWND d) {
            SetWindowSubclass(d, &NoteListRequests, 1, reinterpret_cast<DWORD_PTR>(&requests));
            HWND list = GetDlgItem(d, IDC_DETECT_LIST);
            before = ListTexts(d, 0);
            // Sent, not posted, so the list has handled the key and the commands before its rows
            // are read again.
            SendMessageW(list, WM_KEYDOWN, VK_DELETE, 0);
            for (WPARAM command : {kListCmdDelete, kListCmdCut, kListCmdPaste}) SendMessageW(list, WM_COMMAND, command, 0);
            after = ListTexts(d, 0);
            RemoveWindowSubclass(d, &NoteListRequests, 1);
        }),
        D::Click(IDCANCEL),
    });
    EXPECT_TRUE(requests.empty()) << requests.size();
    EXPECT_EQ(after, before);
}

// A double click on a row chooses it, as OK does.
TEST_F(DetectTest, ADoubleClickOnARowChoosesIt) {
    const uint32_t r = Run({{1033, 1252, 100, 100}}, "text", {
        WaitForPreview(),
        D::Do([](HWND d) {
            HWND list = GetDlgItem(d, IDC_DETECT_LIST);
            // LVM_GETITEMRECT reads from left which part of the row is wanted, then overwrites the
            // rectangle with that part's bounds.
            RECT row{LVIR_LABEL};
            SendMessageW(list, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));  // the UTF-8 row
            const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
            SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(list, WM_LBUTTONUP, 0, at);
            SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            SendMessageW(list, WM_LBUTTONUP, 0, at);
        }),
    });
    // No step presses OK, so this value can come only from the double click.
    EXPECT_EQ(r, static_cast<uint32_t>(kEncodingUtf8));
}

}  // namespace
