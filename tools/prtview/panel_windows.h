// The host's frame windows: one captioned top-level window per panel file,
// titled after the file, whose client area is exactly the panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "prt_module.h"
#include "prtwin/winuser.h"

namespace prtview {

struct PanelFrame {
  std::string file;      // as the panel was loaded
  std::string identity;  // the file's canonical path: one frame per file
  HWND frame = nullptr;
  HWND panel = nullptr;
};

class PanelFrames {
 public:
  static constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

  enum class OpenResult { Opened, AlreadyOpen, NoSuchFile, Failed };

  explicit PanelFrames(PrtModule& module);
  // Closes every frame still open.
  ~PanelFrames();
  PanelFrames(const PanelFrames&) = delete;
  PanelFrames& operator=(const PanelFrames&) = delete;

  // Loads the panel file into a new frame, placed beside the frames before
  // it. A file that is open already is not opened again.
  OpenResult Open(const std::string& file);
  // Unloads the frame's panel, then destroys the frame (also on WM_CLOSE).
  void Close(HWND frame);
  // Closes the frame of that file; false when it is not open.
  bool CloseFile(const std::string& file);
  void CloseAll();

  // In the order they were opened.
  const std::vector<PanelFrame>& Frames() const { return mFrames; }
  bool Empty() const { return mFrames.empty(); }

  // Told after a frame was opened and after one was closed.
  void OnOpened(std::function<void(const PanelFrame&)> handler) { mOnOpened = std::move(handler); }
  void OnClosed(std::function<void(HWND frame)> handler) { mOnClosed = std::move(handler); }

 private:
  static std::string Identity(const std::string& file);
  const PanelFrame* FindByIdentity(const std::string& identity) const;
  POINT PlaceNext(int width, int height);

  PrtModule& mModule;
  std::vector<PanelFrame> mFrames;
  POINT mNext;     // where the next frame goes
  int mRowBottom;  // the lowest frame edge of the current row
  std::function<void(const PanelFrame&)> mOnOpened;
  std::function<void(HWND)> mOnClosed;
};

}  // namespace prtview
