// Help pages of the dialogs ("dlg/find/index.html"), opened online or from a local help folder
// in the user's language, as the user chose.
#pragma once
#include <windows.h>
#include <string>

enum HelpSource : int {
    kHelpOnline = 1,
    kHelpLocal = 2,
};

// page: a narrow text such as "dlg/auto_fill/index.html"; null does nothing.
void ShowHelpPage(HWND owner, const char* page);
// WM_HELP and the caption's help button (SC_CONTEXTHELP) open the dialog's page; true when msg
// was one of them, with the answer in result.
bool ProcessHelpMessage(HWND dialog, UINT msg, WPARAM wp, const char* page, LRESULT& result);
// An empty or null page opens "index.html".
void ShowHelp(HWND owner, const wchar_t* page);
int AskHelpSource(HWND owner);
void ShowOnlineHelp(const wchar_t* page);
void ShowLocalHelp(HWND owner, const wchar_t* page);

int GetHelpUrl(wchar_t* out /*[260]*/);
// Number of characters; 0 when there is no language folder.
int GetHelpDownloadUrl(wchar_t* out /*[512]*/);
void GetLocalHelpFolder(wchar_t* out /*[260]*/);
void GetHelpFolder(wchar_t* out /*[260]*/);

// "file:///" and the path with "/" separators, every character outside the unreserved set
// percent-encoded as UTF-8.
std::wstring MakeFileUrl(const wchar_t* path);
