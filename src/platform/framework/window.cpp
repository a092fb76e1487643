/*
 * Binds TWindow objects to platform windows and routes their messages to virtual handlers. Create
 * registers the class with StandardProc as its procedure and sets gCreating, so the first message
 * that reaches StandardProc for the new handle binds the object before WM_CREATE arrives.
 * StandardProc finds the object through the handle's framework binding, records the message in
 * mCurrent for DefaultProcessing, and calls WindowProc, which unpacks it for the Ev handlers.
 * WM_CREATE runs SetupWindow, which creates the children listed by the constructor, and
 * WM_NCDESTROY unbinds the object.
 */
#include "platform/framework/window.h"

#include <algorithm>

#include "platform/win/framework_binding.h"

namespace {

// The window whose platform window is being created: it is bound to the
// handle at the first message, before WM_CREATE.
TWindow* gCreating = nullptr;

// Each half is read as a signed 16-bit value, so a point left of or above the client area comes
// out negative: a low word of 0xFFFF gives x = -1, not 65535.
TPoint PointFrom(LPARAM lParam) {
  return TPoint(short(LOWORD(ULONG_PTR(lParam))), short(HIWORD(ULONG_PTR(lParam))));
}

}  // namespace

TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : Parent(parent), Module(module), Title(title ? title : "") {
  // A child keeps the WS_CHILD style from TWindowAttr and joins its parent's list, which
  // CreateChildren walks.
  if (!parent) Attr.Style = WS_OVERLAPPEDWINDOW;
  if (parent) parent->mChildren.push_back(this);
}

// mOwnsHandle is false, so the destructor and Destroy only unbind this handle and never destroy
// the platform window.
TWindow::TWindow(HWND existing, TModule* module) : Parent(nullptr), Module(module), mOwnsHandle(false) {
  HWindow = existing;
  if (existing) prtwin::SetFrameworkObject(existing, this);
}

// Children are detached, not deleted, and this window leaves its parent's list, so neither list
// keeps a pointer to this object.
TWindow::~TWindow() {
  for (TWindow* child : mChildren) child->Parent = nullptr;
  if (Parent) std::erase(Parent->mChildren, this);
  if (HWindow && mOwnsHandle) {
    ::DestroyWindow(HWindow);  // its WM_NCDESTROY unbinds
  }
  // After an owned handle is destroyed, WM_NCDESTROY has already cleared HWindow; this unbinds
  // handles that are not owned.
  if (HWindow) Unbind();
}

TWindow* TWindow::GetWindowPtr(HWND hwnd) { return static_cast<TWindow*>(prtwin::FrameworkObject(hwnd)); }

void TWindow::GetWindowClass(WNDCLASSA& wc) const {
  wc.style = CS_DBLCLKS;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_WINDOW + 1));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
}

bool TWindow::RegisterOwnClass() const {
  WNDCLASSA existing;
  // A class name that is already registered is reused as it is, so a later GetWindowClass override
  // under the same name has no effect.
  if (GetClassInfoA(nullptr, GetClassName(), &existing)) return true;
  WNDCLASSA wc{};
  GetWindowClass(wc);
  wc.lpfnWndProc = &TWindow::StandardProc;
  wc.lpszClassName = GetClassName();
  return RegisterClassA(&wc) != 0;
}

bool TWindow::Create() {
  if (HWindow) return true;
  if (!RegisterOwnClass()) return false;
  HWND parentHandle = Parent ? Parent->HWindow : mParentHandle;
  if ((Attr.Style & WS_CHILD) && !parentHandle) return false;
  // The previous gCreating is kept so that a Create nested inside this one, for example from a
  // handler, does not lose the outer window.
  TWindow* outer = gCreating;
  gCreating = this;
  const HWND created = CreateWindowExA(
      Attr.ExStyle, GetClassName(), Title.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H, parentHandle,
      reinterpret_cast<HMENU>(intptr_t(Attr.Id)), Module ? Module->GetHandle() : nullptr, Attr.Param);
  // StandardProc clears gCreating when it binds; if it never did, the value is reset here. Success
  // also requires that binding took place, so that HWindow equals the new handle.
  if (gCreating == this) gCreating = outer;
  return created != nullptr && HWindow == created;
}

void TWindow::Bind(HWND hwnd) {
  HWindow = hwnd;
  prtwin::SetFrameworkObject(hwnd, this);
}

void TWindow::Unbind() {
  prtwin::SetFrameworkObject(HWindow, nullptr);
  HWindow = nullptr;
}

LRESULT TWindow::StandardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TWindow* w = GetWindowPtr(hwnd);
  // The HWindow check keeps an object that already has a handle from being bound to a second one.
  if (!w && gCreating && !gCreating->HWindow) {
    w = gCreating;
    gCreating = nullptr;
    w->Bind(hwnd);
  }
  if (!w) return DefWindowProcA(hwnd, message, wParam, lParam);
  // Handlers may send messages back to this same window. Saving and restoring mCurrent lets
  // DefaultProcessing in each nested call forward its own message.
  const CurrentMessage saved = w->mCurrent;
  w->mCurrent = CurrentMessage{message, wParam, lParam};
  const LRESULT result = w->WindowProc(message, wParam, lParam);
  // WM_NCDESTROY is the last message for the handle, so the object is unbound after its handler
  // has run. A later Create can then give the object a new platform window.
  if (message == WM_NCDESTROY) {
    w->Unbind();
    return result;
  }
  w->mCurrent = saved;
  return result;
}

LRESULT TWindow::DefaultProcessing() {
  return DefWindowProcA(HWindow, mCurrent.message, mCurrent.wParam, mCurrent.lParam);
}

void TWindow::CreateChildren() {
  const std::vector<TWindow*> children = mChildren;  // creation may add more
  for (TWindow* child : children)
    if (!child->HWindow) child->Create();
}

void TWindow::SetupWindow() { CreateChildren(); }

LRESULT TWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DispatchToHandler(message, wParam, lParam);
}

LRESULT TWindow::DispatchToHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT keys = UINT(wParam);
  switch (message) {
    case WM_CREATE: {
      // The platform's own WM_CREATE processing runs before SetupWindow, so children are created
      // only after it; its result is still the one returned.
      const LRESULT result = DefaultProcessing();
      SetupWindow();
      return result;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(HWindow, &ps);
      if (dc) Paint(dc, ps.fErase != FALSE, TRect(ps.rcPaint));
      EndPaint(HWindow, &ps);
      return 0;
    }
    // Paints the whole client area into the caller's DC, with no erase.
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam), false, GetClientRect()); return 0;
    // A nonzero result tells the platform that the background was erased.
    case WM_ERASEBKGND: return EvEraseBkgnd(reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_LBUTTONDOWN: EvLButtonDown(keys, PointFrom(lParam)); return 0;
    case WM_LBUTTONUP: EvLButtonUp(keys, PointFrom(lParam)); return 0;
    case WM_LBUTTONDBLCLK: EvLButtonDblClk(keys, PointFrom(lParam)); return 0;
    case WM_RBUTTONDOWN: EvRButtonDown(keys, PointFrom(lParam)); return 0;
    case WM_RBUTTONUP: EvRButtonUp(keys, PointFrom(lParam)); return 0;
    case WM_MOUSEMOVE: EvMouseMove(keys, PointFrom(lParam)); return 0;
    case WM_KEYDOWN: EvKeyDown(UINT(wParam), LOWORD(ULONG_PTR(lParam)), HIWORD(ULONG_PTR(lParam))); return 0;
    case WM_KEYUP: EvKeyUp(UINT(wParam), LOWORD(ULONG_PTR(lParam)), HIWORD(ULONG_PTR(lParam))); return 0;
    case WM_CHAR: EvChar(UINT(wParam), LOWORD(ULONG_PTR(lParam)), HIWORD(ULONG_PTR(lParam))); return 0;
    case WM_TIMER: EvTimer(UINT_PTR(wParam)); return 0;
    case WM_SIZE: EvSize(UINT(wParam), TSize(LOWORD(ULONG_PTR(lParam)), HIWORD(ULONG_PTR(lParam)))); return 0;
    case WM_MOVE: EvMove(PointFrom(lParam)); return 0;
    case WM_SETFOCUS: EvSetFocus(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_KILLFOCUS: EvKillFocus(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_ENABLE: EvEnable(wParam != 0); return 0;
    case WM_COMMAND:
      EvCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    // CleanupWindow runs before EvDestroy, while the handle is still bound.
    case WM_DESTROY:
      CleanupWindow();
      EvDestroy();
      return 0;
    default: return DefaultProcessing();
  }
}

// The default paints nothing, and unlike the handlers below it does not forward to default
// processing.
void TWindow::Paint(HDC, bool, const TRect&) {}
bool TWindow::EvEraseBkgnd(HDC) { return DefaultProcessing() != 0; }
void TWindow::EvLButtonDown(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvLButtonUp(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvLButtonDblClk(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvRButtonDown(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvRButtonUp(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvMouseMove(UINT, const TPoint&) { DefaultProcessing(); }
void TWindow::EvKeyDown(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvKeyUp(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvChar(UINT, UINT, UINT) { DefaultProcessing(); }
void TWindow::EvTimer(UINT_PTR) { DefaultProcessing(); }
void TWindow::EvSize(UINT, const TSize&) { DefaultProcessing(); }
void TWindow::EvMove(const TPoint&) { DefaultProcessing(); }
void TWindow::EvSetFocus(HWND) { DefaultProcessing(); }
void TWindow::EvKillFocus(HWND) { DefaultProcessing(); }
void TWindow::EvEnable(bool) { DefaultProcessing(); }
void TWindow::EvCommand(UINT, HWND, UINT) { DefaultProcessing(); }
void TWindow::EvDestroy() { DefaultProcessing(); }

LRESULT TWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageA(HWindow, message, wParam, lParam);
}

bool TWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageA(HWindow, message, wParam, lParam) != FALSE;
}

void TWindow::Invalidate(bool erase) const { ::InvalidateRect(HWindow, nullptr, erase); }
void TWindow::InvalidateRect(const TRect& rect, bool erase) const { ::InvalidateRect(HWindow, &rect, erase); }
void TWindow::UpdateWindow() const { ::UpdateWindow(HWindow); }
bool TWindow::EnableWindow(bool enable) const { return ::EnableWindow(HWindow, enable) != FALSE; }
bool TWindow::IsWindowEnabled() const { return ::IsWindowEnabled(HWindow) != FALSE; }
bool TWindow::ShowWindow(int command) const { return ::ShowWindow(HWindow, command) != FALSE; }
bool TWindow::IsWindowVisible() const { return ::IsWindowVisible(HWindow) != FALSE; }

bool TWindow::SetWindowPos(HWND insertAfter, int x, int y, int w, int h, UINT flags) const {
  return ::SetWindowPos(HWindow, insertAfter, x, y, w, h, flags) != FALSE;
}

bool TWindow::SetWindowPos(HWND insertAfter, const TRect& rect, UINT flags) const {
  return SetWindowPos(insertAfter, rect.left, rect.top, rect.Width(), rect.Height(), flags);
}

bool TWindow::MoveWindow(int x, int y, int w, int h, bool repaint) const {
  return ::MoveWindow(HWindow, x, y, w, h, repaint) != FALSE;
}

TRect TWindow::GetClientRect() const {
  TRect r;
  ::GetClientRect(HWindow, &r);
  return r;
}

TRect TWindow::GetWindowRect() const {
  TRect r;
  ::GetWindowRect(HWindow, &r);
  return r;
}

// The message must not name Title's own buffer: a control's handler may
// replace Title while the default processing still reads the text.
void TWindow::SetCaption(const char* title) {
  const std::string text = title ? title : "";
  Title = text;
  if (HWindow) ::SetWindowTextA(HWindow, text.c_str());
}

// The buffer holds the length plus a terminator and is then trimmed to the count actually copied;
// a failed read, which returns 0, gives an empty string.
std::string TWindow::GetWindowText() const {
  const int length = ::GetWindowTextLengthA(HWindow);
  std::string text(size_t(length) + 1, '\0');
  text.resize(size_t(::GetWindowTextA(HWindow, text.data(), length + 1)));
  return text;
}

HWND TWindow::SetFocus() const { return ::SetFocus(HWindow); }
HWND TWindow::SetCapture() const { return ::SetCapture(HWindow); }
void TWindow::ReleaseCapture() const {
  // Calling only when this window holds the capture leaves another window's capture alone.
  if (::GetCapture() == HWindow) ::ReleaseCapture();
}
UINT_PTR TWindow::SetTimer(UINT_PTR id, UINT elapseMs) const { return ::SetTimer(HWindow, id, elapseMs, nullptr); }
bool TWindow::KillTimer(UINT_PTR id) const { return ::KillTimer(HWindow, id) != FALSE; }
void TWindow::ClientToScreen(TPoint& point) const { ::ClientToScreen(HWindow, &point); }
void TWindow::ScreenToClient(TPoint& point) const { ::ScreenToClient(HWindow, &point); }

// For an owned handle HWindow is not cleared here; WM_NCDESTROY clears it during DestroyWindow.
bool TWindow::Destroy() {
  if (!HWindow) return false;
  if (!mOwnsHandle) {
    Unbind();
    return true;
  }
  return ::DestroyWindow(HWindow) != FALSE;
}
