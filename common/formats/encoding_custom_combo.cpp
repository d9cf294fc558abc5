/*
 * Fills and later extends an encoding list in a shell file dialog, where entries are addressed by
 * id and not by position. Both entry points use a small filler that turns an encoding value into a
 * named item and remembers the ids it has added. Filling goes from the fixed rows over the user's
 * pages to the current encoding. Expanding swaps the more entry for further pages, and relies on
 * the user list that filling left in the shared choice.
 */
#include "common/formats/encoding_custom_combo.h"
#include "common/formats/code_pages.h"
#include "common/formats/encoding_rows.h"
#include "common/formats/mlang.h"
#include "common/system/resource_modules.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kItemTextChars = 257;

// The combo's items by id; an id can stand only once in a shell dialog's combo.
class CCustomComboFiller {
public:
    CCustomComboFiller(IFileDialogCustomize* customize, IMultiLanguage2* mlang) : c_(customize), mlang_(mlang) {}
    bool Has(DWORD id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
    void AddText(DWORD id, const wchar_t* text) {
        // An id the dialog refuses is not recorded, so Has reports just what this filler really
        // added.
        if (Has(id) || FAILED(c_->AddControlItem(IDC_ENCODING_COMBO, id, text))) return;
        ids_.push_back(id);
    }
    void AddNamed(DWORD id, bool withSuffix) {
        wchar_t name[kEncodingRowChars];
        EncodingRowText(mlang_, id, (id & kEncodingSignature) != 0, withSuffix, name);
        AddText(id, name);
    }

private:
    IFileDialogCustomize* c_;
    IMultiLanguage2* mlang_;
    std::vector<DWORD> ids_;
};

}  // namespace

void FillEncodingCustomCombo(IFileDialogCustomize* customize, EncodingChoice* choice) {
    if (!customize || !choice) return;
    CMLang mlang;
    CCustomComboFiller combo(customize, mlang.get());
    const bool save = choice->saveMode != 0;

    LoadCodePageList(&choice->userPages);
    const uint32_t page = choice->encoding & kEncodingPageMask;
    // Done before the user pages are added, so a current page such as 1252 gets its row among
    // them. The cast loses nothing, as ordinary pages end at 64999.
    if (IsOrdinaryCodePage(page)) AddCodePage(&choice->userPages, static_cast<uint16_t>(page));

    if (!save) combo.AddText(kEncodingDetectItem, LoadLocalizedString(IDS_ENCODING_DETECT, kItemTextChars).c_str());
    combo.AddNamed(kEncodingAnsi, false);
    const int rows = FixedEncodingRowCount(true, true, false);
    // Row 0 is the ANSI entry, already added above without a suffix.
    for (int i = 1; i < rows; ++i) {
        const EncodingValue row = FixedEncodingRow(i, true);
        // Open mode walks the signature list too and drops its three flagged rows, which leaves
        // the rows of the open list.
        if (!save && (row & kEncodingSignature)) continue;
        combo.AddNamed(row, save);
    }
    for (uint16_t p : choice->userPages)
        if (!save || IsExportableCodePage(mlang.get(), p)) combo.AddNamed(p, false);

    EncodingValue selected = page;
    // The id must carry the flag to meet the signature row: UTF-8 is 0xFDE9, with signature
    // 0x2FDE9.
    if (save && choice->signatureIn && HasSignatureForms(page)) selected |= kEncodingSignature;
    // The current encoding is always offered: a document is never silently given another one.
    if (!combo.Has(selected) && IsDocumentEncoding(page))
        combo.AddNamed(selected, false);

    CodePageList further;
    EnumCodePages(mlang.get(), &further, choice->userPages, save);
    if (!further.empty()) combo.AddText(kEncodingMoreItem, MoreEncodingsEntryText().c_str());
    customize->SetSelectedControlItem(IDC_ENCODING_COMBO, selected);
}

void ExpandEncodingCustomCombo(IFileDialogCustomize* customize, EncodingChoice* choice) {
    if (!customize || !choice) return;
    CMLang mlang;
    customize->RemoveControlItem(IDC_ENCODING_COMBO, kEncodingMoreItem);
    CodePageList found;
    EnumCodePages(mlang.get(), &found, choice->userPages, choice->saveMode != 0);
    CCustomComboFiller combo(customize, mlang.get());
    for (uint16_t p : found) combo.AddNamed(p, false);
    customize->SetSelectedControlItem(IDC_ENCODING_COMBO, found.empty() ? kEncodingDetectItem : found.front());
}
