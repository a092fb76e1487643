// The frames on a real X display: one X window each, for the frames open now
// and those opened later, until the last frame is closed.
#pragma once

#include <map>
#include <memory>

#include "panel_windows.h"
#include "prtwin/x11_presenter.h"

namespace prtview {

class LiveDisplay {
 public:
  // Throws Error when a frame cannot be shown.
  explicit LiveDisplay(PanelFrames& frames);
  ~LiveDisplay();
  LiveDisplay(const LiveDisplay&) = delete;
  LiveDisplay& operator=(const LiveDisplay&) = delete;

  // Runs the message loop until no frame is left (0) or WM_QUIT (its code).
  int Run();

 private:
  bool Show(const PanelFrame& frame);

  PanelFrames& mFrames;
  std::map<HWND, std::unique_ptr<prtwin::X11Presenter>> mPresenters;
};

}  // namespace prtview
