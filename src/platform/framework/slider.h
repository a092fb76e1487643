// Slider: a thumb that travels along a sunken channel over a range of
// positions, with a ruler of tick marks beside it. Positions grow rightwards
// (THSlider) or downwards (TVSlider).
//
// The user drags the thumb (the mouse captured), clicks the channel to move
// a page towards the click, or keys it along: the arrows move a line, Page
// Up and Page Down a page, Home and End to the ends. Each move runs EvScroll
// with its scroll code, then tells the parent (WM_HSCROLL for THSlider,
// WM_VSCROLL for TVSlider: the code in the low word of wParam, the position
// in its high word, the slider's handle in lParam); SB_ENDSCROLL follows when
// the button or key is let go. The background is what the parent hands the
// slider for WM_CTLCOLORSTATIC.
#pragma once

#include "platform/framework/control.h"

class TSlider : public TControl {
 public:
  TSlider(TWindow* parent, int id, int x, int y, int w, int h, bool vertical);

  // An inverted range is swapped; the position is kept inside.
  void SetRange(int minimum, int maximum);
  int GetMinimum() const { return mMinimum; }
  int GetMaximum() const { return mMaximum; }
  // Clamped to the range, and to the nearest tick when the ruler snaps.
  void SetPosition(int position);
  int GetPosition() const { return mPosition; }
  // Ticks every `ticGap` positions from the minimum (none for 0 or less);
  // `snap` keeps the thumb on them.
  void SetRuler(int ticGap, bool snap);
  void SetLineMagnitude(int positions) { mLineMagnitude = positions > 0 ? positions : 1; }
  // 0: a tenth of the range, at least 1.
  void SetPageMagnitude(int positions) { mPageMagnitude = positions > 0 ? positions : 0; }
  bool IsVertical() const { return mVertical; }
  bool IsDragging() const { return mDragging; }

  // The thumb's rectangle in client coordinates.
  TRect ThumbRect() const;

 protected:
  const char* GetClassName() const override { return "Slider"; }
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

  // The framework's handling of a scroll code: moves the thumb a line, a
  // page, to an end, or to `thumbPosition` (SB_THUMBTRACK and
  // SB_THUMBPOSITION). Derived windows run it first, then react.
  virtual void EvScroll(UINT scrollCode, int thumbPosition);

 private:
  int PageMagnitude() const;
  // Inside the range, on a tick when the ruler snaps.
  int Constrained(long long position) const;
  // Pixels along the channel: where the thumb's leading edge can be.
  int Travel() const;
  int ThumbLength() const;
  int Along(const TPoint& p) const { return mVertical ? p.y : p.x; }
  int PositionAt(int leadingEdge) const;
  void Scroll(UINT scrollCode, int thumbPosition = 0);
  void EndScroll();
  void DrawChannel(HDC dc, const TRect& client) const;
  void DrawTicks(HDC dc, const TRect& client) const;

  bool mVertical;
  int mMinimum = 0;
  int mMaximum = 100;
  int mPosition = 0;
  int mTicGap = 0;
  bool mSnap = false;
  int mLineMagnitude = 1;
  int mPageMagnitude = 0;
  bool mDragging = false;
  bool mPaging = false;
  int mGrabOffset = 0;  // pointer to the thumb's leading edge, while dragging
};

class THSlider : public TSlider {
 public:
  THSlider(TWindow* parent, int id, int x, int y, int w, int h) : TSlider(parent, id, x, y, w, h, false) {}
};

class TVSlider : public TSlider {
 public:
  TVSlider(TWindow* parent, int id, int x, int y, int w, int h) : TSlider(parent, id, x, y, w, h, true) {}
};
