// The split wizard: the current document or a file, split every given number of lines (or by
// the host's other rule) into pieces whose folder and names are templates the host expands,
// with a header and footer for every piece; the host splits on HM_SPLIT_RUN. The choices live
// in the host's SplitData and, when asked, in the "Split..." settings.
#pragma once
#include <qzxdlg.h>

// S_OK when the user finished the wizard, E_FAIL when it was cancelled or could not be shown
// (last error ERROR_OUTOFMEMORY). The host comes to the foreground afterwards.
HRESULT RunSplitWizard(HWND host, SplitData* data);
