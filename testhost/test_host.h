// The stand-in editor: a frame of class TavrixMainFrame3 with a TavrixView child that answers
// the library's host messages and records every private message it receives.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct HostMessage {
    HWND target;  // frame or view
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<uint8_t> record;  // copy of what lParam pointed to, when its size is known
};

class CTestHost {
public:
    CTestHost();
    ~CTestHost();
    CTestHost(const CTestHost&) = delete;
    CTestHost& operator=(const CTestHost&) = delete;

    // Registers the classes and creates the frame and its view; visible frames are what
    // HostFrameList collects.
    bool Create(bool visible, const wchar_t* title = L"Tavrix test host");
    void Destroy();
    HWND Frame() const { return frame_; }
    HWND View() const { return view_; }

    // The view's text (a plain edit control inside the view).
    HWND Edit() const { return edit_; }
    // The results pane below the view: Find in Files lists what it found there, and the
    // document in the view stays. Hidden until something is put in it.
    HWND Results() const { return results_; }
    void SetResults(const wchar_t* text);
    std::wstring ResultsText() const;
    // The frame's status bar: what the editor tells the user after a command.
    HWND StatusBar() const { return status_; }
    void SetStatus(const wchar_t* text);
    std::wstring Status() const;
    void SetText(const wchar_t* text);
    std::wstring Text() const;

    // Answers.
    UINT dpi = 0;                            // 0: the frame's own DPI
    HFONT font = nullptr;                    // the editor's text font; owned by the host
    LRESULT identifyAnswer = 0x3DFDA;
    LRESULT settingsChangedAnswer = 0;
    // A scripted handler runs first; return true to answer with *result.
    std::function<bool(HWND target, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)> script;

    // Record copies: how many bytes of the record behind lParam to keep, per message.
    void SetRecordSize(UINT msg, size_t bytes) { recordSizes_[msg] = bytes; }

    const std::vector<HostMessage>& Messages() const { return log_; }
    std::vector<HostMessage> MessagesOf(UINT msg) const;
    void ClearMessages() { log_.clear(); }

    // True for the numbers of the host's private bands.
    static bool IsPrivateMessage(UINT msg);

    static CTestHost* FromWindow(HWND hwnd);

private:
    static LRESULT CALLBACK FrameProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK ViewProc(HWND, UINT, WPARAM, LPARAM);
    void LayoutFrame();
    LRESULT HandlePrivate(HWND target, UINT msg, WPARAM wp, LPARAM lp);
    void Record(HWND target, UINT msg, WPARAM wp, LPARAM lp);

    HWND frame_ = nullptr;
    HWND view_ = nullptr;
    HWND edit_ = nullptr;
    HWND results_ = nullptr;
    HWND status_ = nullptr;
    HFONT ownFont_ = nullptr;
    std::vector<HostMessage> log_;
    std::map<UINT, size_t> recordSizes_;
};
