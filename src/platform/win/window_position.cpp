// Moving, sizing, z-order and placements.
#include "platform/win/window.h"

namespace prtwin {
namespace {

// Only these four handle values are treated as special; any other value is looked up as a real
// sibling to insert after.
bool IsSpecialInsertAfter(HWND h) {
  return h == HWND_TOP || h == HWND_BOTTOM || h == HWND_TOPMOST || h == HWND_NOTOPMOST;
}

// Where `w` goes among its siblings: directly below `insertAfter`, or at the
// top or bottom for the special values. False when the target is no sibling.
bool FindPlace(const Window& w, HWND insertAfter, Window*& below) {
  // A null `below` makes LinkInZOrder link `w` under the current bottom child, so it becomes the
  // bottom window.
  if (insertAfter == HWND_BOTTOM) {
    below = nullptr;
    return true;
  }
  // HWND_TOP, HWND_TOPMOST and HWND_NOTOPMOST all land directly above the current top child. If
  // `w` is already that top child, then `below` is `w` itself.
  if (IsSpecialInsertAfter(insertAfter)) {
    below = w.parent->topChild;
    return true;
  }
  Window* target = FindWindowObject(insertAfter);
  // Unknown handles, windows under another parent and `w` itself are refused, so `w` is never
  // linked next to itself or across parents.
  if (!target || target->parent != w.parent || target == &w) return false;
  // Linking above `target->below` slots `w` in between that window and `target`, which puts it
  // directly under `target`.
  below = target->below;
  return true;
}

// Restacks `w` and tells whether its place changed; a window already where
// it is asked to go stays, unrepainted.
bool Restack(Window& w, HWND insertAfter) {
  Window* below = nullptr;
  // `below == &w` happens when `w` is already the top child, or already directly under the target.
  // `below == w.below` means `w` already sits right above that window. In both cases nothing is
  // unlinked and false is returned.
  if (!FindPlace(w, insertAfter, below) || below == &w || below == w.below) return false;
  UnlinkFromZOrder(w);
  LinkInZOrder(*w.parent, w, below);
  return true;
}

void ResizeFramebuffer(Window& w) {
  // Only top-level windows have a framebuffer. One that passes Fits for the new size is kept as
  // is.
  if (!w.IsTopLevel() || !w.framebuffer || w.framebuffer->Fits(w.Width(), w.Height())) return;
  w.framebuffer.reset();  // its pixels go back to the budget first
  w.framebuffer = std::make_unique<Framebuffer>(w.Width(), w.Height());
}

void SendPositionMessages(HWND hwnd, const WINDOWPOS& pos, bool moved, bool sized) {
  // The message gets a copy, so the pointer handed to the handler never refers to the caller's
  // const `pos`.
  WINDOWPOS changed = pos;
  SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
  // The window is looked up again after each message because a handler may destroy it. A failed
  // lookup skips the remaining messages.
  Window* w = FindWindowObject(hwnd);
  if (w && sized) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The client size is packed as width in the low word and height in the high word. For example,
    // 800 by 600 gives 0x02580320.
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, LPARAM(client.right & 0xFFFF) | (LPARAM(client.bottom & 0xFFFF) << 16));
  }
  if ((w = FindWindowObject(hwnd)) && moved)
    SendMessageA(hwnd, WM_MOVE, 0, LPARAM(w->rect.left & 0xFFFF) | (LPARAM(w->rect.top & 0xFFFF) << 16));
}

}  // namespace
}  // namespace prtwin

using namespace prtwin;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* w = FindWindowObject(hwnd);
  // The desktop is never moved, sized or restacked.
  if (!w || w->IsDesktop()) return FALSE;
  WINDOWPOS pos{hwnd, insertAfter, x, y, width, height, flags};
  // SWP_NOMOVE and SWP_NOSIZE fill `pos` with the current values. Handlers then see the real
  // target, and the moved or sized test is false for that part.
  if (flags & SWP_NOMOVE) pos.x = w->rect.left, pos.y = w->rect.top;
  if (flags & SWP_NOSIZE) pos.cx = w->Width(), pos.cy = w->Height();
  if (!(flags & SWP_NOSENDCHANGING)) {
    // The handler receives `pos` by pointer and `target` is built afterwards, so any edits it
    // makes take effect. It may also destroy the window, which ends the call with FALSE.
    SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = FindWindowObject(hwnd))) return FALSE;
  }
  const RECT old = w->rect;
  // Negative sizes clamp to zero; for example, `cx == -5` gives `right == left`.
  const RECT target{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
  const bool moved = old.left != target.left || old.top != target.top;
  const bool sized = w->Width() != target.right - target.left || w->Height() != target.bottom - target.top;
  if (moved || sized) {
    // Every change repaints, SWP_NOREDRAW included: the framebuffer must
    // always match what a full repaint would draw.
    if (w->IsVisible() && !w->IsTopLevel()) ExposeParentArea(*w, old);
    // The parent's `children` structure is moved with the old rect before `w->rect` is
    // overwritten, so it is always told where the window was registered.
    w->parent->children.Move(w, old, target);
    w->rect = target;
    ResizeFramebuffer(*w);
  }
  // The restack uses `pos.hwndInsertAfter`, so a WM_WINDOWPOSCHANGING handler can redirect it.
  const bool restacked = !(flags & SWP_NOZORDER) && Restack(*w, pos.hwndInsertAfter);
  // A pure restack does not go through the branch above, so the parent area under the unchanged
  // rect is exposed here instead.
  if (restacked && !moved && !sized && w->IsVisible() && !w->IsTopLevel()) ExposeParentArea(*w, old);
  // SWP_FRAMECHANGED alone also marks the whole window.
  if (moved || sized || restacked || (flags & SWP_FRAMECHANGED)) MarkWholeWindow(*w);
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  // The window is looked up again because ShowWindow sends WM_SHOWWINDOW. A visible top-level
  // window is activated even when nothing changed, unless SWP_NOACTIVATE is given.
  if ((w = FindWindowObject(hwnd)) && w->IsTopLevel() && w->IsVisible() && !(flags & SWP_NOACTIVATE))
    SetActiveWindow(hwnd);
  // A pure restack sends none of the position messages.
  if (moved || sized) SendPositionMessages(hwnd, pos, moved, sized);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  // The zero coordinates are ignored because of SWP_NOMOVE and SWP_NOSIZE. Without SWP_NOACTIVATE,
  // a visible top-level window is also activated.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !placement) return FALSE;
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = 0;
  // WS_MINIMIZE is tested first, so a style carrying both bits reports SW_SHOWMINIMIZED.
  placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                  : SW_SHOWNORMAL;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  // The current rect is reported as the normal position, whatever the show state.
  placement->rcNormalPosition = w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  Window* w = FindWindowObject(hwnd);
  // The caller must set `length` to the structure's size, or nothing happens.
  if (!w || !placement || placement->length != sizeof(WINDOWPLACEMENT)) return FALSE;
  const RECT& r = placement->rcNormalPosition;
  // SetWindowPos's result is not checked; TRUE follows once the window and structure pass the
  // checks above.
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, int(placement->showCmd));
  return TRUE;
}
