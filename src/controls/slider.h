// Slider: shows an integer or floating-point symbol as the thumb position of
// a horizontal or vertical slider and writes what the user drags or keys in.
// Its background tells whether the value lies inside the symbol's range.
//
// Integer sliders whose range lies within -100..100 move over the values
// themselves; other integer sliders and all floating-point ones move over
// positions 0..100 that are scaled to the range. Vertical sliders have their
// maximum at the top.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/element_window.h"
#include "model/elem.h"
#include "platform/framework/slider.h"

class VElemSLI;

// What the element asks of its window, whichever of the four it is.
class VSliderControl {
 public:
  virtual ~VSliderControl() = default;
  // Takes the element's range as the slider's.
  virtual void ApplyRange() = 0;
  // Shows a value the symbol sent.
  virtual void ShowValue(const VSymbValue& value) = 0;
  virtual VSymbValue GetValue() const = 0;
  virtual TSlider& GetSlider() = 0;
};

// What the four slider windows share: they start disabled, horizontal ones
// swap Page Up and Page Down, and each thumb move that changes the value is
// sent to the element.
template <class Slider>
class VSliderWin : public VElementWindow<Slider>, public VSliderControl {
 public:
  VSliderWin(VElemSLI& element, const TRect& r);

  TSlider& GetSlider() override { return *this; }

 protected:
  void SetupWindow() override;
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags) override;
  void EvLButtonDblClk(UINT modKeys, const TPoint& point) override;
  void EvScroll(UINT scrollCode, int thumbPosition) override;

  // Takes the value of the thumb's position; true when it was sent.
  virtual bool TakePosition() = 0;
  // Whether a drag that sent nothing still repaints.
  virtual bool RepaintsUnchangedDrag() const { return false; }
  // A value from the symbol moves the thumb under a dragging user too.
  void RepaintWhileCaptured();

  VElemSLI& mOwner;
};

template <class Slider>
class VIntSliderWin : public VSliderWin<Slider> {
 public:
  using VSliderWin<Slider>::VSliderWin;

  void ApplyRange() override;
  void ShowValue(const VSymbValue& value) override;
  VSymbValue GetValue() const override { return VSymbValue(mValue); }
  bool IsDirect() const { return mDirect; }

 protected:
  bool TakePosition() override;

 private:
  int32_t ValueAt(int position) const;
  int PositionOf(int32_t value) const;

  int32_t mMinimum = 0, mMaximum = 0;
  int32_t mValue = 0;
  bool mDirect = true;
};

template <class Slider>
class VFloatSliderWin : public VSliderWin<Slider> {
 public:
  using VSliderWin<Slider>::VSliderWin;

  void ApplyRange() override;
  void ShowValue(const VSymbValue& value) override;
  VSymbValue GetValue() const override { return VSymbValue(mValue); }

 protected:
  bool TakePosition() override;
  bool RepaintsUnchangedDrag() const override { return true; }

 private:
  double ValueAt(int position) const;

  double mMinimum = 0.0, mMaximum = 0.0;
  double mValue = 0.0;
};

using VHSliderInt = VIntSliderWin<THSlider>;
using VVSliderInt = VIntSliderWin<TVSlider>;
using VHSlider = VFloatSliderWin<THSlider>;
using VVSlider = VFloatSliderWin<TVSlider>;

class VElemSLI : public VSymbElem {
 public:
  static constexpr COLORREF kAboveMaxColour = RGB(255, 0, 0);
  static constexpr COLORREF kBelowMinColour = RGB(0, 0, 255);
  static constexpr COLORREF kNormalColour = RGB(255, 255, 255);

  // `tag` is the line's tag, which says which fields it holds.
  VElemSLI(VElemList* list, std::istream& line, const char* tag);
  ~VElemSLI() override;

  void Print(HDC, int, int) override {}
  void OnAboveRange() override { ShowRangeColour(mAboveMaxColour); }
  void OnBelowRange() override { ShowRangeColour(mBelowMinColour); }
  void OnInRange() override { ShowRangeColour(mNormalColour); }
  void UpdateAppearance() override;
  void Invalidate(bool erase) override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  void Enable() override { SymbolAttached(); }
  void Disable() override { SymbolDetached(); }
  void ResetDisplay() override;
  bool IsInputElement() const override { return true; }
  const char* GetTypeTag() const override { return IsFloat() ? "ElemSlF" : "ElemSlI"; }
  COLORREF GetBackColor() const override { return mColour; }
  VSymbValue GetValue() const override;
  void OnSymbolValue(const VSymbValue& value) override;

  bool IsFloat() const { return mValueType == VSymbValue::kTypeFloat; }
  bool IsHorizontal() const { return mHorizontal != 0; }
  int32_t GetMinInt() const { return mMinInt; }
  int32_t GetMaxInt() const { return mMaxInt; }
  double GetMinFl() const { return mMinFl; }
  double GetMaxFl() const { return mMaxFl; }
  HWND GetWindow() const { return mWindow ? mWindow->GetSlider().GetHandle() : nullptr; }
  // The window's slider, for its position; null without a window.
  TSlider* GetSlider() const { return mWindow ? &mWindow->GetSlider() : nullptr; }

 private:
  void ReadRange(std::istream& line, bool floatTag);
  void CreateWindow();
  void ShowRangeColour(COLORREF colour);

  int32_t mMinInt = 0, mMaxInt = 0;
  double mMinFl = 0.0, mMaxFl = 0.0;
  int mHorizontal = 1;
  bool mRangeApplied = false;
  COLORREF mColour = kNormalColour;
  COLORREF mAboveMaxColour = kAboveMaxColour;
  COLORREF mBelowMinColour = kBelowMinColour;
  COLORREF mNormalColour = kNormalColour;
  std::unique_ptr<VSliderControl> mWindow;  // one of the four windows
};
