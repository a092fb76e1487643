// The font of a text-bearing element as its panel file line stores it: a
// point size (files before version 10) or a font record, and the shared font
// taken from the font cache for it.
#pragma once

#include <istream>

#include "prtwin/wingdi.h"

class VElementFont {
 public:
  VElementFont() = default;
  ~VElementFont() { Release(); }
  VElementFont(const VElementFont&) = delete;
  VElementFont& operator=(const VElementFont&) = delete;

  // Reads the font as the current file version stores it.
  void Read(std::istream& line);
  // Reads a font record whatever the file version (kinds that always store one).
  void ReadRecord(std::istream& line);
  // The cache's font for a point size, for lines that store none.
  void SetPointSize(int pointSize);
  // The same description as `other` (its font is not shared until Acquire).
  void SetSameAs(const VElementFont& other);
  // Takes the shared font from the cache (again), releasing a held one.
  HFONT Acquire();
  void Release();
  HFONT Get() const { return mFont; }

 private:
  bool mFromRecord = false;
  int mPointSize = 0;
  LOGFONTA mDescription{};
  HFONT mFont = nullptr;
};

// Extent of one character of `font` on a screen device context.
SIZE CharExtent(HFONT font);
