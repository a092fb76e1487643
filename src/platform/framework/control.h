// Base of the standard controls: a child window that keeps the font set with
// WM_SETFONT, takes its colours from its parent, and paints all of itself.
#pragma once

#include "platform/framework/window.h"

class TControl : public TWindow {
 public:
  TControl(TWindow* parent, int id, const char* text, int x, int y, int w, int h);

  HFONT GetFont() const { return mFont; }
  // Measured with the control's font, as the screen would.
  SIZE TextExtent(const char* text, int count) const;
  int LineHeight() const;

  // Tells the parent a notification code through WM_COMMAND, unless the
  // control handles the code itself (ReflectNotify answers true).
  void Notify(UINT code);

 protected:
  void GetWindowClass(WNDCLASSA& wc) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool EvEraseBkgnd(HDC) override { return true; }  // Paint draws the background itself

  // Selects the control's font into `dc`; returns what was selected before.
  HGDIOBJ SelectFont(HDC dc) const;
  // Asks the parent for the control's colours (message WM_CTLCOLOR...),
  // selects them into `dc` and returns the background brush.
  HBRUSH ParentColors(HDC dc, UINT message) const;
  // A control class that acts on its own notifications overrides this.
  virtual bool ReflectNotify(UINT /*code*/) { return false; }

 private:
  HFONT mFont = nullptr;
};
