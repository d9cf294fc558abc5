/*
 * Builds, shows and carries out the options popup beside a search text field. The constructor
 * composes the popup from a syntax menu picked by the search flags, with field items placed above
 * it. Track then returns the chosen command, and Apply writes text into the target or changes
 * settings, and hands the command back so the caller can act on the choices not handled here.
 * Apply depends on state left by building: the popup's item texts, the base menu id and the loaded
 * batch rows, so the object has to outlive the tracking.
 */
#include "search/core/text_menus.h"
#include "common/storage/data_file_table.h"
#include "common/dialogs/dialog_utils.h"
#include "common/boxes/help_pages.h"
#include "common/settings/settings_schema.h"
#include "framework/module.h"
#include "resources/resource_ids.h"
#include "search/batch/storage.h"
#include "search/core/fields.h"
#include "search/core/history.h"

#include <string>

namespace {

constexpr const char kReplaceSyntaxPage[] = "howto/search/replacement_expression_syntax.html";
constexpr const char kFindSyntaxPage[] = "howto/search/search_regexp_syntax.html";
constexpr UINT kRegexOnlyRubyCommand = 32;
constexpr UINT kNumberRangeGrayFirst = 3, kNumberRangeGrayLast = 10;
constexpr uint32_t kOnigmoRubySetting = 1;

// One row per "FindInit" choice. Build creates the items from this table and Apply maps a command
// back to its mode through it, so a new choice needs a row here as well as an id inside the
// INIT_SEL_OR_WORD to INIT_FIXED range both methods use.
struct InitItem {
    UINT command;
    UINT stringId;
    uint32_t mode;
};
constexpr InitItem kInitItems[] = {
    {ID_TEXTMENU_INIT_SEL_OR_WORD, IDS_MENU_INIT_SEL_OR_WORD, 3},
    {ID_TEXTMENU_INIT_SELECTION, IDS_MENU_INIT_SELECTION, 1},
    {ID_TEXTMENU_INIT_WORD, IDS_MENU_INIT_WORD, 2},
    {ID_TEXTMENU_INIT_NOTHING, IDS_MENU_INIT_NOTHING, 0},
    {ID_TEXTMENU_INIT_FIXED, IDS_MENU_INIT_FIXED, 4},
};

// The item that shows a "FindInit" value.
UINT InitItemOfMode(uint32_t mode) {
    // Both low bits must be tested before either one alone, or 3 would show as the selection item.
    // Bit 4 counts only when the low bits are clear: 4 gives the fixed item, 5 the selection item.
    if ((mode & 3) == 3) return ID_TEXTMENU_INIT_SEL_OR_WORD;
    if (mode & 1) return ID_TEXTMENU_INIT_SELECTION;
    if (mode & 2) return ID_TEXTMENU_INIT_WORD;
    if (mode & 4) return ID_TEXTMENU_INIT_FIXED;
    return ID_TEXTMENU_INIT_NOTHING;
}

std::wstring LoadResString(UINT id) {
    // The zeroed buffer makes a string that cannot be loaded come back empty.
    wchar_t buf[256] = {};
    LoadStringW(fw::Module().ResourceInstance(), id, buf, 256);
    return buf;
}

std::wstring MenuText(HMENU menu, UINT id) {
    wchar_t buf[256] = {};
    int n = GetMenuStringW(menu, id, buf, 256, MF_BYCOMMAND);
    return n > 0 ? std::wstring(buf, static_cast<size_t>(n)) : std::wstring();
}

}  // namespace

CTextOptionsMenu::CTextOptionsMenu(const TextMenuRequest& request) : req_(request) { Build(); }

// DestroyMenu also destroys attached submenus, so only the outermost menu is destroyed; freeing
// popup_ separately when a base menu exists would destroy it twice.
CTextOptionsMenu::~CTextOptionsMenu() {
    // The batch popup belongs to the popup once inserted; the popup to the base menu.
    if (baseMenu_) DestroyMenu(baseMenu_);
    else if (popup_) DestroyMenu(popup_);
}

// Inserts by position and advances pos, so consecutive calls stack items downward from the top of
// the popup, ahead of whatever the loaded syntax menu already holds.
void CTextOptionsMenu::InsertItem(UINT& pos, UINT id, UINT stringId, UINT state) {
    std::wstring text = LoadResString(stringId);
    MENUITEMINFOW mi{sizeof(mi)};
    mi.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
    mi.wID = id;
    mi.dwTypeData = text.data();
    mi.fState = state;
    InsertMenuItemW(popup_, pos++, TRUE, &mi);
}

void CTextOptionsMenu::InsertSeparator(UINT& pos) {
    MENUITEMINFOW mi{sizeof(mi)};
    mi.fMask = MIIM_FTYPE;
    mi.fType = MFT_SEPARATOR;
    InsertMenuItemW(popup_, pos++, TRUE, &mi);
}

void CTextOptionsMenu::Build() {
    SearchFlags flags = req_.flags ? *req_.flags : 0;
    // The replace field shares one syntax menu between regex and number range, while the find
    // field has one for each and lets number range win when both flags are set. With none of the
    // three flags there is no base menu.
    if (req_.replaceField)
        baseId_ = (flags & (FIND_REGEX | FIND_NUMBER_RANGE)) ? IDM_REPLACE_REGEX_SYNTAX : (flags & FIND_ESCAPE_SEQ) ? IDM_ESCAPE_SYNTAX : 0;
    else
        baseId_ = (flags & FIND_NUMBER_RANGE) ? IDM_NUMBER_RANGE_SYNTAX
                  : (flags & FIND_REGEX)      ? IDM_FIND_REGEX_SYNTAX
                  : (flags & FIND_ESCAPE_SEQ) ? IDM_ESCAPE_SYNTAX
                                              : 0;
    if (baseId_) baseMenu_ = LoadMenuW(fw::Module().ResourceInstance(), MAKEINTRESOURCEW(baseId_));
    popup_ = baseMenu_ ? GetSubMenu(baseMenu_, 0) : nullptr;
    // Without a usable syntax menu an empty popup takes over. baseId_ goes back to 0 so the later
    // tests on it, here and in Apply, don't take the popup for a syntax menu.
    if (!popup_) {
        if (baseMenu_) DestroyMenu(baseMenu_);
        baseMenu_ = nullptr;
        baseId_ = 0;
        popup_ = CreatePopupMenu();
    }
    if (!popup_) return;

    if (baseId_ == IDM_REPLACE_REGEX_SYNTAX) {
        if (HMENU placeholders = LoadMenuW(fw::Module().ResourceInstance(), MAKEINTRESOURCEW(IDM_PLACEHOLDERS))) {
            UINT next = ID_TEXTMENU_PLACEHOLDER_FIRST;
            bool any = false;
            // Copies one placeholder text in front of the popup's last item. The count is read
            // again each time, which keeps the order: with 6 items the first goes to index 5, the
            // next to index 6, and the old last item stays last. An id without text is skipped and
            // uses up no command number.
            auto add = [&](UINT id) {
                std::wstring text = MenuText(placeholders, id);
                if (text.empty()) return;
                int last = GetMenuItemCount(popup_) - 1;
                InsertMenuW(popup_, last < 0 ? 0 : static_cast<UINT>(last), MF_BYPOSITION | MF_STRING, next++, text.c_str());
                any = true;
            };
            for (UINT id = 1; id <= 5; ++id) add(id);
            if (req_.menuOptions & kTextMenuPlaceholders)
                for (UINT id = 24; id <= 27; ++id) add(id);
            // This separator lands between the copied placeholders and the last item.
            if (any) {
                int last = GetMenuItemCount(popup_) - 1;
                InsertMenuW(popup_, last < 0 ? 0 : static_cast<UINT>(last), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            }
            DestroyMenu(placeholders);
        }
    }

    if (req_.menuOptions & kTextMenuBatchRows) {
        LoadBatchRowList(rows_, kDataBatchRows);
        // The popup is made only when there are rows. A row's command is the first batch id plus
        // its index, so rows_ must keep its order until Apply has run.
        if (!rows_.empty() && (batchPopup_ = CreatePopupMenu())) {
            for (size_t i = 0; i < rows_.size(); ++i) {
                // A row without a title is listed by its find text.
                std::wstring text(rows_[i].Title().empty() ? rows_[i].Find() : rows_[i].Title());
                AppendMenuW(batchPopup_, MF_STRING, ID_TEXTMENU_BATCH_ROW_FIRST + i, text.c_str());
            }
        }
    }

    // Counts the items placed at the top so far. Each later group tests it to put a separator only
    // between groups, never as the first item.
    UINT pos = 0;
    if (req_.replaceField) {
        if (req_.menuOptions & kTextMenuSwap) InsertItem(pos, ID_TEXTMENU_SWAP, IDS_MENU_SWAP);
        if (req_.menuOptions & kTextMenuSync)
            InsertItem(pos, ID_TEXTMENU_SYNC_REPLACE, IDS_MENU_SYNC_REPLACE,
                       (req_.menuOptions & kTextMenuSyncChecked) ? MFS_CHECKED : MFS_UNCHECKED);
    } else {
        if (req_.findInitMode) {
            bool save = GetSchemaValue(kRowFindInitSave) != 0;
            for (const InitItem& item : kInitItems) {
                // With saving off, the "nothing" and "fixed" choices can't be picked.
                bool grayed = !save && (item.command == ID_TEXTMENU_INIT_NOTHING || item.command == ID_TEXTMENU_INIT_FIXED);
                InsertItem(pos, item.command, item.stringId, grayed ? MFS_GRAYED : MFS_ENABLED);
            }
            // Shows the current mode as a radio mark and clears the mark from the other items in
            // the id range.
            CheckMenuRadioItem(popup_, ID_TEXTMENU_INIT_SEL_OR_WORD, ID_TEXTMENU_INIT_FIXED, InitItemOfMode(*req_.findInitMode),
                               MF_BYCOMMAND);
            InsertSeparator(pos);
            InsertItem(pos, ID_TEXTMENU_INIT_SAVE, IDS_MENU_INIT_SAVE, save ? MFS_CHECKED : MFS_UNCHECKED);
        }
        if (req_.menuOptions & kTextMenuFieldOptions) {
            if (pos) InsertSeparator(pos);
            InsertItem(pos, ID_TEXTMENU_MULTILINE, IDS_MENU_MULTILINE,
                       IsMultilineFindVisible(req_.dialog) ? MFS_CHECKED : MFS_UNCHECKED);
            InsertItem(pos, ID_TEXTMENU_FIND_FONT, IDS_MENU_FIND_FONT,
                       GetSchemaValue(kRowChangeFindFont) == 2 ? MFS_CHECKED : MFS_UNCHECKED);
            if (!(req_.menuOptions & kTextMenuPlaceholders))
                InsertItem(pos, ID_TEXTMENU_HIGHLIGHT, IDS_MENU_HIGHLIGHT,
                           GetSchemaValue(kRowAutoFindHighlight) ? MFS_CHECKED : MFS_UNCHECKED);
        }
        if (batchPopup_) {
            if (pos) InsertSeparator(pos);
            std::wstring text = LoadResString(IDS_MENU_BATCH_ROWS);
            InsertMenuW(popup_, pos++, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(batchPopup_),
                        text.c_str());
        }
        // The fuzzy item appears only when neither regex nor number range is on, even if the fuzzy
        // flag is set.
        if ((flags & FIND_FUZZY) && !(flags & (FIND_REGEX | FIND_NUMBER_RANGE))) {
            if (pos) InsertSeparator(pos);
            InsertItem(pos, ID_TEXTMENU_FUZZY, IDS_MENU_FUZZY);
        }
    }
    // On the replace side this popup was never attached, so the destructor, which follows the menu
    // tree, would not free it.
    if (batchPopup_ && req_.replaceField) {
        DestroyMenu(batchPopup_);  // the saved searches belong to the find field
        batchPopup_ = nullptr;
    }
    // Divides the added items from the syntax items below. With 2 added items and 10 in total it
    // goes to index 2; if nothing follows the added items, none is inserted.
    if (baseMenu_ && pos && static_cast<int>(pos) < GetMenuItemCount(popup_)) InsertSeparator(pos);

    // Number range borrowed the regex replacement menu, so the entries in this id range are grayed
    // for it.
    if (req_.replaceField && (flags & FIND_NUMBER_RANGE))
        for (UINT id = kNumberRangeGrayFirst; id <= kNumberRangeGrayLast; ++id) EnableMenuItem(popup_, id, MF_BYCOMMAND | MF_GRAYED);
    if (!req_.replaceField && baseId_ == IDM_FIND_REGEX_SYNTAX && !(flags & (1ull << 34)) &&
        (GetSchemaValue(kRowRegexEngine) & 0xFF) != kOnigmoRubySetting)
        EnableMenuItem(popup_, kRegexOnlyRubyCommand, MF_BYCOMMAND | MF_GRAYED);
}

// TPM_RETURNCMD makes the call return the chosen id, or 0 if the menu is dismissed, and
// TPM_NONOTIFY keeps the dialog from being notified of the choice. The menu opens at the button's
// lower left corner.
uint32_t CTextOptionsMenu::Track() {
    if (!popup_) return 0;
    return static_cast<uint32_t>(TrackPopupMenu(popup_, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, req_.button.left,
                                                req_.button.bottom, 0, req_.dialog, nullptr));
}

// EM_REPLACESEL has to reach an edit control, so for a combo its inner edit is used, with the
// target itself as fallback. A selection is replaced, otherwise the text goes in at the caret;
// TRUE lets the user undo it.
void CTextOptionsMenu::InsertAtCaret(const wchar_t* text) {
    HWND edit = req_.targetIsMultiline ? req_.target : GetComboEdit(req_.target);
    if (!edit) edit = req_.target;
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

uint32_t CTextOptionsMenu::Apply(uint32_t command) {
    // The first test keeps the unsigned subtraction from wrapping. With 3 rows, first id + 2 picks
    // rows_[2] and first id + 3 falls through.
    if (command >= ID_TEXTMENU_BATCH_ROW_FIRST && command - ID_TEXTMENU_BATCH_ROW_FIRST < rows_.size()) {
        const CBatchRow& row = rows_[command - ID_TEXTMENU_BATCH_ROW_FIRST];
        std::wstring find(row.Find());
        if (req_.targetIsMultiline) {
            SetMultilineFindText(req_.target, find, (row.flags & kSearchModeMask) == FIND_ESCAPE_SEQ);
        } else {
            SetWindowTextW(req_.target, find.c_str());
            // Selects the whole text in the combo's edit.
            SendMessageW(req_.target, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        }
        CheckSearchModeRadio(req_.dialog, SearchModeRadioFromFlags(row.flags));
        return command;
    }
    if (command == ID_TEXTMENU_HELP) {
        ShowHelpPage(req_.dialog, req_.replaceField ? kReplaceSyntaxPage : kFindSyntaxPage);
        return command;
    }
    if (req_.findInitMode && !req_.replaceField) {
        for (const InitItem& item : kInitItems) {
            if (item.command != command) continue;
            *req_.findInitMode = item.mode;
            // The new mode takes effect at once by refilling the find text, not just the next time
            // the dialog opens.
            FillFindTextFromSelection(item.mode, req_.host, req_.dialog, req_.targetIsMultiline, req_.target, req_.flags,
                                      req_.menuOptions);
        }
        if (command == ID_TEXTMENU_INIT_SAVE) SetSchemaValue(kRowFindInitSave, GetSchemaValue(kRowFindInitSave) ? 0 : 1);
        bool initCommand = command == ID_TEXTMENU_INIT_SAVE ||
                           (command >= ID_TEXTMENU_INIT_SEL_OR_WORD && command <= ID_TEXTMENU_INIT_FIXED);
        if (initCommand) {
            // Read after the toggle above, so switching saving on stores the current mode
            // immediately, while switching it off leaves the stored mode untouched. Picking a mode
            // stores it only while saving is on.
            if (GetSchemaValue(kRowFindInitSave)) SetSchemaValue(kRowFindInit, *req_.findInitMode);
            return command;
        }
    }
    // Syntax items carry their own insertion text: what stands before the tab is inserted, the
    // rest is only shown in the menu. The number range menu is left out, so its entries insert
    // nothing.
    if (command >= 1 && command <= ID_TEXTMENU_SYNTAX_LAST && baseId_ != IDM_NUMBER_RANGE_SYNTAX && popup_) {
        std::wstring text = MenuText(popup_, command);
        size_t tab = text.find(L'\t');
        if (tab != std::wstring::npos) text.resize(tab);
        InsertAtCaret(text.c_str());
    }
    return command;
}

uint32_t ShowFindTextOptionsMenu(const TextMenuRequest& request) {
    // The menu object lives through Apply, which still reads item texts and rows from it.
    CTextOptionsMenu menu(request);
    return menu.Apply(menu.Track());
}

uint32_t ShowTextMenuFromButton(HWND dialog, int buttonId, int targetId, bool replaceField, bool singleLine,
                                SearchFlags* flags, uint32_t* findInitMode, HWND host, uint32_t menuOptions) {
    TextMenuRequest r{};
    r.dialog = dialog;
    r.target = GetDlgItem(dialog, targetId);
    // Screen coordinates, as TrackPopupMenu expects.
    GetWindowRect(GetDlgItem(dialog, buttonId), &r.button);
    r.replaceField = replaceField;
    r.singleLine = singleLine;
    // Only the pointers are kept, so both values must stay alive during the call; Apply writes the
    // chosen mode through findInitMode. Null flags count as 0 when the menu is built.
    r.flags = flags;
    r.findInitMode = findInitMode;
    r.host = host;
    // Tells Apply whether to treat the target as a plain edit or as a combo with an inner edit.
    r.targetIsMultiline = targetId == IDC_FIND_MULTILINE || targetId == IDC_REPLACE_MULTILINE;
    r.menuOptions = menuOptions;
    return ShowFindTextOptionsMenu(r);
}
