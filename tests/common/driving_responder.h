// Dialogs as windows on the platform's screen alone, for tests to operate
// the moment each shows: with injected mouse and key input, as a user at a
// display would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "prtwin/input_injection.h"
#include "prtwin/ui_responder.h"
#include "prtwin/winuser.h"

namespace commontest {

class DrivingResponder : public prtwin::WindowUiResponder {
 public:
  // Told each dialog window when it shows; what it injects is handled by
  // the dialog's own loop once it returns.
  std::function<void(HWND dialog)> onShown;
  std::vector<HWND> shown;

  std::shared_ptr<void> PresentDialog(HWND dialog) override {
    shown.push_back(dialog);
    if (onShown) onShown(dialog);
    return nullptr;
  }
};

inline POINT CentreOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void ClickAt(POINT p) {
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, p);
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, p);
}

inline void ClickControl(HWND dialog, int id) { ClickAt(CentreOf(GetDlgItem(dialog, id))); }

inline void Type(UINT key) {
  prtwin::InjectKeyDown(key);
  prtwin::InjectKeyUp(key);
}

inline std::string TextOf(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, int(sizeof text));
  return text;
}

}  // namespace commontest
