// The test host's Compare Files question: which two files to compare, from the open documents
// that have a file (the samples among them) or any file chosen with "...".
#pragma once
#include <windows.h>
#include <string>

class CTestHost;

enum : int {
    kCompareChooserFirst = 31001,  // combo boxes of the two paths
    kCompareChooserFirstBrowse = 31002,
    kCompareChooserSecond = 31003,
    kCompareChooserSecondBrowse = 31004,
};

// True when the user chose two existing files with OK.
bool ChooseFilesToCompare(CTestHost& host, std::wstring* first, std::wstring* second);
