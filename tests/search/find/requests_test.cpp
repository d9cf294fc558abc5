// Requests of the Find/Replace dialog: what reaches the host, what is stored, and how the
// host's replies are shown.
#include "search/find/dialog_fixture.h"
#include "common/storage/data_file_table.h"
#include "common/system/module_startup.h"
#include "common/storage/string_history.h"
#include "search/batch/storage.h"
#include "search/core/requests.h"
#include "search/core/fields.h"
#include "search/core/flags.h"
#include "harness/system_texts.h"

#include <commctrl.h>
#include <algorithm>

namespace {

std::wstring Str(UINT id) {
    wchar_t buf[512] = {};
    LoadStringW(g_hInstLoc, id, buf, 512);
    return buf;
}

// Matching is by substring, so a message counts as shown even when the box puts more text around
// it, and one matching box among several is enough.
bool BoxShows(const CBoxCatcher& c, UINT id) {
    for (const CaughtBox& b : c.Boxes())
        if (b.text.find(Str(id)) != std::wstring::npos) return true;
    return false;
}

// A caption as the user reads it: without its access-key mark.
std::wstring Plain(std::wstring s) {
    // The next search starts at the position just erased, not after it, so adjacent marks both go:
    // in "A&&B" the mark at 1 is removed, the second one moves to 1 and is removed too, leaving
    // "AB".
    for (size_t i = s.find(L'&'); i != std::wstring::npos; i = s.find(L'&', i)) s.erase(i, 1);
    return s;
}

// The order of the buttons is kept, because one test below compares the whole list and not just
// its members.
std::vector<std::wstring> PlainButtons(const CaughtBox& box) {
    std::vector<std::wstring> out;
    for (const std::wstring& b : box.buttons) out.push_back(Plain(b));
    return out;
}

// Reads the value from the settings store on each call, so the tests can compare what was written
// with what the dialog holds in record->flags.
uint64_t StoredFindFlag() {
    SettingsKey key = OpenCommonKey(kKeyRead);
    uint64_t v = ReadFindFlag(key, false);
    CloseSettingsKey(key);
    return v;
}

TEST_F(FindDialogTest, FindNextSendsTextAndOptionsAndRemembersThem) {
    host.SetText(L"The Fox and the fox.");
    Open();
    SetFind(L"fox");
    Click(IDC_MATCH_CASE);
    Click(IDC_FIND_NEXT);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].command, FC_FIND);
    EXPECT_EQ(seen[0].lParam, 0);
    EXPECT_EQ(seen[0].find, L"fox");
    // A plain find carries no replacement text.
    EXPECT_EQ(seen[0].replace, L"");
    EXPECT_TRUE(seen[0].flags & FIND_DOWNWARD);
    EXPECT_TRUE(seen[0].flags & FIND_MATCH_CASE);
    EXPECT_FALSE(seen[0].flags & FIND_AUTOMATIC);
    // Only the bits in FIND_FLAG_MASK are stored, so the dialog's word has to be cut to the mask
    // before the two can be equal.
    EXPECT_EQ(StoredFindFlag(), record->flags & FIND_FLAG_MASK);
    // The host found the lower-case word only (match case) and selected it.
    DWORD s = 0, e = 0;
    SendMessageW(host.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    // In "The Fox and the fox." the capitalised word spans 4 to 7 and the lower-case one 16 to 19.
    // A search that ignored case would stop at 4.
    EXPECT_EQ(s, 16u);
    EXPECT_EQ(e, 19u);
    std::vector<std::wstring> history;
    LoadStringList(kHistoryStrList0, &history);
    ASSERT_FALSE(history.empty());
    // The text just searched for is expected at the front of the list. The assertion before it
    // protects the index when nothing was saved.
    EXPECT_EQ(history[0], L"fox");
    EXPECT_TRUE(IsWindow(Dlg()));
}

// Find Next from the find field (Enter, F3): the text is selected and the focus stays; the
// step that keeps it there asks the host nothing more, and still brings the focus back when
// something took it before the step ran.
TEST_F(FindDialogTest, FindNextFromTheFieldKeepsTheFocusThereAndAsksNothingMore) {
    SetSchemaValue(kRowAutoFindHighlight, 1);
    host.SetText(L"The quick brown fox.");
    HWND dlg = Open(false, false, L"fox");
    // Keyboard focus sits in the combo box's inner edit control, not in the combo box itself, so
    // that child is what GetFocus is compared with.
    HWND edit = FindWindowExW(Item(IDC_FIND_COMBO), nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    SetForegroundWindow(dlg);
    SetActiveWindow(dlg);
    SetFocus(edit);
    Pump();
    // Without real focus at the start the later checks would prove nothing, so the test stops here
    // if the window could not get it.
    ASSERT_EQ(GetFocus(), edit);
    auto expectSelectedInField = [&] {
        EXPECT_EQ(GetFocus(), edit);
        // Both values start at 9, outside the three-character text, so a message that fails to
        // fill them in cannot pass as the selection 0 to 3.
        DWORD start = 9, end = 9;
        SendMessageW(Item(IDC_FIND_COMBO), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 3u);
    };
    // The second round starts from the focus and selection the first one left behind. The request
    // list is emptied each time, so a size of 1 speaks for this click alone, including what ran
    // during Pump.
    for (int click = 0; click < 2; ++click) {
        seen.clear();
        Click(IDC_FIND_NEXT);
        Pump();
        ASSERT_EQ(seen.size(), 1u) << click;
        EXPECT_EQ(seen[0].command, FC_FIND);
        expectSelectedInField();
    }
    // The focus taken between the request and the step: the step puts it back.
    Click(IDC_FIND_NEXT);
    // The focus has to move before Pump, since the pending step runs when messages are pumped.
    // Moved any later, it would not test the step.
    SetFocus(Item(IDC_MATCH_CASE));
    Pump();
    expectSelectedInField();
}

// The dialog skips writing "FindFlag" while its word stays as it last wrote it; every change
// between two clicks still reaches the store.
TEST_F(FindDialogTest, FindFlagFollowsEachChangedOptionAcrossClicks) {
    Open();
    SetFind(L"fox");
    // Round 0 leaves the option alone and the other rounds toggle it first, so the bit is expected
    // off, on, off, on: set exactly when the round number is odd.
    for (int click = 0; click < 4; ++click) {
        if (click) Click(IDC_MATCH_CASE);
        Click(IDC_FIND_NEXT);
        EXPECT_EQ(StoredFindFlag() & FIND_MATCH_CASE, click % 2 ? uint64_t{FIND_MATCH_CASE} : uint64_t{0}) << click;
        EXPECT_EQ(StoredFindFlag(), record->flags & FIND_FLAG_MASK) << click;
    }
    // Skipping a store write must not skip the request: all four clicks reach the host.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(FindDialogTest, FindPreviousClearsTheDirectionAndButtonBitsFollowTheButton) {
    Open();
    SetFind(L"x");
    Click(IDC_FIND_PREVIOUS);
    // Count follows Find Previous on purpose: its request must be downward again, so the direction
    // cleared by the previous button does not linger.
    Click(IDC_COUNT);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].flags & FIND_DOWNWARD);
    EXPECT_FALSE(seen[0].flags & FIND_CMD_1730);
    EXPECT_TRUE(seen[1].flags & FIND_DOWNWARD);
    EXPECT_TRUE(seen[1].flags & FIND_CMD_1730);
    // Bits that only describe one request are not stored.
    EXPECT_FALSE(StoredFindFlag() & FIND_CMD_1730);
}

// One host reply to a find request and everything the dialog is expected to do with it.
struct ReplyCase {
    LRESULT reply;
    FindReply kind;  // what the reply means, also without its sign extension
    // True when exactly one box is expected, false when none is.
    bool box;
    UINT messageId;  // 0: the error box of that code
    bool closes;     // with close-when-done
};

class FindReplyTest : public FindDialogTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(FindReplyTest, ReplyIsShownAndDecidesCloseWhenDone) {
    const ReplyCase& c = GetParam();
    Open();
    Check(IDC_CLOSE_WHEN_DONE, true);
    Answer(HM_FIND_COMMAND, c.reply, FC_FIND);
    SetFind(L"word");
    CBoxCatcher catcher(IDOK);
    catcher.filter = &IsLibraryBox;
    Click(IDC_FIND_NEXT);
    Pump();
    EXPECT_EQ(catcher.Boxes().size(), c.box ? 1u : 0u);
    // Where messageId is 0 the text depends on the error code, so only the number of boxes is
    // checked.
    if (c.box && c.messageId) {
        EXPECT_TRUE(BoxShows(catcher, c.messageId));
    }
    EXPECT_EQ(IsWindow(Dlg()) != FALSE, !c.closes);
    // The host is told of the closing once if the dialog closes, and not at all if it stays.
    EXPECT_EQ(Count(HM_FIND_CLOSED), c.closes ? 1u : 0u);
    EXPECT_EQ(ClassifyFindReply(c.reply), c.kind);
    // The double cast drops the upper half of a 64-bit reply: a sign-extended 0xFFFFFFFF80070005
    // becomes 0x80070005. Both forms must be classified alike, or the same host error would be
    // taken for a success count in one of them.
    EXPECT_EQ(ClassifyFindReply(static_cast<LRESULT>(static_cast<uint32_t>(c.reply))), c.kind);
}

// Failure codes appear both zero-extended and sign-extended, since a host may return either. With
// close-when-done ticked, only the Quiet reply keeps the dialog open; not found and errors show
// their box and still close it. 0x7FFFFFFF is the largest positive 32-bit reply and still counts
// as done.
INSTANTIATE_TEST_SUITE_P(
    Replies, FindReplyTest,
    testing::Values(ReplyCase{0, FindReply::Done, false, 0, true}, ReplyCase{7, FindReply::Done, false, 0, true},
                    ReplyCase{static_cast<LRESULT>(0xA0000010u), FindReply::Quiet, false, 0, false},
                    ReplyCase{static_cast<LRESULT>(static_cast<int32_t>(0xA0000010u)), FindReply::Quiet, false, 0, false},
                    ReplyCase{static_cast<LRESULT>(0xA0000012u), FindReply::NotFound, true, IDS_RESULT_A0000012, true},
                    ReplyCase{static_cast<LRESULT>(static_cast<int32_t>(0x80070005u)), FindReply::Error, true, 0, true},
                    ReplyCase{static_cast<LRESULT>(0x80070005u), FindReply::Error, true, 0, true},
                    ReplyCase{0x7FFFFFFF, FindReply::Done, false, 0, true}));

TEST_F(FindDialogTest, ReplaceSendsTheReplacementAndFindNextDoesNot) {
    host.SetText(L"one two one");
    Open(true);
    SetFind(L"one");
    SetReplace(L"1");
    // Find Next comes first, with the replacement field already filled, to show that the field's
    // content is not sent with a find.
    Click(IDC_FIND_NEXT);
    Click(IDC_REPLACE);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].command, FC_FIND);
    EXPECT_EQ(seen[0].replace, L"");
    EXPECT_EQ(seen[1].command, FC_REPLACE);
    EXPECT_EQ(seen[1].replace, L"1");
    // Only the first of the two matches changes, which tells Replace from Replace All.
    EXPECT_EQ(host.Text(), L"1 two one");
    BatchRowList pairs;
    LoadBatchRowList(pairs, kDataFindReplacePairs);
    // Two clicks leave a single stored pair.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].Find(), L"one");
    EXPECT_EQ(pairs[0].Replace(), L"1");
}

TEST_F(FindDialogTest, ReplaceAllInSelectionAsksTheHostFirst) {
    host.SetText(L"aaa");
    Open(true);
    SetFind(L"a");
    SetReplace(L"b");
    Check(IDC_IN_SELECTION, true);
    SendMessageW(host.Edit(), EM_SETSEL, 0, 0);  // nothing selected: the host answers 0
    {
        CBoxCatcher catcher(IDOK);
        catcher.filter = &IsLibraryBox;
        Click(IDC_REPLACE_ALL);
        Pump();
        EXPECT_TRUE(BoxShows(catcher, IDS_RESULT_A0000012));
    }
    // The host's 0 to the selection query ends the action: no replace request follows, the
    // not-found message is shown and no pair is stored.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].command, FC_QUERY_SELECTION);
    EXPECT_EQ(seen[0].lParam, 0);
    BatchRowList pairs;
    LoadBatchRowList(pairs, kDataFindReplacePairs);
    EXPECT_TRUE(pairs.empty());

    seen.clear();
    // Characters 0 to 2 of "aaa" are selected, so the query succeeds, the replacement follows as
    // the second request, and the last "a" outside the selection stays: "bba".
    SendMessageW(host.Edit(), EM_SETSEL, 0, 2);
    Click(IDC_REPLACE_ALL);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].command, FC_REPLACE_ALL);
    EXPECT_EQ(seen[1].replace, L"b");
    EXPECT_EQ(host.Text(), L"bba");
}

TEST_F(FindDialogTest, InvalidRegexShowsTheHostsErrorOnFindNextOnly) {
    Open();
    Click(IDC_MODE_REGEX);
    RegexCheckRequest copy{};
    reply = [&copy](UINT m, WPARAM, LPARAM lp, LRESULT* r) {
        // Returning false leaves the message unanswered by this hook. The check request is copied
        // while the message is being handled, so its fields can be examined after the click has
        // returned.
        if (m != HM_CHECK_REGEX) return false;
        copy = *reinterpret_cast<RegexCheckRequest*>(lp);
        *r = -15;
        return true;
    };
    // Ticked although the mode is regex, to show that the check request leaves the fuzzy bit out.
    Check(IDC_FUZZY, true);
    SetFind(L"(a");
    CBoxCatcher catcher(IDOK);
    catcher.filter = &IsLibraryBox;
    Click(IDC_FIND_NEXT);
    Pump();
    // A pattern the host rejects never becomes a find request.
    EXPECT_TRUE(seen.empty());
    // The host reports the error as a negative number: its reply of -15 leads to the message for
    // error 15.
    EXPECT_TRUE(BoxShows(catcher, IDS_REGEX_ERROR_15));
    EXPECT_EQ(copy.size, 56u);
    EXPECT_FALSE(copy.flags & FIND_FUZZY);
    EXPECT_FALSE(copy.flags & FIND_AS_YOU_TYPE);

    // The same text while typing: no box, the check says so to the host.
    catcher.Clear();
    // The box from the manual click is cleared first, so an empty list afterwards belongs to the
    // typing alone.
    Check(IDC_SEARCH_WHILE_TYPING, true);
    Type(L"(a");
    Pump();
    EXPECT_TRUE(catcher.Boxes().empty());
    // This bit was off in the copy taken at the click, so finding it set also proves that a new
    // check was sent while typing.
    EXPECT_TRUE(copy.flags & FIND_AS_YOU_TYPE);
    EXPECT_TRUE(seen.empty());
}

// Zero and negative numbers give 0, meaning no message. The ids are not one fixed offset from the
// numbers: 2 to 453 and 13 to 464 differ by 451, 15 to 465 by 450, 17 to 466 and 20 to 469 by 449.
// The numbers 1, 14, 16, 21 and INT32_MAX share 470, so large values still get a message.
TEST(RegexErrorMessageIdTest, NumbersMapToTheirMessages) {
    const struct {
        int32_t number;
        UINT id;
    } cases[] = {{0, 0}, {-3, 0}, {1, 470}, {2, 453}, {13, 464}, {14, 470}, {15, 465},
                 {16, 470}, {17, 466}, {20, 469}, {21, 470}, {INT32_MAX, 470}};
    for (const auto& c : cases) EXPECT_EQ(RegexErrorMessageId(c.number), c.id) << c.number;
}

TEST_F(FindDialogTest, TextsOverFiftyThousandCharactersAreRefused) {
    Open();
    // A reply of 1 counts as found, so the only box that can appear is the one about the length.
    Answer(HM_FIND_COMMAND, 1);
    CBoxCatcher catcher(IDOK);
    catcher.filter = &IsLibraryBox;
    // Exactly 50000 characters is still allowed, and the record must hold the text uncut.
    SetFind(std::wstring(50000, L'a'));
    Click(IDC_FIND_NEXT);
    Pump();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(catcher.Boxes().empty());
    EXPECT_EQ(wcslen(record->findText), 50000u);

    SetFind(std::wstring(50001, L'a'));
    Click(IDC_FIND_NEXT);
    Pump();
    // Still 1 from the accepted text: one character more stops the request before it reaches the
    // host.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(BoxShows(catcher, IDS_FIND_TEXT_TOO_LONG));
}

TEST_F(FindDialogTest, ClosingWithHighlightingOnClearsItAndSendsNoRequest) {
    SetSchemaValue(kRowAutoFindHighlight, 1);
    Open();
    // Messages sent while opening are dropped, so the single command counted below comes from the
    // closing.
    host.ClearMessages();
    seen.clear();
    SetFind(L"kept");
    Click(IDCANCEL);
    Pump();
    EXPECT_FALSE(IsWindow(Dlg()));
    EXPECT_TRUE(seen.empty());
    auto runs = host.MessagesOf(HM_RUN_COMMAND);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].wParam, RUN_CMD_CLEAR_HIGHLIGHT);
    EXPECT_EQ(Count(HM_FIND_CLOSED), 1u);
    std::vector<std::wstring> history;
    LoadStringList(kHistoryStrList0, &history);
    ASSERT_FALSE(history.empty());
    // The text was never searched for, yet closing saves it to the history.
    EXPECT_EQ(history[0], L"kept");
}

TEST_F(FindDialogTest, TypingAnEmptyTextAsksToClearThenSendsAnAutomaticFind) {
    Open();
    Check(IDC_SEARCH_WHILE_TYPING, true);
    // Cleared after the option is ticked, so the first logged message is the first one caused by
    // typing.
    host.ClearMessages();
    Type(L"");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].find, L"");
    EXPECT_TRUE(seen[0].flags & FIND_AUTOMATIC);
    const auto& log = host.Messages();
    ASSERT_GE(log.size(), 2u);
    // Order matters here: the old highlighting is cleared before the automatic find goes out.
    EXPECT_EQ(log[0].msg, static_cast<UINT>(HM_RUN_COMMAND));
    EXPECT_EQ(log[0].wParam, RUN_CMD_CLEAR_HIGHLIGHT);
    // A manual request clears the automatic bit again.
    SetFind(L"q");
    Click(IDC_FIND_NEXT);
    // The last entry is the one sent by the click, however many requests came before it.
    EXPECT_FALSE(seen.back().flags & FIND_AUTOMATIC);
}

TEST_F(FindDialogTest, SlowSearchWhileTypingSendsTheTipOnceForTheDialogsLife) {
    Open();
    Check(IDC_SEARCH_WHILE_TYPING, true);
    std::vector<TipRequest> tips;
    // The first two find requests each take 1100 ms and later ones answer at once. Two slow
    // searches with one tip show that the dialog remembers having sent it.
    int slowOnes = 2;
    reply = [&tips, &slowOnes](UINT m, WPARAM, LPARAM lp, LRESULT* r) {
        // The tip is recorded first and then falls through to the return of false, so the hook
        // notes it without answering it.
        if (m == HM_SLOW_SEARCH_TIP) tips.push_back(*reinterpret_cast<TipRequest*>(lp));
        if (m != HM_FIND_COMMAND) return false;
        if (slowOnes-- > 0) Sleep(1100);  // a slow host, twice
        *r = 0;
        return true;
    };
    Type(L"s");
    Click(IDC_MODE_REPLACE);  // the mark survives the mode switch
    Type(L"sl");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].value0, 0u);
    EXPECT_EQ(tips[0].tipId, 15u);
    EXPECT_EQ(tips[0].value2, 1u);
    // The tip goes to the host's frame window.
    EXPECT_EQ(host.MessagesOf(HM_SLOW_SEARCH_TIP)[0].target, host.Frame());
}

TEST_F(FindDialogTest, CarriageReturnQuestionDecidesOrStopsTheRequest) {
    Open();
    Answer(HM_FIND_COMMAND, 1);  // found: no box besides the question
    Click(IDC_MODE_ESCAPE);
    // The field receives backslash sequences, not real line breaks; the escape mode set before
    // gives them their meaning as carriage return and line feed.
    SetFind(L"a\\r\\nb");
    // Taken before the cancelled click, so the check below compares with the earlier state of the
    // store and does not assume the bit was off.
    const uint64_t before = StoredFindFlag();
    {
        // Cancel stops the request altogether and leaves the bit unchanged in both the dialog's
        // record and the store.
        CBoxCatcher catcher(IDCANCEL);
        catcher.filter = &IsLibraryBox;
        Click(IDC_FIND_NEXT);
        Pump();
        ASSERT_EQ(catcher.Boxes().size(), 1u);
        // The Yes/No question about this text, with a way not to be asked again.
        const CaughtBox& box = catcher.Boxes()[0];
        EXPECT_NE(box.text.find(Str(IDS_YES_NO_ASK)), std::wstring::npos) << box.text;
        EXPECT_NE(box.text.find(L"a\\r\\nb"), std::wstring::npos) << box.text;
        const std::vector<std::wstring> buttons = PlainButtons(box);
        // Captions are compared without access keys, and their order does not matter here.
        for (const std::wstring& wanted : {Plain(Str(IDS_YES_LINK)), Plain(Str(IDS_NO_LINK)), Plain(SystemButtonText(IDCANCEL))})
            EXPECT_NE(std::find(buttons.begin(), buttons.end(), wanted), buttons.end()) << wanted;
        EXPECT_EQ(box.verification, Str(IDS_DONT_ASK_AGAIN));
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(record->flags & FIND_SEPARATE_CRLF);
    EXPECT_EQ(StoredFindFlag() & FIND_SEPARATE_CRLF, before & FIND_SEPARATE_CRLF);
    {
        CBoxCatcher catcher(IDYES);
        catcher.filter = &IsLibraryBox;
        Click(IDC_FIND_NEXT);
        Pump();
    }
    ASSERT_EQ(seen.size(), 1u);
    // Yes sets the bit both in the request sent and in the dialog's own record, so the choice
    // outlives the call.
    EXPECT_TRUE(seen[0].flags & FIND_SEPARATE_CRLF);
    EXPECT_TRUE(record->flags & FIND_SEPARATE_CRLF);
}

TEST_F(FindDialogTest, SelectAllWithoutMultipleSelectionsAsksAndAnnounces) {
    SetSchemaValue(kRowEnableMultiSel, 0);
    Open();
    SetFind(L"x");
    host.ClearMessages();
    {
        CBoxCatcher catcher(IDYES);
        catcher.filter = &IsLibraryBox;
        Click(IDC_SELECT_ALL);
        Pump();
        ASSERT_EQ(catcher.Boxes().size(), 1u);
        EXPECT_TRUE(BoxShows(catcher, IDS_ENABLE_MULTISEL)) << catcher.Boxes()[0].text;
        // The whole list is compared, so the box must offer exactly Yes and No, in that order.
        EXPECT_EQ(PlainButtons(catcher.Boxes()[0]), (std::vector<std::wstring>{Plain(SystemButtonText(IDYES)), Plain(SystemButtonText(IDNO))}));
    }
    // Yes only switches the setting on and announces it to the host. The selection itself waits
    // for another click, which then finds the setting enabled and asks nothing.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(GetSchemaValue(kRowEnableMultiSel), 1u);
    auto changed = host.MessagesOf(HM_SETTINGS_CHANGED);
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed[0].wParam, static_cast<WPARAM>(SCM_MULTISEL));
    Click(IDC_SELECT_ALL);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].flags & FIND_CMD_1739);
}

}  // namespace

namespace {

// Stands in for a click on the arrow of the split button by sending the notification that Windows
// sends for it. SendMessageW returns only after the dialog has handled it, so the menu chooser
// must exist before this is called.
void DropDownExtract(HWND dlg) {
    NMBCDROPDOWN nm{};
    nm.hdr.hwndFrom = GetDlgItem(dlg, IDC_EXTRACT);
    nm.hdr.idFrom = IDC_EXTRACT;
    nm.hdr.code = BCN_DROPDOWN;
    SendMessageW(dlg, WM_NOTIFY, IDC_EXTRACT, reinterpret_cast<LPARAM>(&nm));
}

TEST_F(FindDialogTest, ExtractInReplaceModeFollowsItsDestination) {
    Open(true);
    {
        CMenuChooser choose(ID_EXTRACT_DEST_B);
        DropDownExtract(Dlg());
        Pump();
        EXPECT_TRUE(CMenuChooser::Shown());
    }
    EXPECT_TRUE(record->flags & EXTRACT_DEST_B);
    // The destinations exclude each other: choosing one clears the other.
    EXPECT_FALSE(record->flags & EXTRACT_DEST_A);
    SetFind(L"a");
    SetReplace(L"b");
    {
        // In place of the selection with a replacement needs a pattern language.
        CBoxCatcher catcher(IDOK);
        catcher.filter = &IsLibraryBox;
        Click(IDC_EXTRACT);
        Pump();
        EXPECT_TRUE(BoxShows(catcher, IDS_RESULT_A0000038));
    }
    EXPECT_TRUE(seen.empty());
    Click(IDC_MODE_REGEX);
    Answer(HM_FIND_COMMAND, 1);
    Click(IDC_EXTRACT);
    // With a pattern mode set and a non-zero answer to the query, both requests go out: first the
    // question about the selection, then the work.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].command, FC_QUERY_SELECTION);
    // The extract asks with 1, where Replace All in the selection asks with 0.
    EXPECT_EQ(seen[0].lParam, 1);
    EXPECT_EQ(seen[1].command, FC_REPLACE_ALL);
    // An extract in replace mode travels as a replace-all command, and this bit is what tells the
    // two apart.
    EXPECT_TRUE(seen[1].flags & FIND_EXTRACT);
    EXPECT_EQ(seen[1].replace, L"b");

    // Any other destination needs a replacement.
    {
        CMenuChooser choose(ID_EXTRACT_DEST_A);
        DropDownExtract(Dlg());
        Pump();
    }
    EXPECT_TRUE(record->flags & EXTRACT_DEST_A);
    SetReplace(L"");
    seen.clear();
    CBoxCatcher catcher(IDOK);
    catcher.filter = &IsLibraryBox;
    Click(IDC_EXTRACT);
    Pump();
    EXPECT_TRUE(BoxShows(catcher, IDS_EXTRACT_NEEDS_REPLACE));
    EXPECT_TRUE(seen.empty());
}

TEST_F(FindDialogTest, FindModeRequestsLeaveOutTheInPlaceDestinationForTheCallOnly) {
    Open();
    // Set directly in the record, since this test never opens the dialog in replace mode.
    record->flags |= EXTRACT_DEST_B;  // kept from a replace-mode extract
    Answer(HM_FIND_COMMAND, 1);
    SetFind(L"x");
    Click(IDC_FIND_NEXT);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].flags & EXTRACT_DEST_B);
    // The bit is removed from the outgoing flags only, so the destination chosen earlier is still
    // there for the next replace-mode extract.
    EXPECT_TRUE(record->flags & EXTRACT_DEST_B);
}

}  // namespace

namespace {

TEST_F(FindDialogTest, CarriageReturnQuestionTickedIsNotAskedAgain) {
    Open();
    Answer(HM_FIND_COMMAND, 1);
    Click(IDC_MODE_ESCAPE);
    SetFind(L"a\\r\\nb");
    {
        CBoxCatcher catcher(IDNO);
        catcher.filter = &IsLibraryBox;
        // Ticks the box's "don't ask again" option along with the answer No.
        catcher.SetVerification(1);
        Click(IDC_FIND_NEXT);
        Pump();
        ASSERT_EQ(catcher.Boxes().size(), 1u);
        EXPECT_TRUE(catcher.Boxes()[0].verificationChecked);
    }
    // The tick turns the prompt off in the settings, which is what keeps the second click silent.
    EXPECT_EQ(GetSchemaValue(kRowPromptSeparateCRLF), 0u);
    ASSERT_EQ(seen.size(), 1u);  // No: the request goes as it is
    EXPECT_FALSE(seen[0].flags & FIND_SEPARATE_CRLF);
    // Cancel is the answer in waiting: if the question came back, it would stop the request and
    // the count below would stay at 1.
    CBoxCatcher none(IDCANCEL);
    none.filter = &IsLibraryBox;
    Click(IDC_FIND_NEXT);
    Pump();
    EXPECT_TRUE(none.Boxes().empty());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FindDialogTest, ReplaceAllWithCloseWhenDoneClosesAfterTheReplacement) {
    host.SetText(L"cat and cat");
    Open(true);
    Check(IDC_CLOSE_WHEN_DONE, true);
    SetFind(L"cat");
    SetReplace(L"dog");
    Click(IDC_REPLACE_ALL);
    Pump();
    // With no restriction to the selection ticked by this test, the replacement is sent without a
    // query first.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].command, static_cast<WPARAM>(FC_REPLACE_ALL));
    EXPECT_EQ(seen[0].replace, L"dog");
    EXPECT_EQ(host.Text(), L"dog and dog");
    EXPECT_FALSE(IsWindow(Dlg()));
    // The dialog closes after the replacement was made, and the host hears of it once.
    EXPECT_EQ(Count(HM_FIND_CLOSED), 1u);
    BatchRowList pairs;
    LoadBatchRowList(pairs, kDataFindReplacePairs);
    ASSERT_EQ(pairs.size(), 1u);  // the pair is kept although the dialog is gone
    EXPECT_EQ(pairs[0].Find(), L"cat");
    EXPECT_EQ(pairs[0].Replace(), L"dog");
}

TEST_F(FindDialogTest, NegativeCountFromTheHostIsShownAsAnErrorAndTheDialogStays) {
    Open();
    SetFind(L"x");
    // The values run from -1 down to the lowest 32-bit number. None of them may be shown as a
    // count, and each needs some text in its box.
    for (LRESULT bad : {LRESULT{-1}, LRESULT{-5}, LRESULT{INT32_MIN}}) {
        SCOPED_TRACE(bad);
        Answer(HM_FIND_COMMAND, bad, FC_FIND);
        // A new catcher in each round keeps the boxes of earlier replies out of the count.
        CBoxCatcher catcher(IDOK);
        catcher.filter = &IsLibraryBox;
        Click(IDC_COUNT);
        Pump();
        ASSERT_EQ(catcher.Boxes().size(), 1u);
        EXPECT_FALSE(catcher.Boxes()[0].text.empty());
        EXPECT_TRUE(IsWindow(Dlg()));
    }
}

}  // namespace

TEST_F(FindDialogTest, FuzzyGoesToTheHostOnlyWithPlainAndEscapedTexts) {
    Open();
    const struct {
        int radio;
        bool fuzzy;
    } cases[] = {{IDC_MODE_NORMAL, true}, {IDC_MODE_REGEX, false}, {IDC_MODE_ESCAPE, true}};
    for (const auto& c : cases) {
        seen.clear();
        CheckSearchModeRadio(Dlg(), c.radio);
        // The option is ticked in all three rounds, so the search mode alone decides whether the
        // bit is sent. Regex sits between the other two, which also shows that the bit returns
        // after having been left out.
        CheckDlgButton(Dlg(), IDC_FUZZY, BST_CHECKED);
        SetFind(L"abc");
        Click(IDC_FIND_NEXT);
        Pump();
        // Guards the call to back() below, which needs at least one request.
        ASSERT_FALSE(seen.empty()) << c.radio;
        EXPECT_EQ((seen.back().flags & FIND_FUZZY) != 0, c.fuzzy) << c.radio;
    }
}
