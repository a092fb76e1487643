// The caret. Its owner paints first, then the caret is inverted over what
// was painted, within the same clip; every change repaints the caret's old
// and new places, so the framebuffer always holds the owner with the caret.
#include "prtwin/caret.h"

#include "platform/gdi/gdi_surfaces.h"
#include "platform/win/window.h"

namespace prtwin {
namespace {

// One caret for the whole process. hideCount above 0 hides it, and CreateCaret starts it at 1, so
// a new caret stays hidden until ShowCaret.
struct CaretState {
  HWND owner = nullptr;
  int width = 0, height = 0;
  POINT position{0, 0};
  int hideCount = 0;
};

CaretState& Caret() {
  static CaretState state;
  return state;
}

Window* LiveOwner() {
  CaretState& c = Caret();
  // An owner that is no longer a window clears the owner, and later calls then act as if there
  // were no caret.
  Window* w = c.owner ? FindWindowObject(c.owner) : nullptr;
  if (!w) c.owner = nullptr;
  return w;
}

RECT CaretRectInClient() {
  const CaretState& c = Caret();
  return RECT{c.position.x, c.position.y, c.position.x + c.width, c.position.y + c.height};
}

// Repaints the caret's place when it shows, before or after a change.
void RepaintCaretPlace() {
  Window* w = LiveOwner();
  // A hidden caret left nothing on screen, so there is nothing to repaint; the rectangle is moved
  // from client to window coordinates.
  if (!w || Caret().hideCount > 0) return;
  const RECT client = ClientRectInWindow(*w);
  MarkForRepaint(*w, Offset(CaretRectInClient(), client.left, client.top), false);
}

template <typename Change>
BOOL ChangeCaret(Change&& change) {
  // The old place is repainted before the change and the new one after it. For example, a move
  // from (0,0) to (10,0) redraws both rectangles, erasing the old inversion and showing the new
  // one.
  RepaintCaretPlace();
  change(Caret());
  RepaintCaretPlace();
  return TRUE;
}

}  // namespace

HWND CaretOwner() { return LiveOwner() ? Caret().owner : nullptr; }

bool IsCaretShown() { return LiveOwner() && Caret().hideCount == 0; }

void PaintCaret(Window& w, const RECT& clipFb) {
  // DSTINVERT flips pixels in place, so this must run only on top of a fresh paint by the owner;
  // inverting twice would erase the caret.
  if (LiveOwner() != &w || Caret().hideCount > 0) return;
  Window* top = TopLevelOf(&w);
  if (!top || !top->framebuffer) return;
  const POINT origin = WindowOriginInFramebuffer(w);
  const RECT client = ClientRectInWindow(w);
  HDC dc = CreateSurfaceDC(top->framebuffer->DrawingSurface(), POINT{origin.x + client.left, origin.y + client.top}, clipFb);
  const RECT r = CaretRectInClient();
  PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
  DeleteDC(dc);
}

}  // namespace prtwin

using namespace prtwin;

BOOL CreateCaret(HWND owner, HBITMAP bitmap, int width, int height) {
  // Bitmap carets are refused. A width or height of 0 or less takes the system border size.
  if (!IsWindow(owner) || bitmap) return FALSE;
  return ChangeCaret([&](CaretState& c) {
    c = CaretState{owner, width > 0 ? width : GetSystemMetrics(SM_CXBORDER),
                   height > 0 ? height : GetSystemMetrics(SM_CYBORDER), POINT{0, 0}, 1};
  });
}

BOOL DestroyCaret() {
  if (!LiveOwner()) return FALSE;
  return ChangeCaret([](CaretState& c) { c = CaretState{}; });
}

BOOL ShowCaret(HWND owner) {
  // A caret already shown, with hideCount 0, fails, so the count never goes below 0. A null owner
  // means the current owner.
  if (!LiveOwner() || (owner && owner != Caret().owner) || Caret().hideCount == 0) return FALSE;
  return ChangeCaret([](CaretState& c) { --c.hideCount; });
}

BOOL HideCaret(HWND owner) {
  if (!LiveOwner() || (owner && owner != Caret().owner)) return FALSE;
  // Hiding has no limit; each HideCaret needs its own ShowCaret.
  return ChangeCaret([](CaretState& c) { ++c.hideCount; });
}

BOOL SetCaretPos(int x, int y) {
  if (!LiveOwner()) return FALSE;
  // An unchanged position returns TRUE without repainting.
  if (Caret().position.x == x && Caret().position.y == y) return TRUE;
  return ChangeCaret([&](CaretState& c) { c.position = POINT{x, y}; });
}

BOOL GetCaretPos(POINT* point) {
  if (!point || !LiveOwner()) return FALSE;
  *point = Caret().position;
  return TRUE;
}
