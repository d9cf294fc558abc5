// Small helpers of the Find/Replace dialog's source files: its option check boxes.
#pragma once
#include "resources/resource_ids.h"
#include "search/core/dialog_util.h"
#include "search/core/flags.h"

// The option check boxes and the bit of the flag word each carries. Every request collects
// them all; the dialog sets them from the word when it opens, except "in selection", which
// comes from the record.
struct FindOptionCheck {
    int id;
    SearchFlags bit;
    bool setAtOpening;
};
constexpr FindOptionCheck kFindOptionChecks[] = {
    {IDC_MATCH_CASE, FIND_MATCH_CASE, true},         {IDC_WHOLE_WORD, FIND_WHOLE_WORD, true},
    {IDC_IN_SELECTION, FIND_IN_SELECTION, false},    {IDC_SEARCH_AROUND, FIND_OPTION_1116, true},
    {IDC_FUZZY, FIND_FUZZY, true},                   {IDC_CLOSE_WHEN_DONE, FIND_CLOSE_WHEN_DONE, true},
    {IDC_ALL_DOCUMENTS, FIND_OPTION_1518, true},     {IDC_SEARCH_WHILE_TYPING, FIND_AS_YOU_TYPE, true},
};
