// A colour value 0x00BBGGRR with named constants.
#pragma once

#include "prt/wintypes.h"

class TColor {
 public:
  constexpr TColor() : value_(0) {}
  constexpr TColor(COLORREF value) : value_(value) {}
  constexpr TColor(int r, int g, int b) : value_(RGB(BYTE(r), BYTE(g), BYTE(b))) {}

  constexpr COLORREF GetValue() const { return value_; }
  constexpr operator COLORREF() const { return value_; }
  constexpr BYTE Red() const { return GetRValue(value_); }
  constexpr BYTE Green() const { return GetGValue(value_); }
  constexpr BYTE Blue() const { return GetBValue(value_); }

  static const TColor Black;
  static const TColor White;
  static const TColor LtGray;
  static const TColor Gray;
  static const TColor LtRed;
  static const TColor LtGreen;
  static const TColor LtBlue;
  static const TColor LtYellow;

 private:
  COLORREF value_;
};

inline constexpr TColor TColor::Black{0, 0, 0};
inline constexpr TColor TColor::White{255, 255, 255};
inline constexpr TColor TColor::LtGray{192, 192, 192};
inline constexpr TColor TColor::Gray{128, 128, 128};
inline constexpr TColor TColor::LtRed{255, 0, 0};
inline constexpr TColor TColor::LtGreen{0, 255, 0};
inline constexpr TColor TColor::LtBlue{0, 0, 255};
inline constexpr TColor TColor::LtYellow{255, 255, 0};
