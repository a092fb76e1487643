// Meter: a needle turning about a centre point across an arc, showing a
// numeric symbol. The meter draws only its needle; the dial is whatever lies
// beneath it on the panel (typically a static bitmap), which shows through
// because the meter window is transparent.
#pragma once

#include <istream>
#include <memory>

#include "controls/element_window.h"
#include "model/elem.h"

class VElemMeter;

// The meter's description as the panel file gives it.
struct VMeterWinData {
  int mNeedleStyle = 0;  // 0..7, see VMeterWin::DrawNeedle
  int mStartAngle = 0;   // degrees clockwise from straight up
  int mEndAngle = 0;
  double mMinimum = 0.0;  // value at the start angle
  double mMaximum = 0.0;  // value at the end angle
  COLORREF mNeedleColour = 0;
  bool mFlag = false;          // read from the file; the drawing does not use it
  int mNeedleAfterPoint = 0;   // length behind the pivot, percent of the tail rule
};

class VMeterWin : public VElementWindow<TWindow> {
 public:
  static constexpr const char* kClassName = "MeterWin";
  // Integer keys of section "Vpanel".
  static constexpr const char* kUpdateDeltaKey = "UpdateDelta";
  static constexpr const char* kUpdateMeterWindowKey = "UpdateMeterWindow";
  // While updates are collected, the needle is repainted at most this often:
  // about the rate a screen shows.
  static constexpr UINT kCollectMs = 16;
  static constexpr UINT_PTR kCollectTimer = 1;

  VMeterWin(VElemMeter& element, const TRect& r, const VMeterWinData& data);

  // Derives the geometry from the description and the window size and
  // rereads the two settings; the needle goes back to the minimum.
  void ApplyDescription(const VMeterWinData& data);
  // Moves the needle to `value` (already inside the range): ignored within
  // the update delta of the last drawn value unless updates are collected.
  void DrawValue(double value);
  void SetNeedleColour(COLORREF colour) { mNeedleColour = colour; }
  // Repaints what collected updates left pending, at once.
  void Refresh();
  // Draws the needle (and the disabled look) with the window's (0, 0) at
  // `origin` of `dc`.
  void DrawNeedle(HDC dc, const TPoint& origin) const;

  TPoint GetCentre() const { return mCentre; }
  TPoint GetTip() const { return mTip; }
  TPoint GetTail() const { return mTail; }
  double GetUpdateDelta() const { return mUpdateDelta; }
  double GetLastDrawnValue() const { return mLastDrawn; }
  bool IsCollecting() const { return mCollecting; }

 protected:
  const char* GetClassName() const override { return kClassName; }
  void GetWindowClass(WNDCLASSA& wc) const override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(HDC) override { return true; }  // what lies beneath shows
  void EvTimer(UINT_PTR timerId) override;
  void EvEnable(bool enabled) override;

 private:
  struct Needle {
    TPoint tip, tail;
  };
  double AngleOf(double value) const;
  Needle NeedleAt(double angle) const;
  TPoint ArcPoint(double value) const;
  TRect Bounds(const Needle& needle) const;
  void Damage(const TRect& area);
  void StartCollecting();
  void DrawShape(HDC dc, const TPoint& origin, double angle) const;
  void DrawDisabledLook(HDC dc, const TPoint& origin) const;

  VMeterWinData mData;
  double mStartTheta = 0.0, mEndTheta = 0.0;
  int mRadius = 0;
  int mNeedleLength = 0;
  int mBaseWidth = 1;
  int mTailLength = 0;
  TPoint mCentre;
  double mUpdateDelta = 0.0;
  bool mUpdateAtOnce = false;

  double mLastDrawn = 0.0;
  double mAngle = 0.0;
  TPoint mTip, mTail;
  COLORREF mNeedleColour = 0;
  bool mCollecting = false;
  TRect mPendingOld, mPendingNew;
};

class VElemMeter : public VSymbElem {
 public:
  static constexpr COLORREF kDefaultAboveMaxColour = 0x0000FF;
  static constexpr COLORREF kDefaultBelowMinColour = 0xFF0000;

  VElemMeter(VElemList* list, std::istream& line);
  ~VElemMeter() override;

  void Repaint() override;
  void Print(HDC dc, int x, int y) override;
  void OnAboveRange() override;
  void OnBelowRange() override;
  void OnInRange() override;
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  const char* GetTypeTag() const override { return "ElemMeter"; }
  void AfterRead() override;
  const char* GetWindowClassName() const override { return VMeterWin::kClassName; }
  bool IsTransparent() const override { return true; }
  void UpdateNow() override;
  int GetIntValue() const override;
  double GetFloatValue() const override { return mLastValue; }
  VSymbValue GetValue() const override;
  void OnSymbolValue(const VSymbValue& value) override;
  void ApplyNamedValue(const void* symbolDescription) override;
  void Refresh() override;

  const VMeterWinData& GetDescription() const { return mData; }
  COLORREF GetAboveMaxColour() const { return mAboveMaxColour; }
  COLORREF GetBelowMinColour() const { return mBelowMinColour; }
  VMeterWin* GetWindow() const { return mWindow.get(); }

 private:
  void Read(std::istream& line);
  // The value to draw for a received one: the range's nearer end outside it;
  // nothing for a value that cannot be drawn.
  bool ClampToRange(double& value) const;

  VMeterWinData mData;
  COLORREF mAboveMaxColour = kDefaultAboveMaxColour;
  COLORREF mBelowMinColour = kDefaultBelowMinColour;
  double mLastValue = 0.0;
  std::unique_ptr<VMeterWin> mWindow;
};
