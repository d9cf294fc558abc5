// A history combo of a search dialog that knows its list. It follows every change of the
// combo's items, whoever makes it, so the history never has to be read back out of the combo;
// and it knows whether its list is what the history file holds (after it saved it), with the
// file's stamp then, so a history that did not change is not written again.
#pragma once
#include "common/storage/whole_file.h"
#include "framework/window_impl.h"

#include <string>
#include <string_view>
#include <vector>

class CHistoryCombo : public fw::CControlWindow {
public:
    // Takes over the combo and reads its items once; edit: the multi-line edit that shares the
    // field with it (may be null).
    bool Attach(HWND combo, HWND edit);
    // The object that follows the combo, or null.
    static CHistoryCombo* FromCombo(HWND combo);

    HWND Edit() const { return edit_; }
    // False when a change of the items could not be followed (memory ran short).
    bool Known() const { return known_; }
    const std::vector<std::wstring>& Items() const { return items_; }
    // The index of the first item equal to the text (case-sensitive), or -1.
    int Find(std::wstring_view text) const;

    // The history file now holds the first `length` items as they are; stamp: the file's then.
    void MarkStored(size_t length, const FileStamp& stamp);
    // True when the first `length` items have not changed since they were stored and the file
    // still has the stamp it had then (no other program wrote it since).
    bool Stored(size_t length, const FileStamp& now) const;

    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, DWORD mapId = 0) override;

private:
    std::vector<std::wstring> items_;
    HWND edit_ = nullptr;
    bool known_ = false;
    bool stored_ = false;
    size_t storedLength_ = 0;
    FileStamp storedStamp_;
};
