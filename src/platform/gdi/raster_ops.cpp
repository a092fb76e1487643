// Block transfers and rectangle fills with ternary raster operations,
// computed bitwise on 32-bit pixels within the destination's clip.
#include <cmath>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/rop.h"
#include "prtwin/winuser.h"

namespace prtwin::gdi {

namespace {

// A rectangle given as origin and size; a negative size extends leftwards
// or upwards, and `flipped` records it for stretching.
struct Span {
  long long start;
  long long length;
  bool flipped;
};

Span Normalize(int start, int length) {
  if (length >= 0) return {start, length, false};
  return {static_cast<long long>(start) + length, -static_cast<long long>(length), true};
}

RECT SpansToRect(const Span& x, const Span& y) {
  return {ClampCoordinate(x.start), ClampCoordinate(y.start), ClampCoordinate(x.start + x.length),
          ClampCoordinate(y.start + y.length)};
}

// Applies `code` with the brush as pattern to the logical rectangle.
bool PatternBlit(const DeviceContext& context, const RECT& logical, uint8_t code, const Brush& brush) {
  const Painter painter(context);
  if (Rop3UsesPattern(code) && brush.isNull()) return true;
  const uint32_t pattern = PixelFromColor(painter.deviceColor(brush.color()));
  const RECT target = painter.toSurface(logical);
  // Fills, the common case, do not read what they cover.
  if (!Rop3UsesDestination(code)) {
    painter.fill(target, ApplyRop3(code, pattern, 0, 0));
    return true;
  }
  painter.forEachPixel(target, [&](int, int, uint32_t& pixel) { pixel = ApplyRop3(code, pattern, 0, pixel); });
  return true;
}

// The source pixels a blit reads, copied first (source and destination may
// overlap) and already converted to the destination's depth.
class SourceImage {
 public:
  SourceImage(const DeviceContext& source, const DeviceContext& dest, const RECT& logical) {
    const POINT offset = source.surfaceOffset();
    const SurfacePixels pixels(source.surface(), SurfacePixels::Access::Read);
    // Only what lies on the source surface is read.
    mArea = {
        std::max<LONG>(ClampCoordinate(static_cast<long long>(logical.left) + offset.x), 0),
        std::max<LONG>(ClampCoordinate(static_cast<long long>(logical.top) + offset.y), 0),
        std::min<LONG>(ClampCoordinate(static_cast<long long>(logical.right) + offset.x), pixels.width()),
        std::min<LONG>(ClampCoordinate(static_cast<long long>(logical.bottom) + offset.y), pixels.height())};
    mOrigin = {logical.left, logical.top};
    mOffset = offset;
    if (mArea.right <= mArea.left || mArea.bottom <= mArea.top) return;
    mWidth = mArea.right - mArea.left;
    mPixels.reserve(static_cast<size_t>(mWidth) * (mArea.bottom - mArea.top));
    for (int y = mArea.top; y < mArea.bottom; ++y)
      for (int x = mArea.left; x < mArea.right; ++x)
        mPixels.push_back(convert(pixels.at(x, y), source, dest));
  }

  // The pixel at (column, row) of the source rectangle, if it lies on the
  // source surface.
  const uint32_t* at(long long column, long long row) const {
    const long long x = mOrigin.x + column + mOffset.x, y = mOrigin.y + row + mOffset.y;
    if (x < mArea.left || x >= mArea.right || y < mArea.top || y >= mArea.bottom) return nullptr;
    return &mPixels[static_cast<size_t>((y - mArea.top) * mWidth + (x - mArea.left))];
  }

 private:
  // Monochrome to colour: black takes the destination's text colour and
  // white its background colour. Colour to monochrome: the source's
  // background colour becomes white, everything else black.
  static uint32_t convert(uint32_t pixel, const DeviceContext& source, const DeviceContext& dest) {
    if (source.monochrome() && !dest.monochrome()) {
      const bool white = pixel & 0x00FFFFFF;
      return PixelFromColor(white ? dest.state().bkColor : dest.state().textColor);
    }
    if (!source.monochrome() && dest.monochrome()) {
      const bool key = (pixel & 0x00FFFFFF) == (PixelFromColor(source.state().bkColor) & 0x00FFFFFF);
      return key ? 0xFFFFFFFFu : 0xFF000000u;
    }
    return pixel;
  }

  RECT mArea{0, 0, 0, 0};  // source surface pixels
  POINT mOrigin{0, 0};
  POINT mOffset{0, 0};
  long long mWidth = 0;
  std::vector<uint32_t> mPixels;
};

// Which source column (or row) of `sourceLength` feeds destination column
// `index` of `destLength`: nearest neighbour, mirrored when the two spans
// point in opposite directions.
long long SourceIndex(long long index, const Span& dest, const Span& source) {
  const long long scaled = static_cast<long long>(std::floor((index + 0.5) * source.length / dest.length));
  return dest.flipped != source.flipped ? source.length - 1 - scaled : scaled;
}

// FillRect and FrameRect also take a system colour index plus one for a
// brush, as on Windows.
std::shared_ptr<Brush> FindBrush(HBRUSH handle) {
  constexpr uintptr_t kSystemColorLimit = 31;
  const auto value = reinterpret_cast<uintptr_t>(handle);
  if (value > 0 && value <= kSystemColorLimit) handle = GetSysColorBrush(static_cast<int>(value) - 1);
  return FindObjectAs<Brush>(reinterpret_cast<HGDIOBJ>(handle));
}

}  // namespace

}  // namespace prtwin::gdi

using namespace prtwin::gdi;

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  const DeviceContext* context = FindDC(dc);
  const uint8_t code = Rop3Code(rop);
  if (!context || Rop3UsesSource(code)) return FALSE;
  return PatternBlit(*context, SpansToRect(Normalize(x, width), Normalize(y, height)), code,
                     *context->state().brush);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
  const DeviceContext* target = FindDC(dest);
  const uint8_t code = Rop3Code(rop);
  if (!target) return FALSE;
  const Span destX = Normalize(x, width), destY = Normalize(y, height);
  const RECT destRect = SpansToRect(destX, destY);
  const Brush& brush = *target->state().brush;
  if (!Rop3UsesSource(code)) return PatternBlit(*target, destRect, code, brush);

  const DeviceContext* from = FindDC(source);
  if (!from) return FALSE;
  const Span sourceXSpan = Normalize(sourceX, sourceWidth), sourceYSpan = Normalize(sourceY, sourceHeight);
  if (destX.length == 0 || destY.length == 0 || sourceXSpan.length == 0 || sourceYSpan.length == 0)
    return TRUE;
  const Painter painter(*target);
  if (Rop3UsesPattern(code) && brush.isNull()) return TRUE;
  const SourceImage image(*from, *target, SpansToRect(sourceXSpan, sourceYSpan));
  const uint32_t pattern = PixelFromColor(painter.deviceColor(brush.color()));
  const RECT surfaceRect = painter.toSurface(destRect);
  painter.forEachPixel(surfaceRect, [&](int px, int py, uint32_t& pixel) {
    const uint32_t* s = image.at(SourceIndex(px - surfaceRect.left, destX, sourceXSpan),
                                 SourceIndex(py - surfaceRect.top, destY, sourceYSpan));
    if (s) pixel = ApplyRop3(code, pattern, *s, pixel);
  });
  return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  return StretchBlt(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  const DeviceContext* context = FindDC(dc);
  const std::shared_ptr<Brush> fill = FindBrush(brush);
  if (!context || !rect || !fill) return 0;
  return PatternBlit(*context, *rect, Rop3Code(PATCOPY), *fill);
}

// A one-pixel border inside the rectangle.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  const DeviceContext* context = FindDC(dc);
  const std::shared_ptr<Brush> fill = FindBrush(brush);
  if (!context || !rect || !fill) return 0;
  const RECT r{ClampCoordinate(rect->left), ClampCoordinate(rect->top), ClampCoordinate(rect->right),
               ClampCoordinate(rect->bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  const RECT edges[] = {{r.left, r.top, r.right, r.top + 1},
                        {r.left, r.bottom - 1, r.right, r.bottom},
                        {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                        {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
  for (const RECT& edge : edges) PatternBlit(*context, edge, Rop3Code(PATCOPY), *fill);
  return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !rect) return FALSE;
  return PatternBlit(*context, *rect, Rop3Code(DSTINVERT), *context->state().brush);
}
