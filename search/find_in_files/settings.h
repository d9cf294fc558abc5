// The settings of Find in Files that are not schema rows: their names, defaults and readers.
#pragma once
#include <stdint.h>
#include <string>

constexpr wchar_t kGrepDlgCPKey[] = L"GrepDlgCP";
constexpr uint32_t kGrepDefaultCodePage = 0x10303;  // the detect entry
constexpr wchar_t kGrepExtractFlagKey[] = L"GrepExtractFlag";
constexpr uint64_t kGrepExtractFlagDefault = 0x2800800;
constexpr uint64_t kGrepExtractFlagStored = 0x8000003808800;  // bits 11, 15, 23, 24, 25, 51
constexpr wchar_t kGrepBackupPathKey[] = L"GrepBackupPath";
constexpr wchar_t kGrepIgnoreKey[] = L"GrepIgnore";
constexpr wchar_t kGrepIgnoreDefault[] = L"_*;*.bak";
constexpr size_t kGrepIgnoreMaxChars = 5000;
constexpr wchar_t kGrepDateMinKey[] = L"GrepDateMin";
constexpr wchar_t kGrepDateMaxKey[] = L"GrepDateMax";
constexpr wchar_t kGrepFixedFileTypeKey[] = L"GrepFixedFileType";
constexpr wchar_t kGrepFixedPathKey[] = L"GrepFixedPath";
constexpr wchar_t kGrepPosKey[] = L"GrepDlgPos";
constexpr wchar_t kBatchGrepPosKey[] = L"BatchGrepDlgPos";

std::wstring ReadGrepIgnorePattern();
void ReadGrepDateBounds(uint64_t* earliest, uint64_t* latest);
void WriteGrepDateBounds(uint64_t earliest, uint64_t latest);
