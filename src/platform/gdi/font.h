// Fonts: a LOGFONTA, realised on first use through fontconfig to a cairo
// FreeType face, sized and measured as Windows sizes and measures TrueType
// fonts. Glyphs are rendered without antialiasing so text pixels are exact.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/gdi/font_realization.h"
#include "platform/gdi/gdi_objects.h"

namespace prtwin::gdi {

class Font : public GdiObject {
 public:
  static constexpr ObjectKind Kind = ObjectKind::Font;
  explicit Font(const LOGFONTA& logFont);

  const LOGFONTA& logFont() const { return mLogFont; }
  int describe(int size, void* buffer) const override;

  // The family fontconfig picked.
  const std::string& family() { return realization().family(); }
  // The name GetTextFace reports: the requested face when it was found or
  // replaced by its metric-compatible stand-in, otherwise the family used.
  std::string faceName();
  const FontMetrics& metrics() { return realization().metrics(); }
  cairo_scaled_font_t* scaledFont() { return realization().scaledFont(); }
  // The glyph of one Windows-1252 character, and its pixels.
  const GlyphInfo& glyph(unsigned char character) { return realization().glyph(character); }
  const GlyphMask& mask(unsigned char character) { return realization().mask(character); }

 private:
  // Resolution is deferred to first use: creating a font is cheap on Windows.
  FontRealization& realization();

  LOGFONTA mLogFont;
  std::shared_ptr<FontRealization> mRealization;
};

}  // namespace prtwin::gdi
