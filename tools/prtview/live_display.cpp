#include "live_display.h"

#include <iostream>

#include "error.h"

namespace prtview {

LiveDisplay::LiveDisplay(PanelFrames& frames) : mFrames(frames) {
  for (const PanelFrame& frame : mFrames.Frames())
    if (!Show(frame)) throw Error(frame.file + ": cannot show the panel on the X display", kFailureStatus);
  // A panel opened from a panel arrives in a call from the runtime: no
  // exception may cross it, so a frame that cannot be shown closes later.
  mFrames.OnOpened([this](const PanelFrame& frame) {
    if (Show(frame)) return;
    std::cerr << ErrorLine(frame.file + ": cannot show the panel on the X display") << std::flush;
    PostMessageA(frame.frame, WM_CLOSE, 0, 0);
  });
  mFrames.OnClosed([this](HWND frame) { mPresenters.erase(frame); });
}

LiveDisplay::~LiveDisplay() {
  mFrames.OnOpened(nullptr);
  mFrames.OnClosed(nullptr);
}

bool LiveDisplay::Show(const PanelFrame& frame) {
  auto presenter = std::make_unique<prtwin::X11Presenter>(frame.frame);
  if (!presenter->IsOpen()) return false;
  mPresenters[frame.frame] = std::move(presenter);
  return true;
}

int LiveDisplay::Run() {
  MSG msg;
  while (!mFrames.Empty()) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) return int(msg.wParam);
    if (got < 0) throw Error("the X display stopped delivering events", kFailureStatus);
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

}  // namespace prtview
