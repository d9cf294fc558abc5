// Host window lookup and the settings-changed broadcast against test-host frames.
#include "common/system/host_windows.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <qzxdlg.h>
#include <memory>
#include <vector>

namespace {

// A window of another class that would answer like a frame, and counts what it is asked.
struct Impostor {
    // Gives both host messages the answer a frame would give, so a lookup that skipped the class
    // check would accept this window; the count also exposes a message whose answer was then
    // ignored.
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == HM_IDENTIFY || m == HM_SETTINGS_CHANGED) {
            ++asked;
            return HM_IDENTIFY_ANSWER;
        }
        return DefWindowProcW(h, m, w, l);
    }
    static int asked;
    HWND hwnd;
    // The result of RegisterClassW is not checked: if the class is already registered in this
    // process, CreateWindowExW still finds it by name.
    Impostor() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TavrixMainFrame";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(0, L"TavrixMainFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                               wc.hInstance, nullptr);
    }
    ~Impostor() { DestroyWindow(hwnd); }
};
int Impostor::asked = 0;

// EnumWindows calls back before it returns, so passing the address of a local list is valid. The
// list starts zeroed because the callback adds to its count.
HostFrameList CollectFrames() {
    HostFrameList list{};
    EnumWindows(&EnumHostFramesProc, reinterpret_cast<LPARAM>(&list));
    return list;
}

TEST(HostWindows, FramesIdentifyThemselvesAndOthersAreNeverAsked) {
    CTestHost host;
    ASSERT_TRUE(host.Create(true));
    Impostor other;
    // The counter is static, so it is cleared here to count just the calls below.
    Impostor::asked = 0;
    EXPECT_TRUE(IsHostFrame(host.Frame()));
    EXPECT_FALSE(IsHostFrame(host.View()));
    EXPECT_FALSE(IsHostFrame(other.hwnd));
    EXPECT_FALSE(IsHostFrame(nullptr));
    EXPECT_EQ(Impostor::asked, 0);
    // With the right class but a zero answer the frame is refused, so both conditions must hold.
    // The two HM_IDENTIFY messages come from the two checks on the frame. FindHostFrame still
    // returns this frame while its answer is zero, so it does not depend on that answer.
    host.identifyAnswer = 0;
    EXPECT_FALSE(IsHostFrame(host.Frame()));
    EXPECT_EQ(host.MessagesOf(HM_IDENTIFY).size(), 2u);
    EXPECT_EQ(FindHostFrame(), host.Frame());
    EXPECT_TRUE(IsOwnProcessWindow(host.Frame()));
    EXPECT_FALSE(IsOwnProcessWindow(GetDesktopWindow()));
}

TEST(HostWindows, FrameListSkipsHiddenFramesAndHoldsAtMost256) {
    std::vector<std::unique_ptr<CTestHost>> hosts;
    for (int i = 0; i < 300; ++i) {
        hosts.push_back(std::make_unique<CTestHost>());
        // Visible by style without mapping 300 windows on the display; one stays hidden.
        ASSERT_TRUE(hosts.back()->Create(false));
        HWND f = hosts.back()->Frame();
        if (i != 7) SetWindowLongPtrW(f, GWL_STYLE, GetWindowLongPtrW(f, GWL_STYLE) | WS_VISIBLE);
    }
    // 299 of the 300 frames count as visible, more than the list can hold, so enumeration has to
    // stop at 256 without writing past the array.
    HostFrameList list = CollectFrames();
    EXPECT_EQ(list.count, 256u);
    for (uint32_t i = 0; i < list.count; ++i) EXPECT_NE(list.frames[i], hosts[7]->Frame());
    // Destroys hosts 10 to 299. Hosts 0 to 9 remain, and number 7 is still hidden, which leaves 9.
    hosts.resize(10);
    list = CollectFrames();
    EXPECT_EQ(list.count, 9u);
}

TEST(HostWindows, BroadcastSplitsTheMaskAndStopsAtTheFirstNonZeroAnswer) {
    CTestHost visible, hidden;
    ASSERT_TRUE(visible.Create(true));
    ASSERT_TRUE(hidden.Create(false));
    // The 64-bit mask travels as two halves: the low 32 bits in wParam, the high 32 bits in
    // lParam. 0x2000000000 has only bit 37 set, so wParam is 0 and lParam is 0x20. The hidden
    // frame gets the message too, unlike in the frame list.
    BroadcastToFrames(0x2000000000ull);
    for (CTestHost* h : {&visible, &hidden}) {
        auto got = h->MessagesOf(HM_SETTINGS_CHANGED);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].wParam, 0u);
        EXPECT_EQ(got[0].lParam, 0x20);
        h->ClearMessages();
        // Both frames are set to answer 1 because the enumeration order is not fixed: whichever
        // comes first ends the broadcast, so the total is one message.
        h->settingsChangedAnswer = 1;
    }
    BroadcastToFrames(SCM_MULTISEL);
    size_t total = visible.MessagesOf(HM_SETTINGS_CHANGED).size() + hidden.MessagesOf(HM_SETTINGS_CHANGED).size();
    EXPECT_EQ(total, 1u);
}

TEST(HostWindows, AncestorWalksParentsAndOwners) {
    CTestHost host;
    ASSERT_TRUE(host.Create(false));
    HINSTANCE inst = GetModuleHandleW(nullptr);
    // For a WS_POPUP window the parent argument sets the owner, so the walk from the control goes
    // first to a parent, then to an owner.
    HWND popup = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, host.Frame(), nullptr, inst, nullptr);
    HWND control = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 10, 10, popup, nullptr, inst, nullptr);
    EXPECT_EQ(FindHostAncestor(control), host.Frame());
    // A view counts as a host ancestor here, although IsHostFrame refuses it.
    EXPECT_EQ(FindHostAncestor(host.Edit()), host.View());
    EXPECT_EQ(FindHostAncestor(host.View()), host.Frame());
    EXPECT_EQ(FindHostAncestor(host.Frame()), nullptr);  // the window itself is not tested
    HWND lone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, inst, nullptr);
    HWND inLone = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 10, 10, lone, nullptr, inst, nullptr);
    EXPECT_EQ(FindHostAncestor(inLone), nullptr);
    EXPECT_EQ(FindHostAncestor(nullptr), nullptr);
    DestroyWindow(lone);
    DestroyWindow(popup);
}

TEST(HostWindows, TextsAreAllocatedToTheirLength) {
    CTestHost host;
    ASSERT_TRUE(host.Create(false));
    // 70000 characters exceed 65535, so a length kept in 16 bits would cut the text.
    std::wstring text(70000, L'q');
    HWND label = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD, 0, 0, 10, 10, host.View(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    wchar_t* got = GetWindowTextAlloc(label);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::wstring(got), text);
    // The returned text is a new[] array that the caller owns.
    delete[] got;
    HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100, host.View(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"first"));
    got = GetComboItemTextAlloc(combo, 0);
    EXPECT_STREQ(got, L"first");
    delete[] got;
    got = GetComboItemTextAlloc(combo, 5);  // no such item: an empty text
    EXPECT_STREQ(got, L"");
    delete[] got;
}

}  // namespace
