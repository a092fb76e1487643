// Bitmaps made from device-independent images, as CreateDIBitmap and
// LoadImage make them.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dib_reader.h"
#include "platform/gdi/pixels.h"

namespace prtwin::gdi {

HBITMAP CreateBitmapFromDib(const DibImage& image) {
  // The block below reads width * height pixels through pixel(), so an image whose vector holds a
  // different count gives null instead of reading outside it. Images from ReadDib always hold
  // exactly width * height.
  if (image.pixels.size() != static_cast<size_t>(image.width) * image.height) return nullptr;
  std::shared_ptr<Bitmap> bitmap = Bitmap::Create(image.width, image.height, 32);
  if (!bitmap) return nullptr;
  {
    // The block scope ends this pixel access before the bitmap is moved into the object table.
    const SurfacePixels pixels(bitmap->surface(), SurfacePixels::Access::Write);
    // Image pixels are 0x00RRGGBB, so OR-ing in 0xFF000000 makes each one opaque: 0x00123456
    // becomes 0xFF123456.
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) pixels.at(x, y) = 0xFF000000u | image.pixel(x, y);
  }
  return reinterpret_cast<HBITMAP>(RegisterObject(std::move(bitmap)));
}

// Reading and decoding failures keep the reader's own message. A null from CreateBitmapFromDib
// gets its own message.
HBITMAP LoadBitmapFile(const std::string& path, std::string* error) {
  const DibResult result = LoadDibFile(path);
  if (!result.image) {
    if (error) *error = result.error;
    return nullptr;
  }
  // A decoded image always has width * height pixels, so a null here comes from Bitmap::Create
  // failing. That is why the message below blames the size.
  HBITMAP bitmap = CreateBitmapFromDib(*result.image);
  if (!bitmap && error) *error = "bitmap too large: " + path;
  return bitmap;
}

}  // namespace prtwin::gdi
