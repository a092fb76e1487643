// The bar gauge: a bar filled from its minimum to its value, green or, with
// the alarm on, red; the value as text in the gauge's font. Clicking or
// dragging in it sets the value and fires Change.
#pragma once

#include "control_base.h"

namespace sample {

class BarGauge : public DispatchingControl<IBarGauge> {
 public:
  static constexpr const char* kWindowClass = "PrtSampleBarGauge";
  static constexpr OLE_COLOR kDefaultBarColor = 0x0000A000;    // green
  static constexpr OLE_COLOR kDefaultAlarmColor = 0x000000FF;  // red
  static constexpr OLE_COLOR kFaceColor = 0x00F0F0F0;
  static constexpr OLE_COLOR kFrameColor = 0x00000000;

  BarGauge();

  HRESULT get_Value(double* value) override;
  HRESULT put_Value(double value) override;
  HRESULT get_Minimum(double* value) override;
  HRESULT put_Minimum(double value) override;
  HRESULT get_Maximum(double* value) override;
  HRESULT put_Maximum(double value) override;
  HRESULT SetAlarm(VARIANT_BOOL on) override;
  HRESULT get_Alarm(VARIANT_BOOL* on) override;
  HRESULT get_BarColor(OLE_COLOR* color) override;
  HRESULT put_BarColor(OLE_COLOR color) override;
  HRESULT get_AlarmColor(OLE_COLOR* color) override;
  HRESULT put_AlarmColor(OLE_COLOR color) override;
  HRESULT get_Font(IFontDisp** font) override;
  HRESULT putref_Font(IFontDisp* font) override;

 protected:
  void Paint(HDC dc, const RECT& bounds) override;
  void OnMouse(UINT message, POINT point) override;
  void InitState() override;
  HRESULT SaveState(IStream& stream) const override;
  HRESULT LoadState(IStream& stream) override;
  const OLECHAR* UserTypeName() const override { return u"Bar gauge"; }

 private:
  // The share of the bar the value fills, 0 to 1.
  double Fraction() const;
  template <class T>
  HRESULT Set(T& field, T value);

  double mValue = 0;
  double mMinimum = 0;
  double mMaximum = 100;
  bool mAlarm = false;
  OLE_COLOR mBarColor = kDefaultBarColor;
  OLE_COLOR mAlarmColor = kDefaultAlarmColor;
  prtwin::ComPtr<IFont> mFont;
};

}  // namespace sample
