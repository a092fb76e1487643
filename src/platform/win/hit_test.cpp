// Finding the window under a point. Hidden and disabled windows are passed
// over, so their parent receives the input, as Windows' WindowFromPoint does.
#include "platform/win/window.h"

namespace prtwin {
namespace {

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The topmost visible, enabled child of `parent` containing `clientPoint`.
Window* ChildAt(const Window& parent, POINT clientPoint) {
  const RECT probe{clientPoint.x, clientPoint.y, clientPoint.x + 1, clientPoint.y + 1};
  const std::vector<Window*> hits = parent.children.Overlapping(probe);
  for (auto it = hits.rbegin(); it != hits.rend(); ++it)
    if ((*it)->IsVisible() && (*it)->IsEnabled()) return *it;
  return nullptr;
}

// Descends from `w` (point in its window coordinates) to the deepest window.
Window* DeepestAt(Window* w, POINT inWindow) {
  for (;;) {
    const RECT client = ClientRectInWindow(*w);
    if (!Contains(client, inWindow)) return w;
    const POINT inClient{inWindow.x - client.left, inWindow.y - client.top};
    Window* child = ChildAt(*w, inClient);
    if (!child) return w;
    inWindow = POINT{inClient.x - child->rect.left, inClient.y - child->rect.top};
    w = child;
  }
}

}  // namespace
}  // namespace prtwin

using namespace prtwin;

HWND WindowFromPoint(POINT screenPoint) {
  Window* top = ChildAt(*WindowManager::Instance().Desktop(), screenPoint);
  if (!top) return nullptr;
  Window* hit = DeepestAt(top, POINT{screenPoint.x - top->rect.left, screenPoint.y - top->rect.top});
  return hit->handle;
}

HWND ChildWindowFromPoint(HWND parentHandle, POINT clientPoint) {
  Window* parent = FindWindowObject(parentHandle);
  if (!parent) return nullptr;
  const RECT client = ClientRectInWindow(*parent);
  if (!Contains(RECT{0, 0, client.right - client.left, client.bottom - client.top}, clientPoint)) return nullptr;
  const RECT probe{clientPoint.x, clientPoint.y, clientPoint.x + 1, clientPoint.y + 1};
  const std::vector<Window*> hits = parent->children.Overlapping(probe);
  // Unlike WindowFromPoint, this one reports hidden and disabled children too.
  return hits.empty() ? parentHandle : hits.back()->handle;
}
