// The combine wizard: open documents or files from disk, written one after another by the
// host into a destination whose name is a template the host expands, with an output encoding,
// a line ending and run options. The choices live in the host's CombineInfo and, when asked,
// in the "Combine..." settings; the destination is created empty before the run.
#pragma once
#include <qzxdlg.h>

// S_OK when the user finished the wizard, E_FAIL when it was cancelled or could not be shown
// (last error ERROR_OUTOFMEMORY). The host comes to the foreground afterwards.
HRESULT RunCombineWizard(HWND host, CombineInfo* info);
