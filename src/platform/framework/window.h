// The framework's window class. A TWindow wraps one platform window; messages
// reach virtual handlers (in place of response tables), whose defaults fall
// back to the platform's default processing.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/color.h"
#include "platform/framework/geometry.h"
#include "platform/framework/module.h"
#include "prtwin/winuser.h"

struct TWindowAttr {
  DWORD Style = WS_CHILD | WS_VISIBLE;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  int Id = 0;
  void* Param = nullptr;
};

class TWindow {
 public:
  // A window with a parent is created by the parent's SetupWindow when the
  // parent is created after it; parents never delete their children.
  explicit TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
  // Wraps a platform window created elsewhere, such as a host's window.
  explicit TWindow(HWND existing, TModule* module = nullptr);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  bool Create();
  static TWindow* GetWindowPtr(HWND hwnd);

  HWND GetHandle() const { return HWindow; }
  operator HWND() const { return HWindow; }
  void SetModule(TModule* module) { Module = module; }
  // The parent of a window whose parent has no window object, such as a
  // host's window; used when Parent is null.
  void SetParentHandle(HWND parent) { mParentHandle = parent; }

  // Thin calls on the platform window.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void Invalidate(bool erase = true) const;
  void InvalidateRect(const TRect& rect, bool erase = true) const;
  void UpdateWindow() const;
  bool EnableWindow(bool enable) const;
  bool IsWindowEnabled() const;
  bool ShowWindow(int command) const;
  bool IsWindowVisible() const;
  bool SetWindowPos(HWND insertAfter, int x, int y, int w, int h, UINT flags) const;
  bool SetWindowPos(HWND insertAfter, const TRect& rect, UINT flags) const;
  bool MoveWindow(int x, int y, int w, int h, bool repaint = false) const;
  TRect GetClientRect() const;
  TRect GetWindowRect() const;
  void SetCaption(const char* title);
  std::string GetWindowText() const;
  HWND SetFocus() const;
  HWND SetCapture() const;
  void ReleaseCapture() const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) const;
  bool KillTimer(UINT_PTR id) const;
  void ClientToScreen(TPoint& point) const;
  void ScreenToClient(TPoint& point) const;
  bool Destroy();

  TWindowAttr Attr;

 protected:
  // Called once the platform window exists (from WM_CREATE); creates the
  // children that were constructed with this window as parent.
  virtual void SetupWindow();
  virtual void CleanupWindow() {}

  // The class this window is created with; registered on first use.
  virtual const char* GetClassName() const { return "TWindow"; }
  virtual void GetWindowClass(WNDCLASSA& wc) const;

  // Every message passes here first.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The platform's default processing of the message being handled.
  LRESULT DefaultProcessing();

  // Handlers; each default does the default processing.
  virtual void Paint(HDC dc, bool erase, const TRect& rect);
  virtual bool EvEraseBkgnd(HDC dc);
  virtual void EvLButtonDown(UINT modKeys, const TPoint& point);
  virtual void EvLButtonUp(UINT modKeys, const TPoint& point);
  virtual void EvLButtonDblClk(UINT modKeys, const TPoint& point);
  virtual void EvRButtonDown(UINT modKeys, const TPoint& point);
  virtual void EvRButtonUp(UINT modKeys, const TPoint& point);
  virtual void EvMouseMove(UINT modKeys, const TPoint& point);
  virtual void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
  virtual void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
  virtual void EvChar(UINT key, UINT repeatCount, UINT flags);
  virtual void EvTimer(UINT_PTR timerId);
  virtual void EvSize(UINT sizeType, const TSize& size);
  virtual void EvMove(const TPoint& clientOrigin);
  virtual void EvSetFocus(HWND lostFocus);
  virtual void EvKillFocus(HWND getFocus);
  virtual void EvEnable(bool enabled);
  virtual void EvCommand(UINT id, HWND control, UINT notifyCode);
  virtual void EvDestroy();

  HWND HWindow = nullptr;
  TWindow* Parent;
  TModule* Module;
  std::string Title;

 private:
  static LRESULT StandardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool RegisterOwnClass() const;
  void Bind(HWND hwnd);
  void Unbind();
  LRESULT DispatchToHandler(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateChildren();

  struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  CurrentMessage mCurrent{};
  std::vector<TWindow*> mChildren;
  bool mOwnsHandle = true;
  HWND mParentHandle = nullptr;
};
