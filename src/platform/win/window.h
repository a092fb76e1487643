// The window object behind an HWND, and the one window manager that owns the
// window tree. Internal to the platform library.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sys/rect_math.h"
#include "platform/win/handle_table.h"
#include "platform/win/sibling_index.h"
#include "prtwin/winuser.h"

namespace prtwin {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
  HCURSOR cursor = nullptr;
  HINSTANCE instance = nullptr;
};

// A top-level window's pixels: the whole window rectangle, frame included,
// or its top-left part: a side holds at most kMaxSide pixels, and all
// framebuffers together about kMaxTotalPixels (a window made when they are
// spent gets the rows that are left, at least one), so windows of absurd
// sizes cannot exhaust memory however many there are.
struct Framebuffer {
  static constexpr int kMaxSide = 8192;
  static constexpr long long kMaxTotalPixels = 1LL << 26;  // 256 MB

  explicit Framebuffer(int width, int height);
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // Whether this framebuffer is what a window of this size would get now.
  bool Fits(int width, int height) const;

  // The surface to draw on; its pages are mapped when first drawn on.
  cairo_surface_t* DrawingSurface();

  cairo_surface_t* surface = nullptr;

 private:
  void MapPages() const;

  // The size a window of `width` x `height` gets with `budget` pixels left.
  static SIZE SizeFor(int width, int height, long long budget);
  long long Pixels() const;

  bool mPagesMapped = false;
};

// What invalidating, delivering a message and painting read comes first, on
// a cache line's boundary: on a panel of thousands of windows a change then
// touches one or two cache lines of each window, not one per field.
struct alignas(64) Window {
  // The first line: what invalidating reads.
  HWND handle = nullptr;
  Window* parent = nullptr;  // the desktop for top-level windows; null only for the desktop
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};  // in the parent's client coordinates (screen coordinates for top-levels)
  // Pending repaint, in window coordinates: origin at the window rectangle's
  // top-left corner, frame included.
  RECT updateRect{};
  bool hasUpdate = false;
  bool eraseUpdate = false;
  bool opaque = false;  // paints all of its client area (window_opacity.h)
  bool destroying = false;

  // The second line: what a message to the window reads, a control's
  // identifier and its text among them.
  WNDPROC proc = nullptr;
  void* frameworkObject = nullptr;  // framework_binding.h
  LONG_PTR id = 0;
  std::string text;
  // Siblings form a list in z-order, bottom to top; zKey grows upwards.
  int64_t zKey = 0;

  // Then the rest of painting.
  uint64_t queryStamp = 0;  // lets a spatial query report a window once
  // Set while the compositor paints this window: the framebuffer clip.
  bool inPaint = false;
  bool paintErase = false;
  RECT paintClip{};

  HWND owner = nullptr;
  Window* below = nullptr;
  Window* above = nullptr;
  Window* bottomChild = nullptr;
  Window* topChild = nullptr;
  size_t childCount = 0;
  SiblingIndex children;

  const WindowClass* windowClass = nullptr;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;

  std::unique_ptr<Framebuffer> framebuffer;  // top-levels only
  std::vector<HWND> pendingPaints;           // top-levels only: windows with updates, in order

  bool IsDesktop() const { return parent == nullptr; }
  bool IsTopLevel() const { return parent != nullptr && parent->parent == nullptr; }
  bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
  bool IsEnabled() const { return (style & WS_DISABLED) == 0; }
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
};

// Frame widths around the client area for a style, as AdjustWindowRectEx uses them.
struct FrameInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};
FrameInsets FrameInsetsFor(DWORD style, DWORD exStyle);

class WindowManager {
 public:
  static WindowManager& Instance();

  // The window tree is the user-interface thread's: only it calls these.
  Window* Find(HWND handle) const;
  Window* Desktop() { return mDesktop.get(); }
  HWND NewHandle(Window* window);
  void ForgetHandle(HWND handle);
  // Whether the handle names a live window; safe from any thread, as
  // PostMessage and IsWindow are.
  bool IsLive(HWND handle) const;

  const WindowClass* FindClass(const std::string& name) const;
  ATOM RegisterClass(const WNDCLASSA& wc);
  bool UnregisterClass(const std::string& name);

  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND active = nullptr;

 private:
  WindowManager();
  std::unique_ptr<Window> mDesktop;
  // Changed by the user-interface thread under the lock, read by other
  // threads under it; the user-interface thread reads it freely.
  HandleTable mHandles;
  mutable std::mutex mHandlesLock;
  std::unordered_map<std::string, std::unique_ptr<WindowClass>> mClasses;  // by lower-case name
};

inline Window* FindWindowObject(HWND handle) { return WindowManager::Instance().Find(handle); }

// Geometry helpers shared by the window, painting and input units.
RECT ClientRectInWindow(const Window& w);        // client area in window coordinates
POINT WindowOriginInFramebuffer(const Window& w);  // window rect's corner in its top-level's framebuffer
Window* TopLevelOf(Window* w);
RECT VisibleRectInFramebuffer(const Window& w);  // window rect clipped by every ancestor's client area
bool IsShownOnScreen(const Window& w);           // it and all its ancestors are visible

// Z-order (window_tree.cpp): the child goes directly above `below`; a null
// `below` puts it at the bottom.
void LinkChild(Window& parent, Window& child, Window* below);
void UnlinkChild(Window& child);
// The same within the z-order alone: restacking leaves the spatial index as it is.
void LinkInZOrder(Window& parent, Window& child, Window* below);
void UnlinkFromZOrder(Window& child);

// Painting (window_painting.cpp).
void MarkForRepaint(Window& w, const RECT& inWindowCoords, bool erase);
void MarkWholeWindow(Window& w);                           // a window that appeared or changed size
void ExposeParentArea(Window& child, const RECT& inParent);  // what a child no longer covers
bool FlushPaints(Window& topLevel);                         // false if nothing was pending
bool FlushAllPaints();
// A burst of invalidations is painted no more often than a screen shows
// frames: the pending paints are flushed only once a frame interval has
// passed since the last frame that painted something (always on the manual
// clock, which stands still). UpdateWindow and reading a framebuffer still
// paint at once.
bool FlushAllPaintsWhenFrameDue();
// Milliseconds until pending paints are due, or -1 with none pending.
int MillisecondsToNextFrame();
// Inverts the caret over `w` within `clipFb` when `w` owns it and it shows (caret.cpp).
void PaintCaret(Window& w, const RECT& clipFb);

// Messages (message_queue.cpp).
void RemovePostedMessagesFor(HWND hwnd);
bool IsMessageQueued(HWND hwnd, UINT message, WPARAM wParam);
void KillTimersFor(HWND hwnd);

}  // namespace prtwin
