#include "formats_fixtures.h"
#include "common/formats/code_pages.h"
#include "common/formats/mlang.h"
#include "common/storage/data_file.h"
#include "common/storage/data_file_table.h"
#include "harness/clean_state.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

CEncodingWindow::CEncodingWindow() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    // Created without WS_VISIBLE, so nothing appears on the screen although the children carry
    // that style.
    hwnd_ = CreateWindowExW(0, L"#32770", L"Encoding", WS_POPUP | WS_CAPTION, 40, 40, 460, 200, nullptr, nullptr,
                            inst, nullptr);
    // For a drop-down list the height of 400 includes the opened list. A child window takes its
    // control id through the menu parameter.
    CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 10, 10, 420, 400,
                    hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_ENCODING_COMBO)), inst, nullptr);
    const int checks[] = {IDC_ENCODING_SIGNATURE, IDC_ENCODING_DETECT_BIT18, IDC_ENCODING_DETECT_BIT19,
                          IDC_ENCODING_DETECT_BIT20};
    int y = 50;
    for (int id : checks) {
        CreateWindowExW(0, WC_BUTTONW, L"check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, y, 200, 20, hwnd_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
        y += 24;
    }
}

// Destroying the parent destroys the combo and the checks too.
CEncodingWindow::~CEncodingWindow() { DestroyWindow(hwnd_); }

HWND CEncodingWindow::combo() const { return GetDlgItem(hwnd_, IDC_ENCODING_COMBO); }

std::vector<std::wstring> CEncodingWindow::Texts() const {
    std::vector<std::wstring> out;
    const int n = static_cast<int>(SendMessageW(combo(), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // The length leaves out the null, which CB_GETLBTEXT writes onto the string's own
        // terminator.
        std::wstring t(static_cast<size_t>(SendMessageW(combo(), CB_GETLBTEXTLEN, i, 0)), L'\0');
        SendMessageW(combo(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t.data()));
        out.push_back(t);
    }
    return out;
}

// Returns the item data in row order, so entry i belongs to entry i of Texts.
std::vector<uint32_t> CEncodingWindow::Values() const {
    std::vector<uint32_t> out;
    const int n = static_cast<int>(SendMessageW(combo(), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint32_t>(SendMessageW(combo(), CB_GETITEMDATA, i, 0)));
    return out;
}

int CEncodingWindow::Selected() const { return static_cast<int>(SendMessageW(combo(), CB_GETCURSEL, 0, 0)); }

// CB_SETCURSEL sends no change notification; a test that needs the reaction has to trigger it
// itself.
void CEncodingWindow::Select(int index) const { SendMessageW(combo(), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void StoreCodePageList(const std::vector<uint16_t>& pages) {
    DataImage image;
    image.magic = DataFileTable[kDataCodePages].magic;
    image.utf8 = true;
    image.qwords = {0};
    image.dwords = {0};
    // The word section starts with the number of pages: {932} is stored as 1, 932.
    image.words.push_back(static_cast<uint16_t>(pages.size()));
    image.words.insert(image.words.end(), pages.begin(), pages.end());
    const std::string bytes = image.Build();
    ASSERT_TRUE(WriteFileBytes(CDataFile(kDataCodePages, false).Path(), bytes.data(), bytes.size()));
}

namespace {
std::wstring AnsiPageName(int style) {
    CMLang mlang;
    wchar_t out[kEncodingRowChars] = {};
    FormatCodePageName(mlang.get(), GetACP(), false, out, kEncodingRowChars, false, style);
    return out;
}
}  // namespace

std::wstring AnsiPageDescription() { return AnsiPageName(kNameDescription); }

std::wstring AnsiPageSuffix() {
    return L" (" + std::to_wstring(GetACP()) + L", " + AnsiPageName(kNameWebCharset) + L")";
}
