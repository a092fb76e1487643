// Keyboard, mouse-button and cursor state that injected input updates and
// GetKeyState/GetCursorPos report.
#pragma once

#include <array>
#include <atomic>

#include "prtwin/winuser.h"

namespace prtwin {

struct InputState {
  std::array<bool, 256> keyDown{};
  std::atomic<POINT> cursorPos{POINT{0, 0}};  // PostMessage reads it from any thread
  HCURSOR cursor = nullptr;
};

InputState& Input();

}  // namespace prtwin
