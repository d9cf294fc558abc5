// The file-type list of the open and save prompts and of the combine wizard's destination
// prompt: one entry per configuration of the settings store with the file patterns associated
// with it, the user's own filter ("FileFilter") when there is one, and all files.
//
// The list is one heap block (free it with free) of NUL-terminated strings in pairs {display
// name, pattern list}, closed by one more NUL:
//   "Text (*.txt;*.log)" "*.txt;*.log" ... "User filter (*.txt;*.ini)" "*.txt;*.ini" "All files (*.*)" "*.*" ""
// (with namesWithPatterns 0 a configuration's display name is its name alone).
#pragma once
#include <windows.h>
#include <stdint.h>

// Builds the list into *list (null when memory ran out); *count receives the number of
// configurations and *hasUserFilter 1 when the user filter entry is present. The result is
// the 1-based entry to preselect, as "FilterIndex" says: 0 the named configuration, 1 the user
// filter, 2 (or no configuration of that name) all files.
uint32_t BuildConfigFileFilter(wchar_t** list, const wchar_t* configuration, uint32_t* count, uint8_t* hasUserFilter,
                               uint8_t namesWithPatterns);
