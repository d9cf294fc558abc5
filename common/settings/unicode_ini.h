// INI files that keep every character. The profile functions write a file in the text form
// they find it in: a new file, or one without the UTF-16LE byte-order mark, gets the ANSI code
// page, which turns what it cannot show into "?" or a look-alike. A file that starts with the
// mark gets UTF-16 text.
#pragma once
#include <windows.h>
#include <initializer_list>

// Creates (or empties) a file holding only the UTF-16LE byte-order mark. 0 or the error.
DWORD CreateUnicodeIniFile(const wchar_t* path);

// Makes file ready for a profile write of texts (section, key name, value; null ones are
// skipped): a missing file is created with the mark; an ANSI file is rewritten as UTF-16 when
// every byte of it reads back the same from the UTF-16 form. An ANSI file that cannot be
// rewritten so stays as it is, and then only texts that its code page holds may go in.
// 0 when the write may go ahead, else the error it must report instead:
// ERROR_NO_UNICODE_TRANSLATION for a text the file's code page cannot hold, ERROR_INVALID_DATA
// for a line break (the rest of the text would become lines of their own, even entries of
// another name).
DWORD PrepareUnicodeIniWrite(const wchar_t* file, std::initializer_list<const wchar_t*> texts);
