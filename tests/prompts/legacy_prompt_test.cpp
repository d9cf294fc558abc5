/*
 * Drives the older open and save dialogs, asked for by the second argument of Args, and checks
 * what PromptFileName leaves in the fixture's variables. The encoding controls sit in a child
 * dialog, so steps for them go through InHook, while the file name and type belong to the outer
 * dialog. Outputs start as kUntouched unless a test sets them, which tells a value the prompt
 * wrote from one it left alone.
 */
#include "common/formats/encoding_value.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "prompts/prompt_fixture.h"
#include "resources/resource_ids.h"


namespace {

using D = CModalDriver;

// The child dialog of the hook, where the encoding controls are.
HWND HookOf(HWND dialog) { return FindWindowExW(dialog, nullptr, L"#32770", nullptr); }

D::Step InHook(D::Step step) {
    return [step](HWND d) {
        // Null until the child dialog exists; the step then reports false instead of running on a
        // null window.
        HWND hook = HookOf(d);
        return hook && step(hook);
    };
}

TEST_F(PromptTest, TheOlderOpenDialogCarriesTheEncodingControlsAndRemembersARootFolder) {
    SetSchemaValue(kRowSaveOpenDir, 1);
    bool defaultEnabledAtStart = true, defaultEnabledAfter = false;
    const uint32_t r = Prompt(Args(PROMPT_MODE_OPEN, 1), {
        D::Do([&](HWND d) {
            defaultEnabledAtStart = IsWindowEnabled(GetDlgItem(HookOf(d), IDC_PROMPT_MAKE_DEFAULT));
        }),
        D::Shot(L"open_prompt_classic.bmp"),
        InHook(D::SelectComboText(IDC_ENCODING_COMBO, L"UTF-8")),
        D::Do([&](HWND d) { defaultEnabledAfter = IsWindowEnabled(GetDlgItem(HookOf(d), IDC_PROMPT_MAKE_DEFAULT)); }),
        InHook(D::Check(IDC_ENCODING_DETECT_BIT19, true)),
        InHook(D::Check(IDC_PROMPT_MAKE_DEFAULT, true)),
        TypeName(dir + L"\\a.txt"),
        D::PressOk(),
    });
    ASSERT_EQ(r, PROMPT_CHOSEN);
    EXPECT_FALSE(defaultEnabledAtStart);
    EXPECT_TRUE(defaultEnabledAfter);
    EXPECT_EQ(std::wstring(file), dir + L"\\a.txt");
    // Opening returns the signature as a flag inside the encoding and bom as 0; saving, in the
    // next test, returns plain 65001 and bom 1.
    EXPECT_EQ(encoding, 65001u | kEncodingSignature | kEncodingDetectBit19);
    EXPECT_EQ(GetCommonDword(L"OpenDlgCP", 0), encoding);
    EXPECT_EQ(bom, 0u);
    EXPECT_EQ(readOnly, 0u);
    wchar_t remembered[MAX_PATH];
    GetCommonString(L"OpenDir", remembered, MAX_PATH, L"");
    EXPECT_EQ(std::wstring(remembered), dir);
}

}  // namespace

namespace {

TEST_F(PromptTest, TheOlderSaveDialogHandsBackLineEndingAndSignatureAndAConfigurationNameWithItsParentheses) {
    {
        // The name has parentheses of its own, which must stay apart from the patterns the entry
        // adds in parentheses after it.
        CSettingsKey key(OpenProductKey(L"Config\\C++ (GNU)", kKeyWrite));
        ASSERT_TRUE(key.get() != nullptr);
    }
    SetSchemaValue(kRowFilterIndex, 0);
    SetCommonDword(L"OpenDlgSelectConfig", 1);
    SetSchemaValue(kRowSaveOpenDir, 1);
    wcscpy(config, L"C++ (GNU)");
    wcscpy(file, L"e.txt");
    // Starting values that each come back changed: encoding 1252 as 65001, bom 0 as 1, lineEnd 0
    // as 2.
    encoding = 1252, bom = 0, lineEnd = 0;
    std::wstring type;
    const uint32_t r = Prompt(Args(PROMPT_MODE_SAVE, 1), {
        D::Do([&](HWND d) { type = ComboSelectedText(GetDlgItem(d, 1136)); }),
        D::Shot(L"save_prompt_classic.bmp"),
        InHook(D::SelectComboText(IDC_LINE_END_COMBO, L"LF (Unix)")),
        InHook(D::SelectComboText(IDC_ENCODING_COMBO, L"UTF-8")),
        InHook(D::Check(IDC_ENCODING_SIGNATURE, true)),
        TypeName(L"C:\\e.txt"),
        D::PressOk(),
    });
    ASSERT_EQ(r, PROMPT_CHOSEN);
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(type.rfind(L"C++ (GNU) (", 0), 0u) << type;
    EXPECT_EQ(std::wstring(file), L"C:\\e.txt");
    EXPECT_EQ(encoding, 65001u);
    EXPECT_EQ(bom, 1u);
    EXPECT_EQ(lineEnd, 2u);
    EXPECT_EQ(readOnly, 0u);
    EXPECT_EQ(std::wstring(config), L"C++ (GNU)");
    wchar_t remembered[MAX_PATH];
    GetCommonString(L"OpenDir", remembered, MAX_PATH, L"");
    EXPECT_EQ(std::wstring(remembered), L"C:\\");  // a root keeps its backslash
}

TEST_F(PromptTest, TheOlderDialogNeedsTheCallersBuffer) {
    FilePromptArgs a = Args(PROMPT_MODE_OPEN, 1);
    a.file = nullptr;
    // Called without a driver, since a null buffer has to be turned down with no dialog to close.
    EXPECT_EQ(PromptFileName(a), PROMPT_CANCELLED);
    EXPECT_EQ(encoding, kUntouched);
}

}  // namespace

namespace {

TEST_F(PromptTest, AChoiceTooLongForTheCallersBufferIsAFailureInTheOlderDialogToo) {
    FilePromptArgs a = Args(PROMPT_MODE_OPEN, 1);
    // Eight characters cannot hold the folder and the file name; the result is E_FAIL rather than
    // PROMPT_CANCELLED, and the encoding is not written.
    a.cchFile = 8;
    EXPECT_EQ(Prompt(a, {TypeName(dir + L"\\a.txt"), D::PressOk()}), static_cast<uint32_t>(E_FAIL));
    EXPECT_EQ(encoding, kUntouched);
}

}  // namespace

namespace {

// The older open dialog's own read-only box is what comes back through readOnly.
TEST_F(PromptTest, TheOlderOpenDialogsReadOnlyBoxIsHandedBack) {
    for (bool on : {true, false}) {
        // Set back on each pass, so that the 0 expected in the second one has to be written by the
        // prompt.
        readOnly = kUntouched;
        ASSERT_EQ(Prompt(Args(PROMPT_MODE_OPEN, 1), {D::Check(IDC_PROMPT_CLASSIC_READ_ONLY, on), TypeName(dir + L"\\a.txt"),
                                                     D::PressOk()}),
                  PROMPT_CHOSEN);
        EXPECT_EQ(readOnly, on ? 1u : 0u);
    }
}

}  // namespace
