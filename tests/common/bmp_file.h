// Picture files as bytes, for tests that show pictures.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "prt/wintypes.h"

namespace commontest {

inline void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// A .bmp file of 24 bits per pixel, or 8 with a colour table of the colours
// used. `pixel` gives each pixel's colour, top row first.
inline std::string BmpFile(int width, int height, int bitsPerPixel, const std::function<COLORREF(int x, int y)>& pixel) {
  std::vector<COLORREF> palette;
  if (bitsPerPixel == 8) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (std::find(palette.begin(), palette.end(), pixel(x, y)) == palette.end()) palette.push_back(pixel(x, y));
  }
  const int rowBytes = ((width * bitsPerPixel + 31) / 32) * 4;
  const uint32_t offset = 14 + 40 + uint32_t(palette.size()) * 4;
  const uint32_t imageSize = uint32_t(rowBytes * height);
  std::string out = "BM";
  PutLittleEndian(out, offset + imageSize, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, offset, 4);
  for (uint32_t field : {40u, uint32_t(width), uint32_t(height)}) PutLittleEndian(out, field, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, uint32_t(bitsPerPixel), 2);
  for (uint32_t field : {0u, imageSize, 2835u, 2835u, uint32_t(palette.size()), 0u}) PutLittleEndian(out, field, 4);
  for (COLORREF c : palette) PutLittleEndian(out, (GetBValue(c)) | (GetGValue(c) << 8) | (GetRValue(c) << 16), 4);
  for (int y = height - 1; y >= 0; --y) {  // bottom-up
    std::string row;
    for (int x = 0; x < width; ++x) {
      const COLORREF c = pixel(x, y);
      if (bitsPerPixel == 8) {
        row.push_back(char(std::find(palette.begin(), palette.end(), c) - palette.begin()));
      } else {
        row += {char(GetBValue(c)), char(GetGValue(c)), char(GetRValue(c))};
      }
    }
    row.resize(size_t(rowBytes), '\0');
    out += row;
  }
  return out;
}

// Cels of equal width side by side, each one solid colour.
inline std::string SolidCelsBmp(int celWidth, int height, const std::vector<COLORREF>& celColors) {
  return BmpFile(celWidth * int(celColors.size()), height, 24,
                 [&](int x, int) { return celColors[size_t(x / celWidth)]; });
}

}  // namespace commontest
