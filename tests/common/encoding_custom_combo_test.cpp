#include "common/formats/code_pages.h"
#include "common/formats/encoding_custom_combo.h"
#include "formats_fixtures.h"
#include "harness/clean_state.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>
#include <shobjidl.h>
#include <string>
#include <vector>

namespace {

const wchar_t kTitle[] = L"Encoding custom combo";
constexpr int kFileTypesCombo = 1136;

// Holds one reference and gives it back on destruction. The pointer is public so that creation
// calls can write to its address; an instance must not be copied, since both copies would release
// the same reference.
template <typename T>
class CComPtr {
public:
    ~CComPtr() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
    T* p = nullptr;
};

// The shell dialog shown for real; while it is up, the texts of its encoding combo are read
// from the screen and the dialog is closed.
struct ShownCombo {
    // A timer callback gets no user pointer, so the result and the dialog travel in statics. The
    // dialog is only borrowed: the fixture keeps the reference.
    static inline std::vector<std::wstring> texts;
    static inline IFileDialog* dialog = nullptr;

    static BOOL CALLBACK Child(HWND child, LPARAM) {
        wchar_t cls[32];
        GetClassNameW(child, cls, 32);
        // The dialog's own combo boxes are the file types (1136) and the name's drop list
        // (empty); the one added is the other one.
        const int n = static_cast<int>(SendMessageW(child, CB_GETCOUNT, 0, 0));
        // _wcsicmp gives nonzero for a different class, so such children are passed over. The n <=
        // 0 test covers an empty list as well as CB_ERR (-1).
        if (_wcsicmp(cls, L"ComboBox") || GetDlgCtrlID(child) == kFileTypesCombo || n <= 0) return TRUE;
        for (int i = 0; i < n; ++i) {
            std::wstring t(static_cast<size_t>(SendMessageW(child, CB_GETLBTEXTLEN, i, 0)), L'\0');
            SendMessageW(child, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t.data()));
            texts.push_back(t);
        }
        // Ends the enumeration at the first match, so rows of a second combo are not appended.
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        HWND w = FindWindowW(nullptr, kTitle);
        // The timer keeps ticking until a window with the test's title exists; the title must
        // therefore be unique on the desktop.
        if (!w) return;
        KillTimer(nullptr, id);
        EnumChildWindows(w, &Child, 0);
        dialog->Close(HRESULT_FROM_WIN32(ERROR_CANCELLED));
    }
};

class EncodingCustomCombo : public ::testing::Test {
protected:
    void Open(const CLSID& clsid) {
        ASSERT_HRESULT_SUCCEEDED(
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IFileDialog, reinterpret_cast<void**>(&dialog_.p)));
        ASSERT_HRESULT_SUCCEEDED(dialog_->QueryInterface(IID_IFileDialogCustomize, reinterpret_cast<void**>(&custom_.p)));
        ASSERT_HRESULT_SUCCEEDED(custom_->AddComboBox(IDC_ENCODING_COMBO));
        dialog_->SetTitle(kTitle);
    }
    DWORD Selected() {
        DWORD id = 0;
        EXPECT_HRESULT_SUCCEEDED(custom_->GetSelectedControlItem(IDC_ENCODING_COMBO, &id));
        return id;
    }
    std::vector<std::wstring> ShowAndRead() {
        ShownCombo::texts.clear();
        ShownCombo::dialog = dialog_.p;
        // Set before Show, which blocks: the dialog's own message loop is what delivers the ticks.
        SetTimer(nullptr, 0, 50, &ShownCombo::Tick);
        dialog_->Show(nullptr);
        return ShownCombo::texts;
    }
    // Declared first, so the language is pinned before the dialog exists and until after it is
    // released.
    CEnglishUi english_;
    CComPtr<IFileDialog> dialog_;
    CComPtr<IFileDialogCustomize> custom_;
};

TEST_F(EncodingCustomCombo, OpenModeListsThePlainRowsAndSelectsTheCurrentPage) {
    StoreCodePageList({932});
    Open(CLSID_FileOpenDialog);
    EncodingChoice c;
    c.encoding = 1252;
    FillEncodingCustomCombo(custom_.p, &c);
    EXPECT_EQ(Selected(), 1252u);
    EXPECT_EQ(c.userPages, (CodePageList{932, 1252}));
    const std::vector<std::wstring> texts = ShowAndRead();
    EXPECT_EQ(texts, (std::vector<std::wstring>{
                         L"Auto-detect", L"System default" + AnsiPageSuffix(), L"UTF-16 little endian",
                         L"UTF-16 big endian", L"UTF-8", L"UTF-7", L"Binary (as characters)",
                         L"Binary (as hexadecimal)", L"Japanese (Shift-JIS) (932, shift_jis)",
                         L"Western European (Windows) (1252, windows-1252)", L"More encodings..."}));
}

TEST_F(EncodingCustomCombo, SaveModeNamesTheSignatureFormsAndExpands) {
    StoreCodePageList({1252});
    Open(CLSID_FileSaveDialog);
    EncodingChoice c;
    c.encoding = kEncodingUtf8;
    c.saveMode = 1;
    c.signatureIn = 1;
    FillEncodingCustomCombo(custom_.p, &c);
    EXPECT_EQ(Selected(), 0x2FDE9u);
    ExpandEncodingCustomCombo(custom_.p, &c);
    const DWORD first = Selected();
    EXPECT_NE(first, 0x2FDE9u);
    EXPECT_NE(first, kEncodingMoreItem);
    EXPECT_EQ(c.userPages, CodePageList{1252});  // the expansion is not kept in the list
    const std::vector<std::wstring> texts = ShowAndRead();
    ASSERT_GT(texts.size(), 20u);
    EXPECT_EQ(texts[0], L"System default" + AnsiPageSuffix());
    EXPECT_EQ(texts[1], L"UTF-16 little endian with signature");
    EXPECT_EQ(texts[6], L"UTF-8 without signature");
    EXPECT_EQ(texts[10], L"Western European (Windows) (1252, windows-1252)");
    for (const std::wstring& t : texts) {
        EXPECT_FALSE(t.empty());
        EXPECT_NE(t, L"More encodings...");
    }
}

}  // namespace
