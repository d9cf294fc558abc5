/*
 * Constructs the dark-mode object and has its destructor call Release.
 */
#include "common/dark_mode.h"

DarkModeSupport::DarkModeSupport() = default;
DarkModeSupport::~DarkModeSupport() { Release(); }
void DarkModeSupport::Release() {}
