// What the system shows in the running locale, for tests that check texts the system makes:
// the captions of the task dialog's common buttons and numbers in the user's format.
#pragma once
#include <string>

// The caption the system gives the common task-dialog button of this id (IDOK, IDCANCEL,
// IDYES, IDNO, IDRETRY, IDCLOSE), access key included, read from a task dialog of its own.
std::wstring SystemButtonText(int id);
// A number written with "," between its groups (L"12,345"), with the user locale's group
// separator in place of each ",".
std::wstring UserLocaleNumber(const std::wstring& grouped);
// A word with a character beyond ASCII that the ANSI code page holds ("caf\u00e9" where it can),
// and a text in the ANSI code page's bytes: what a file or a list without a signature carries.
std::wstring AnsiCodePageWord();
std::string AnsiBytes(const std::wstring& text);
// Bytes read as the ANSI code page reads them.
std::wstring AnsiText(const std::string& bytes);
