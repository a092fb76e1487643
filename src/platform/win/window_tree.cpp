// Creating and destroying windows, their relations, z-order and attributes.
#include <algorithm>

#include "platform/win/framework_binding.h"
#include "platform/win/window.h"

namespace prtwin {
namespace {

// After a renumber, siblings are 65536 apart. Repeated insertions at one spot can halve a gap
// about 16 times before NeedsRoom forces another renumber.
constexpr int64_t kZGap = 1 << 16;
// Replaces CW_USEDEFAULT for both coordinates.
constexpr int kDefaultPosition = 100;
// Replaces CW_USEDEFAULT for both dimensions.
constexpr int kDefaultSize = 400;

// Keys rise from the bottom child upward (0, 65536, 131072 and so on), so a higher key means
// higher in the z-order.
void RenumberChildren(Window& parent) {
  int64_t key = 0;
  for (Window* c = parent.bottomChild; c; c = c->above, key += kZGap) c->zKey = key;
}

int64_t KeyAbove(Window& parent, Window* below) {
  // Inserting at the bottom takes one gap under the current bottom key, which can go negative: a
  // bottom key of 0 gives -65536. An empty parent gives 0.
  if (!below) return parent.bottomChild ? parent.bottomChild->zKey - kZGap : 0;
  // Inserting at the top takes one gap above the current top.
  if (!below->above) return below->zKey + kZGap;
  // Between two siblings the key is their midpoint: keys 0 and 65536 give 32768.
  return below->zKey + (below->above->zKey - below->zKey) / 2;
}

bool NeedsRoom(Window* below) {
  // Adjacent keys such as 5 and 6 leave no integer between them, so the siblings must be
  // renumbered first.
  return below && below->above && below->above->zKey - below->zKey < 2;
}

// `ok` turns false when WM_NCCREATE returns 0 or WM_CREATE returns -1. If a handler destroys the
// window, the function returns with `ok` unchanged, and the caller checks IsWindow.
void SendCreateMessages(Window& w, CREATESTRUCTA& cs, bool& ok) {
  const HWND h = w.handle;
  ok = SendMessageA(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) != 0;
  if (!ok || !IsWindow(h)) return;
  ok = SendMessageA(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) != -1;
  if (!ok || !IsWindow(h)) return;
  RECT client;
  GetClientRect(h, &client);
  // The client width goes in the low word and the height in the high word.
  SendMessageA(h, WM_SIZE, SIZE_RESTORED, LPARAM(client.right) | (LPARAM(client.bottom) << 16));
  if (IsWindow(h)) SendMessageA(h, WM_MOVE, 0, LPARAM(w.rect.left & 0xFFFF) | (LPARAM(w.rect.top & 0xFFFF) << 16));
}

void ReleaseStateHeldBy(Window& w) {
  WindowManager& wm = WindowManager::Instance();
  // Focus, capture and the active window are each cleared when they name `w`, so no later lookup
  // finds a handle to the deleted object.
  for (HWND* held : {&wm.focus, &wm.capture, &wm.active}) {
    Window* holder = FindWindowObject(*held);
    if (holder == &w) *held = nullptr;
  }
}

// Order matters here. `destroying` is set first so that re-entrant DestroyWindow calls and the
// owned-window scan skip `w`. WM_DESTROY goes out before the children are destroyed and
// WM_NCDESTROY after. Only then are posted messages purged, the window unlinked, the handle
// forgotten and the object freed.
void DestroyTree(Window& w) {
  const HWND h = w.handle;
  w.destroying = true;
  ReleaseStateHeldBy(w);
  KillTimersFor(h);
  SendMessageA(h, WM_DESTROY, 0, 0);
  while (Window* child = w.topChild) DestroyTree(*child);
  SendMessageA(h, WM_NCDESTROY, 0, 0);
  RemovePostedMessagesFor(h);
  UnlinkChild(w);
  WindowManager::Instance().ForgetHandle(h);
  // The object must come from `new`, as in CreateWindowExA; code that outlives this call should
  // hold only the handle.
  delete &w;
}

// Only the desktop's children are scanned, so only top-level owned windows are found.
void DestroyOwnedWindows(HWND owner) {
  Window* desktop = WindowManager::Instance().Desktop();
  for (Window* top = desktop->topChild; top;) {
    Window* next = top->below;
    if (top->owner == owner && !top->destroying) {
      DestroyWindow(top->handle);
      // DestroyWindow can remove any number of windows, including the saved `next`. Restarting
      // from the top ends because destroyed windows leave the list and destroying ones are
      // skipped.
      next = desktop->topChild;  // the list changed: start over
    }
    top = next;
  }
}

}  // namespace

void LinkInZOrder(Window& parent, Window& child, Window* below) {
  // Renumbering comes before KeyAbove so that the new key falls strictly between its neighbours.
  if (NeedsRoom(below)) RenumberChildren(parent);
  child.zKey = KeyAbove(parent, below);
  child.parent = &parent;
  child.below = below;
  // With no `below`, the child sits above the old bottom child, or alone if there was none.
  child.above = below ? below->above : parent.bottomChild;
  (child.below ? child.below->above : parent.bottomChild) = &child;
  (child.above ? child.above->below : parent.topChild) = &child;
}

// `parent` and `zKey` are left as they were, which lets Restack relink under the same parent.
void UnlinkFromZOrder(Window& child) {
  Window* parent = child.parent;
  (child.below ? child.below->above : parent->bottomChild) = child.above;
  (child.above ? child.above->below : parent->topChild) = child.below;
  child.above = child.below = nullptr;
}

void LinkChild(Window& parent, Window& child, Window* below) {
  LinkInZOrder(parent, child, below);
  ++parent.childCount;
  // The child is registered under its current rect. UnlinkChild removes it using `child.rect`, so
  // the rect must not change without a matching `children.Move`.
  parent.children.Insert(&child, child.rect);
}

void UnlinkChild(Window& child) {
  Window* parent = child.parent;
  // A window with no parent is left untouched.
  if (!parent) return;
  parent->children.Remove(&child, child.rect);
  UnlinkFromZOrder(child);
  --parent->childCount;
}

}  // namespace prtwin

using namespace prtwin;

ATOM RegisterClassA(const WNDCLASSA* wc) { return wc ? WindowManager::Instance().RegisterClass(*wc) : 0; }

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  return className && WindowManager::Instance().UnregisterClass(className);
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, WNDCLASSA* wc) {
  const WindowClass* cls = className ? WindowManager::Instance().FindClass(className) : nullptr;
  if (!cls || !wc) return FALSE;
  *wc = WNDCLASSA{};
  wc->style = cls->style;
  wc->lpfnWndProc = cls->proc;
  wc->hInstance = cls->instance;
  wc->hCursor = cls->cursor;
  wc->hbrBackground = cls->background;
  // This points into the registered class's own name string.
  wc->lpszClassName = cls->name.c_str();
  return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parentHandle, HMENU menuOrId, HINSTANCE instance,
                     LPVOID param) {
  WindowManager& wm = WindowManager::Instance();
  const WindowClass* cls = className ? wm.FindClass(className) : nullptr;
  if (!cls) return nullptr;
  Window* parent = wm.Desktop();
  HWND owner = nullptr;
  // For WS_CHILD, `parentHandle` is the real parent. For any other style the window goes under the
  // desktop, and `parentHandle` becomes its owner.
  if (style & WS_CHILD) {
    parent = FindWindowObject(parentHandle);
    if (!parent) return nullptr;
  } else if (parentHandle) {
    if (!FindWindowObject(parentHandle)) return nullptr;
    owner = parentHandle;
  }
  // Only `x` is tested, yet `y` is replaced too: `x == CW_USEDEFAULT` with `y == 50` gives 100 and
  // 100.
  if (x == CW_USEDEFAULT) x = y = kDefaultPosition;
  if (width == CW_USEDEFAULT) width = height = kDefaultSize;

  auto* w = new Window();
  w->handle = wm.NewHandle(w);
  w->owner = owner;
  w->windowClass = cls;
  w->proc = cls->proc;
  w->style = style & ~WS_VISIBLE;  // shown once created, as Windows does
  w->exStyle = exStyle;
  // Only child windows keep `menuOrId`, as their id; top-level windows get id 0.
  w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menuOrId) : 0;
  w->instance = instance;
  w->text = windowName ? windowName : "";
  w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  // A new window starts above all its siblings.
  LinkChild(*parent, *w, parent->topChild);
  if (w->IsTopLevel()) w->framebuffer = std::make_unique<Framebuffer>(w->Width(), w->Height());

  // The structure carries the position and size after the CW_USEDEFAULT replacement but before
  // negative sizes are clamped. Its style still includes WS_VISIBLE.
  CREATESTRUCTA cs{param, instance, menuOrId, parentHandle, height, width, y, x, LONG(style), windowName,
                   className, exStyle};
  const HWND handle = w->handle;
  bool ok = false;
  SendCreateMessages(*w, cs, ok);
  if (!ok) {
    DestroyWindow(handle);
    return nullptr;
  }
  // A handler may have destroyed the window even though creation reported success.
  if (!IsWindow(handle)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  return handle;
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  // The `destroying` test stops handlers of WM_DESTROY from destroying the same window again.
  if (!w || w->IsDesktop() || w->destroying) return FALSE;
  // Owned windows go first, while the owner still exists.
  DestroyOwnedWindows(hwnd);
  if (w->IsVisible() && !w->IsTopLevel()) ExposeParentArea(*w, w->rect);
  DestroyTree(*w);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return WindowManager::Instance().IsLive(hwnd); }

void prtwin::SetFrameworkObject(HWND hwnd, void* object) {
  if (Window* w = FindWindowObject(hwnd)) w->frameworkObject = object;
}

void* prtwin::FrameworkObject(HWND hwnd) {
  const Window* w = FindWindowObject(hwnd);
  return w ? w->frameworkObject : nullptr;
}

BOOL IsChild(HWND parentHandle, HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  // The walk starts at the parent, so a window is not its own child. It stops at the desktop and
  // never follows owners.
  for (Window* cur = w ? w->parent : nullptr; cur && !cur->IsDesktop(); cur = cur->parent)
    if (cur->handle == parentHandle) return TRUE;
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsDesktop()) return nullptr;
  if (w->style & WS_CHILD) return w->parent->handle;
  // An owned window with neither WS_CHILD nor WS_POPUP reports no parent.
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetAncestorTopLevel(HWND hwnd) {
  Window* top = TopLevelOf(FindWindowObject(hwnd));
  return top ? top->handle : nullptr;
}

HWND SetParent(HWND hwnd, HWND newParentHandle) {
  Window* w = FindWindowObject(hwnd);
  // A null new parent means the desktop.
  Window* newParent = newParentHandle ? FindWindowObject(newParentHandle) : WindowManager::Instance().Desktop();
  if (!w || !newParent || w->IsDesktop()) return nullptr;
  // The walk includes `newParent` itself, so reparenting a window under itself is refused too.
  for (Window* cur = newParent; cur; cur = cur->parent)
    if (cur == w) return nullptr;  // a window cannot become its own descendant
  // For a top-level window this is the desktop's handle.
  const HWND old = w->parent->handle;
  if (w->IsVisible() && !w->IsTopLevel()) ExposeParentArea(*w, w->rect);
  UnlinkChild(*w);
  LinkChild(*newParent, *w, newParent->topChild);
  // A change to or from top level creates or drops the framebuffer to match.
  if (w->IsTopLevel() && !w->framebuffer)
    w->framebuffer = std::make_unique<Framebuffer>(w->Width(), w->Height());
  else if (!w->IsTopLevel())
    w->framebuffer.reset();
  if (w->IsVisible()) MarkWholeWindow(*w);
  return old;
}

HWND GetDesktopWindow() { return WindowManager::Instance().Desktop()->handle; }

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return nullptr;
  Window* result = nullptr;
  switch (relation) {
    // FIRST is the top sibling and LAST the bottom one; NEXT moves down the z-order and PREV up.
    case GW_HWNDFIRST: result = w->parent ? w->parent->topChild : nullptr; break;
    case GW_HWNDLAST: result = w->parent ? w->parent->bottomChild : nullptr; break;
    case GW_HWNDNEXT: result = w->below; break;
    case GW_HWNDPREV: result = w->above; break;
    case GW_OWNER: return w->owner;
    case GW_CHILD: result = w->topChild; break;
    default: return nullptr;
  }
  return result ? result->handle : nullptr;
}

HWND GetTopWindow(HWND hwnd) {
  return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return LONG(w->style);
    case GWL_EXSTYLE: return LONG(w->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->owner);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  // The old value comes from the getter, so an unknown index returns 0 and changes nothing.
  const LONG_PTR old = GetWindowLongPtrA(hwnd, index);
  switch (index) {
    case GWL_STYLE: w->style = DWORD(value); break;
    case GWL_EXSTYLE: w->exStyle = DWORD(value); break;
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    // This index sets the owner, not the parent.
    case GWLP_HWNDPARENT: w->owner = reinterpret_cast<HWND>(value); break;
    case GWLP_ID: w->id = value; break;
    case GWLP_USERDATA: w->userData = value; break;
    default: return 0;
  }
  return old;
}

LONG GetWindowLongA(HWND hwnd, int index) { return LONG(GetWindowLongPtrA(hwnd, index)); }
LONG SetWindowLongA(HWND hwnd, int index, LONG value) { return LONG(SetWindowLongPtrA(hwnd, index, value)); }

int GetDlgCtrlID(HWND hwnd) { return int(GetWindowLongPtrA(hwnd, GWLP_ID)); }

HWND GetDlgItem(HWND parentHandle, int id) {
  Window* parent = FindWindowObject(parentHandle);
  if (!parent) return nullptr;
  // Only direct children are searched, from the top down; the first match wins.
  for (Window* c = parent->topChild; c; c = c->below)
    if (int(c->id) == id) return c->handle;
  return nullptr;
}

// Text goes through messages, so these run on the user-interface thread:
// they look the window up without IsWindow's lock.
BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!FindWindowObject(hwnd)) return FALSE;
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The buffer is emptied first, so an unknown window still leaves an empty string.
  buffer[0] = '\0';
  if (!FindWindowObject(hwnd)) return 0;
  return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
  return FindWindowObject(hwnd) ? int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->IsDesktop()) return FALSE;
  const bool wasVisible = w->IsVisible();
  const bool show = command != int(SW_HIDE);
  // Any command other than SW_HIDE counts as showing. When visibility would not change, no message
  // is sent and the previous state is returned.
  if (show == wasVisible) return wasVisible;
  SendMessageA(hwnd, WM_SHOWWINDOW, show, 0);
  if (!IsWindow(hwnd)) return wasVisible;
  if (show) {
    w->style |= WS_VISIBLE;
    MarkWholeWindow(*w);
  } else {
    // The area is exposed before WS_VISIBLE is cleared. Focus held by the window or a descendant
    // is dropped directly, without SetFocus.
    if (!w->IsTopLevel()) ExposeParentArea(*w, w->rect);
    w->style &= ~WS_VISIBLE;
    WindowManager& wm = WindowManager::Instance();
    if (wm.focus == hwnd || IsChild(hwnd, wm.focus)) wm.focus = nullptr;
  }
  const bool activate = show && w->IsTopLevel() && command != int(SW_SHOWNA) &&
                        command != int(SW_SHOWNOACTIVATE) && command != int(SW_SHOWMINNOACTIVE);
  if (activate) SetActiveWindow(hwnd);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && IsShownOnScreen(*w);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  const bool wasDisabled = !w->IsEnabled();
  // `enable` is compared as a boolean, so any nonzero value enables. Without a change, nothing is
  // sent.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    WindowManager& wm = WindowManager::Instance();
    // Unlike ShowWindow, focus here is dropped through SetFocus.
    if (wm.focus == hwnd || IsChild(hwnd, wm.focus)) SetFocus(nullptr);
  }
  SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && w->IsEnabled();
}
