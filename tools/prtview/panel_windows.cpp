#include "panel_windows.h"

#include <algorithm>
#include <filesystem>

namespace prtview {
namespace {

constexpr char kFrameClass[] = "PrtviewFrame";
constexpr int kMargin = 20;  // between the frames and from the screen's edge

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

PanelFrames::PanelFrames(PrtModule& module) : module_(module), next_{kMargin, kMargin}, rowBottom_(kMargin) {}

PanelFrames::~PanelFrames() { CloseAll(); }

std::string PanelFrames::Identity(const std::string& file) {
  std::error_code ignored;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ignored);
  return canonical.empty() ? file : canonical.string();
}

const PanelFrame* PanelFrames::FindByIdentity(const std::string& identity) const {
  const auto it = std::find_if(frames_.begin(), frames_.end(),
                               [&](const PanelFrame& frame) { return frame.identity == identity; });
  return it == frames_.end() ? nullptr : &*it;
}

PanelFrames::OpenResult PanelFrames::Open(const std::string& file) {
  const std::string identity = Identity(file);
  if (FindByIdentity(identity)) return OpenResult::AlreadyOpen;
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) return OpenResult::NoSuchFile;
  if (!RegisterFrameClass()) return OpenResult::Failed;

  const std::string title = std::filesystem::path(file).filename().string();
  const HWND frame = CreateWindowExA(0, kFrameClass, title.c_str(), kFrameStyle, next_.x, next_.y, 100, 100,
                                     nullptr, nullptr, nullptr, nullptr);
  if (!frame) return OpenResult::Failed;
  const HWND panel = module_.LoadPanel(file.c_str(), frame, nullptr);
  if (!panel) {
    DestroyWindow(frame);
    return OpenResult::Failed;
  }
  SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  RECT panelRect{};
  GetWindowRect(panel, &panelRect);
  RECT frameRect{0, 0, panelRect.right - panelRect.left, panelRect.bottom - panelRect.top};
  AdjustWindowRect(&frameRect, kFrameStyle, FALSE);
  const int width = frameRect.right - frameRect.left;
  const int height = frameRect.bottom - frameRect.top;
  const POINT at = PlaceNext(width, height);
  SetWindowPos(frame, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(frame, SW_SHOWNORMAL);

  frames_.push_back(PanelFrame{file, identity, frame, panel});
  if (onOpened_) onOpened_(frames_.back());
  return OpenResult::Opened;
}

// Left to right in rows across the screen, so no frame hides another and a
// click meant for one frame cannot land on the next.
POINT PanelFrames::PlaceNext(int width, int height) {
  if (next_.x > kMargin && next_.x + width > GetSystemMetrics(SM_CXSCREEN)) next_ = POINT{kMargin, rowBottom_ + kMargin};
  const POINT at = next_;
  next_.x += width + kMargin;
  rowBottom_ = std::max(rowBottom_, int(at.y) + height);
  return at;
}

void PanelFrames::Close(HWND frame) {
  const auto it = std::find_if(frames_.begin(), frames_.end(), [&](const PanelFrame& f) { return f.frame == frame; });
  if (it == frames_.end()) return;
  // Off the list first: unloading may call back into the host.
  const PanelFrame closing = *it;
  frames_.erase(it);
  module_.UnLoadPanel(closing.file.c_str(), closing.panel);
  DestroyWindow(closing.frame);
  if (onClosed_) onClosed_(closing.frame);
}

bool PanelFrames::CloseFile(const std::string& file) {
  const PanelFrame* frame = FindByIdentity(Identity(file));
  if (!frame) return false;
  Close(frame->frame);
  return true;
}

void PanelFrames::CloseAll() {
  while (!frames_.empty()) Close(frames_.back().frame);
}

}  // namespace prtview
