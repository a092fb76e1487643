// Invalidation and the compositor. Each top-level window owns a framebuffer;
// repainting a damaged area paints the damaged window and everything above it
// in paint order (parent before children, siblings bottom to top), so the
// framebuffer always equals a full back-to-front repaint of the tree. Only the
// windows that overlap the damage are visited.
#include <algorithm>
#include <optional>

#include "platform/gdi/gdi_surfaces.h"
#include "platform/win/coverage_mask.h"
#include "platform/win/joined_damage.h"
#include "platform/win/window.h"
#include "platform/win/window_frame.h"
#include "platform/win/window_opacity.h"
#include "prtwin/clock.h"

namespace prtwin {
namespace {

RECT ClientRectInFramebuffer(const Window& w) {
  const POINT origin = WindowOriginInFramebuffer(w);
  return Offset(ClientRectInWindow(w), origin.x, origin.y);
}

void ClearUpdateCoveredBy(Window& w, const RECT& paintedFb) {
  if (!w.hasUpdate) return;
  const POINT origin = WindowOriginInFramebuffer(w);
  const RECT covered = Union(Offset(w.updateRect, origin.x, origin.y), paintedFb);
  if (EqualRect(&covered, &paintedFb)) w.hasUpdate = w.eraseUpdate = false;
}

// Children of `parent` that overlap `areaFb`, bottom to top.
std::vector<Window*> ChildrenOverlapping(const Window& parent, const RECT& areaFb) {
  const RECT client = ClientRectInFramebuffer(parent);
  const RECT area = Offset(Intersect(areaFb, client), -client.left, -client.top);
  if (IsEmpty(area)) return {};
  return parent.children.Overlapping(area);
}

// Of `siblings` (children of `parent`, bottom to top), those that show within
// `areaFb`, as handles so that a paint handler that destroys windows cannot
// leave us holding a dead one. A window wholly beneath opaque siblings above
// it is left out: whatever it painted would be painted over. Its pending
// update there is done with.
std::vector<HWND> ShownSiblings(const Window& parent, const std::vector<Window*>& siblings, const RECT& areaFb) {
  const RECT client = ClientRectInFramebuffer(parent);
  const auto inFramebuffer = [&](const RECT& inParent) {
    return Intersect(Offset(inParent, client.left, client.top), areaFb);
  };
  const auto opaqueArea = [&](const Window& w) {
    return inFramebuffer(Offset(ClientRectInWindow(w), w.rect.left, w.rect.top));
  };
  RECT coverable{0, 0, 0, 0};
  for (const Window* w : siblings)
    if (w->opaque && w->IsVisible()) coverable = Union(coverable, opaqueArea(*w));
  std::vector<HWND> shown;
  shown.reserve(siblings.size());
  if (IsEmpty(coverable)) {
    for (const Window* w : siblings) shown.push_back(w->handle);
    return shown;
  }
  CoverageMask covered(coverable);
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
    Window& w = **it;
    const RECT area = inFramebuffer(w.rect);
    if (covered.Covers(area)) {
      ClearUpdateCoveredBy(w, area);
      continue;
    }
    if (w.opaque && w.IsVisible()) covered.Add(opaqueArea(w));
    shown.push_back(w.handle);
  }
  std::reverse(shown.begin(), shown.end());
  return shown;
}

void PaintWindow(Window& w, const RECT& visibleFb, bool erase) {
  PaintWindowFrame(w, visibleFb);
  const RECT clip = Intersect(visibleFb, ClientRectInFramebuffer(w));
  if (IsEmpty(clip)) return;
  ClearUpdateCoveredBy(w, clip);
  const HWND handle = w.handle;
  w.inPaint = true;
  w.paintClip = clip;
  w.paintErase = erase;
  SendMessageA(handle, WM_PAINT, 0, 0);
  if (Window* still = FindWindowObject(handle)) {
    still->inPaint = false;
    PaintCaret(*still, clip);
  }
}

void PaintSubtree(HWND handle, const RECT& damageFb, bool erase) {
  Window* w = FindWindowObject(handle);
  if (!w || !w->IsVisible()) return;
  const RECT visible = Intersect(VisibleRectInFramebuffer(*w), damageFb);
  if (IsEmpty(visible)) return;
  PaintWindow(*w, visible, erase);
  if (!(w = FindWindowObject(handle))) return;
  for (HWND child : ShownSiblings(*w, ChildrenOverlapping(*w, visible), visible))
    PaintSubtree(child, damageFb, true);
}

// Paints `start` and every window above it in paint order within the damage;
// `start` too is left out when opaque siblings above hide it there.
void PaintFrom(Window& start, const RECT& damageFb, bool erase) {
  const HWND startHandle = start.handle;
  if (start.IsTopLevel()) return PaintSubtree(startHandle, damageFb, erase);
  bool startLevel = true;
  for (Window* cur = &start; cur && !cur->IsTopLevel(); cur = cur->parent) {
    const int64_t level = cur->zKey;
    const HWND curHandle = cur->handle;
    std::vector<Window*> above = ChildrenOverlapping(*cur->parent, damageFb);
    std::erase_if(above, [&](const Window* s) { return s->zKey < level || (s->zKey == level && !startLevel); });
    for (HWND sibling : ShownSiblings(*cur->parent, above, damageFb))
      PaintSubtree(sibling, damageFb, sibling == startHandle ? erase : true);
    startLevel = false;
    if (!(cur = FindWindowObject(curHandle))) return;
  }
}

// A transparent window shows what lies beneath it, so its repaint starts at
// the nearest ancestor that paints its own background.
Window& PaintStart(Window& w) {
  Window* start = &w;
  while ((start->exStyle & WS_EX_TRANSPARENT) && !start->IsTopLevel()) start = start->parent;
  return *start;
}

// What shows of an area of `w` (window coordinates), in framebuffer coordinates.
RECT ShownPartInFramebuffer(const Window& w, const RECT& inWindowCoords) {
  const POINT origin = WindowOriginInFramebuffer(w);
  return Intersect(Offset(inWindowCoords, origin.x, origin.y), VisibleRectInFramebuffer(w));
}

// The window's pending update in framebuffer coordinates, clipped to what
// shows of it; nothing when nothing shows. The update is taken either way.
std::optional<RECT> TakeDamage(Window& w) {
  const RECT update = w.updateRect;
  w.hasUpdate = w.eraseUpdate = false;
  if (!IsShownOnScreen(w)) return std::nullopt;
  const RECT damage = ShownPartInFramebuffer(w, update);
  if (IsEmpty(damage)) return std::nullopt;
  return damage;
}

// Transparent windows' damage, painted from where each area's repaint starts.
bool PaintBeneath(const JoinedDamage& beneath) {
  bool painted = false;
  for (const JoinedDamage::Area& area : beneath.Areas()) {
    if (Window* start = FindWindowObject(area.start)) {
      PaintFrom(*start, area.damage, true);
      painted = true;
    }
  }
  return painted;
}

// An opaque window repaints its damage at once; a transparent one's damage
// waits in `beneath`.
bool PaintPending(Window& w, JoinedDamage& beneath) {
  const bool erase = w.eraseUpdate;
  const std::optional<RECT> damage = TakeDamage(w);
  if (!damage) return false;
  Window& start = PaintStart(w);
  if (&start != &w) {
    beneath.Add(start.handle, *damage);
    return false;
  }
  PaintFrom(w, *damage, erase);
  return true;
}

}  // namespace

// Damage that no ancestor lets show (a child scrolled out of its parent's
// client area) is not kept: whatever later brings it into view repaints it
// there, and a large panel's hidden part costs nothing to change.
void MarkForRepaint(Window& w, const RECT& inWindowCoords, bool erase) {
  if (w.IsDesktop() || !IsShownOnScreen(w)) return;
  const RECT area = Intersect(inWindowCoords, RECT{0, 0, w.Width(), w.Height()});
  if (IsEmpty(ShownPartInFramebuffer(w, area))) return;
  if (!w.hasUpdate) {
    w.hasUpdate = true;
    w.updateRect = area;
    TopLevelOf(&w)->pendingPaints.push_back(w.handle);
  } else {
    w.updateRect = Union(w.updateRect, area);
  }
  w.eraseUpdate = w.eraseUpdate || erase;
}

void MarkWholeWindow(Window& w) { MarkForRepaint(w, RECT{0, 0, w.Width(), w.Height()}, true); }

void ExposeParentArea(Window& child, const RECT& inParent) {
  Window& parent = *child.parent;
  if (parent.IsDesktop()) return;
  const RECT client = ClientRectInWindow(parent);
  MarkForRepaint(parent, Offset(inParent, client.left, client.top), true);
}

bool FlushPaints(Window& top) {
  bool painted = false;
  // Painting may mark more windows; they are taken in the next round.
  while (!top.pendingPaints.empty()) {
    std::vector<HWND> pending;
    pending.swap(top.pendingPaints);
    JoinedDamage beneath;
    for (HWND handle : pending) {
      Window* w = FindWindowObject(handle);
      if (!w || !w->hasUpdate) continue;
      if (TopLevelOf(w) != &top) {  // moved to another top-level since it was marked
        w->hasUpdate = false;
        MarkForRepaint(*w, w->updateRect, w->eraseUpdate);
        continue;
      }
      painted = PaintPending(*w, beneath) || painted;
    }
    painted = PaintBeneath(beneath) || painted;
  }
  return painted;
}

bool FlushAllPaints() {
  bool painted = false;
  for (Window* top = WindowManager::Instance().Desktop()->bottomChild; top;) {
    const HWND next = top->above ? top->above->handle : nullptr;
    painted = FlushPaints(*top) || painted;
    top = FindWindowObject(next);
  }
  return painted;
}

namespace {

constexpr DWORD kFrameIntervalMs = 16;  // about 60 frames a second

DWORD& LastFrameTime() {
  static DWORD time = 0;
  return time;
}

bool AnyPaintPending() {
  for (const Window* top = WindowManager::Instance().Desktop()->bottomChild; top; top = top->above)
    if (!top->pendingPaints.empty()) return true;
  return false;
}

}  // namespace

int MillisecondsToNextFrame() {
  if (!AnyPaintPending()) return -1;
  if (IsManualClock()) return 0;
  const DWORD since = ClockNow() - LastFrameTime();  // unsigned: the tick count may wrap
  return since >= kFrameIntervalMs ? 0 : int(kFrameIntervalMs - since);
}

bool FlushAllPaintsWhenFrameDue() {
  if (MillisecondsToNextFrame() != 0) return false;
  const bool painted = FlushAllPaints();
  if (painted) LastFrameTime() = ClockNow();
  return painted;
}

}  // namespace prtwin

using namespace prtwin;

namespace {

HDC DeviceContextFor(Window& w, const RECT& clipFb, POINT originFb) {
  Window* top = TopLevelOf(&w);
  if (!top || !top->framebuffer) return nullptr;
  return CreateSurfaceDC(top->framebuffer->DrawingSurface(), originFb, clipFb);
}

RECT ToWindowCoords(const Window& w, const RECT* clientRect) {
  const RECT client = ClientRectInWindow(w);
  if (!clientRect) return client;
  return Offset(*clientRect, client.left, client.top);
}

}  // namespace

void prtwin::SetWindowOpaque(HWND hwnd, bool opaque) {
  if (Window* w = FindWindowObject(hwnd)) w->opaque = opaque;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Window* w = hwnd ? FindWindowObject(hwnd) : nullptr;
  if (!w) return FALSE;
  MarkForRepaint(*w, Intersect(ToWindowCoords(*w, rect), ClientRectInWindow(*w)), erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  const RECT area = ToWindowCoords(*w, rect);
  const RECT u = Union(w->updateRect, area);
  if (!rect || EqualRect(&u, &area)) w->hasUpdate = w->eraseUpdate = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  const RECT client = ClientRectInWindow(*w);
  const RECT update = w->hasUpdate ? Intersect(w->updateRect, client) : RECT{0, 0, 0, 0};
  if (rect) *rect = IsEmpty(update) ? RECT{0, 0, 0, 0} : Offset(update, -client.left, -client.top);
  return !IsEmpty(update);
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  if (Window* top = TopLevelOf(w)) FlushPaints(*top);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, void*, UINT flags) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  if (flags & RDW_INVALIDATE) {
    MarkForRepaint(*w, ToWindowCoords(*w, rect), (flags & RDW_ERASE) != 0);
  } else if (flags & RDW_VALIDATE) {
    ValidateRect(hwnd, rect);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !paint) return nullptr;
  const RECT clientFb = ClientRectInFramebuffer(*w);
  RECT clip;
  bool erase;
  if (w->inPaint) {
    clip = w->paintClip;
    erase = w->paintErase;
    w->paintErase = false;
  } else {  // WM_PAINT sent by hand: paint what is pending, else the whole client area
    const POINT origin = WindowOriginInFramebuffer(*w);
    const RECT wanted = w->hasUpdate ? Offset(w->updateRect, origin.x, origin.y) : clientFb;
    clip = Intersect(Intersect(wanted, clientFb), VisibleRectInFramebuffer(*w));
    erase = w->hasUpdate && w->eraseUpdate;
    w->hasUpdate = w->eraseUpdate = false;
  }
  HDC dc = DeviceContextFor(*w, clip, POINT{clientFb.left, clientFb.top});
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = IsEmpty(clip) ? RECT{0, 0, 0, 0} : Offset(clip, -clientFb.left, -clientFb.top);
  if (erase && dc) paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) DeleteDC(paint->hdc);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  Window* w = hwnd ? FindWindowObject(hwnd) : nullptr;
  if (!w || w->IsDesktop()) return nullptr;
  const RECT clientFb = ClientRectInFramebuffer(*w);
  const RECT clip = IsShownOnScreen(*w) ? Intersect(clientFb, VisibleRectInFramebuffer(*w)) : RECT{0, 0, 0, 0};
  return DeviceContextFor(*w, clip, POINT{clientFb.left, clientFb.top});
}

HDC GetWindowDC(HWND hwnd) {
  Window* w = hwnd ? FindWindowObject(hwnd) : nullptr;
  if (!w || w->IsDesktop()) return nullptr;
  const RECT clip = IsShownOnScreen(*w) ? VisibleRectInFramebuffer(*w) : RECT{0, 0, 0, 0};
  return DeviceContextFor(*w, clip, WindowOriginInFramebuffer(*w));
}

int ReleaseDC(HWND, HDC dc) { return dc && DeleteDC(dc) ? 1 : 0; }
