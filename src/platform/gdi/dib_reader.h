// Device-independent bitmaps: a reader for .bmp files (core, info, V4 and V5
// headers; 1, 4, 8, 16, 24 and 32 bits per pixel; uncompressed, RLE8, RLE4
// and bit fields; bottom-up and top-down) that refuses damaged files with a
// message and never reads outside the bytes it is given.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "prtwin/wingdi.h"

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

namespace prtwin::gdi {

// Images with more pixels are refused, so a file cannot make the reader
// allocate more than 128 MB.
constexpr long long kMaxDibPixels = 1LL << 25;

struct DibImage {
  int width = 0;
  int height = 0;  // rows; positive whichever way the file stores them
  bool topDown = false;
  DWORD headerSize = 0;
  int bitsPerPixel = 0;
  DWORD compression = BI_RGB;
  DWORD colorsUsed = 0;
  DWORD colorsImportant = 0;
  // The channel masks 16 and 32 bits-per-pixel pixels were read with.
  DWORD redMask = 0;
  DWORD greenMask = 0;
  DWORD blueMask = 0;
  std::vector<COLORREF> palette;  // 8 bits per pixel and fewer
  std::vector<uint32_t> pixels;   // 0x00RRGGBB, top row first, width * height

  uint32_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct DibResult {
  std::optional<DibImage> image;
  std::string error;  // why the file was refused
};

DibResult ReadDib(std::span<const uint8_t> file);
DibResult LoadDibFile(const std::string& path);

// A 32 bits-per-pixel bitmap of the image; null if it cannot be allocated.
HBITMAP CreateBitmapFromDib(const DibImage& image);
// Loads a .bmp file as a bitmap; on failure returns null and, when `error`
// is given, says why.
HBITMAP LoadBitmapFile(const std::string& path, std::string* error);

}  // namespace prtwin::gdi
