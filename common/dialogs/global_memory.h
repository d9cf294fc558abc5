// Movable global memory blocks (clipboard and drag-and-drop data).
#pragma once
#include <windows.h>
#include <string>

// GlobalAlloc(GMEM_MOVEABLE) and GlobalLock; null (nothing kept) when either fails.
void* GlobalAllocLock(HGLOBAL* out, SIZE_T bytes);
wchar_t* GlobalAllocWide(HGLOBAL* out, SIZE_T characters);
// A new block with the wide text of the source converted to the ANSI code page; 0 when the
// source cannot be locked or a block cannot be made.
HGLOBAL ConvertToAnsiGlobal(HGLOBAL wideText);

// Text of a block from another program, read no further than the block's real size.
std::wstring ReadGlobalWideText(HGLOBAL block);
std::wstring ReadGlobalAnsiText(HGLOBAL block);
