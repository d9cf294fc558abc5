// The work a resizable Aero wizard sheet does itself on Windows, done by the library where the
// system draws a classic wizard instead (Wine): the sheet gets a sizing border and a grip, the
// current page's header title is drawn in a band above the pages, pages and buttons follow the
// sheet's size, and the pages see PSN_TRANSLATEACCELERATOR for the keys typed into them.
// Which sheet needs it is decided once, before it is first shown (the seam
// wizardSheetIsNative).
#pragma once
#include "common/dialogs/dialog_resizer.h"

#include <windows.h>
#include <vector>

class CWizardFrameLayout {
public:
    CWizardFrameLayout() = default;
    ~CWizardFrameLayout();
    CWizardFrameLayout(const CWizardFrameLayout&) = delete;
    CWizardFrameLayout& operator=(const CWizardFrameLayout&) = delete;

    // titles: the header title of each page in sheet order (pointers kept, may be null);
    // caption: the wizard's caption (kept; may be null).
    void Prepare(HWND sheet, const std::vector<const wchar_t*>& titles, const wchar_t* caption);
    bool Prepared() const { return sheet_ != nullptr; }
    // True when the library lays the sheet out (the system does not).
    bool Own() const { return own_; }

    // Own mode only; each is a no-op otherwise.
    void OnSize();
    void OnPaint();
    // HTBOTTOMRIGHT over the grip, else 0 (the default hit test applies).
    LRESULT HitTest(LPARAM screenPoint) const;
    // Lays out the page that became current and redraws its title.
    void AfterPageChange();
    void OnDestroy();

    // The sheet's size when prepared (its smallest size in own mode).
    SIZE PreparedSize() const { return preparedSize_; }
    int HeaderBandHeight() const { return bandHeight_; }
    const wchar_t* CurrentTitle() const;
    // The title the library draws over that sheet's current page; null where it draws none.
    static const wchar_t* DrawnTitle(HWND sheet);

    // Answer of the page to PSN_TRANSLATEACCELERATOR for a key message typed into the sheet;
    // true when the page swallowed it.
    static bool TranslateForPage(HWND sheet, MSG* msg);

private:
    static LRESULT CALLBACK KeyHook(int code, WPARAM wp, LPARAM lp);
    void LayoutPages();
    RECT PageRect() const;
    RECT GripRect() const;
    RECT TitleRect() const;

    HWND sheet_ = nullptr;
    bool own_ = false;
    void KeepCaption();

    std::vector<const wchar_t*> titles_;
    const wchar_t* caption_ = nullptr;
    CDialogResizer buttons_;  // buttons and separator follow the bottom right corner
    HFONT titleFont_ = nullptr;
    int bandHeight_ = 0;
    int titleTop_ = 0, titleHeight_ = 0;
    RECT pageMargins_{};  // left, top, right gap, bottom gap of the page area
    SIZE preparedSize_{};
};
