// Whether the fuzz program's operator new guards the blocks it hands out from now on (see
// guard_alloc.cpp): guarded blocks fault at the first byte past their end and after they are
// freed; the others are checked for a write past their end when they are freed.
#pragma once

void GuardAllocations(bool on);
