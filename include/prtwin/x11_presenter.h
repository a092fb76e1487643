// Shows a top-level window on a real X display: its framebuffer goes to an X
// window, and the X window's mouse and keyboard events come back as input at
// screen points. While a presenter lives, GetMessageA waits on the display, so
// an ordinary message loop drives the window. Any number of presenters may
// live at once: they share one display connection and one event waiter.
#pragma once

#include <memory>

#include "prtwin/ui_responder.h"
#include "prtwin/winuser.h"

namespace prtwin {

class X11Presenter {
 public:
  // Whether the display named by DISPLAY accepts a connection.
  static bool DisplayAvailable();

  // Shows `topLevel` in a new X window, opening the display if no other
  // presenter has. Without a display, or for a window that is not top-level,
  // the presenter stays closed (IsOpen() is false) and does nothing.
  explicit X11Presenter(HWND topLevel);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  bool IsOpen() const;
  // The X window's id, or 0 when closed.
  unsigned long NativeWindow() const;

  // Handles display events until the X window is mapped and shows the current
  // frame (the server has drawn it), or until `timeoutMs` passed.
  bool WaitUntilShown(int timeoutMs);
  // Sends what changed in the framebuffer since the last frame to the display.
  void Present();

  // Gets and dispatches messages until WM_QUIT (returns its exit code) or
  // until the top-level window is destroyed (returns 0). Returns -1 when no
  // message could ever arrive, as with a closed presenter and no timers.
  // Every other presenter's window keeps being shown meanwhile.
  int RunMessageLoop();

 private:
  class SharedDisplay;
  class PresentedWindow;
  std::unique_ptr<PresentedWindow> mWindow;
};

// Shows every message box, file dialog and template dialog in an X window
// of its own while it runs, for the user at the display to answer. A host
// that shows its panels on the display installs one (SetUiResponder).
class X11DialogResponder : public WindowUiResponder {
 public:
  std::shared_ptr<void> PresentDialog(HWND dialog) override;
};

}  // namespace prtwin
