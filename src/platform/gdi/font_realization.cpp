/*
 * Turns a LOGFONTA into a FontRealization: a fontconfig match, a cairo scaled font at the size
 * Windows would choose, metrics from the face's OS/2 and FreeType tables, and per-character glyph
 * and pixel-mask caches. For shares one realisation among LOGFONTAs with the same key while any
 * holder keeps it. It also holds the 16 most recently requested after their fonts go. Characters
 * are single Windows-1252 bytes, mapped to Unicode and then UTF-8 before cairo looks up the glyph.
 * Masks are rendered lazily with antialiasing off so they match what cairo draws.
 */
#include "platform/gdi/font_realization.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>

#include "platform/gdi/font_configuration.h"
#include "platform/sys/ascii_case.h"
#include "platform/sys/rect_math.h"

namespace prtwin::gdi {

namespace {

// Indexed by byte minus 0x80 for bytes 0x80 to 0x9F; Windows1252ToUnicode passes every other byte
// through unchanged.
constexpr char32_t kWindows1252From80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                             0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Faces panels name, and the installed families drawn with the same metrics,
// so that text measured for Windows fits here too.
struct StandIn {
  const char* windowsFace;
  const char* family;
};
constexpr StandIn kStandIns[] = {{"Arial", "Liberation Sans"},
                                 {"Courier New", "Liberation Mono"},
                                 {"Times New Roman", "Liberation Serif"}};

// The cell height of a font whose LOGFONT asks for the default height.
constexpr int kDefaultCellHeight = 16;
// Larger requests would make each glyph image megabytes.
constexpr double kMaxPixelsPerEm = 2048;

// Metrics in ems, from the font's tables, before scaling to a pixel size.
struct DesignMetrics {
  // These defaults stand when the face is not scalable or FreeType gives no face.
  double ascent = 0.8;      // usWinAscent
  double descent = 0.2;     // usWinDescent
  double lineHeight = 1.0;  // ascender - descender + line gap
  double aveCharWidth = 0;  // 0: measure 'x'
  double maxCharWidth = 1.0;
  double underlineCentre = 0.1;  // below the baseline
  double underlineThickness = 0.05;
  double strikeoutTop = 0.3;
  double strikeoutThickness = 0.05;
  bool fixedPitch = false;
};

// Handles only code points below 0x10000, which covers every value Windows1252ToUnicode returns:
// 0x20AC becomes E2 82 AC.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

const StandIn* FindStandIn(const std::string& face) {
  for (const StandIn& standIn : kStandIns)
    if (EqualsIgnoreCase(face, standIn.windowsFace)) return &standIn;
  return nullptr;
}

// What the Windows font mapper falls back to when the face is missing.
const char* GenericFamily(BYTE pitchAndFamily) {
  // The low two bits hold the pitch, and the high nibble the family: FF_ROMAN with variable pitch
  // gives serif.
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return "monospace";
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "serif";
  return "sans-serif";
}

// The best installed font for `logFont`, with antialiasing turned off.
FcPattern* MatchFont(const LOGFONTA& logFont) {
  FcPattern* pattern = FcPatternCreate();
  const std::string face = RequestedFace(logFont);
  if (const StandIn* standIn = FindStandIn(face))
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(standIn->family));
  else if (!face.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddString(pattern, FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(GenericFamily(logFont.lfPitchAndFamily)));
  // FW_DONTCARE becomes normal weight; other weights are clamped to 1..1000 before conversion to
  // fontconfig's scale.
  const int weight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(logFont.lfWeight, 1, 1000);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, logFont.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfig* config = FontConfiguration();
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match) {
    // Any antialias setting from the configuration is replaced, so glyphs come out as whole
    // pixels.
    FcPatternDel(match, FC_ANTIALIAS);
    FcPatternAddBool(match, FC_ANTIALIAS, FcFalse);
  }
  return match;
}

// x and y scale separately so a width request can stretch glyphs horizontally. Hinted metrics give
// whole-pixel advances.
cairo_scaled_font_t* CreateScaledFont(cairo_font_face_t* face, double xScale, double yScale) {
  cairo_matrix_t fontMatrix, identity;
  cairo_matrix_init_scale(&fontMatrix, xScale, yScale);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
  cairo_font_options_destroy(options);
  return font;
}

// Windows sizes TrueType fonts by usWinAscent + usWinDescent; FreeType's own
// ascender is the hhea value, which may differ.
DesignMetrics ReadDesignMetrics(cairo_font_face_t* face) {
  DesignMetrics metrics;
  cairo_scaled_font_t* unit = CreateScaledFont(face, 1, 1);
  FT_Face ft = cairo_ft_scaled_font_lock_face(unit);
  if (ft && FT_IS_SCALABLE(ft) && ft->units_per_EM > 0) {
    const double em = ft->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    // FreeType reports a missing OS/2 table as version 0xFFFF. A table with zero Windows ascent
    // plus descent falls back to the hhea values too.
    const bool hasOs2 = os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0;
    metrics.ascent = (hasOs2 ? os2->usWinAscent : ft->ascender) / em;
    // FreeType's descender is negative below the baseline, so it is negated to a distance; the
    // underline position below is treated the same way.
    metrics.descent = (hasOs2 ? os2->usWinDescent : -ft->descender) / em;
    metrics.lineHeight = ft->height / em;
    metrics.aveCharWidth = hasOs2 ? os2->xAvgCharWidth / em : 0;
    metrics.maxCharWidth = ft->max_advance_width / em;
    metrics.underlineCentre = -ft->underline_position / em;
    metrics.underlineThickness = ft->underline_thickness / em;
    if (hasOs2) {
      metrics.strikeoutTop = os2->yStrikeoutPosition / em;
      metrics.strikeoutThickness = os2->yStrikeoutSize / em;
    }
    metrics.fixedPitch = FT_IS_FIXED_WIDTH(ft);
  }
  // Unlocked only when the lock returned a face; the unit-scale font is needed only for these
  // tables.
  if (ft) cairo_ft_scaled_font_unlock_face(unit);
  cairo_scaled_font_destroy(unit);
  return metrics;
}

int Round(double value) { return static_cast<int>(std::lround(value)); }

// A LOGFONTA as a key: the face name without what follows its end.
std::string RealizationKey(const LOGFONTA& logFont) {
  // Bytes after the face name's terminator are zeroed, so LOGFONTAs differing only there share a
  // key and a realisation.
  LOGFONTA key = logFont;
  std::memset(key.lfFaceName, 0, LF_FACESIZE);
  const std::string face = RequestedFace(logFont);
  std::memcpy(key.lfFaceName, face.data(), face.size());
  return std::string(reinterpret_cast<const char*>(&key), sizeof key);
}

// How many realisations no font uses are kept: a panel unloaded and loaded
// again, or a control that makes its font anew for each paint, finds its
// faces still there.
constexpr size_t kKeptUnused = 16;

// The pixels cairo sets for the glyph drawn at a whole-pixel origin, taken
// from cairo itself so that they match what it draws elsewhere.
GlyphMask RenderMask(cairo_scaled_font_t* font, unsigned long index) {
  cairo_glyph_t glyph{index, 0, 0};
  cairo_text_extents_t ink;
  cairo_scaled_font_glyph_extents(font, &glyph, 1, &ink);
  // Glyphs with no ink, such as a space, get an empty mask.
  if (ink.width <= 0 || ink.height <= 0) return {};
  constexpr int kMargin = 2;  // hinting may reach past the ink extents
  // With x_bearing 0.5 and width 5, left is -2 and the right side ceil(5.5) + 2 = 8, so the
  // surface is 10 pixels wide.
  const int left = static_cast<int>(std::floor(ink.x_bearing)) - kMargin;
  const int top = static_cast<int>(std::floor(ink.y_bearing)) - kMargin;
  const int width = static_cast<int>(std::ceil(ink.x_bearing + ink.width)) + kMargin - left;
  const int height = static_cast<int>(std::ceil(ink.y_bearing + ink.height)) + kMargin - top;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_scaled_font(cr, font);
  // The origin moves by minus the surface's top-left, so the ink lands inside the surface.
  glyph.x = -left;
  glyph.y = -top;
  cairo_show_glyphs(cr, &glyph, 1);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // A glyph too large for an image surface has no data and draws nothing.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  GlyphMask mask;
  for (int y = 0; data && y < height; ++y) {
    const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
    // Each horizontal span of non-zero alpha becomes one run of row, start and exclusive end, in
    // glyph coordinates relative to the origin.
    for (int x = 0; x < width;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && row[x]) ++x;
      mask.runs.push_back({top + y, left + start, left + x});
      mask.box = Union(mask.box, RECT{left + start, top + y, left + x, top + y + 1});
    }
  }
  cairo_surface_destroy(surface);
  return mask;
}

}  // namespace

std::string RequestedFace(const LOGFONTA& logFont) {
  // strnlen stays inside the 32-byte array even when a name fills it without a terminator.
  return std::string(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
}

char32_t Windows1252ToUnicode(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252From80[byte - 0x80] : byte;
}

std::shared_ptr<FontRealization> FontRealization::For(const LOGFONTA& logFont) {
  static std::map<std::string, std::weak_ptr<FontRealization>> live;
  static std::deque<std::shared_ptr<FontRealization>> keptUnused;
  const std::string key = RealizationKey(logFont);
  // The first request for a key inserts an empty weak pointer, which lock turns into null.
  std::weak_ptr<FontRealization>& slot = live[key];
  std::shared_ptr<FontRealization> realization = slot.lock();
  if (!realization) {
    realization = std::make_shared<FontRealization>(logFont);
    slot = realization;
  }
  // The most recently asked for are kept; what falls out of the list goes
  // when its last font does.
  auto kept = std::find(keptUnused.begin(), keptUnused.end(), realization);
  if (kept != keptUnused.end()) keptUnused.erase(kept);
  keptUnused.push_front(realization);
  if (keptUnused.size() > kKeptUnused) keptUnused.pop_back();
  // Every call scans the whole map. The entry just filled is never pruned, because `realization`
  // holds it.
  std::erase_if(live, [](const auto& entry) { return entry.second.expired(); });
  return realization;
}

FontRealization::~FontRealization() {
  if (mScaledFont) cairo_scaled_font_destroy(mScaledFont);
}

const GlyphInfo& FontRealization::glyph(unsigned char character) {
  // The slot is filled before the lookup, so a character cairo cannot map is cached as a default
  // GlyphInfo and never looked up again.
  std::optional<GlyphInfo>& slot = mGlyphs[character];
  if (slot) return *slot;
  slot.emplace();
  const std::string text = Utf8(Windows1252ToUnicode(character));
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  // Only the first glyph of the character's text is used.
  if (cairo_scaled_font_text_to_glyphs(mScaledFont, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs,
                                       &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
      count > 0) {
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(mScaledFont, glyphs, 1, &extents);
    *slot = {glyphs[0].index, Round(extents.x_advance)};
  }
  cairo_glyph_free(glyphs);
  return *slot;
}

const GlyphMask& FontRealization::mask(unsigned char character) {
  std::unique_ptr<GlyphMask>& slot = mMasks[character];
  // The mask comes from the glyph index looked up and cached by glyph().
  if (!slot) slot = std::make_unique<GlyphMask>(RenderMask(mScaledFont, glyph(character).index));
  return *slot;
}

FontRealization::FontRealization(const LOGFONTA& logFont) {
  FcPattern* match = MatchFont(logFont);
  cairo_font_face_t* face = nullptr;
  // Without a match, cairo's toy sans-serif face is used and mFamily stays empty.
  if (match) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
      mFamily = reinterpret_cast<const char*>(family);
    face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
  } else {
    face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }
  const StandIn* standIn = FindStandIn(RequestedFace(logFont));
  mStandIn = standIn && mFamily == standIn->family;

  const DesignMetrics design = ReadDesignMetrics(face);
  const LONG height = logFont.lfHeight;
  const int cellHeight = height > 0 ? height : kDefaultCellHeight;
  // A negative height is the em size itself: -12 gives 12 pixels per em. A positive height is a
  // cell height: with ascent 0.9 and descent 0.2 ems, 20 gives round(20 / 1.1) = 18. A zero height
  // uses 16, which gives 15.
  const double pixelsPerEm = std::clamp<double>(
      height < 0 ? -static_cast<double>(height) : std::round(cellHeight / (design.ascent + design.descent)),
      1, kMaxPixelsPerEm);

  FontMetrics& m = mMetrics;
  m.ascent = Round(design.ascent * pixelsPerEm);
  // A cell height the program asked for is kept exactly.
  m.descent = height < 0 ? Round(design.descent * pixelsPerEm) : std::max(0, cellHeight - m.ascent);
  m.height = m.ascent + m.descent;
  // The internal leading is what the cell exceeds the em by: 20 - 18 = 2.
  m.internalLeading = std::max(0, m.height - static_cast<int>(pixelsPerEm));
  m.externalLeading = std::max(0, Round((design.lineHeight - design.ascent - design.descent) * pixelsPerEm));
  m.fixedPitch = design.fixedPitch;

  const double naturalWidth = design.aveCharWidth * pixelsPerEm;
  // The width request is compared with the natural average width and clamped to 0.05..20: natural
  // 7 pixels and lfWidth 14 give xScale 2.
  const double xScale = logFont.lfWidth > 0 && naturalWidth > 0
                            ? std::clamp(logFont.lfWidth / naturalWidth, 0.05, 20.0)
                            : 1.0;
  mScaledFont = CreateScaledFont(face, pixelsPerEm * xScale, pixelsPerEm);
  cairo_font_face_destroy(face);

  // The 'x' fallback needs mScaledFont, so it must come after CreateScaledFont.
  m.aveCharWidth = naturalWidth > 0 ? Round(naturalWidth * xScale) : glyph('x').advance;
  m.maxCharWidth = Round(design.maxCharWidth * pixelsPerEm * xScale);
  m.underlineThickness = std::max(1, Round(design.underlineThickness * pixelsPerEm));
  // The underline is centred on its design position and kept inside the descent. With centre 0.1
  // at 18 pixels per em, offset 2 and thickness 1 lie inside a descent of 4.
  m.underlineOffset = std::clamp(Round(design.underlineCentre * pixelsPerEm) - m.underlineThickness / 2, 0,
                                 std::max(0, m.descent - m.underlineThickness));
  m.strikeoutThickness = std::max(1, Round(design.strikeoutThickness * pixelsPerEm));
  // The strikeout offset is at least its thickness, so the line never starts below the baseline.
  m.strikeoutOffset = std::max(m.strikeoutThickness, Round(design.strikeoutTop * pixelsPerEm));
}

}  // namespace prtwin::gdi
