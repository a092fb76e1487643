// Text output and measurement in Windows-1252, one glyph per byte, placed at
// whole pixels with the font's hinted advances.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/painter.h"
#include "platform/sys/rect_math.h"

namespace prtwin::gdi {

namespace {

// Where each character of a line starts, from the line's left end.
struct TextLayout {
  std::vector<int> x;
  int width = 0;
};

// Explicit advances (ExtTextOut) win over the font's; tabs jump to the next
// multiple of `tabWidth` when it is positive.
TextLayout LayoutText(Font& font, std::string_view text, const INT* advances, int tabWidth) {
  TextLayout layout;
  layout.x.reserve(text.size());
  long long x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    layout.x.push_back(static_cast<int>(x));
    const auto c = static_cast<unsigned char>(text[i]);
    if (advances)
      x += advances[i];
    else if (c == '\t' && tabWidth > 0)
      x = (x / tabWidth + 1) * tabWidth;
    else
      x += font.glyph(c).advance;
    x = ClampCoordinate(x);
  }
  layout.width = static_cast<int>(x);
  return layout;
}

// One line of text ready to draw.
struct PlacedText {
  std::string_view text;
  TextLayout layout;
  POINT baseline;                               // left end of the baseline, logical
  const std::vector<bool>* prefixed = nullptr;  // characters underlined by an '&'
  bool tabsExpanded = false;                    // expanded tabs draw no glyph
};

// A box in logical coordinates from its corner and size.
RECT Box(long long left, long long top, long long width, long long height) {
  return {ClampCoordinate(left), ClampCoordinate(top), ClampCoordinate(left + std::max(0LL, width)),
          ClampCoordinate(top + std::max(0LL, height))};
}

// Sets the pixels of `mask` drawn with its origin at (x, y), within `area`;
// all in surface pixels.
void DrawGlyphMask(const GlyphMask& mask, long long x, long long y, const RECT& area, const SurfacePixels& pixels,
                   uint32_t ink) {
  if (mask.runs.empty()) return;
  const bool inside = x + mask.box.left >= area.left && x + mask.box.right <= area.right &&
                      y + mask.box.top >= area.top && y + mask.box.bottom <= area.bottom;
  if (inside) {  // as most glyphs are: no run needs cutting
    uint32_t* boxTop = pixels.row(static_cast<int>(y + mask.box.top)) + x;
    for (const GlyphRun& run : mask.runs) {
      uint32_t* row = boxTop + (run.y - mask.box.top) * pixels.rowPitch();
      for (int px = run.left; px < run.right; ++px) row[px] = ink;
    }
    return;
  }
  for (const GlyphRun& run : mask.runs) {
    const long long py = y + run.y;
    if (py < area.top || py >= area.bottom) continue;
    const long long left = std::max<long long>(area.left, x + run.left);
    const long long right = std::min<long long>(area.right, x + run.right);
    uint32_t* row = pixels.row(static_cast<int>(py));
    for (long long px = left; px < right; ++px) row[px] = ink;
  }
}

// Draws in the text colour, over the text cell filled with the background
// colour in OPAQUE mode; nothing outside `clip` (logical) when given. Glyphs
// are set from their cached pixels: cairo drew them once, at a whole-pixel
// origin as every glyph here is placed.
void DrawPlacedText(const DeviceContext& context, Font& font, const PlacedText& placed, const RECT* clip) {
  const Painter painter(context);
  if (painter.clippedAway() || placed.text.empty()) return;
  const RECT limit = clip ? painter.toSurface(*clip) : painter.clip().bounds();
  const auto fill = [&](const RECT& logical, COLORREF color) {
    painter.fill(Intersect(painter.toSurface(logical), limit), PixelFromColor(painter.deviceColor(color)));
  };
  const DcState& state = context.state();
  const FontMetrics& metrics = font.metrics();
  const long long left = placed.baseline.x, baseline = placed.baseline.y;
  const int width = placed.layout.width;
  if (state.bkMode == OPAQUE) fill(Box(left, baseline - metrics.ascent, width, metrics.height), state.bkColor);

  const uint32_t ink = PixelFromColor(painter.deviceColor(state.textColor));
  const POINT offset = painter.offset();
  painter.forEachClipRect(limit, [&](const RECT& area, const SurfacePixels& pixels) {
    for (size_t i = 0; i < placed.text.size(); ++i) {
      const auto c = static_cast<unsigned char>(placed.text[i]);
      if (c == '\t' && placed.tabsExpanded) continue;
      DrawGlyphMask(font.mask(c), left + placed.layout.x[i] + offset.x, baseline + offset.y, area, pixels, ink);
    }
  });

  const LOGFONTA& logFont = font.logFont();
  const long long underlineTop = baseline + metrics.underlineOffset;
  if (logFont.lfUnderline) fill(Box(left, underlineTop, width, metrics.underlineThickness), state.textColor);
  if (logFont.lfStrikeOut)
    fill(Box(left, baseline - metrics.strikeoutOffset, width, metrics.strikeoutThickness), state.textColor);
  if (placed.prefixed) {
    for (size_t i = 0; i < placed.text.size(); ++i) {
      if (!(*placed.prefixed)[i]) continue;
      const int end = i + 1 < placed.text.size() ? placed.layout.x[i + 1] : placed.layout.width;
      fill(Box(left + placed.layout.x[i], underlineTop, end - placed.layout.x[i], 1), state.textColor);
    }
  }
}

// The left end of the baseline for text drawn at (x, y) with `align`.
POINT AlignedBaseline(UINT align, int x, int y, int width, const FontMetrics& metrics) {
  long long left = x;
  if ((align & TA_CENTER) == TA_CENTER)
    left -= width / 2;
  else if (align & TA_RIGHT)
    left -= width;
  long long baseline = y;
  if ((align & TA_BASELINE) == TA_BASELINE)
    baseline = y;
  else if (align & TA_BOTTOM)
    baseline -= metrics.descent;
  else
    baseline += metrics.ascent;
  return {ClampCoordinate(left), ClampCoordinate(baseline)};
}

// --- DrawText -----------------------------------------------------------------

// Text with its '&' prefixes resolved: the characters shown, and which of
// them are underlined ("&&" shows one '&').
struct MarkedText {
  std::string text;
  std::vector<bool> underlined;
};

MarkedText ResolvePrefixes(std::string_view text, bool prefixes) {
  MarkedText marked;
  for (size_t i = 0; i < text.size(); ++i) {
    bool underlined = false;
    if (prefixes && text[i] == '&') {
      if (++i == text.size()) break;  // a trailing '&' shows nothing
      underlined = text[i] != '&';
    }
    marked.text += text[i];
    marked.underlined.push_back(underlined);
  }
  return marked;
}

struct LineRange {
  size_t start;
  size_t length;
};

std::vector<LineRange> SplitParagraphs(const std::string& text) {
  std::vector<LineRange> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back({start, i - start});
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back({start, text.size() - start});
  return lines;
}

// Breaks a paragraph between words so that lines fit `limit`; a word wider
// than the limit keeps a line of its own. Spaces at a break are dropped.
template <typename Measure>
void WrapParagraph(const std::string& text, LineRange paragraph, int limit, Measure measure,
                   std::vector<LineRange>& lines) {
  const size_t end = paragraph.start + paragraph.length;
  size_t pos = paragraph.start;
  if (pos == end) lines.push_back(paragraph);
  while (pos < end) {
    size_t lineEnd = pos;
    while (lineEnd < end) {
      size_t wordEnd = lineEnd;
      while (wordEnd < end && text[wordEnd] == ' ') ++wordEnd;
      while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
      if (lineEnd != pos && measure(LineRange{pos, wordEnd - pos}) > limit) break;
      lineEnd = wordEnd;
    }
    lines.push_back({pos, lineEnd - pos});
    pos = lineEnd;
    while (pos < end && text[pos] == ' ') ++pos;
  }
}

// DrawText's text with its prefixes resolved, broken into lines and
// measured with one font.
class TextBlock {
 public:
  TextBlock(Font& font, std::string_view source, UINT format, long long wrapWidth)
      : mFont(font),
        mFormat(format),
        mTabWidth(format & DT_EXPANDTABS ? 8 * std::max(1, font.metrics().aveCharWidth) : 0),
        mMarked(ResolvePrefixes(source, !(format & DT_NOPREFIX))) {
    breakLines(static_cast<int>(std::clamp<long long>(wrapWidth, 0, kCoordinateLimit)));
  }

  int lineHeight() const {
    const FontMetrics& metrics = mFont.metrics();
    return metrics.height + (mFormat & DT_EXTERNALLEADING ? metrics.externalLeading : 0);
  }

  int height() const { return ClampCoordinate(static_cast<long long>(mLines.size()) * lineHeight()); }

  int widest() const {
    int widest = 0;
    for (const LineRange& line : mLines) widest = std::max(widest, layout(line).width);
    return widest;
  }

  // Draws the lines from `top` down, each aligned within `bounds`; returns
  // the bottom of the last line.
  long long draw(const DeviceContext& context, const RECT& bounds, long long top) const {
    std::vector<bool> prefixed;
    for (const LineRange& line : mLines) {
      PlacedText placed;
      placed.text = text(line);
      placed.layout = layout(line);
      prefixed.assign(mMarked.underlined.begin() + static_cast<long>(line.start),
                      mMarked.underlined.begin() + static_cast<long>(line.start + line.length));
      placed.prefixed = &prefixed;
      placed.tabsExpanded = mTabWidth > 0;
      placed.baseline = {ClampCoordinate(left(bounds, placed.layout.width)),
                         ClampCoordinate(top + mFont.metrics().ascent)};
      DrawPlacedText(context, mFont, placed, mFormat & DT_NOCLIP ? nullptr : &bounds);
      top += lineHeight();
    }
    return top;
  }

 private:
  std::string_view text(LineRange line) const {
    return std::string_view(mMarked.text).substr(line.start, line.length);
  }

  TextLayout layout(LineRange line) const { return LayoutText(mFont, text(line), nullptr, mTabWidth); }

  void breakLines(int wrapWidth) {
    if (mFormat & DT_SINGLELINE) {
      if (!mMarked.text.empty()) mLines.push_back({0, mMarked.text.size()});
      return;
    }
    for (const LineRange& paragraph : SplitParagraphs(mMarked.text)) {
      if (mFormat & DT_WORDBREAK)
        WrapParagraph(
            mMarked.text, paragraph, wrapWidth, [&](LineRange line) { return layout(line).width; }, mLines);
      else
        mLines.push_back(paragraph);
    }
  }

  long long left(const RECT& bounds, int width) const {
    if (mFormat & DT_CENTER)
      return bounds.left + (static_cast<long long>(bounds.right) - bounds.left - width) / 2;
    if (mFormat & DT_RIGHT) return static_cast<long long>(bounds.right) - width;
    return bounds.left;
  }

  Font& mFont;
  UINT mFormat;
  int mTabWidth;
  MarkedText mMarked;
  std::vector<LineRange> mLines;
};

}  // namespace

}  // namespace prtwin::gdi

using namespace prtwin::gdi;

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* advances) {
  const DeviceContext* context = FindDC(dc);
  if (!context || (count > 0 && !text)) return FALSE;
  if (rect && (options & ETO_OPAQUE)) {
    const Painter painter(*context);
    painter.fill(painter.toSurface(*rect), PixelFromColor(painter.deviceColor(context->state().bkColor)));
  }
  if (count == 0) return TRUE;
  Font& font = *context->state().font;
  PlacedText placed;
  placed.text = std::string_view(text, count);
  placed.layout = LayoutText(font, placed.text, advances, 0);
  placed.baseline = AlignedBaseline(context->state().textAlign, x, y, placed.layout.width, font.metrics());
  DrawPlacedText(*context, font, placed, rect && (options & ETO_CLIPPED) ? rect : nullptr);
  return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  if (count < 0) return FALSE;
  return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

int DrawTextA(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !rect || !text || count < -1) return 0;
  const std::string_view source(text, count == -1 ? std::strlen(text) : static_cast<size_t>(count));
  const TextBlock block(*context->state().font, source, format,
                        static_cast<long long>(rect->right) - rect->left);
  if (format & DT_CALCRECT) {
    rect->right = ClampCoordinate(static_cast<long long>(rect->left) + block.widest());
    rect->bottom = ClampCoordinate(static_cast<long long>(rect->top) + block.height());
    return block.height();
  }
  // Vertical placement applies to single lines only, as on Windows; it also
  // changes the result to the offset of the text's bottom from the top.
  const bool singleLine = format & DT_SINGLELINE;
  long long top = rect->top;
  if (singleLine && (format & DT_VCENTER))
    top = (static_cast<long long>(rect->top) + rect->bottom - block.height()) / 2;
  else if (singleLine && (format & DT_BOTTOM))
    top = static_cast<long long>(rect->bottom) - block.height();
  const long long bottom = block.draw(*context, *rect, top);
  if (singleLine && (format & (DT_VCENTER | DT_BOTTOM))) return ClampCoordinate(bottom - rect->top);
  return block.height();
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !size || count < 0 || (count > 0 && !text)) return FALSE;
  Font& font = *context->state().font;
  size->cx =
      LayoutText(font, std::string_view(text ? text : "", static_cast<size_t>(count)), nullptr, 0).width;
  size->cy = font.metrics().height;
  return TRUE;
}

BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, SIZE* size) {
  return GetTextExtentPoint32A(dc, text, count, size);
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !tm) return FALSE;
  Font& font = *context->state().font;
  const FontMetrics& m = font.metrics();
  const LOGFONTA& logFont = font.logFont();
  *tm = {};
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmExternalLeading = m.externalLeading;
  tm->tmAveCharWidth = m.aveCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  tm->tmWeight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x1E;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = logFont.lfItalic ? 1 : 0;
  tm->tmUnderlined = logFont.lfUnderline ? 1 : 0;
  tm->tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
  const BYTE requestedFamily = logFont.lfPitchAndFamily & 0xF0;
  const BYTE family = requestedFamily ? requestedFamily : m.fixedPitch ? FF_MODERN : FF_SWISS;
  // TMPF_FIXED_PITCH set means variable pitch.
  tm->tmPitchAndFamily =
      static_cast<BYTE>(family | TMPF_VECTOR | TMPF_TRUETYPE | (m.fixedPitch ? 0 : TMPF_FIXED_PITCH));
  tm->tmCharSet = ANSI_CHARSET;
  return TRUE;
}

// The return value counts the terminating null, as does the size asked for
// with a null buffer.
int GetTextFaceA(HDC dc, int size, LPSTR faceName) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  const std::string name = context->state().font->faceName();
  if (!faceName) return static_cast<int>(name.size()) + 1;
  if (size <= 0) return 0;
  const size_t copied = std::min(name.size(), static_cast<size_t>(size) - 1);
  std::memcpy(faceName, name.data(), copied);
  faceName[copied] = '\0';
  return static_cast<int>(copied) + 1;
}
