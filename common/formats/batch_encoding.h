// The encoding of a batch text file without a byte-order mark that holds bytes above 0x7F.
#pragma once
#include <stdint.h>

// kEncodingUtf8 at once when "AlwaysUTF8Batch" is set; else the user is asked, owned by the
// active window, between UTF-8 and the system ANSI code page, with a box that makes UTF-8
// the answer for good. 65001, GetACP(), or 0 when cancelled.
uint32_t AskUtf8ForBatch();
