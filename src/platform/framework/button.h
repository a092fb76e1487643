// Push button: looks pushed while the left button is held down on it (the
// mouse captured; sliding off lets it up, sliding back pushes it again) or
// while the space bar is down, and tells its parent BN_CLICKED (WM_COMMAND)
// when it is let up over itself. It is the base of the check box and the
// radio button, which share that input handling.
#pragma once

#include <string>

#include "platform/framework/control.h"

class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false);

  // BST_* flags: the check state (check boxes and radio buttons), BST_PUSHED
  // and BST_FOCUS.
  UINT GetState() const { return mState; }
  bool IsPushed() const { return mState & BST_PUSHED; }

 protected:
  const char* GetClassName() const override { return "Button"; }
  void GetWindowClass(WNDCLASSA& wc) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
  void EvLButtonDblClk(UINT modKeys, const TPoint& point) override;
  void EvLButtonUp(UINT modKeys, const TPoint& point) override;
  void EvMouseMove(UINT modKeys, const TPoint& point) override;
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags) override;
  void EvKeyUp(UINT key, UINT repeatCount, UINT flags) override;
  void EvSetFocus(HWND lostFocus) override;
  void EvKillFocus(HWND getFocus) override;
  void EvEnable(bool enabled) override;

  // What a click does to the button itself before the parent hears of it;
  // check boxes and radio buttons change their check here.
  virtual void Clicked() {}

  // The button kind of the style (BS_PUSHBUTTON, BS_AUTOCHECKBOX, ...).
  DWORD Kind() const;
  // Draws `text` in `r` with the colours selected into `dc`; a disabled
  // button's text is embossed in the shadow and highlight colours.
  void DrawCaption(HDC dc, const std::string& text, RECT r, UINT format) const;

  UINT mState = 0;

 private:
  void SetPushed(bool pushed);
  void CancelPress();
  void Click();

  bool mTrackingMouse = false;
  bool mSpaceDown = false;
};
