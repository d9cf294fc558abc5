/*
 * Recognises the host editor's frame windows and exchanges messages with them. A window counts as
 * a frame when its class name matches and it answers HM_IDENTIFY as expected, so the enumeration
 * and broadcast callbacks pass over others of that class. Identification within the calling thread
 * is a plain send; across threads it has a time-out. The text getters ask for a length, get a
 * buffer from AllocText and have the window fill it.
 */
#include "common/system/host_windows.h"
#include "common/system/seams.h"
#include <qzxdlg.h>
#include <dwmapi.h>

#include <wchar.h>
#include <new>

namespace {

constexpr int kClassNameChars = 30;
constexpr UINT kForeignFrameTimeoutMs = 2000;

bool HasClass(HWND hwnd, const wchar_t* cls) {
    wchar_t name[kClassNameChars];
    // The buffer takes 29 characters and the terminator; a longer class name arrives cut and is
    // compared in that form.
    if (!GetClassNameW(hwnd, name, kClassNameChars)) return false;
    return wcscmp(name, cls) == 0;
}

BOOL CALLBACK BroadcastFrameProc(HWND hwnd, LPARAM lp) {
    if (!IsHostFrame(hwnd)) return TRUE;
    uint64_t mask = *reinterpret_cast<const uint64_t*>(lp);
    // The 64-bit mask travels in halves so that it also fits 32-bit message parameters:
    // 0x0000000200000001 gives WPARAM 1 and LPARAM 2.
    LRESULT r = SendMessageW(hwnd, HM_SETTINGS_CHANGED, static_cast<WPARAM>(static_cast<uint32_t>(mask)),
                             static_cast<LPARAM>(static_cast<uint32_t>(mask >> 32)));
    // A frame that answers non-zero ends the enumeration, and the frames after it get no message.
    return r == 0;
}

// Length + 1 characters, the byte count saturating so that a huge length fails the
// allocation instead of wrapping.
wchar_t* AllocText(LRESULT length) {
    // CB_ERR (-1), the answer for a bad combo index, counts as length 0, so the caller still gets
    // an empty string to free.
    if (length < 0) length = 0;
    size_t chars = static_cast<size_t>(length) + 1;
    size_t bytes = chars > SIZE_MAX / sizeof(wchar_t) ? SIZE_MAX : chars * sizeof(wchar_t);
    wchar_t* text = static_cast<wchar_t*>(::operator new[](bytes, std::nothrow));
    if (text) text[0] = 0;
    return text;
}

}  // namespace

bool IsHostFrame(HWND hwnd) {
    if (!hwnd || !HasClass(hwnd, TAVRIX_FRAME_CLASS)) return false;
    if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
        return SendMessageW(hwnd, HM_IDENTIFY, 0, 0) == HM_IDENTIFY_ANSWER;
    // A frame of another thread, another editor instance above all, may hang: it must not
    // freeze this one.
    DWORD_PTR answer = 0;
    // A time-out returns 0, so a frame that stays silent for two seconds counts as no frame.
    return SendMessageTimeoutW(hwnd, HM_IDENTIFY, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kForeignFrameTimeoutMs, &answer) &&
           answer == static_cast<DWORD_PTR>(HM_IDENTIFY_ANSWER);
}

BOOL CALLBACK EnumHostFramesProc(HWND hwnd, LPARAM lp) {
    auto* list = reinterpret_cast<HostFrameList*>(lp);
    // The caller sets count to 0 before the enumeration; at 256 the array is full and FALSE stops
    // it.
    if (list->count >= 256) return FALSE;
    if (IsHostFrame(hwnd) && IsWindowVisible(hwnd)) list->frames[list->count++] = hwnd;
    return list->count < 256;
}

bool IsOwnProcessWindow(HWND hwnd) {
    DWORD pid = 0;
    return GetWindowThreadProcessId(hwnd, &pid) != 0 && pid == GetCurrentProcessId();
}

HWND FindHostFrame() { return FindWindowW(TAVRIX_FRAME_CLASS, nullptr); }

HWND FindHostAncestor(HWND hwnd) {
    if (!hwnd) return nullptr;
    // The walk starts above hwnd, so hwnd itself is not returned. For a popup window GetParent
    // gives the owner, which leads from a dialog to its frame.
    for (HWND w = GetParent(hwnd); w; w = GetParent(w))
        if (HasClass(w, TAVRIX_VIEW_CLASS) || HasClass(w, TAVRIX_FRAME_CLASS)) return w;
    return nullptr;
}

// Passing the address of the parameter works because EnumWindows returns only after its last
// callback.
void BroadcastToFrames(uint64_t mask) { EnumWindows(&BroadcastFrameProc, reinterpret_cast<LPARAM>(&mask)); }

wchar_t* GetWindowTextAlloc(HWND hwnd) {
    LRESULT len = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    wchar_t* text = AllocText(len);
    if (text) SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(len + 1), reinterpret_cast<LPARAM>(text));
    return text;
}

wchar_t* GetComboItemTextAlloc(HWND combo, int index) {
    LRESULT len = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    wchar_t* text = AllocText(len);
    // CB_GETLBTEXT takes no buffer size, so the buffer has to be sized from the length of the same
    // item.
    if (text && len > 0) SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

bool SendMessageWithin(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT timeoutMs, LRESULT* result) {
    if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
        *result = SendMessageW(hwnd, msg, wp, lp);
        return true;
    }
    DWORD_PTR answer = 0;
    // On failure *result keeps its old value. SMTO_BLOCK is not passed here, so this thread can
    // still answer messages sent to it while it waits.
    if (!SendMessageTimeoutW(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG, timeoutMs, &answer)) return false;
    *result = static_cast<LRESULT>(answer);
    return true;
}

bool IsHostFrameWithin(HWND hwnd, UINT timeoutMs) {
    LRESULT answer = 0;
    return hwnd && HasClass(hwnd, TAVRIX_FRAME_CLASS) && SendMessageWithin(hwnd, HM_IDENTIFY, 0, 0, timeoutMs, &answer) &&
           answer == HM_IDENTIFY_ANSWER;
}

HRESULT RealWindowCloaked(HWND hwnd, DWORD* cloaked) {
    return DwmGetWindowAttribute(hwnd, DWMWA_CLOAKED, cloaked, sizeof(*cloaked));
}
