/*
 * A panel window reads its layout from a named file when its window is set up. It then sizes
 * itself to that layout and paints its background in the layout's second colour. Symbol lookups,
 * entered values and commands go to the panel list it belongs to, and do nothing when it belongs
 * to none. It supplies a cached brush and colours for its edit and static controls. Double-clicks
 * and right-button releases are posted on to its parent window.
 */
#include "runtime/panel.h"

#include "runtime/module_state.h"
#include "runtime/panel_list.h"
#include "runtime/symb_io_client.h"

namespace {

// The window starts at 500 by 500 until SetupWindow sizes it to the layout.
constexpr int kInitialSize = 500;
// Placed without changing the z-order, without redrawing, without activating.
constexpr UINT kQuietPlacement = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

// Keeps the low and high words of the position, so for example 0x00140064 stays 0x00140064.
LPARAM PackPoint(LPARAM lParam) { return LPARAM(LOWORD(ULONG_PTR(lParam))) | (LPARAM(HIWORD(ULONG_PTR(lParam))) << 16); }

}  // namespace

VPanel::VPanel(const char* fileName, TWindow* parent, int x, int y) : TWindow(parent) {
  Attr.Style = kPanelStyle;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = Attr.H = kInitialSize;
  mFileName = fileName ? fileName : "";
  // Longer names are cut to `kMaxFileName` characters.
  if (mFileName.size() > kMaxFileName) mFileName.resize(kMaxFileName);
}

VPanel::~VPanel() {
  // The panel leaves its list before its element list is freed.
  if (mOwnerList) mOwnerList->Remove(this);
  mElist.reset();
  if (mControlBrush) DeleteObject(mControlBrush);
}

void VPanel::SetupWindow() {
  TWindow::SetupWindow();
  // `mElist` stays null until here, which is why WindowProc checks it.
  mElist = std::make_unique<VElemList>(this);
  mElist->readin(mFileName.c_str());
  SizeToPanel();
  SetWindowTextA(HWindow, mElist->mTitle.c_str());
  mBackground = mElist->mColor2;  // colour 1 is the key of transparent pictures
}

void VPanel::SizeToPanel() {
  // The layout size is taken as the client area, and AdjustWindowRect widens it to the outer rect
  // for this style.
  RECT r{Attr.X, Attr.Y, Attr.X + mElist->mWidth, Attr.Y + mElist->mHeight};
  AdjustWindowRect(&r, Attr.Style, FALSE);
  SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, kQuietPlacement);
}

bool VPanel::EvEraseBkgnd(HDC dc) {
  HBRUSH brush = CreateSolidBrush(mBackground);
  const TRect client = GetClientRect();
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  return true;
}

VSymbIOClient* VPanel::FindSymbolClient(const std::string& reference) const {
  return mOwnerList ? mOwnerList->FindSymbClient(HWindow, reference) : nullptr;
}

VSymbIOClient* VPanel::FindAttachedSymbolClient(const std::string& reference) const {
  VPRTSymbIOClient* client = mOwnerList ? mOwnerList->FindSymbClient(HWindow, reference) : nullptr;
  // A client is returned only when it has a symbol I/O object.
  return client && client->GetSymbIO() ? client : nullptr;
}

void VPanel::ValueEntered(const std::string& reference, const VSymbValue& value) {
  if (mOwnerList) mOwnerList->ValueEntered(this, reference, value);
}

void VPanel::DispatchCommand(const VPanelCommand& command) {
  if (mOwnerList) mOwnerList->DispatchCommand(this, command);
}

bool VPanel::IsPanelControlRegistered() const { return gPanelControlInterfaceRegistered != 0; }

HBRUSH VPanel::ControlBrush(COLORREF color) {
  // One brush is cached and replaced only when the requested colour changes.
  if (!mControlBrush || mControlBrushColor != color) {
    if (mControlBrush) DeleteObject(mControlBrush);
    mControlBrush = CreateSolidBrush(color);
    mControlBrushColor = color;
  }
  return mControlBrush;
}

// Edit and static controls are drawn in the colours their element has.
LRESULT VPanel::ControlColor(HDC dc, HWND control, bool isStatic) {
  const auto back = COLORREF(::SendMessageA(control, kMsgGetBackColor, 0, 0));
  const auto fore = COLORREF(::SendMessageA(control, kMsgGetForeColor, 0, 0));
  SetBkColor(dc, back);
  SetTextColor(dc, fore);
  // Static controls also draw their text without filling its background.
  if (isStatic) SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(ControlBrush(back));
}

LRESULT VPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (mElist) mElist->HideAllHints();
      return 0;
    case WM_SETFOCUS: return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return ControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                          message == WM_CTLCOLORSTATIC);
    case WM_LBUTTONDBLCLK:
      ::PostMessageA(::GetParent(HWindow), WM_LBUTTONDBLCLK, 0, 0);
      return TWindow::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN: {
      const LRESULT result = TWindow::WindowProc(message, wParam, lParam);
      // After default handling, Tab activates the bottom sibling of the active window.
      if (wParam == VK_TAB)
        if (HWND last = ::GetWindow(::GetActiveWindow(), GW_HWNDLAST)) ::SetActiveWindow(last);
      return result;
    }
    case WM_RBUTTONUP: {
      const LRESULT result = TWindow::WindowProc(message, wParam, lParam);
      ::PostMessageA(::GetParent(HWindow), WM_RBUTTONUP, 0, PackPoint(lParam));
      return result;
    }
    default: return TWindow::WindowProc(message, wParam, lParam);
  }
}
