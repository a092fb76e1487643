// A LOGFONTA resolved through fontconfig to a cairo FreeType face at a pixel
// size, measured as Windows measures TrueType fonts, with the glyphs used so
// far. Realising costs a font match and a face load, so fonts with the same
// LOGFONTA share one realisation, and the last few let go are kept for the
// next font that asks for them.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "prtwin/wingdi.h"

namespace prtwin::gdi {

struct FontMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int underlineOffset = 0;  // top of the underline, below the baseline
  int underlineThickness = 1;
  int strikeoutOffset = 0;  // top of the strike-out line, above the baseline
  int strikeoutThickness = 1;
  bool fixedPitch = false;
};

struct GlyphInfo {
  unsigned long index = 0;
  int advance = 0;
};

// The pixels cairo sets for a glyph whose origin lies on a whole pixel, as
// runs along rows, relative to the origin.
struct GlyphRun {
  int y;
  int left;
  int right;  // outside the run
};
struct GlyphMask {
  RECT box{0, 0, 0, 0};  // around the runs
  std::vector<GlyphRun> runs;
};

class FontRealization {
 public:
  // The realisation of `logFont`, shared with every font that asks for the same.
  static std::shared_ptr<FontRealization> For(const LOGFONTA& logFont);

  explicit FontRealization(const LOGFONTA& logFont);
  ~FontRealization();
  FontRealization(const FontRealization&) = delete;
  FontRealization& operator=(const FontRealization&) = delete;

  const std::string& family() const { return mFamily; }
  bool standIn() const { return mStandIn; }  // the family is the requested face's stand-in
  const FontMetrics& metrics() const { return mMetrics; }
  cairo_scaled_font_t* scaledFont() const { return mScaledFont; }
  // The glyph of one Windows-1252 character, and its pixels.
  const GlyphInfo& glyph(unsigned char character);
  const GlyphMask& mask(unsigned char character);

 private:
  std::string mFamily;
  bool mStandIn = false;
  cairo_scaled_font_t* mScaledFont = nullptr;
  FontMetrics mMetrics;
  std::array<std::optional<GlyphInfo>, 256> mGlyphs;
  std::array<std::unique_ptr<GlyphMask>, 256> mMasks;
};

// The face a LOGFONTA names, without the bytes after its end.
std::string RequestedFace(const LOGFONTA& logFont);

// Windows-1252 to Unicode; the five unassigned bytes map to the C1 controls.
char32_t Windows1252ToUnicode(unsigned char byte);

}  // namespace prtwin::gdi
