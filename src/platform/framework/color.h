// A colour value 0x00BBGGRR with named constants.
#pragma once

#include "prt/wintypes.h"

class TColor {
 public:
  constexpr TColor() : mValue(0) {}
  constexpr TColor(COLORREF value) : mValue(value) {}
  // Each part is cast to BYTE, so 256 wraps to 0; TColor(1, 2, 3) packs to 0x030201.
  constexpr TColor(int r, int g, int b) : mValue(RGB(BYTE(r), BYTE(g), BYTE(b))) {}

  constexpr COLORREF GetValue() const { return mValue; }
  // The implicit conversion lets a TColor go wherever a COLORREF is expected.
  constexpr operator COLORREF() const { return mValue; }
  constexpr BYTE Red() const { return GetRValue(mValue); }
  constexpr BYTE Green() const { return GetGValue(mValue); }
  constexpr BYTE Blue() const { return GetBValue(mValue); }

  static const TColor Black;
  static const TColor White;
  static const TColor LtGray;
  static const TColor Gray;
  static const TColor LtRed;
  static const TColor LtGreen;
  static const TColor LtBlue;
  static const TColor LtYellow;

 private:
  COLORREF mValue;
};

// Defined in the header as inline constexpr, so every file that includes it shares one definition.
inline constexpr TColor TColor::Black{0, 0, 0};
inline constexpr TColor TColor::White{255, 255, 255};
inline constexpr TColor TColor::LtGray{192, 192, 192};
inline constexpr TColor TColor::Gray{128, 128, 128};
// The "Lt" colours are full-intensity primaries and their mix.
inline constexpr TColor TColor::LtRed{255, 0, 0};
inline constexpr TColor TColor::LtGreen{0, 255, 0};
inline constexpr TColor TColor::LtBlue{0, 0, 255};
inline constexpr TColor TColor::LtYellow{255, 255, 0};
