/*
 * Keeps one top-level frame window for each open panel file. Open makes the frame, has the module
 * load the panel into it, sizes the frame to fit the panel and places it in the next free spot.
 * Files are matched by a weakly canonical path, so each file is open at most once. WM_CLOSE,
 * CloseFile and the destructor all close through Close, which unloads the panel through the module
 * before destroying the window. Optional callbacks tell an observer of each open and close.
 */
#include "panel_windows.h"

#include <algorithm>
#include <filesystem>

namespace prtview {
namespace {

constexpr char kFrameClass[] = "PrtviewFrame";
constexpr int kMargin = 20;  // between the frames and from the screen's edge

// The frame holds no PanelFrames pointer until its panel has loaded, so an earlier WM_CLOSE gets
// the default handling.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // The panel goes through the runtime first; destroying the frame alone
    // would take the panel's window from under it.
    if (auto* frames = reinterpret_cast<PanelFrames*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA))) {
      frames->Close(hwnd);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Registered once per process and the result cached, so a failed registration also fails every
// later Open.
bool RegisterFrameClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kFrameClass;
    return RegisterClassA(&wc) != 0;
  }();
  return registered;
}

}  // namespace

PanelFrames::PanelFrames(PrtModule& module) : mModule(module), mNext{kMargin, kMargin}, mRowBottom(kMargin) {}

PanelFrames::~PanelFrames() { CloseAll(); }

// weakly_canonical resolves the part of the path that exists and keeps the rest as written, so
// "./a.tvp" and "a.tvp" match. An empty result falls back to the path text.
std::string PanelFrames::Identity(const std::string& file) {
  std::error_code ignored;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ignored);
  return canonical.empty() ? file : canonical.string();
}

const PanelFrame* PanelFrames::FindByIdentity(const std::string& identity) const {
  const auto it = std::find_if(mFrames.begin(), mFrames.end(),
                               [&](const PanelFrame& frame) { return frame.identity == identity; });
  return it == mFrames.end() ? nullptr : &*it;
}

PanelFrames::OpenResult PanelFrames::Open(const std::string& file) {
  const std::string identity = Identity(file);
  if (FindByIdentity(identity)) return OpenResult::AlreadyOpen;
  std::error_code ignored;
  // Tested after the duplicate check, so a file removed since it was opened still reports
  // AlreadyOpen.
  if (!std::filesystem::is_regular_file(file, ignored)) return OpenResult::NoSuchFile;
  if (!RegisterFrameClass()) return OpenResult::Failed;

  const std::string title = std::filesystem::path(file).filename().string();
  // 100x100 is only a starting size; the frame is resized once the panel's size is known.
  const HWND frame = CreateWindowExA(0, kFrameClass, title.c_str(), kFrameStyle, mNext.x, mNext.y, 100, 100,
                                     nullptr, nullptr, nullptr, nullptr);
  if (!frame) return OpenResult::Failed;
  const HWND panel = mModule.LoadPanel(file.c_str(), frame, nullptr);
  if (!panel) {
    DestroyWindow(frame);
    return OpenResult::Failed;
  }
  SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  RECT panelRect{};
  GetWindowRect(panel, &panelRect);
  // AdjustWindowRect adds the frame's borders and caption to the panel's outer size, so the panel
  // fills the client area.
  RECT frameRect{0, 0, panelRect.right - panelRect.left, panelRect.bottom - panelRect.top};
  AdjustWindowRect(&frameRect, kFrameStyle, FALSE);
  const int width = frameRect.right - frameRect.left;
  const int height = frameRect.bottom - frameRect.top;
  const POINT at = PlaceNext(width, height);
  SetWindowPos(frame, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(frame, SW_SHOWNORMAL);

  mFrames.push_back(PanelFrame{file, identity, frame, panel});
  if (mOnOpened) mOnOpened(mFrames.back());
  return OpenResult::Opened;
}

// Left to right in rows across the screen, so no frame hides another and a
// click meant for one frame cannot land on the next.
POINT PanelFrames::PlaceNext(int width, int height) {
  // Wraps only when the row already holds a frame, so a frame wider than the screen still starts
  // at the left margin. On a 1024-wide screen with 400-wide frames, x runs 20, then 440; 860 + 400
  // is past 1024, so the third frame starts a new row at the tallest bottom + 20.
  if (mNext.x > kMargin && mNext.x + width > GetSystemMetrics(SM_CXSCREEN)) mNext = POINT{kMargin, mRowBottom + kMargin};
  const POINT at = mNext;
  mNext.x += width + kMargin;
  mRowBottom = std::max(mRowBottom, int(at.y) + height);
  return at;
}

void PanelFrames::Close(HWND frame) {
  const auto it = std::find_if(mFrames.begin(), mFrames.end(), [&](const PanelFrame& f) { return f.frame == frame; });
  if (it == mFrames.end()) return;
  // Off the list first: unloading may call back into the host.
  const PanelFrame closing = *it;
  mFrames.erase(it);
  mModule.UnLoadPanel(closing.file.c_str(), closing.panel);
  DestroyWindow(closing.frame);
  if (mOnClosed) mOnClosed(closing.frame);
}

bool PanelFrames::CloseFile(const std::string& file) {
  const PanelFrame* frame = FindByIdentity(Identity(file));
  if (!frame) return false;
  Close(frame->frame);
  return true;
}

// Loops until the list is empty, so a panel opened while others unload is closed as well.
void PanelFrames::CloseAll() {
  while (!mFrames.empty()) Close(mFrames.back().frame);
}

}  // namespace prtview
