/*
 * Splits a bitmap into a horizontal strip of equal cels and blits one of them, clipped, into a
 * device context; Draw uses ClippedCelRect, which builds on CelRect. For a 100-pixel-wide bitmap
 * with 3 cels, the cel width is 33, so cel 2 spans columns 66 to 99.
 */
#include "platform/framework/cel_array.h"

#include <algorithm>

TCelArray::TCelArray(HBITMAP bitmap, int count, Ownership ownership)
    : mBitmap(bitmap), mCount(std::max(count, 1)), mOwnership(ownership) {
  BITMAP info{};
  // The cel size is set only when GetObjectA fills the whole BITMAP.
  if (mBitmap && GetObjectA(mBitmap, sizeof info, &info) == sizeof info)
    mCelSize = TSize(info.bmWidth / mCount, info.bmHeight);
}

TCelArray::~TCelArray() {
  // A borrowed bitmap is left for its owner to delete.
  if (mBitmap && mOwnership == Ownership::Own) DeleteObject(mBitmap);
}

TRect TCelArray::CelRect(int cel) const {
  if (cel < 0 || cel >= mCount) return TRect();
  return TRect(TPoint(cel * mCelSize.cx, 0), mCelSize);
}

TRect TCelArray::ClippedCelRect(int cel, const TPoint& celOffset, const TSize& size) const {
  const TRect whole = CelRect(cel);
  // Negative offsets give an empty rectangle, and negative sizes count as zero. Cel 1 at width 33
  // spans columns 33 to 66; with offset (10, 0) and width 40 it starts at 43 and is clipped to 23
  // columns.
  if (whole.IsEmpty() || celOffset.x < 0 || celOffset.y < 0) return TRect();
  const TPoint origin(whole.left + celOffset.x, whole.top + celOffset.y);
  return whole.Intersection(TRect(origin, TSize(std::max<LONG>(size.cx, 0), std::max<LONG>(size.cy, 0))));
}

bool TCelArray::Draw(int cel, HDC dest, const TPoint& destOrigin, const TSize& size, const TPoint& celOffset,
                     DWORD rop) const {
  const TRect source = ClippedCelRect(cel, celOffset, size);
  if (source.IsEmpty()) return false;
  HDC memory = CreateCompatibleDC(dest);
  if (!memory) return false;
  const HGDIOBJ previous = SelectObject(memory, mBitmap);
  const bool drawn = BitBlt(dest, destOrigin.x, destOrigin.y, source.Width(), source.Height(), memory, source.left,
                            source.top, rop) != FALSE;
  SelectObject(memory, previous);
  DeleteDC(memory);
  return drawn;
}
