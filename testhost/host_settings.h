// The editor's settings as the test host reads them: the library keeps them, the host acts on
// a few (the stored tools, the last retry choices). Only the registry store is read.
#pragma once
#include <stdint.h>
#include <string>
#include <vector>

// A number of the Common key; fallback when it is missing or not a number.
uint32_t ReadCommonDword(const wchar_t* name, uint32_t fallback);
// A value of the Common key with its registry type; false when it is missing.
bool ReadCommonValue(const wchar_t* name, uint32_t* type, std::vector<uint8_t>* value);
