// Folder prompts, creation with the user's consent, and the copy and removal of the settings
// folders.
#pragma once
#include <windows.h>
#include <stddef.h>

// The folder picker; path (cch) holds the start folder and receives the choice. False when
// cancelled or when the choice does not fit.
bool BrowseForFolder(HWND owner, const wchar_t* title, wchar_t* path, size_t cch);
// True when the folder exists or the user agreed to create it and it was made.
bool EnsureFolderExists(HWND owner, const wchar_t* path);
// Removes the folder with everything inside; errors are ignored. Links inside are removed,
// never followed.
void RemoveFolderTree(const wchar_t* path);
// Copies "Common", "Config" and "Spell" of source into destination. False when source is
// missing, destination cannot hold them, or a copy failed or was aborted.
bool CopySettingsFolders(HWND owner, const wchar_t* destination, const wchar_t* source);
void DeleteSettingsFolders();
void DeleteSnippetsFile();
// name: a file name in the local data folder's "Workspace"; names with a folder part are refused.
void DeleteWorkspaceFile(const wchar_t* name);
// Only the folder of the same name without its extension, with everything in it.
void DeleteWorkspaceFolder(const wchar_t* name);
