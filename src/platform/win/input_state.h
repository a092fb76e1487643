// Keyboard, mouse-button and cursor state that injected input updates and
// GetKeyState/GetCursorPos report.
#pragma once

#include <array>

#include "prtwin/winuser.h"

namespace prtwin {

struct InputState {
  std::array<bool, 256> keyDown{};
  POINT cursorPos{0, 0};
  HCURSOR cursor = nullptr;
};

InputState& Input();

}  // namespace prtwin
