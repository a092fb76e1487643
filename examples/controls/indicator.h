// The indicator: a lamp that is off, green, yellow or red by its level (the
// alias IndicatorLevel of a long). A click moves it to the next level and
// fires LevelChanged.
#pragma once

#include "control_base.h"

namespace sample {

class Indicator final : public DispatchingControl<IIndicator> {
 public:
  static constexpr const char* kWindowClass = "PrtSampleIndicator";
  // Off, green, yellow, red.
  static constexpr OLE_COLOR kLevelColors[kIndicatorLevels] = {0x00808080, 0x0000C000, 0x0000E0E0, 0x000000FF};
  static constexpr OLE_COLOR kFaceColor = 0x00F0F0F0;

  Indicator();

  HRESULT get_Level(LONG* level) override;
  // Levels outside 0 to 3 are refused.
  HRESULT put_Level(LONG level) override;

 protected:
  void Paint(HDC dc, const RECT& bounds) override;
  void OnMouse(UINT message, POINT point) override;
  void InitState() override { mLevel = 0; }
  HRESULT SaveState(IStream& stream) const override;
  HRESULT LoadState(IStream& stream) override;
  const OLECHAR* UserTypeName() const override { return u"Indicator"; }

 private:
  LONG mLevel = 0;
};

}  // namespace sample
