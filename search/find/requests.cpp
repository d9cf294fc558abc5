// The Find/Replace dialog's request pipeline: options and texts into the record, the checks,
// HM_FIND_COMMAND to the host and its reply.
#include "common/system/host_windows.h"
#include "common/boxes/message_box.h"
#include "common/settings/settings_schema.h"
#include "common/settings/settings_store.h"
#include "common/storage/data_file_table.h"
#include "resources/resource_ids.h"
#include "search/batch/storage.h"
#include "search/find/field_sync.h"
#include "search/find/dialog.h"
#include "search/find/dialog_util.h"
#include "search/core/requests.h"
#include "search/core/fields.h"
#include "search/core/history.h"
#include <qzxdlg.h>

#include <iterator>
#include <optional>
#include <string>
#include <wchar.h>

namespace {

constexpr UINT kAskEnableMultiSel = MB_YESNO | MB_ICONERROR;  // 0x14
constexpr UINT kBoxWarning = MB_ICONEXCLAMATION;
constexpr ULONGLONG kSlowSearchMs = 1000;
constexpr TipRequest kSlowSearchTip{0, 15, 1};

// The bits of the mode radios regular expression, escape sequences and number range, in the
// order of the dialog's radio handles (normal has none).
constexpr SearchFlags kModeRadioBits[] = {FIND_REGEX, FIND_ESCAPE_SEQ, FIND_NUMBER_RANGE};

void SetBit(SearchFlags& flags, SearchFlags bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

// Copies a request text into a record field of 50,001 characters.
void CopyToRecord(wchar_t* field, const std::wstring& text) {
    // A longer text is cut rather than refused, which leaves room for the terminator.
    size_t n = text.size() < kMaxRequestText ? text.size() : kMaxRequestText;
    wmemcpy(field, text.data(), n);
    field[n] = 0;
}

// For any other button SendFindRequest puts an empty replacement into the record: Find Next in
// replace mode sends none, although the replace field was read and remembered.
bool CarriesReplacement(uint16_t controlId) {
    return controlId == IDC_REPLACE || controlId == IDC_REPLACE_ALL || controlId == IDC_EXTRACT;
}

}  // namespace

bool CFindDlg::CollectFindOptions(uint16_t controlId) {
    // Select All needs the multi-selection setting. Even a Yes only switches it on and tells the
    // frames; the command itself is not run, so the user presses the button again. The record's
    // flags are still untouched at this point.
    if (controlId == IDC_SELECT_ALL && GetSchemaValue(kRowEnableMultiSel) == 0) {
        ++subDialogs_;
        int answer = ShowMessageById(m_hWnd, IDS_ENABLE_MULTISEL, kAskEnableMultiSel);
        --subDialogs_;
        if (answer == IDYES) {
            SetSchemaValue(kRowEnableMultiSel, 1);
            BroadcastToFrames(SCM_MULTISEL);
        }
        return false;
    }
    SearchFlags& f = record_->flags;
    // SendFindRequest sets this bit again for automatic searches, after the word has been stored.
    f &= ~FIND_AUTOMATIC;
    SetBit(f, FIND_DOWNWARD, controlId != IDC_FIND_PREVIOUS && controlId != IDC_BATCH_FIND_PREVIOUS);
    // Handles and table entries are paired by index, so both must keep the same order. A null
    // handle counts as unchecked and clears its bit.
    for (size_t i = 0; i < std::size(kFindOptionChecks); ++i) SetBit(f, kFindOptionChecks[i].bit, Checked(controls_.checks[i]));
    if (!replace_) SetBit(f, FIND_COUNT_COLUMN, Checked(controls_.showCount));
    // These bits belong to one button press. Without the reset, a Count followed by Find Next
    // would still carry the count bit.
    f &= ~(FIND_CMD_1730 | FIND_CMD_1739 | FIND_EXTRACT);
    if (controlId == IDC_SELECT_ALL) f |= FIND_CMD_1739;
    if (controlId == IDC_COUNT || controlId == IDC_BATCH_COUNT) f |= FIND_CMD_1730;
    if (controlId == IDC_EXTRACT || controlId == IDC_BATCH_EXTRACT) f |= FIND_EXTRACT;
    // The normal mode has no bit of its own: it is what remains when none of the three radios is
    // checked.
    f &= ~kSearchModeMask;
    for (size_t i = 0; i < std::size(kModeRadioBits); ++i)
        if (Checked(controls_.modeRadios[i])) f |= kModeRadioBits[i];
    return true;
}

bool CFindDlg::RunFindCommand(bool storeOnly, bool closeCheck, uint32_t command, bool automatic,
                              uint16_t controlId) {
    if (!CollectFindOptions(controlId)) return false;
    // Opening the key for writing is a good part of a click's own cost under Wine, so it is opened
    // only when the word has changed since it was last written.
    if (!findFlagWritten_ || writtenFindFlag_ != record_->flags) {
        // A key that cannot be opened stops the request, and since nothing is noted as written,
        // the next request tries again.
        CSettingsKey key(OpenCommonKey(kKeyWrite));
        if (!key) return false;
        WriteFindFlag(key, false, record_->flags);
        findFlagWritten_ = true;
        writtenFindFlag_ = record_->flags;
    }
    record_->flags &= ~(FIND_REQUEST_BIT_28 | FIND_REQUEST_BIT_50);

    // An empty optional means that no text was supplied, which is different from an empty text.
    // The replacement stays unset in the find modes and in automatic runs.
    std::optional<std::wstring> find, replace;
    if (automatic) {
        find = AutomaticFindText();
    } else {
        find = ReadFindTextAndRemember(m_hWnd, controls_.findCombo, kHistoryFind, false);
        if (replace_) replace = ReadFindTextAndRemember(m_hWnd, GetDlgItem(IDC_REPLACE_COMBO), kHistoryReplace, false);
    }

    bool result = false;
    // FC_NONE sends no request and yields false; at most it clears the automatic highlighting.
    if (command != FC_NONE) result = SendFindRequest(storeOnly, closeCheck, command, automatic, controlId, find, replace);
    else if (GetSchemaValue(kRowAutoFindHighlight)) SendMessageW(host_, HM_RUN_COMMAND, RUN_CMD_CLEAR_HIGHLIGHT, 0);
    // With close-when-done the dialog may be gone already.
    if (result && (record_->flags & FIND_CLOSE_WHEN_DONE) && command != FC_STORE_ONLY) return false;
    return result;
}

bool CFindDlg::SendFindRequest(bool storeOnly, bool closeCheck, uint32_t command, bool automatic,
                               uint16_t controlId, const std::optional<std::wstring>& find,
                               const std::optional<std::wstring>& replace) {
    SearchFlags& f = record_->flags;
    // Fuzzy search does not combine with these modes. Only the bit goes: a checked box stays
    // checked, and CollectFindOptions sets the bit again for the next request.
    if (f & (FIND_REGEX | FIND_NUMBER_RANGE)) f &= ~FIND_FUZZY;
    bool modeChanged = false;
    ++subDialogs_;
    // The checks can alter the flags and the mode, and they return the command to run, with 0 for
    // none. Everything below uses that result, not the command passed in.
    const uint32_t checked =
        PreSearchChecks(m_hWnd, host_, find ? find->c_str() : nullptr,
                        replace_ && replace ? replace->c_str() : nullptr, &f, replace_, automatic, command,
                        ShownFindField(), &modeChanged);
    --subDialogs_;
    if (modeChanged) {
        f &= ~FIND_NUMBER_RANGE;
        if (StillOpen()) CheckSearchModeRadio(m_hWnd, SearchModeRadioFromFlags(f));
    }
    if (checked == 0) {
        if (GetSchemaValue(kRowAutoFindHighlight)) SendMessageW(host_, HM_RUN_COMMAND, RUN_CMD_CLEAR_HIGHLIGHT, 0);
        return false;
    }
    command = checked;
    // Storing ends here, before anything reaches the host. A text that was not supplied leaves its
    // record field unchanged.
    if (storeOnly || command == FC_STORE_ONLY) {
        if (find) CopyToRecord(record_->findText, *find);
        if (replace_ && replace) CopyToRecord(record_->replaceText, *replace);
        return true;
    }
    if (!find) return false;
    // A replace request of the user's needs both texts; an automatic one never reads the
    // replacement, so it passes without it.
    if (replace_ && !automatic && !replace) return false;
    // While typing, an emptied field first clears the old highlighting; the request is still sent,
    // marked as automatic.
    if (automatic && command != FC_HIGHLIGHT) {
        if (find->empty()) SendMessageW(host_, HM_RUN_COMMAND, RUN_CMD_CLEAR_HIGHLIGHT, 0);
        f |= FIND_AUTOMATIC;
    }
    CopyToRecord(record_->findText, *find);
    CopyToRecord(record_->replaceText, replace_ && replace && CarriesReplacement(controlId) ? *replace : std::wstring());
    // Replace All within a selection asks the host first, and a reply of 0 ends with a warning.
    // Extract in replace mode also runs as FC_REPLACE_ALL, so its bit exempts it.
    if (command == FC_REPLACE_ALL && (f & FIND_IN_SELECTION) && !(f & FIND_EXTRACT)) {
        if (SendMessageW(host_, HM_FIND_COMMAND, FC_QUERY_SELECTION, 0) == 0) {
            ++subDialogs_;
            ShowMessageById(host_, IDS_RESULT_A0000012, kBoxWarning);
            --subDialogs_;
            return false;
        }
    }
    // The bits dropped below are missing for this one command only. Restoring the copy after the
    // reply also undoes any change made to the flags meanwhile.
    const SearchFlags kept = f;
    if (replace_ && command == FC_FIND) f &= ~FIND_COUNT_COLUMN;
    if (!replace_) f &= ~EXTRACT_DEST_B;
    const LRESULT reply = SendMessageW(host_, HM_FIND_COMMAND, command, 0);
    ++subDialogs_;
    const FindReply shown = ShowFindReply(host_, reply);
    --subDialogs_;
    f = kept;
    if (command == FC_REPLACE || command == FC_REPLACE_ALL) {
        // The pair is saved whatever the host replied. An unset replacement is stored as an empty
        // one.
        AddFindReplacePair(pairs_, *find, replace ? *replace : std::wstring());
        SaveBatchRowList(pairs_, kDataFindReplacePairs);
    }
    // The automatic callers pass closeCheck as false, so typing never closes the dialog. A quiet
    // reply keeps it open too.
    if (closeCheck && shown != FindReply::Quiet && (f & FIND_CLOSE_WHEN_DONE) && StillOpen()) {
        closeReason_ = 0;
        DestroyWindow();
    }
    return true;
}

void CFindDlg::OnFindButton(uint16_t controlId) {
    // Extract in replace mode runs as Replace All, with FIND_EXTRACT telling the two apart; in the
    // find modes it is a find command.
    const uint32_t command = controlId == IDC_EXTRACT && replace_ ? FC_REPLACE_ALL : FC_FIND;
    if (!RunFindCommand(false, true, command, false, controlId) || controlId != IDC_FIND_NEXT || !StillOpen()) return;
    // Posted, so the focus moves to Replace only after the click has been handled.
    if (replace_) PostMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(IDC_REPLACE)), TRUE);
    else SelectFindText(m_hWnd, controls_.findCombo, controls_.findEdit);
}

void CFindDlg::OnFindTextChanged() {
    // Searching while typing takes precedence over highlighting, so one change of text sends one
    // kind of request. Both pass IDC_FIND_NEXT, which gives a downward search without count or
    // extract bits.
    if (IsDlgChecked(m_hWnd, IDC_SEARCH_WHILE_TYPING)) {
        const ULONGLONG start = GetTickCount64();
        RunFindCommand(false, false, FC_FIND, true, IDC_FIND_NEXT);
        // The time covers the whole pipeline, checks and reply included. The tip is sent once in
        // the life of this object, even across mode switches.
        if (GetTickCount64() - start > kSlowSearchMs && !slowTipSent_) {
            slowTipSent_ = true;
            HWND parent = StillOpen() ? ::GetParent(m_hWnd) : host_;
            TipRequest tip = kSlowSearchTip;
            SendMessageW(parent ? parent : host_, HM_SLOW_SEARCH_TIP, 0, reinterpret_cast<LPARAM>(&tip));
        }
    } else if (GetSchemaValue(kRowAutoFindHighlight)) {
        RunFindCommand(false, false, FC_HIGHLIGHT, true, IDC_FIND_NEXT);
    }
}
