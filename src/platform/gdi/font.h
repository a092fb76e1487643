// Fonts: a LOGFONTA resolved through fontconfig to a cairo FreeType face,
// sized and measured as Windows sizes and measures TrueType fonts. Glyphs are
// rendered without antialiasing so text pixels are exact.
#pragma once

#include <cairo.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/gdi_objects.h"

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

class Font : public GdiObject {
 public:
  static constexpr ObjectKind Kind = ObjectKind::Font;
  explicit Font(const LOGFONTA& logFont);
  ~Font() override;

  const LOGFONTA& logFont() const { return mLogFont; }
  int describe(int size, void* buffer) const override;

  // The family fontconfig picked.
  const std::string& family();
  // The name GetTextFace reports: the requested face when it was found or
  // replaced by its metric-compatible stand-in, otherwise the family used.
  std::string faceName();
  const FontMetrics& metrics();
  cairo_scaled_font_t* scaledFont();
  // The glyph of one Windows-1252 character.
  const GlyphInfo& glyph(unsigned char character);

 private:
  // Resolution is deferred to first use: creating a font is cheap on Windows.
  void realize();

  LOGFONTA mLogFont;
  bool mRealized = false;
  bool mStandIn = false;  // the family is the requested face's stand-in
  std::string mFamily;
  cairo_scaled_font_t* mScaledFont = nullptr;
  FontMetrics mMetrics;
  std::array<std::optional<GlyphInfo>, 256> mGlyphs;
};

// Windows-1252 to Unicode; the five unassigned bytes map to the C1 controls.
char32_t Windows1252ToUnicode(unsigned char byte);

}  // namespace prtwin::gdi
