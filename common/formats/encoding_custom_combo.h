// The encoding combo box 1281 added to a shell file dialog (IFileDialogCustomize). Its item
// ids are the EncodingValues themselves.
#pragma once
#include "common/formats/encoding_value.h"

#include <windows.h>
#include <shobjidl.h>

// Open mode: the detect entry, the system ANSI entry, UTF-16 LE and BE, UTF-8, UTF-7 and the
// two binary rows. Save mode: no detect entry, and the UTF rows with and without signature.
// Then the user pages (exportable only in save mode), a row for the current encoding when
// none of these is it, the more entry when further pages exist; the current encoding is
// selected.
void FillEncodingCustomCombo(IFileDialogCustomize* customize, EncodingChoice* choice);
// Replaces the more entry by every further page (exportable only in save mode) and selects
// the first one added, or the detect entry when none was.
void ExpandEncodingCustomCombo(IFileDialogCustomize* customize, EncodingChoice* choice);
