// The file commands of the command dialogs, which the File menu lists.
#pragma once

struct HostSession;

// Advanced Open: the options, then a file to open with them into the view.
void RunAdvancedOpen(HostSession& session);
// The exit prompt: the workspace choice the editor keeps.
void RunExitPrompt(HostSession& session);
