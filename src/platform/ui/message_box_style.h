// What the MB_* bits of a message box style mean for its buttons.
#pragma once

#include <span>

#include "prt/wintypes.h"

namespace prtwin {

// The buttons of the style's button set, left to right; empty for an
// unknown set.
std::span<const int> MessageBoxButtons(UINT style);

// The caption of a message box button (IDOK, IDCANCEL, ...).
const char* MessageBoxButtonText(int buttonId);

// What Escape (or closing the box) answers: Cancel where the box has it, OK
// for a box with OK alone, and 0 (nothing happens) for the other sets.
int MessageBoxCancelAnswer(UINT style);

}  // namespace prtwin
