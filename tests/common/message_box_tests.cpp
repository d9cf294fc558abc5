/*
 * Checks the message box functions in two ways. CBoxCapture takes the task dialog's configuration
 * without showing it and returns a preset button or failure, which suits flags, icons and default
 * buttons. CBoxCatcher answers dialogs that really open, which shows the visible texts and what
 * each way of closing returns. Both collect their boxes in order of appearance, so the indexes in
 * a test follow its calls. The last tests cover the text behind an error code, from the program's
 * own strings or from the system, and its trimming.
 */
#include "common/boxes/message_box.h"
#include "common/system/module_startup.h"
#include "common/system/seams.h"
#include "resources/resource_ids.h"
#include "box_capture.h"
#include "box_catcher.h"
#include "harness/system_texts.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A plain top-level window to own the boxes.
class COwner {
public:
    // STATIC is a system class and needs no registration. The window starts visible and not
    // minimized, a state in which boxes are placed relative to it. Tests declare it before the
    // catcher, so it is destroyed last.
    COwner() {
        hwnd = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
    }
    ~COwner() { DestroyWindow(hwnd); }
    HWND hwnd;
};

TEST(TaskBoxes, StyleGivesButtonsDefaultAndIcon) {
    struct Case {
        UINT style;
        TASKDIALOG_COMMON_BUTTON_FLAGS buttons;
        int defaultButton;
        PCWSTR icon;
        bool escAllowed;
    };
    // A default button beyond those shown falls back to the first: MB_OKCANCEL with MB_DEFBUTTON3
    // gives IDOK. With the bits of both MB_DEFBUTTON2 and MB_DEFBUTTON3 set, the second button
    // wins. The question icon becomes the information icon, and button sets without a counterpart
    // here, such as MB_ABORTRETRYIGNORE, shrink to a single OK.
    const Case cases[] = {
        {MB_OK, TDCBF_OK_BUTTON, IDOK, TD_INFORMATION_ICON, true},
        {MB_OK | MB_DEFBUTTON2, TDCBF_OK_BUTTON, IDOK, TD_INFORMATION_ICON, true},
        {MB_OKCANCEL | MB_ICONWARNING, TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON, IDOK, TD_WARNING_ICON, false},
        {MB_OKCANCEL | MB_DEFBUTTON2, TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON, IDCANCEL, TD_INFORMATION_ICON, false},
        {MB_OKCANCEL | MB_DEFBUTTON3, TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON, IDOK, TD_INFORMATION_ICON, false},
        {MB_YESNOCANCEL | MB_ICONERROR, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON, IDYES, TD_ERROR_ICON, false},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON, IDNO, TD_INFORMATION_ICON, false},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON, IDCANCEL, TD_INFORMATION_ICON, false},
        {MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_DEFBUTTON3, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON, IDNO, TD_INFORMATION_ICON, false},
        {MB_YESNO | MB_ICONQUESTION, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, IDYES, TD_INFORMATION_ICON, false},
        {MB_YESNO | MB_DEFBUTTON2, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, IDNO, TD_INFORMATION_ICON, false},
        {MB_YESNO | MB_DEFBUTTON3, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, IDYES, TD_INFORMATION_ICON, false},
        {MB_RETRYCANCEL, TDCBF_RETRY_BUTTON | TDCBF_CANCEL_BUTTON, IDRETRY, TD_INFORMATION_ICON, false},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, TDCBF_RETRY_BUTTON | TDCBF_CANCEL_BUTTON, IDCANCEL, TD_INFORMATION_ICON, false},
        {MB_ABORTRETRYIGNORE, TDCBF_OK_BUTTON, IDOK, TD_INFORMATION_ICON, false},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, TDCBF_OK_BUTTON, IDOK, TD_INFORMATION_ICON, false},
        {7, TDCBF_OK_BUTTON, IDOK, TD_INFORMATION_ICON, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // A new capture for each case keeps its box at index 0.
        CBoxCapture capture;
        // IDNO comes back even from boxes without a No button, which shows that the dialog's
        // answer is passed on unchanged.
        capture.button = IDNO;
        EXPECT_EQ(TaskMessageBox(nullptr, L"main", L"content", nullptr, c.style, L"more", nullptr), IDNO);
        ASSERT_EQ(capture.boxes.size(), 1u);
        const TASKDIALOGCONFIG& cfg = capture.boxes[0].config;
        EXPECT_EQ(cfg.dwCommonButtons, c.buttons);
        EXPECT_EQ(cfg.nDefaultButton, c.defaultButton);
        EXPECT_EQ(cfg.pszMainIcon, c.icon);
        // The flag allows Esc to close a box without a Cancel button. It is set for plain MB_OK
        // but not where a choice is asked for or where an unknown style fell back to OK.
        EXPECT_EQ((cfg.dwFlags & TDF_ALLOW_DIALOG_CANCELLATION) != 0, c.escAllowed);
        // Comparing with the whole mask requires all of its bits, not just one of them.
        EXPECT_EQ(cfg.dwFlags & 0x10000C0u, 0x10000C0u);
        EXPECT_STREQ(cfg.pszWindowTitle, L"Tavrix");
        EXPECT_EQ(cfg.hInstance, g_hInstLoc);
        EXPECT_EQ(capture.boxes[0].expanded, L"more");
        // A null check pointer and a null check text leave the box without a check box.
        EXPECT_EQ(cfg.pszVerificationText, nullptr);
    }
}

TEST(TaskBoxes, OwnerRulesAndFailure) {
    COwner owner;
    {
        CBoxCapture capture;
        ShowMessageById(owner.hwnd, IDS_RESULT_A0000012, MB_OK);
        EXPECT_EQ(capture.boxes[0].config.hwndParent, owner.hwnd);
        EXPECT_NE(capture.boxes[0].config.dwFlags & TDF_POSITION_RELATIVE_TO_WINDOW, 0u);
        EXPECT_EQ(capture.boxes[0].main, LoadedString(IDS_RESULT_A0000012));
        EXPECT_FALSE(capture.boxes[0].main.empty());

        // A minimized window has no useful position on the screen, so the box must not be placed
        // relative to it.
        ShowWindow(owner.hwnd, SW_MINIMIZE);
        ShowMessageById(owner.hwnd, IDS_RESULT_A0000012, MB_OK);
        EXPECT_EQ(capture.boxes[1].config.dwFlags & TDF_POSITION_RELATIVE_TO_WINDOW, 0u);

        ShowMessageById(nullptr, IDS_RESULT_A0000012, MB_OK);
        EXPECT_EQ(capture.boxes[2].config.hwndParent, nullptr);
        EXPECT_EQ(capture.boxes[2].config.dwFlags & TDF_POSITION_RELATIVE_TO_WINDOW, 0u);
    }
    CBoxCapture failing;
    // The dialog itself fails here. The callers see 0, which is no button's id and no radio's
    // number.
    failing.result = E_OUTOFMEMORY;
    EXPECT_EQ(ShowMessageById(nullptr, IDS_RESULT_A0000012, MB_OK), 0);
    BOOL check = FALSE;
    EXPECT_EQ(AskRadioChoice(nullptr, IDS_HELP_SOURCE_ASK, L"a", L"b", 1, &check, nullptr), 0);
}

// The real task dialog: what the user sees and what each way of closing it returns.
TEST(TaskBoxes, RealBoxShowsItsTextsAndReturnsTheButton) {
    COwner owner;
    CBoxCatcher catcher(IDOK);
    EXPECT_EQ(ShowMessageById(owner.hwnd, IDS_RESULT_A0000012, MB_OK), IDOK);
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    const CaughtBox& box = catcher.Boxes()[0];
    EXPECT_EQ(box.title, L"Tavrix");
    EXPECT_NE(box.text.find(LoadedString(IDS_RESULT_A0000012)), std::wstring::npos);
    // Button captions follow the language of Windows, so they are compared with the system's own
    // text.
    EXPECT_EQ(box.buttons, (std::vector<std::wstring>{SystemButtonText(IDOK)}));

    catcher.SetAnswer(IDCANCEL);  // what Esc sends
    // Even a box with just OK can return IDCANCEL, so a caller cannot count on IDOK.
    EXPECT_EQ(ShowMessageById(owner.hwnd, IDS_RESULT_A0000012, MB_OK), IDCANCEL);

    catcher.SetAnswer(IDNO);
    EXPECT_EQ(TaskMessageBox(owner.hwnd, L"Save?", L"file.txt", nullptr, MB_YESNOCANCEL | MB_DEFBUTTON3, nullptr,
                             nullptr),
              IDNO);
    EXPECT_EQ(catcher.Boxes()[2].buttons.size(), 3u);
    // MB_DEFBUTTON3 counts in the order Yes, No, Cancel and so lands on Cancel.
    EXPECT_EQ(catcher.Boxes()[2].defaultButton, SystemButtonText(IDCANCEL));
    EXPECT_NE(catcher.Boxes()[2].text.find(L"file.txt"), std::wstring::npos);
}

TEST(TaskBoxes, VerificationBoxReportsItsState) {
    COwner owner;
    CBoxCatcher catcher(IDOK);
    // 1 ticks the check box and -1 clears it; the function returns the state at closing.
    catcher.SetVerification(1);
    EXPECT_TRUE(ShowInvalidNumberRange(owner.hwnd, L"1..x"));
    EXPECT_EQ(catcher.Boxes()[0].verification, LoadedString(IDS_INVALID_RANGE_AS_TEXT));
    EXPECT_TRUE(catcher.Boxes()[0].verificationChecked);
    catcher.SetVerification(-1);
    EXPECT_FALSE(ShowInvalidNumberRange(owner.hwnd, L"1..x"));
}

TEST(TaskBoxes, CustomButtonAndYesNoLinks) {
    COwner owner;
    {
        CBoxCapture capture;
        BOOL check = FALSE;
        AskConfirmButton(owner.hwnd, L"Overwrite?", L"a.txt", &check);
        // The reference is read only before the next call adds a box to the list.
        const CapturedBox& b = capture.boxes[0];
        EXPECT_EQ(b.buttonIds, (std::vector<int>{kCustomButtonId}));
        EXPECT_EQ(b.buttonTexts[0], LoadedString(IDS_CONFIRM_BUTTON));
        EXPECT_EQ(b.config.dwCommonButtons, TDCBF_CANCEL_BUTTON);
        // Cancel is the default, so pressing Enter does not confirm by accident.
        EXPECT_EQ(b.config.nDefaultButton, IDCANCEL);
        EXPECT_EQ(b.config.pszMainIcon, TD_WARNING_ICON);
        EXPECT_EQ(b.verification, LoadedString(IDS_DONT_ASK_AGAIN));

        AskCreateFolder(owner.hwnd, L"C:\\new");
        EXPECT_EQ(capture.boxes[1].main, LoadedString(IDS_FOLDER_CREATE_ASK));
        EXPECT_EQ(capture.boxes[1].content, L"C:\\new");
        EXPECT_EQ(capture.boxes[1].buttonTexts[0], LoadedString(IDS_CREATE_FOLDER_BUTTON));
        EXPECT_EQ(capture.boxes[1].config.pszVerificationText, nullptr);

        AskYesNoWithCheck(owner.hwnd, &check, L"content");
        const CapturedBox& y = capture.boxes[2];
        // The command links carry the usual IDYES and IDNO, so callers read the result as from an
        // ordinary box.
        EXPECT_EQ(y.buttonIds, (std::vector<int>{IDYES, IDNO}));
        EXPECT_NE(y.config.dwFlags & TDF_USE_COMMAND_LINKS, 0u);
        EXPECT_EQ(y.config.nDefaultButton, IDYES);
        EXPECT_EQ(y.main, LoadedString(IDS_YES_NO_ASK));
    }
    CBoxCatcher catcher(kCustomButtonId);
    // The capture has gone out of scope by now, so these boxes really open and the catcher answers
    // them.
    EXPECT_EQ(AskCreateFolder(owner.hwnd, L"C:\\new"), kCustomButtonId);
    catcher.SetAnswer(IDCANCEL);
    EXPECT_EQ(AskCreateFolder(owner.hwnd, L"C:\\new"), IDCANCEL);
    // Index 1 is the second real box; the captured ones are not counted here.
    EXPECT_EQ(catcher.Boxes()[1].defaultButton, SystemButtonText(IDCANCEL));
    catcher.SetAnswer(IDNO);
    EXPECT_EQ(AskYesNoLinks(owner.hwnd, L"content", nullptr), IDNO);
}

TEST(TaskBoxes, RadioChoiceAndItsLinkedCheckBox) {
    COwner owner;
    CBoxCatcher catcher(IDOK);
    BOOL check = FALSE;
    catcher.SetRadio(kRadioSecond);
    // The result is the number of the radio counted from 1, so it differs from the id kRadioSecond
    // that was clicked. The fifth argument is the radio selected at the start.
    EXPECT_EQ(AskRadioChoice(owner.hwnd, IDS_HELP_SOURCE_ASK, L"One", L"Two", 1, &check, nullptr), 2);
    EXPECT_EQ(catcher.Boxes()[0].radios, (std::vector<std::wstring>{L"One", L"Two"}));
    EXPECT_EQ(catcher.Boxes()[0].verification, LoadedString(IDS_DONT_ASK_AGAIN));

    // With its own check-box text, ticking the box picks the first radio.
    catcher.SetRadio(0);
    catcher.SetVerification(1);
    // The box starts on the second radio and none is chosen, so the result 1 can only come from
    // ticking the check box.
    EXPECT_EQ(AskRadioChoice(owner.hwnd, IDS_HELP_SOURCE_ASK, L"One", L"Two", 2, &check, L"Remember"), 1);
    EXPECT_TRUE(check);
    // ... and picking the second radio clears it.
    catcher.SetVerification(-1);
    catcher.SetRadio(kRadioSecond);
    EXPECT_EQ(AskRadioChoice(owner.hwnd, IDS_HELP_SOURCE_ASK, L"One", L"Two", 1, &check, L"Remember"), 2);
    // check was still TRUE from the call before, so this call must have written FALSE.
    EXPECT_FALSE(check);

    catcher.SetRadio(0);
    catcher.SetAnswer(IDCANCEL);
    // Cancelling gives 0 whichever radio is selected, and a null check pointer is accepted.
    EXPECT_EQ(AskRadioChoice(owner.hwnd, IDS_HELP_SOURCE_ASK, L"One", L"Two", 1, nullptr, nullptr), 0);
}

TEST(ErrorText, OwnCodesSystemCodesAndFileNames) {
    // GetErrorText hands over memory that the caller must release with LocalFree, so the text is
    // copied first. The "<null>" marker keeps a missing text apart from an empty one.
    auto text = [](DWORD code, const wchar_t* file) {
        wchar_t* t = GetErrorText(code, file);
        std::wstring s = t ? t : L"<null>";
        if (t) LocalFree(t);
        return s;
    };
    // The program's own codes map to string ids, and 0 means there is none. A system code such as
    // 2 also gives 0 and takes its text from Windows instead.
    EXPECT_EQ(ErrorCodeToStringId(0xA0000012), 1113u);
    EXPECT_EQ(ErrorCodeToStringId(0xA0000039), 761u);
    EXPECT_EQ(ErrorCodeToStringId(0x20000004), 439u);
    EXPECT_EQ(ErrorCodeToStringId(0xA0000037), 0u);
    EXPECT_EQ(ErrorCodeToStringId(2), 0u);
    EXPECT_EQ(text(0xA0000012, L"x"), LoadedString(1113));
    // One of the program's own codes without a string has no text at all.
    EXPECT_EQ(text(0xA0000037, nullptr), L"<null>");

    std::wstring e2 = text(ERROR_FILE_NOT_FOUND, nullptr);
    EXPECT_NE(e2, L"<null>");
    EXPECT_EQ(text(ERROR_FILE_NOT_FOUND, L"a.txt"), e2);  // 2 takes no file name
    // Windows ends its messages with a line break, which must be gone before the text goes into a
    // box.
    EXPECT_NE(e2.back(), L'\n');
    EXPECT_NE(e2.back(), L' ');

    std::wstring e193 = text(ERROR_BAD_EXE_FORMAT, nullptr);
    // The placeholder depends on the text that the system supplies, so filling it in is checked
    // only where it occurs.
    if (e193.find(L"%1") != std::wstring::npos) {
        std::wstring filled = text(ERROR_BAD_EXE_FORMAT, L"C:\\tool.exe");
        EXPECT_EQ(filled.find(L"%1"), std::wstring::npos);
        EXPECT_NE(filled.find(L"C:\\tool.exe"), std::wstring::npos);
    }

    CBoxCapture capture;
    // Code 0 and a code without text return 0 and open no box, so a caller sees the same result as
    // from a failed dialog.
    EXPECT_EQ(ShowErrorMessage(nullptr, 0, L"a", MB_OK), 0);
    EXPECT_EQ(ShowErrorMessage(nullptr, 0xA0000037, L"a", MB_OK), 0);
    EXPECT_TRUE(capture.boxes.empty());
    ShowWin32ErrorWarning(nullptr, ERROR_ACCESS_DENIED, L"C:\\locked.txt");
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].content, L"C:\\locked.txt");
    EXPECT_EQ(capture.boxes[0].config.pszMainIcon, TD_WARNING_ICON);
    // The file goes into the content, so the main text is the one obtained without a file name.
    EXPECT_EQ(capture.boxes[0].main, text(ERROR_ACCESS_DENIED, nullptr));
}

TEST(ErrorText, TrimTrailingBlanks) {
    // The text is trimmed in place, so it has to be a writable array and not a literal. Blanks,
    // tabs and line ends go in any mixture.
    wchar_t t[] = L"text \t\r\n \r\n";
    TrimTrailingBlanks(t);
    EXPECT_STREQ(t, L"text");
    // With nothing but blanks, trimming has to stop at the start of the buffer and leave an empty
    // string.
    wchar_t all[] = L" \n";
    TrimTrailingBlanks(all);
    EXPECT_STREQ(all, L"");
}

}  // namespace
