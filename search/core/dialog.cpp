/*
 * Maps mode buttons to their replace and batch flags and back, with one constant table serving
 * both directions.
 */
#include "search/core/dialog.h"
#include "resources/resource_ids.h"

namespace {

constexpr SearchModeButton kModeButtons[] = {
    {IDC_MODE_FIND, false, false},
    {IDC_MODE_REPLACE, true, false},
    {IDC_MODE_BATCH_FIND, false, true},
    {IDC_MODE_BATCH_REPLACE, true, true},
};

}  // namespace

const SearchModeButton* FindSearchModeButton(UINT id) {
    for (const SearchModeButton& m : kModeButtons)
        if (m.id == id) return &m;
    return nullptr;
}

UINT SearchModeButtonFor(bool replace, bool batch) {
    for (const SearchModeButton& m : kModeButtons)
        if (m.replace == replace && m.batch == batch) return m.id;
    // Not reached while the table holds all four combinations of the two flags.
    return IDC_MODE_FIND;
}
