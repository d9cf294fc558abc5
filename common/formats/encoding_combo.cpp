/*
 * Fills the encoding combo box of a dialog, reads the chosen encoding back and keeps the related
 * check boxes in step. The rows carry their encoding value as item data, so lookups go by value,
 * while a few rules still depend on row positions. FillEncodingCombo comes first: it also loads
 * the user pages into the choice and may end the list with an entry that stands for the remaining
 * code pages. ExpandEncodingCombo later replaces that entry with the pages themselves and records
 * them in the same choice.
 */
#include "common/formats/encoding_combo.h"
#include "common/formats/code_pages.h"
#include "common/formats/encoding_rows.h"
#include "common/formats/mlang.h"
#include "common/system/resource_modules.h"
#include "common/system/scoped_handle.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kDefaultItemChars = 257;

struct DetectCheck {
    int id;
    uint32_t bit;
};
constexpr DetectCheck kDetectChecks[] = {
    {IDC_ENCODING_DETECT_BIT18, kEncodingDetectBit18},
    {IDC_ENCODING_DETECT_BIT19, kEncodingDetectBit19},
    {IDC_ENCODING_DETECT_BIT20, kEncodingDetectBit20},
};
// Entries 1 to 3 of a save list without default entry are the encodings with a signature form.
constexpr int kFirstSignatureEntry = 1, kLastSignatureEntry = 3;

// Returns the index the combo reports, which is negative on failure; item data is set only on a
// row that exists.
int AddRow(HWND combo, const wchar_t* text, EncodingValue value) {
    LRESULT i = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (i >= 0) SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(value));
    return static_cast<int>(i);
}

// The signature wording follows the flag bit inside value, and the item data keeps that bit, so
// rows with and without signature stay distinct to FindRow.
int AddNamedRow(IMultiLanguage2* mlang, HWND combo, EncodingValue value, bool withSuffix) {
    wchar_t name[kEncodingRowChars];
    EncodingRowText(mlang, value, (value & kEncodingSignature) != 0, withSuffix, name);
    return AddRow(combo, name, value);
}

int FindRow(HWND combo, EncodingValue value) {
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (static_cast<EncodingValue>(SendMessageW(combo, CB_GETITEMDATA, i, 0)) == value) return i;
    return -1;
}

EncodingValue RowValue(HWND combo, int index) {
    return static_cast<EncodingValue>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

}  // namespace

void FillEncodingCombo(HWND dialog, EncodingChoice* choice, bool extraRows, bool signatureList, bool omitLast) {
    HWND combo = GetDlgItem(dialog, IDC_ENCODING_COMBO);
    if (!combo || !choice) return;
    CMLang mlang;
    CNoRedraw freeze(combo);
    const bool save = choice->saveMode != 0;

    // Must be added first: the selection code below takes row 0 for the default entry.
    if (choice->hasDefaultItem) {
        UINT id = choice->defaultItemString ? choice->defaultItemString : IDS_ENCODING_DEFAULT;
        AddRow(combo, LoadLocalizedString(id, kDefaultItemChars).c_str(), kEncodingDefaultItem);
    }
    if (!save) AddRow(combo, LoadLocalizedString(IDS_ENCODING_DETECT, kDefaultItemChars).c_str(), kEncodingDetectItem);

    LoadCodePageList(&choice->userPages);
    const uint32_t page = choice->encoding & kEncodingPageMask;
    // Adding the current page to the user pages gives it a row of its own and keeps EnumCodePages
    // from offering it a second time below.
    if (IsOrdinaryCodePage(page)) AddCodePage(&choice->userPages, static_cast<uint16_t>(page));

    const int fixed = FixedEncodingRowCount(extraRows, signatureList, omitLast);
    // In a signature list the rows after the first one name their signature state.
    for (int i = 0; i < fixed; ++i)
        AddNamedRow(mlang.get(), combo, FixedEncodingRow(i, signatureList), signatureList && i > 0);
    for (uint16_t p : choice->userPages)
        if (!save || IsExportableCodePage(mlang.get(), p)) AddNamedRow(mlang.get(), combo, p, false);

    // The current encoding is always offered: a document is never silently given another one.
    const bool defaultSelected = choice->hasDefaultItem && choice->encoding == kEncodingDefaultItem;
    // The signature bit is part of the search only where the list can have rows carrying it.
    const EncodingValue wanted = page | (signatureList && save && choice->signatureIn ? kEncodingSignature : 0);
    int sel = defaultSelected ? 0 : FindRow(combo, wanted);
    // An encoding without a signature row is looked up again by its bare page.
    if (sel < 0 && wanted != page) sel = FindRow(combo, page);
    // Reached for instance when saving in a page that the export test above has kept out of the
    // list.
    if (sel < 0 && IsDocumentEncoding(page)) sel = AddNamedRow(mlang.get(), combo, page, false);
    if (sel < 0) sel = 0;

    CodePageList further;
    EnumCodePages(mlang.get(), &further, choice->userPages, save);
    // Added after the other rows, because ExpandEncodingCombo looks for this entry only in the
    // last one.
    if (!further.empty()) AddRow(combo, MoreEncodingsEntryText().c_str(), kEncodingMoreItem);

    if (!save)
        for (const DetectCheck& c : kDetectChecks)
            CheckDlgButton(dialog, c.id, (choice->encoding & c.bit) ? BST_CHECKED : BST_UNCHECKED);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
    // The separate check box serves save lists that have neither a default entry nor signature
    // rows. Without default and detect entries the fixed encodings begin at row 0, which is what
    // makes the range test on sel valid.
    if (save && !choice->hasDefaultItem && !signatureList) {
        CheckDlgButton(dialog, IDC_ENCODING_SIGNATURE, choice->signatureIn ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(dialog, IDC_ENCODING_SIGNATURE), sel >= kFirstSignatureEntry && sel <= kLastSignatureEntry);
    }
}

EncodingValue GetEncodingComboValue(HWND dialog, const EncodingChoice& choice, bool extraRows, bool signatureList,
                                    bool omitLast) {
    HWND combo = GetDlgItem(dialog, IDC_ENCODING_COMBO);
    const LRESULT sel = combo ? SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    const bool save = choice.saveMode != 0;
    // Without a combo or a selection, the value is derived from the choice with index -1 and not
    // from item data.
    const EncodingValue value =
        sel >= 0 ? RowValue(combo, static_cast<int>(sel))
                 : EncodingFromComboIndex(choice, -1, save, extraRows, choice.hasDefaultItem, signatureList, omitLast);
    // The special entries are returned bare, since they are compared as whole values; flag bits
    // would make them unrecognizable.
    if (save || value == kEncodingDetectItem || value == kEncodingDefaultItem || value == kEncodingMoreItem) return value;
    EncodingValue result = value | kEncodingSignature;
    for (const DetectCheck& c : kDetectChecks)
        if (IsDlgButtonChecked(dialog, c.id) == BST_CHECKED) result |= c.bit;
    return result;
}

void ExpandEncodingCombo(HWND dialog, EncodingChoice* choice, bool force) {
    HWND combo = GetDlgItem(dialog, IDC_ENCODING_COMBO);
    if (!combo || !choice) return;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    const int last = count - 1;
    // Once expanded, the list no longer ends in this entry, so a repeated call returns here and
    // adds nothing twice.
    if (count <= 0 || RowValue(combo, last) != kEncodingMoreItem) return;
    const int sel = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // Without force, the list expands only when the user has picked the entry itself.
    if (!force && sel != last) return;

    CMLang mlang;
    CodePageList found;
    EnumCodePages(mlang.get(), &found, choice->userPages, true);
    if (found.empty()) return;
    CNoRedraw freeze(combo);
    // Deleted before the new rows are added, so the first page found takes over index last.
    SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(last), 0);
    for (uint16_t p : found) {
        AddNamedRow(mlang.get(), combo, p, false);
        // Recorded so that a later enumeration leaves the page out.
        choice->userPages.push_back(p);
    }
    // The entry that took the more entry's place, unless a forced expansion found another
    // selection, which it keeps.
    const int newSel = !force || sel == last ? last : sel >= 0 ? sel : 0;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(newSel), 0);
}

// Returns the index of the new row or a negative error. The selection and the user pages are left
// alone, so the caller has to update them where needed.
int AddEncodingComboItem(HWND dialog, uint32_t page) {
    HWND combo = GetDlgItem(dialog, IDC_ENCODING_COMBO);
    if (!combo) return CB_ERR;
    CMLang mlang;
    return AddNamedRow(mlang.get(), combo, page, false);
}

// Applies the position rules again, so it has to run after a selection change. When saving, rows 1
// to 3 enable the signature box; otherwise row 0 disables the detection boxes.
void EnableEncodingChecks(HWND dialog, bool saveMode) {
    const LRESULT sel = SendDlgItemMessageW(dialog, IDC_ENCODING_COMBO, CB_GETCURSEL, 0, 0);
    if (saveMode) {
        EnableWindow(GetDlgItem(dialog, IDC_ENCODING_SIGNATURE), sel >= kFirstSignatureEntry && sel <= kLastSignatureEntry);
        return;
    }
    for (const DetectCheck& c : kDetectChecks) EnableWindow(GetDlgItem(dialog, c.id), sel != 0);
}
