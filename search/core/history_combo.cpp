#include "search/core/history_combo.h"
#include "search/core/fields.h"

#include <new>

bool CHistoryCombo::Attach(HWND combo, HWND edit) {
    edit_ = edit;
    items_.clear();
    stored_ = false;
    known_ = false;
    if (!SubclassWindow(combo)) return false;
    try {
        const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) items_.push_back(GetComboItemString(combo, i));
        known_ = true;
    } catch (const std::bad_alloc&) {
        items_.clear();
    }
    return true;
}

CHistoryCombo* CHistoryCombo::FromCombo(HWND combo) {
    return combo ? dynamic_cast<CHistoryCombo*>(fw::CMessageMapWindow::FromHandle(combo)) : nullptr;
}

int CHistoryCombo::Find(std::wstring_view text) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == text) return static_cast<int>(i);
    return -1;
}

void CHistoryCombo::MarkStored(size_t length, const FileStamp& stamp) {
    stored_ = known_;
    storedLength_ = length;
    storedStamp_ = stamp;
}

bool CHistoryCombo::Stored(size_t length, const FileStamp& now) const {
    return known_ && stored_ && storedLength_ == length && storedStamp_ == now;
}

BOOL CHistoryCombo::ProcessWindowMessage(HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    switch (msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
        result = DefaultProc(msg, wp, lp);
        stored_ = false;
        if (result >= 0 && known_) {
            const size_t at = static_cast<size_t>(result) < items_.size() ? static_cast<size_t>(result) : items_.size();
            try {
                items_.insert(items_.begin() + static_cast<ptrdiff_t>(at),
                              std::wstring(lp ? reinterpret_cast<const wchar_t*>(lp) : L""));
            } catch (const std::bad_alloc&) {
                known_ = false;
            }
        }
        return TRUE;
    case CB_DELETESTRING:
        result = DefaultProc(msg, wp, lp);
        stored_ = false;
        if (result != CB_ERR && known_) {
            if (wp < items_.size()) items_.erase(items_.begin() + static_cast<ptrdiff_t>(wp));
            else known_ = false;
        }
        return TRUE;
    case CB_RESETCONTENT:
        result = DefaultProc(msg, wp, lp);
        stored_ = false;
        items_.clear();
        known_ = true;
        return TRUE;
    default:
        return FALSE;
    }
}
