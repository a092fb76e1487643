// Rectangles, frame metrics and coordinate conversions.
#include <algorithm>

#include "platform/win/window.h"

namespace prtwin {
namespace {

// Classic metrics: 1-pixel borders, 3-pixel dialog frames, 4-pixel sizing
// frames, 2-pixel client edges and a 19-pixel caption.
constexpr int kBorder = 1;
constexpr int kDialogFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kEdge = 2;
constexpr int kCaption = 19;
// Scroll-bar width, used both as an inset and as the SM_CXVSCROLL and SM_CYHSCROLL metric.
constexpr int kScrollBar = 16;

}  // namespace

// Only one outer frame counts, chosen in the order thick, dialog, border. Edges then add to all
// four sides, the caption only to the top, and scroll bars to the right or bottom. Example: a
// thick frame with caption and client edge gives 6 on the left, right and bottom, and 25 on top.
FrameInsets FrameInsetsFor(DWORD style, DWORD exStyle) {
  int frame = 0;
  if (style & WS_THICKFRAME)
    frame = kSizingFrame;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    frame = kDialogFrame;
  else if (style & WS_BORDER)
    frame = kBorder;
  if (exStyle & WS_EX_CLIENTEDGE) frame += kEdge;
  if (exStyle & WS_EX_STATICEDGE) frame += kBorder;
  FrameInsets insets{frame, frame, frame, frame};
  if ((style & WS_CAPTION) == WS_CAPTION) insets.top += kCaption;
  if (style & WS_VSCROLL) insets.right += kScrollBar;
  if (style & WS_HSCROLL) insets.bottom += kScrollBar;
  return insets;
}

// When the insets exceed the window, right and bottom are clamped so the rectangle is empty rather
// than inverted. Example: a 20-pixel-high captioned window with a 4-pixel frame has top 23 and
// bottom 16, clamped to 23.
RECT ClientRectInWindow(const Window& w) {
  const FrameInsets in = FrameInsetsFor(w.style, w.exStyle);
  RECT r{in.left, in.top, w.Width() - in.right, w.Height() - in.bottom};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// Returns null for the desktop or a null input, since neither has a top-level ancestor.
Window* TopLevelOf(Window* w) {
  while (w && !w->IsTopLevel()) w = w->parent;
  return w;
}

POINT WindowOriginInFramebuffer(const Window& w) {
  POINT p{0, 0};
  // Sums each level's rect within its parent's client area plus that client area's offset in the
  // parent window, stopping at the top-level, whose own corner is the framebuffer origin.
  for (const Window* cur = &w; cur && !cur->IsTopLevel(); cur = cur->parent) {
    const RECT client = ClientRectInWindow(*cur->parent);
    p.x += cur->rect.left + client.left;
    p.y += cur->rect.top + client.top;
  }
  return p;
}

// Expects a top-level or a window beneath one. Intersects the window rectangle with each
// ancestor's client area, stepping the origin up one level at a time, and returns early once the
// result is empty.
RECT VisibleRectInFramebuffer(const Window& w) {
  const POINT origin = WindowOriginInFramebuffer(w);
  RECT visible{origin.x, origin.y, origin.x + w.Width(), origin.y + w.Height()};
  POINT childOrigin = origin;
  for (const Window* cur = &w; !cur->IsTopLevel(); cur = cur->parent) {
    const Window& parent = *cur->parent;
    const RECT client = ClientRectInWindow(parent);
    // Undoes this level's offset as WindowOriginInFramebuffer added it, giving the parent's corner
    // in framebuffer coordinates.
    const POINT parentOrigin{childOrigin.x - cur->rect.left - client.left,
                             childOrigin.y - cur->rect.top - client.top};
    visible = Intersect(visible, Offset(client, parentOrigin.x, parentOrigin.y));
    if (IsEmpty(visible)) return visible;
    childOrigin = parentOrigin;
  }
  return visible;
}

// Checks every window up to, but not including, the desktop.
bool IsShownOnScreen(const Window& w) {
  for (const Window* cur = &w; cur && !cur->IsDesktop(); cur = cur->parent)
    if (!cur->IsVisible()) return false;
  return true;
}

// Screen position of a window's client-area origin.
static POINT ClientOriginOnScreen(const Window& w) {
  // A top-level's framebuffer offset is zero, so its client origin is its screen corner plus its
  // insets.
  if (w.IsDesktop()) return POINT{0, 0};
  const Window* top = TopLevelOf(const_cast<Window*>(&w));
  const POINT inFb = WindowOriginInFramebuffer(w);
  const RECT client = ClientRectInWindow(w);
  return POINT{top->rect.left + inFb.x + client.left, top->rect.top + inFb.y + client.top};
}

}  // namespace prtwin

using namespace prtwin;

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

// A null rectangle counts as empty.
BOOL IsRectEmpty(const RECT* rect) { return !rect || IsEmpty(*rect); }

BOOL PtInRect(const RECT* rect, POINT p) {
  // The right and bottom edges are exclusive.
  return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = Offset(*rect, dx, dy);
  return TRUE;
}

BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return FALSE;
  *result = Intersect(*a, *b);
  return !IsEmpty(*result);
}

BOOL UnionRect(RECT* result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return FALSE;
  *result = Union(*a, *b);
  if (IsEmpty(*result)) *result = RECT{0, 0, 0, 0};
  return !IsEmpty(*result);
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL CopyRect(RECT* destination, const RECT* source) {
  if (!destination || !source) return FALSE;
  *destination = *source;
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !rect) return FALSE;
  // Desktop and top-level rects are already in screen coordinates. A child's rect is relative to
  // its parent's client area, so it is shifted by that area's screen origin.
  if (w->IsDesktop() || w->IsTopLevel()) {
    *rect = w->rect;
    return TRUE;
  }
  const POINT parentClient = ClientOriginOnScreen(*w->parent);
  *rect = Offset(w->rect, parentClient.x, parentClient.y);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !rect) return FALSE;
  const RECT client = ClientRectInWindow(*w);
  *rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !point) return FALSE;
  const POINT origin = ClientOriginOnScreen(*w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !point) return FALSE;
  const POINT origin = ClientOriginOnScreen(*w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  // A null handle stands for the desktop, whose client origin is 0,0.
  Window* source = from ? FindWindowObject(from) : WindowManager::Instance().Desktop();
  Window* target = to ? FindWindowObject(to) : WindowManager::Instance().Desktop();
  if (!source || !target) return 0;
  const POINT a = ClientOriginOnScreen(*source);
  const POINT b = ClientOriginOnScreen(*target);
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Packs dx in the low word and dy in the high word; dx is masked so a negative value does not
  // spill upward. Example: dx -3, dy 2 gives 0x0002FFFD.
  return (dy << 16) | (dx & 0xFFFF);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  const FrameInsets in = FrameInsetsFor(style, exStyle);
  rect->left -= in.left;
  // A menu row is counted as one more caption height.
  rect->top -= in.top + (menu ? kCaption : 0);
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

// Screen size comes from the desktop rectangle; unknown indices give 0.
int GetSystemMetrics(int index) {
  const RECT& screen = WindowManager::Instance().Desktop()->rect;
  switch (index) {
    case SM_CXSCREEN: return screen.right - screen.left;
    case SM_CYSCREEN: return screen.bottom - screen.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return kScrollBar;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return kSizingFrame;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return kEdge;
    default: return 0;
  }
}
