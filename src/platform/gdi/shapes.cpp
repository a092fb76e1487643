// Lines, rectangles, ellipses and polygons, outlined with the selected pen and
// filled with the selected brush, combined with the destination by the DC's
// binary raster operation.
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/line_raster.h"
#include "platform/gdi/painter.h"
#include "platform/sys/rect_math.h"

namespace prtwin::gdi {

namespace {

// On and off runs, in pixels, of the styled one-pixel pens.
std::span<const int> StylePattern(int style) {
  static constexpr int kDash[] = {18, 6};
  static constexpr int kDot[] = {1, 1};
  static constexpr int kDashDot[] = {9, 6, 3, 6};
  static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
  }
}

// Callers must pass a non-empty pattern, since an empty one makes the period zero. Even-indexed
// runs are on. With kDashDot (period 24), step 30 gives position 6, inside the first run, so it is
// on. Step 12 gives 3 into the second run, so it is off.
bool PatternOn(std::span<const int> pattern, long long step) {
  long long period = 0;
  for (const int run : pattern) period += run;
  long long position = step % period;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (position < pattern[i]) return i % 2 == 0;
    position -= pattern[i];
  }
  return false;
}

// Corners may come in either order; the smaller becomes left or top.
RECT Normalized(int left, int top, int right, int bottom) {
  return {ClampCoordinate(std::min(left, right)), ClampCoordinate(std::min(top, bottom)),
          ClampCoordinate(std::max(left, right)), ClampCoordinate(std::max(top, bottom))};
}

RECT Inflated(const RECT& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

RECT PointBounds(std::span<const POINT> points) {
  // The bounds start inverted so the first point sets them. Each point covers its own pixel, so
  // (2,3) and (5,1) give {2,1,6,4}.
  RECT bounds{kCoordinateLimit, kCoordinateLimit, -kCoordinateLimit, -kCoordinateLimit};
  for (const POINT& p : points) {
    bounds.left = std::min(bounds.left, ClampCoordinate(p.x));
    bounds.top = std::min(bounds.top, ClampCoordinate(p.y));
    bounds.right = std::max(bounds.right, ClampCoordinate(p.x + 1LL));
    bounds.bottom = std::max(bounds.bottom, ClampCoordinate(p.y + 1LL));
  }
  return bounds;
}

void AddPolygonPath(cairo_t* cr, std::span<const POINT> points, double shift) {
  // cairo_line_to with no current point acts as a move, so the first point starts the path. A
  // shift of 0.5 puts stroke centres on pixel centres.
  for (const POINT& p : points) cairo_line_to(cr, ClampCoordinate(p.x) + shift, ClampCoordinate(p.y) + shift);
}

// The ellipse inscribed in `box`, whose edges are pixel boundaries.
void AddEllipsePath(cairo_t* cr, const RECT& box) {
  if (IsEmpty(box)) return;
  // The scale is undone by restore, so a later cairo_set_line_width or fill is not distorted. Box
  // {0,0,10,6} gives centre (5,3) with radii 5 and 3.
  cairo_save(cr);
  cairo_translate(cr, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
  cairo_scale(cr, (box.right - box.left) / 2.0, (box.bottom - box.top) / 2.0);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Draws with the pen and brush of one device context, through a painter
// taken when the operation starts.
class ShapeDrawer {
 public:
  // mState refers to the context's own state, so a drawer must not outlive its context.
  explicit ShapeDrawer(const DeviceContext& context) : mState(context.state()), mPainter(context) {}

  bool hasPen() const { return !mState.pen->isNull(); }
  // A pen width of 0 still draws one pixel wide.
  int penWidth() const { return std::max(1, mState.pen->width()); }

  void fillWithBrush(const RECT& bounds, const Painter::Draw& draw) const {
    if (!mState.brush->isNull()) mPainter.paint(mState.brush->color(), mState.rop2, bounds, draw);
  }

  void fillWithPen(const RECT& bounds, const Painter::Draw& draw) const {
    if (hasPen()) mPainter.paint(mState.pen->color(), mState.rop2, bounds, draw);
  }

  void strokePolyline(std::span<const POINT> points, bool closed) const {
    if (!hasPen() || points.size() < 2) return;
    if (mState.pen->width() > 1)
      strokeWide(points, closed);
    else
      strokeThin(points, closed);
  }

 private:
  // Geometric pens: round ends and joins, centred on the pixels of the path.
  void strokeWide(std::span<const POINT> points, bool closed) const {
    const int width = penWidth();
    // Inflating the point bounds by the pen width leaves room for round caps and joins in the
    // mask.
    fillWithPen(Inflated(PointBounds(points), width), [&](cairo_t* cr) {
      AddPolygonPath(cr, points, 0.5);
      if (closed) cairo_close_path(cr);
      cairo_set_line_width(cr, width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    });
  }

  // Cosmetic pens: exact pixels; a styled pen's gaps take the background
  // colour in OPAQUE mode, and its pattern runs on across segments.
  void strokeThin(std::span<const POINT> points, bool closed) const {
    const std::span<const int> pattern = StylePattern(mState.pen->style());
    const bool fillGaps = !pattern.empty() && mState.bkMode == OPAQUE;
    // The clip bounds are moved back into logical coordinates so that ForEachLinePixel skips
    // pixels that could never be drawn.
    RECT visible = mPainter.clip().bounds();
    const POINT offset = mPainter.offset();
    visible = {visible.left - offset.x, visible.top - offset.y, visible.right - offset.x,
               visible.bottom - offset.y};
    std::vector<POINT> on, gaps;
    long long stepBase = 0;
    // A closed figure adds the segment from the last point back to the first.
    const size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
      const POINT from = points[i], to = points[(i + 1) % points.size()];
      ForEachLinePixel(from, to, visible, [&](int x, int y, long long step) {
        if (pattern.empty() || PatternOn(pattern, stepBase + step))
          on.push_back({x, y});
        else if (fillGaps)
          gaps.push_back({x, y});
      });
      // Each segment excludes its end pixel, which is the next segment's first. Advancing by the
      // major-axis length, e.g. 10 for (0,0) to (10,4), keeps the dash pattern continuous from one
      // segment to the next.
      stepBase += std::max(std::llabs(static_cast<long long>(to.x) - from.x),
                           std::llabs(static_cast<long long>(to.y) - from.y));
    }
    // Pen pixels and gap pixels are plotted separately, each deduplicated within its own list.
    mPainter.plot(mState.pen->color(), mState.rop2, on);
    mPainter.plot(mState.bkColor, mState.rop2, gaps);
  }

  const DcState& mState;
  Painter mPainter;
};

void FillRectPath(cairo_t* cr, const RECT& r) {
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

}  // namespace

}  // namespace prtwin::gdi

using namespace prtwin::gdi;
using prtwin::IsEmpty;

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  // The old position is reported before it is replaced.
  if (previous) *previous = context->state().position;
  context->state().position = {x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* position) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !position) return FALSE;
  *position = context->state().position;
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  // The line starts at the current position, and the position moves to the end point even when
  // nothing is drawn.
  const POINT line[] = {context->state().position, {x, y}};
  ShapeDrawer(*context).strokePolyline(line, false);
  context->state().position = {x, y};
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !points || count < 2) return FALSE;
  ShapeDrawer(*context).strokePolyline({points, static_cast<size_t>(count)}, false);
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !points || count < 2) return FALSE;
  const std::span<const POINT> vertices(points, static_cast<size_t>(count));
  const ShapeDrawer drawer(*context);
  // WINDING maps to cairo's winding rule; any other mode gives even-odd.
  const bool winding = context->state().polyFillMode == WINDING;
  // The brush fills first so the outline is drawn over it.
  drawer.fillWithBrush(PointBounds(vertices), [&](cairo_t* cr) {
    AddPolygonPath(cr, vertices, 0);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  });
  drawer.strokePolyline(vertices, true);
  return TRUE;
}

// The pen outlines the outermost pixels of the box, right and bottom edges
// excluded; without a pen the filled area is one pixel smaller, as on Windows.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  const RECT box = Normalized(left, top, right, bottom);
  if (IsEmpty(box)) return TRUE;
  const ShapeDrawer drawer(*context);
  // With a pen, box {0,0,10,10} is filled as {1,1,9,9} and outlined along rows and columns 0 and
  // 9. Without a pen, the fill is {0,0,9,9}.
  const RECT inside =
      drawer.hasPen() ? Inflated(box, -1) : RECT{box.left, box.top, box.right - 1, box.bottom - 1};
  if (!IsEmpty(inside)) drawer.fillWithBrush(inside, [&](cairo_t* cr) { FillRectPath(cr, inside); });
  const POINT corners[] = {{box.left, box.top},
                           {box.right - 1, box.top},
                           {box.right - 1, box.bottom - 1},
                           {box.left, box.bottom - 1}};
  drawer.strokePolyline(corners, true);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  const RECT box = Normalized(left, top, right, bottom);
  if (IsEmpty(box)) return TRUE;
  const ShapeDrawer drawer(*context);
  if (!drawer.hasPen()) {
    // The fill is one pixel smaller on the right and bottom, matching Rectangle without a pen.
    const RECT inside{box.left, box.top, box.right - 1, box.bottom - 1};
    drawer.fillWithBrush(inside, [&](cairo_t* cr) {
      AddEllipsePath(cr, inside);
      cairo_fill(cr);
    });
    return TRUE;
  }
  // The pen is the ring between the outer ellipse and one pen width inside
  // it, so outline and fill meet without gaps or overlap.
  const int width = drawer.penWidth();
  // With width 3 and box {0,0,20,10}, outer is {-1,-1,21,11} and inner is {2,2,18,8}. With width
  // 1, outer is the box itself and inner is one pixel inside it.
  const RECT outer = Inflated(box, (width - 1) / 2);
  const RECT inner = Inflated(outer, -width);
  drawer.fillWithBrush(inner, [&](cairo_t* cr) {
    AddEllipsePath(cr, inner);
    cairo_fill(cr);
  });
  drawer.fillWithPen(outer, [&](cairo_t* cr) {
    AddEllipsePath(cr, outer);
    AddEllipsePath(cr, inner);
    // Even-odd filling of the two nested ellipses leaves just the ring between them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  });
  return TRUE;
}
