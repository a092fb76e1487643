// VOCXHostWindow: the panel's child window an ActiveX control lives in.
// While the control could not be created or failed its check, the window
// shows that instead: a crossed-out box naming the control, in Arial.
#pragma once

#include <string>

#include "platform/framework/cwnd.h"

class VOCXHostWindow : public CWnd {
 public:
  static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;  // 0x54000000
  static constexpr const char* kFailureFace = "Arial";
  static constexpr COLORREF kFailureColor = RGB(255, 0, 0);
  static constexpr COLORREF kFailureBackground = RGB(255, 255, 255);
  static constexpr COLORREF kFailureText = RGB(0, 0, 0);

  // A transparent window lets what lies beneath show where its control
  // draws nothing.
  VOCXHostWindow(HWND parent, const RECT& rect, UINT id, std::string controlName, bool transparent);

  void SetFailed(bool failed, bool redraw);
  bool IsFailed() const { return mFailed; }

 protected:
  const char* GetClassName() const override { return "VOCXHostWindow"; }
  bool EvEraseBkgnd(HDC dc) override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;

 private:
  void PaintFailure(HDC dc) const;

  std::string mControlName;
  bool mTransparent;
  bool mFailed = false;
};
