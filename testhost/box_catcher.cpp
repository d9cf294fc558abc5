/*
 * Watches one thread through a CBT hook and, when a wanted dialog is about to be activated, stores
 * the answer on the window and starts a timer there. The timer runs in the dialog's own message
 * loop, where CloseLater makes the requested clicks, copies the texts into a CaughtBox and posts
 * the closing command. Both callbacks have no context argument, so they reach the catcher through
 * the thread-local t_current. Catchers nest by saving the previous pointer, so they have to be
 * destroyed in reverse order on the thread that made them.
 */
#include "box_catcher.h"
#include <commctrl.h>

namespace {
thread_local CBoxCatcher* t_current = nullptr;
const wchar_t kAnswerProp[] = L"TavrixBoxAnswer";

bool IsDialogClass(HWND h) {
    wchar_t cls[16];
    return GetClassNameW(h, cls, 16) && wcscmp(cls, L"#32770") == 0;
}

void CollectTexts(HWND box, CaughtBox& out) {
    struct Ctx { CaughtBox* box; };
    Ctx ctx{&out};
    EnumChildWindows(
        box,
        [](HWND child, LPARAM lp) -> BOOL {
            auto* c = reinterpret_cast<Ctx*>(lp);
            wchar_t cls[32];
            GetClassNameW(child, cls, 32);
            int n = GetWindowTextLengthW(child);
            // The extra character is room for the terminator GetWindowTextW writes; the resize
            // below cuts it off again.
            std::wstring t(static_cast<size_t>(n) + 1, L'\0');
            GetWindowTextW(child, t.data(), n + 1);
            t.resize(static_cast<size_t>(n));
            if (t.empty()) return TRUE;
            if (_wcsicmp(cls, L"Button") == 0) {
                c->box->buttons.push_back(t);
                // The masked bits hold one button type as a number, so they are compared whole.
                // Radio and check box captions were already added to buttons above, so they appear
                // in both places.
                LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
                if (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON) {
                    c->box->radios.push_back(t);
                } else if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) {
                    c->box->verification = t;
                    c->box->verificationChecked = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
                } else if (type == BS_DEFPUSHBUTTON || type == BS_DEFCOMMANDLINK) {
                    c->box->defaultButton = t;
                }
            } else if (_wcsicmp(cls, L"Static") == 0 || _wcsicmp(cls, L"SysLink") == 0) {
                if (!c->box->text.empty()) c->box->text += L"\n";
                c->box->text += t;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
}
}  // namespace

bool CBoxCatcher::IsProductBox(HWND h) {
    if (GetDlgItem(h, 0xFFFF)) return true;  // a message box's text
    wchar_t title[64];
    return GetWindowTextW(h, title, 64) && wcscmp(title, L"Tavrix") == 0;
}

CBoxCatcher::CBoxCatcher(int answer) : answer_(answer), previous_(t_current) {
    t_current = this;
    // A null module works because the hook covers the current thread and its procedure lives in
    // this process.
    hook_ = SetWindowsHookExW(WH_CBT, &CBoxCatcher::Hook, nullptr, GetCurrentThreadId());
}

CBoxCatcher::~CBoxCatcher() {
    if (hook_) UnhookWindowsHookEx(hook_);
    t_current = previous_;
}

void CBoxCatcher::Catch(HWND box) {
    // Read and close once the box has its texts and runs its own loop.
    SetPropW(box, kAnswerProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(answer_)));
    SetTimer(box, 0x7AB0, 1, &CBoxCatcher::CloseLater);
}

VOID CALLBACK CBoxCatcher::CloseLater(HWND box, UINT, UINT_PTR id, DWORD) {
    // A window timer repeats until killed, so it is stopped first; otherwise a later tick could
    // record and answer the box again.
    KillTimer(box, id);
    // The clicks come before CollectTexts, so verificationChecked shows the state they leave.
    if (t_current && t_current->radio_) SendMessageW(box, TDM_CLICK_RADIO_BUTTON, t_current->radio_, 0);
    if (t_current && t_current->verification_ >= 0)
        SendMessageW(box, TDM_CLICK_VERIFICATION, t_current->verification_ != 0, FALSE);
    CaughtBox b;
    int n = GetWindowTextLengthW(box);
    b.title.resize(static_cast<size_t>(n) + 1);
    GetWindowTextW(box, b.title.data(), n + 1);
    b.title.resize(static_cast<size_t>(n));
    CollectTexts(box, b);
    int answer = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(box, kAnswerProp)));
    RemovePropW(box, kAnswerProp);
    // If no catcher is left on the thread the record is dropped, yet the box still closes with the
    // answer stored on it.
    if (t_current) t_current->boxes_.push_back(std::move(b));
    // Wine's task dialogs ignore IDCANCEL without a Cancel button, where Windows takes it as
    // Esc on a box that allows cancellation; closing the window is the same request there.
    if (answer == IDCANCEL && !GetDlgItem(box, IDCANCEL))
        PostMessageW(box, WM_CLOSE, 0, 0);
    else
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
}

LRESULT CALLBACK CBoxCatcher::Hook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE && t_current) {
        HWND h = reinterpret_cast<HWND>(wp);
        bool wanted = t_current->filter ? t_current->filter(h) : IsProductBox(h);
        // A dialog can be activated more than once. CloseLater removes the answer property, but
        // the seen mark stays, so a later activation does not catch the box again.
        if (wanted && IsDialogClass(h) && !GetPropW(h, kAnswerProp) && !GetPropW(h, L"TavrixBoxSeen")) {
            SetPropW(h, L"TavrixBoxSeen", reinterpret_cast<HANDLE>(1));
            t_current->Catch(h);
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
