// The Find/Replace dialog as the test host opens it from its Search menu, and the show of it
// at work that tools/show.sh asks for.
#pragma once

struct HostSession;

// Opens the Find dialog with word and presses Find Next, as a user would: the word is found
// in the view, selected, and the dialog moves off it when it covers it.
void ShowFindAtWork(HostSession& session, const wchar_t* word);
