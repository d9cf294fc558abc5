// The dialog font settings: patched template copies (classic and extended), the runners and
// their failures.
#include "common/dialogs/dialog_font.h"
#include "common/settings/settings_store.h"
#include "probe_dialog.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

// Where the font block of a template copy lies (no menu or class ordinals in the test
// templates' variable parts beyond the empty ones).
struct FontBlock {
    uint16_t points;
    std::wstring face;
    size_t itemsAt;  // DWORD-aligned start of the first item
};

// Returns the position just behind one variable-length template field. A field starting with the
// word 0xFFFF is an ordinal of two words, so 4 bytes in all. Otherwise it is a UTF-16 string that
// ends at its zero word, and an empty field is just that word, 2 bytes.
size_t SkipString(const uint8_t* t, size_t pos) {
    if (t[pos] == 0xFF && t[pos + 1] == 0xFF) return pos + 4;
    while (t[pos] || t[pos + 1]) pos += 2;
    return pos + 2;
}

// Walks the template by hand to the font block. The fixed header takes 26 bytes in the extended
// form and 18 in the classic one. The template must have a font block, since the style bit for it
// is not looked at.
FontBlock ReadFontBlock(const void* copy) {
    auto* t = static_cast<const uint8_t*>(copy);
    // The extended form has 0xFFFF in its second word, where a classic template has the high half
    // of its style.
    bool extended = t[2] == 0xFF && t[3] == 0xFF;
    size_t pos = extended ? 26 : 18;
    // The innermost call runs first: menu, then window class, then title.
    pos = SkipString(t, SkipString(t, SkipString(t, pos)));
    FontBlock f{};
    memcpy(&f.points, t + pos, 2);
    // An extended template keeps weight, italic flag and character set between size and face, 4
    // bytes more than the classic one.
    size_t face = pos + (extended ? 6 : 2);
    f.face = reinterpret_cast<const wchar_t*>(t + face);
    // Rounds the end of the face up to a multiple of 4. With the face at 36 and 12 characters, the
    // string ends at 36 + 24 + 2 = 62 and the items start at 64.
    f.itemsAt = (face + 2 * f.face.size() + 2 + 3) & ~size_t(3);
    return f;
}

// Reads the untouched bytes of a dialog resource to compare the patched copies with. The id must
// name an existing template.
std::vector<uint8_t> Resource(UINT id) {
    HRSRC r = FindResourceW(g_hInstLoc, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_DIALOG));
    auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(g_hInstLoc, r)));
    return std::vector<uint8_t>(p, p + SizeofResource(g_hInstLoc, r));
}

// Owns a template copy, so that it is freed even when a failed ASSERT leaves the test early.
struct Copy {
    void* p;
    explicit Copy(void* copy) : p(copy) {}
    ~Copy() { FreeDialogTemplate(p); }
};

INT_PTR CALLBACK Plain(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

std::wstring ItemText(HWND dialog, int id) {
    wchar_t buf[64] = {};
    GetDlgItemTextW(dialog, id, buf, 64);
    return buf;
}

}  // namespace

TEST(DialogFont, PatchedCopiesScaleThePointSizeAndReplaceTheFace) {
    const wchar_t kLong[] = L"Abcdefghijklmnopqrstuvwxyz01234";  // 31 characters
    static_assert(sizeof(kLong) / sizeof(wchar_t) == 32);
    // The expected size is the template's size times percent / 100, rounded: 8 points at 150 give
    // 12, at 1 percent 0.08 becomes 0. A size of zero stays zero while the face is still replaced.
    // A null face and an empty one both keep the template's face.
    struct Case {
        UINT id;
        uint32_t percent;
        const wchar_t* face;
        uint16_t points;
        const wchar_t* expectedFace;
    } cases[] = {
        {IDD_FW_TEST, 150, L"", 12, L"MS Shell Dlg"},
        {IDD_FW_TEST_CLASSIC, 150, nullptr, 14, L"MS Shell Dlg"},  // MulDiv(150, 9, 100) rounds
        {IDD_FW_TEST, 1, L"", 0, L"MS Shell Dlg"},
        {IDD_FW_TEST, 100, kLong, 8, kLong},
        {IDD_FW_TEST_CLASSIC, 100, L"Arial", 9, L"Arial"},
        {IDD_FW_TEST_ZEROPOINT, 150, L"Tahoma", 0, L"Tahoma"},
        {IDD_FW_TEST_NOITEMS, 100, kLong, 8, kLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.percent);
        Copy copy(LoadDialogTemplateWithFont(g_hInstLoc, MAKEINTRESOURCEW(c.id), c.percent, c.face));
        ASSERT_TRUE(copy.p);
        FontBlock f = ReadFontBlock(copy.p);
        EXPECT_EQ(c.points, f.points);
        EXPECT_EQ(c.expectedFace, f.face);
        // The items follow the new font block, whole: the dialog made from the copy has them.
        std::vector<uint8_t> original = Resource(c.id);
        FontBlock o = ReadFontBlock(original.data());
        // A template without items may end before the rounded position. The unsigned subtraction
        // below would then wrap, so the comparison is skipped.
        if (original.size() > o.itemsAt) {
            EXPECT_EQ(0, memcmp(static_cast<uint8_t*>(copy.p) + f.itemsAt, original.data() + o.itemsAt,
                                original.size() - o.itemsAt));
        }
        HWND d = CreateDialogIndirectParamW(g_hInstLoc, static_cast<LPCDLGTEMPLATEW>(copy.p), nullptr, &Plain, 0);
        ASSERT_TRUE(d);
        if (c.id == IDD_FW_TEST) {
            EXPECT_EQ(L"Cancel", ItemText(d, IDCANCEL));
            EXPECT_EQ(L"&Match case", ItemText(d, IDC_FW_GO));
        }
        if (c.id == IDD_FW_TEST_CLASSIC) {
            EXPECT_EQ(L"OK", ItemText(d, IDOK));
        }
        DestroyWindow(d);
    }
}

TEST(DialogFont, TemplateWithoutFontBlockIsCopiedUnchanged) {
    std::vector<uint8_t> original = Resource(IDD_FW_TEST_NOFONT);
    Copy copy(LoadDialogTemplateWithFont(g_hInstLoc, MAKEINTRESOURCEW(IDD_FW_TEST_NOFONT), 150, L"Arial"));
    ASSERT_TRUE(copy.p);
    EXPECT_EQ(0, memcmp(copy.p, original.data(), original.size()));
    // A null module and an id without a template both give null, not an empty copy.
    EXPECT_EQ(nullptr, LoadDialogTemplateWithFont(nullptr, MAKEINTRESOURCEW(IDD_FW_TEST), 150, L""));
    EXPECT_EQ(nullptr, LoadDialogTemplateWithFont(g_hInstLoc, MAKEINTRESOURCEW(31999), 150, L""));
}

TEST(DialogFont, RunnersApplyTheSettingsToTheDialogFont) {
    struct Case {
        uint32_t scale;
        const wchar_t* face;
        int points;
        const wchar_t* expectedFace;  // null: whatever the template gives
    } cases[] = {
        {100, L"", 8, nullptr},
        {150, L"", 12, nullptr},
        {150, L"Tahoma", 12, L"Tahoma"},
        {100, L"Abcdefghijklmnopqrstuvwxyz0123456789", 8, nullptr},  // stored longer than a face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale);
        SetCommonDword(L"DlgFontScale", c.scale);
        SetCommonString(L"DlgFontName", c.face);
        FontInfo font{};
        CProbeDlg dlg;
        // The font is read while the dialog exists; after DoModal there is no window left to ask.
        dlg.check = [&](CProbeDlg& d) { font = WindowFont(d); };
        EXPECT_EQ(kProbeDone, dlg.DoModal(nullptr));
        EXPECT_EQ(c.points, font.points);
        if (c.expectedFace) {
            EXPECT_EQ(c.expectedFace, font.face);
        } else {
            // The stored name has 36 characters, but a face holds at most 31 and a terminator.
            // Which font results is left open, only the length limit counts.
            EXPECT_LE(font.face.size(), 31u);
        }
    }
    DialogFontSettings s;
    SetCommonDword(L"DlgFontScale", 0);
    s = ReadDialogFontSettings();
    EXPECT_EQ(1u, s.percent);
    // Stored as a DWORD, -5 becomes 4294967291. It must come back as 1 percent like the zero
    // above, not as a huge scale.
    SetCommonDword(L"DlgFontScale", static_cast<uint32_t>(-5));
    s = ReadDialogFontSettings();
    EXPECT_EQ(1u, s.percent);
}

TEST(DialogFont, MissingTemplateWhilePatchingGivesZeroAndNull) {
    // Sets its own scale, as the test above ends with a different one stored.
    SetCommonDword(L"DlgFontScale", 150);
    CProbeDlg modal;
    modal.templateId = 31999;
    // With a scale of 150 the missing template gives 0. The framework test gets -1 from the same
    // call on its missing template.
    EXPECT_EQ(0, modal.DoModal(nullptr));
    EXPECT_EQ(nullptr, CreateDialogWithFont(g_hInstLoc, MAKEINTRESOURCEW(31999), nullptr));
    // Modeless with patching: created, and bound to its object.
    CProbeDlg modeless;
    HWND h = modeless.Create(nullptr);
    ASSERT_TRUE(h);
    EXPECT_EQ(12, WindowFont(h).points);
    DestroyWindow(h);
    EXPECT_EQ(1, modeless.finalCount);
}
