// Keyboard, mouse-button and cursor state that injected input updates and
// GetKeyState/GetCursorPos report.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "prtwin/winuser.h"

namespace prtwin {

struct InputState {
  std::array<bool, 256> keyDown{};
  HCURSOR cursor = nullptr;

  // PostMessage reads the cursor position from any thread: both coordinates
  // are kept in one word, so a reader sees them as they were set together.
  POINT CursorPos() const {
    const uint64_t packed = cursorPos_.load(std::memory_order_relaxed);
    return POINT{LONG(int32_t(uint32_t(packed >> 32))), LONG(int32_t(uint32_t(packed)))};
  }
  void SetCursorPos(POINT point) {
    cursorPos_.store(uint64_t(uint32_t(point.x)) << 32 | uint32_t(point.y), std::memory_order_relaxed);
  }

 private:
  std::atomic<uint64_t> cursorPos_{0};
};

InputState& Input();

}  // namespace prtwin
