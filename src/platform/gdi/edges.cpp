// 3D edges and focus rectangles: the bevels every standard control and
// window frame is drawn with.
#include "platform/gdi/device_context.h"
#include "platform/gdi/painter.h"
#include "prtwin/control_drawing.h"
#include "prtwin/winuser.h"

namespace {

// The system colours of one ring: top and left, bottom and right.
struct RingColors {
  // Both fields are system colour indexes, passed to GetSysColorBrush when the ring is filled.
  int topLeft;
  int bottomRight;
};

// Mono and flat override the edge style. A raised outer ring is light on top and left, dark on
// bottom and right; a sunken one reverses this. BF_SOFT changes which light or dark shade the top
// and left take.
RingColors OuterRing(UINT edge, UINT flags) {
  if (flags & BF_MONO) return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
  if (flags & BF_FLAT) return {COLOR_3DSHADOW, COLOR_3DSHADOW};
  const bool soft = flags & BF_SOFT;
  if (edge & BDR_RAISEDOUTER) return {soft ? COLOR_3DHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
  return {soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHIGHLIGHT};
}

RingColors InnerRing(UINT edge, UINT flags) {
  if (flags & BF_MONO) return {COLOR_WINDOW, COLOR_WINDOW};
  if (flags & BF_FLAT) return {COLOR_3DFACE, COLOR_3DFACE};
  const bool soft = flags & BF_SOFT;
  if (edge & BDR_RAISEDINNER) return {soft ? COLOR_3DLIGHT : COLOR_3DHIGHLIGHT, COLOR_3DSHADOW};
  return {soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

void Fill(HDC dc, const RECT& r, int sysColor) { FillRect(dc, &r, GetSysColorBrush(sysColor)); }

// One ring on the chosen sides; the rectangle shrinks by the sides drawn.
void DrawRing(HDC dc, RECT& r, const RingColors& colors, UINT sides) {
  // An empty rectangle gets no paint and is not shrunk.
  if (r.right <= r.left || r.bottom <= r.top) return;
  // The top stops one pixel short of the right, and the left one short of the bottom. The
  // bottom-right colour therefore owns the top-right and bottom-left corner pixels.
  if (sides & BF_TOP) Fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, colors.topLeft);
  if (sides & BF_LEFT) Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, colors.topLeft);
  if (sides & BF_BOTTOM) Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, colors.bottomRight);
  if (sides & BF_RIGHT) Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, colors.bottomRight);
  // The rectangle shrinks only after all four sides are painted, so each side uses the outer
  // edges.
  if (sides & BF_LEFT) ++r.left;
  if (sides & BF_TOP) ++r.top;
  if (sides & BF_RIGHT) --r.right;
  if (sides & BF_BOTTOM) --r.bottom;
}

}  // namespace

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
  if (!rect) return FALSE;
  RECT inside = *rect;
  // The flags double as the side mask. The inner ring is drawn inside the rectangle the outer ring
  // has already shrunk.
  if (edge & BDR_OUTER) DrawRing(dc, inside, OuterRing(edge, flags), flags);
  if (edge & BDR_INNER) DrawRing(dc, inside, InnerRing(edge, flags), flags);
  // The middle is filled only if the rings left some area.
  if ((flags & BF_MIDDLE) && inside.right > inside.left && inside.bottom > inside.top)
    Fill(dc, inside, (flags & (BF_MONO | BF_FLAT)) ? COLOR_WINDOW : COLOR_3DFACE);
  if (flags & BF_ADJUST) *rect = inside;
  return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  const prtwin::gdi::DeviceContext* context = prtwin::gdi::FindDC(dc);
  if (!context || !rect) return FALSE;
  const RECT r = *rect;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  const prtwin::gdi::Painter painter(*context);
  const POINT offset = painter.offset();
  // The dots start at the rectangle's corner, wherever it lies.
  const auto invertEveryOther = [&](int x, int y, uint32_t& pixel) {
    // Parity is counted from the rectangle's corner in logical coordinates, so the corner pixel is
    // always inverted. The long long sum cannot overflow for any int input.
    const long long fromCorner = (0LL + x - offset.x - r.left) + (0LL + y - offset.y - r.top);
    if ((fromCorner & 1) == 0) pixel ^= 0x00FFFFFFu;
  };
  // A side that falls on the opposite one is not inverted twice.
  const bool oneRow = r.bottom - r.top == 1, oneColumn = r.right - r.left == 1;
  painter.forEachPixel(painter.toSurface(RECT{r.left, r.top, r.right, r.top + 1}), invertEveryOther);
  if (!oneRow) painter.forEachPixel(painter.toSurface(RECT{r.left, r.bottom - 1, r.right, r.bottom}), invertEveryOther);
  if (r.bottom - r.top <= 2) return TRUE;
  painter.forEachPixel(painter.toSurface(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}), invertEveryOther);
  if (!oneColumn)
    painter.forEachPixel(painter.toSurface(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}), invertEveryOther);
  return TRUE;
}
