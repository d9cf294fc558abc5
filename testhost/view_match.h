// How the test host's view shows a match it found, as an editor does: selected, scrolled
// into sight, and not hidden under the Find dialog.
#pragma once
#include <windows.h>
#include <stddef.h>

class CTestHost;

// Selects length characters from start in the view, scrolls them into sight and, when the
// window cover (the Find dialog, or null) hides them, moves that window above or below them.
void ShowViewMatch(CTestHost& host, size_t start, size_t length, HWND cover);

// The match's area on the screen (one band across the view for a match over several lines);
// empty when it is not in the view's visible part.
RECT ViewMatchRect(CTestHost& host, size_t start, size_t length);
