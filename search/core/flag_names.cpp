#include "search/core/flag_names.h"
#include "framework/module.h"

CFindFlagNames::CFindFlagNames()
    : rows_{
          {"qvFindAround", "Moves to the start of the document when reaches the end of the document.", 0x80000},
          {"qvFindCount", "Counts the occurrences of the matched string.", 1},
          {"qvFindNext", "Searches downward from the cursor position.", 0},
          {"qvFindPrevious", "Searches upward from the cursor position.", 2},
          {"qvFindReplaceCase", "Matches cases.", 64},
          {"qvFindReplaceOnlyWord", "Matches only whole words.", 0x8000},
          {"qvFindReplaceOpenDoc", "Searches all open documents in the same frame window.", 0x100},
          {"qvFindReplaceRegExp", "Uses a regular expression for the searched string.", 8},
          // The macro language's value of this flag is not ours to give; it reads 0.
          {"qvFindReplaceSelOnly", "Searches only in the selection.", 0},
      },
      builtAfterFramework_(fw::Module().Instance() != nullptr) {}

// After the framework's module object (priority 101) and the external tools list, so that
// unloading destroys it first.
__attribute__((init_priority(65000))) static CFindFlagNames g_findFlagNames;

const CFindFlagNames& FindFlagNames() { return g_findFlagNames; }
