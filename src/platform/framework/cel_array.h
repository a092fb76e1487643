// A bitmap cut into a row of equally wide cels, side by side at full height,
// as picture strips of multi-state controls are drawn. The cel width is the
// bitmap width divided by the cel count; columns left over at the right
// belong to no cel.
#pragma once

#include "platform/framework/geometry.h"
#include "prtwin/wingdi.h"

class TCelArray {
 public:
  enum class Ownership { Borrow, Own };

  // A strip of `count` cels (fewer than one counts as one). An owned bitmap
  // is deleted with the array; a borrowed one must outlive it.
  TCelArray(HBITMAP bitmap, int count, Ownership ownership = Ownership::Borrow);
  ~TCelArray();
  TCelArray(const TCelArray&) = delete;
  TCelArray& operator=(const TCelArray&) = delete;

  HBITMAP GetBitmap() const { return mBitmap; }
  int Count() const { return mCount; }
  TSize CelSize() const { return mCelSize; }
  // The cel's place in the bitmap; empty for an index outside the array.
  TRect CelRect(int cel) const;

  // Copies the part of `cel` that starts at `celOffset` (within the cel) and
  // is `size` large, clipped to the cel, to `dest` at `destOrigin` with the
  // raster operation `rop`. False when the cel does not exist or nothing
  // remains after clipping.
  bool Draw(int cel, HDC dest, const TPoint& destOrigin, const TSize& size, const TPoint& celOffset = TPoint(),
            DWORD rop = SRCCOPY) const;

  // The part of `cel` that Draw would copy for that offset and size, in
  // bitmap coordinates.
  TRect ClippedCelRect(int cel, const TPoint& celOffset, const TSize& size) const;

 private:
  HBITMAP mBitmap;
  int mCount;
  Ownership mOwnership;
  TSize mCelSize;
};
