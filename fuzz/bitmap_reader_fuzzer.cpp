// Feeds arbitrary bytes to the bitmap reader as a .bmp file, and makes a
// bitmap of what it accepts. Nothing may crash, read or write out of bounds,
// leak or hang; an accepted picture holds exactly the pixels it declares,
// within the reader's limits.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gdi/dib_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const prtwin::gdi::DibResult dib = prtwin::gdi::ReadDib(std::span<const uint8_t>(data, size));
  if (!dib.image) return 0;
  const prtwin::gdi::DibImage& image = *dib.image;
  const long long pixels = static_cast<long long>(image.width) * image.height;
  if (image.width <= 0 || image.height <= 0 || pixels > prtwin::gdi::kMaxDibPixels ||
      image.pixels.size() != static_cast<size_t>(pixels))
    std::abort();
  if (HBITMAP bitmap = prtwin::gdi::CreateBitmapFromDib(image)) DeleteObject(bitmap);
  return 0;
}
