// The .bmp reader against files written here for every supported form, and
// against damaged files, which must be refused without reading outside the
// buffer (AddressSanitizer watches every read).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gdi/dib_reader.h"

namespace {

using prtwin::gdi::DibImage;
using prtwin::gdi::DibResult;
using prtwin::gdi::ReadDib;
using Bytes = std::vector<uint8_t>;
using Grid = std::vector<std::vector<uint32_t>>;  // rows top first, 0x00RRGGBB or palette indices

// Little endian, low byte first, keeping only the low 16 bits of v. A negative width or height
// handed to a core header therefore keeps its two's-complement low half.
void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// Two 16-bit halves, low half first, which gives the same little-endian byte order as a single
// 32-bit write.
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Overwrites four bytes in place, low byte first. The caller must keep offset+3 inside the buffer.
void Poke32(Bytes& out, size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// RGB puts red in the low byte, so 0x123456 becomes RGB(0x12, 0x34, 0x56). This matches the
// palette entries ReadDib reports.
COLORREF ColorOf(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// What a test file holds; the writer adds the headers.
struct BmpLayout {
  int width = 0;
  int height = 0;  // negative for top-down
  int bitsPerPixel = 8;
  DWORD compression = BI_RGB;
  DWORD headerSize = 40;          // 12 (core), 40 (info), 108 (V4) or 124 (V5)
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  // Written to the header as given. The palette vector's length, not this count, decides where the
  // data starts.
  DWORD colorsUsed = 0;
  DWORD colorsImportant = 0;
  // When the vector is not empty, all three entries are read.
  std::vector<DWORD> masks;  // red, green, blue for BI_BITFIELDS
  Bytes data;
};

// Writes the 14-byte file header (magic, file size, reserved, data offset), then the bitmap
// header, masks, palette and data. Example: an info header with four palette entries gives a data
// offset of 14+40+16 = 70.
Bytes WriteBmp(const BmpLayout& layout) {
  const bool core = layout.headerSize == 12;
  // With a 40-byte info header, BI_BITFIELDS masks follow the header as 12 extra bytes. V4 and V5
  // headers hold them inside.
  const bool masksAfterHeader = layout.compression == BI_BITFIELDS && layout.headerSize == 40;
  const size_t paletteBytes = layout.palette.size() * (core ? 3 : 4);
  const size_t dataOffset = 14 + layout.headerSize + (masksAfterHeader ? 12 : 0) + paletteBytes;
  Bytes out{'B', 'M'};
  Put32(out, static_cast<uint32_t>(dataOffset + layout.data.size()));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(dataOffset));
  Put32(out, layout.headerSize);
  // The core header stores width and height in 16 bits and has no compression, size or
  // colour-count fields.
  if (core) {
    Put16(out, layout.width);
    Put16(out, layout.height);
    Put16(out, 1);
    Put16(out, layout.bitsPerPixel);
  } else {
    Put32(out, layout.width);
    Put32(out, layout.height);
    Put16(out, 1);
    Put16(out, layout.bitsPerPixel);
    Put32(out, layout.compression);
    // The image-size field is the data's length; several damaged cases change it.
    Put32(out, static_cast<uint32_t>(layout.data.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, layout.colorsUsed);
    Put32(out, layout.colorsImportant);
    // The masks land at offset 54 in both layouts. An empty mask vector writes zeros.
    if (layout.headerSize > 40 || masksAfterHeader)
      for (size_t i = 0; i < 3; ++i) Put32(out, layout.masks.empty() ? 0 : layout.masks[i]);
    while (out.size() < 14 + layout.headerSize) out.push_back(0);  // alpha mask, colour space, V5 fields
  }
  // Each entry is stored blue, green, red, followed by a reserved zero byte except in core files.
  for (const uint32_t rgb : layout.palette) {
    out.push_back(rgb & 0xFF);
    out.push_back((rgb >> 8) & 0xFF);
    out.push_back((rgb >> 16) & 0xFF);
    if (!core) out.push_back(0);
  }
  out.insert(out.end(), layout.data.begin(), layout.data.end());
  return out;
}

// Packs rows given top first into file order, each row padded to 32 bits.
// Values are palette indices up to 8 bits per pixel, raw pixels above.
Bytes PackRows(const Grid& rows, int bitsPerPixel, bool topDown) {
  Bytes out;
  for (size_t i = 0; i < rows.size(); ++i) {
    // A bottom-up file stores the last given row first.
    const std::vector<uint32_t>& row = rows[topDown ? i : rows.size() - 1 - i];
    Bytes packed;
    uint32_t bits = 0;
    int used = 0;
    for (const uint32_t v : row) {
      if (bitsPerPixel == 16) {
        Put16(packed, v);
      } else if (bitsPerPixel == 24) {
        packed.insert(packed.end(),
                      {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16)});
      } else if (bitsPerPixel == 32) {
        Put32(packed, v);
      } else {
        // Below 8 bits the first pixel goes into the high bits. The 1-bit row {0,1,1} ends with
        // bits 011 and used 3, and the step after the loop shifts it left by 5 to give 0x60.
        bits = bits << bitsPerPixel | v;
        used += bitsPerPixel;
        if (used == 8) {
          packed.push_back(static_cast<uint8_t>(bits));
          bits = 0;
          used = 0;
        }
      }
    }
    // A partly filled byte is aligned to the left, then the row is padded with zeros to a multiple
    // of 4 bytes.
    if (used) packed.push_back(static_cast<uint8_t>(bits << (8 - used)));
    while (packed.size() % 4) packed.push_back(0);
    out.insert(out.end(), packed.begin(), packed.end());
  }
  return out;
}

// Palette indices to colours.
Grid Colours(const Grid& indices, const std::vector<uint32_t>& palette) {
  // Every index must be inside the palette; operator[] does no check.
  Grid out = indices;
  for (auto& row : out)
    for (auto& v : row) v = palette[v];
  return out;
}

struct DibCase {
  std::string name;
  BmpLayout layout;
  Grid expected;
};

// Four distinct colours, used by the RLE cases and the damaged uncompressed file.
const std::vector<uint32_t> kFour = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};

// Red is i, green 255-i and blue i/2, so every entry differs and a wrong index shows up. For
// example, i=7 gives 0x07F803.
std::vector<uint32_t> Ramp(int count) {
  std::vector<uint32_t> palette;
  for (int i = 0; i < count; ++i) palette.push_back(static_cast<uint32_t>(i << 16 | (255 - i) << 8 | i / 2));
  return palette;
}

std::vector<DibCase> ReadableFiles() {
  std::vector<DibCase> cases;
  {
    const Grid indices{{0, 1, 1}, {1, 0, 0}};
    // 3 pixels at 1 bit fit in one byte, padded to four bytes per row.
    BmpLayout s{3, 2, 1, BI_RGB, 40, {0xFF0000, 0x0000FF}, 0, 0, {}, PackRows(indices, 1, false)};
    cases.push_back({"OneBit", s, Colours(indices, s.palette)});
  }
  {
    const Grid indices{{2, 0, 1}, {1, 1, 2}};
    // colorsUsed 3 with only three palette entries, at 4 bits per pixel; colorsImportant 2 is only
    // echoed back.
    BmpLayout s{3, 2, 4, BI_RGB, 40, {0x123456, 0xABCDEF, 0x0F0F0F}, 3, 2, {}, PackRows(indices, 4, false)};
    cases.push_back({"FourBitsWithThreeColours", s, Colours(indices, s.palette)});
  }
  {
    const Grid indices{{0, 255}, {128, 7}};
    // 256 entries is the whole of what 8 bits can index, so index 255 is the last entry.
    BmpLayout s{2, 2, 8, BI_RGB, 40, Ramp(256), 0, 0, {}, PackRows(indices, 8, false)};
    cases.push_back({"EightBitsFullPalette", s, Colours(indices, s.palette)});
  }
  {
    // 5-5-5: 16,8,1 widen to 132,66,8 (scaled by 255/31, rounded).
    BmpLayout s{2, 2, 16, BI_RGB, 40, {}, 0, 0, {}, PackRows({{0x7C00, 0x03E0}, {0x001F, 0x4101}}, 16, false)};
    cases.push_back({"SixteenBits555", s, {{0xFF0000, 0x00FF00}, {0x0000FF, 0x844208}}});
  }
  {
    // 5-6-5: 1,32,31 widen to 8,130,255.
    BmpLayout s{2,
              2,
              16,
              BI_BITFIELDS,
              40,
              {},
              0,
              0,
              {0xF800, 0x07E0, 0x001F},
              PackRows({{0xF800, 0x07E0}, {0x001F, 0x0C1F}}, 16, false)};
    cases.push_back({"SixteenBitFields565", s, {{0xFF0000, 0x00FF00}, {0x0000FF, 0x0882FF}}});
  }
  {
    const Grid pixels{{0x112233, 0x445566, 0x778899}, {0xAABBCC, 0xDDEEFF, 0x000001}};
    // 3 pixels of 3 bytes give 9 bytes, padded to 12 per row.
    BmpLayout s{3, 2, 24, BI_RGB, 40, {}, 0, 0, {}, PackRows(pixels, 24, false)};
    cases.push_back({"TwentyFourBitsPaddedRows", s, pixels});
  }
  {
    // The unused top byte is ignored.
    BmpLayout s{2, 1, 32, BI_RGB, 40, {}, 0, 0, {}, PackRows({{0x80123456, 0xFFABCDEF}}, 32, false)};
    cases.push_back({"ThirtyTwoBits", s, {{0x123456, 0xABCDEF}}});
  }
  {
    // Blue in the top byte, green next, red next: masks decide, not order.
    BmpLayout s{2,
              1,
              32,
              BI_BITFIELDS,
              108,
              {},
              0,
              0,
              {0x0000FF00, 0x00FF0000, 0xFF000000},
              PackRows({{0x56341200, 0xFFFFFF00}}, 32, false)};
    // For pixel 0x56341200, the red mask 0x0000FF00 yields 0x12, green 0x00FF0000 yields 0x34 and
    // blue 0xFF000000 yields 0x56, giving 0x123456.
    cases.push_back({"ThirtyTwoBitFieldsInV4Header", s, {{0x123456, 0xFFFFFF}}});
  }
  {
    const Grid pixels{{0x010203, 0x040506}, {0x070809, 0x0A0B0C}};
    // A negative height marks a top-down file, so rows are packed in the order given.
    BmpLayout s{2, -2, 24, BI_RGB, 40, {}, 0, 0, {}, PackRows(pixels, 24, true)};
    cases.push_back({"TopDown", s, pixels});
  }
  {
    const Grid indices{{15, 0}, {3, 9}};
    // The 12-byte core header makes the palette entries three bytes each.
    BmpLayout s{2, 2, 4, BI_RGB, 12, Ramp(16), 0, 0, {}, PackRows(indices, 4, false)};
    cases.push_back({"CoreHeader", s, Colours(indices, s.palette)});
  }
  {
    const Grid indices{{1, 0}};
    // The 124-byte V5 header is padded with zeros after the masks.
    BmpLayout s{2, 1, 8, BI_RGB, 124, {0x00FFFF, 0xFF00FF}, 2, 0, {}, PackRows(indices, 8, false)};
    cases.push_back({"V5Header", s, Colours(indices, s.palette)});
  }
  {
    // Rows run bottom-up. Bottom: a run of three 1s and a run of one 2, end
    // of line. Middle: a literal run 2,3,1 (padded), then a delta of (0, 1)
    // skipping to the top row's last pixel, a run of one 3, end of bitmap.
    // Skipped pixels keep colour 0.
    const Bytes data{3, 1, 1, 2, 0, 0, 0, 3, 2, 3, 1, 0, 0, 2, 0, 1, 1, 3, 0, 1};
    BmpLayout s{4, 3, 8, BI_RLE8, 40, kFour, 4, 0, {}, data};
    cases.push_back({"Rle8", s, Colours({{0, 0, 0, 3}, {2, 3, 1, 0}, {1, 1, 1, 2}}, kFour)});
  }
  {
    // Bottom: a run of three alternating 1,2 nibbles, a delta of (2, 0), a
    // run of one 3, end of line. Top: a literal run of five nibbles 3,2,1,0,3
    // (three bytes, padded), a run of one 2, end of bitmap.
    const Bytes data{3, 0x12, 0, 2, 2, 0, 1, 0x30, 0, 0, 0, 5, 0x32, 0x10, 0x30, 0, 1, 0x20, 0, 1};
    BmpLayout s{6, 2, 4, BI_RLE4, 40, kFour, 4, 0, {}, data};
    cases.push_back({"Rle4", s, Colours({{3, 2, 1, 0, 3, 2}, {1, 2, 1, 0, 0, 3}}, kFour)});
  }
  return cases;
}

// The list is built once. An unknown name throws, so a misspelt case fails loudly instead of
// reading another form.
const DibCase& Form(const std::string& name) {
  static const std::vector<DibCase> cases = ReadableFiles();
  for (const DibCase& c : cases)
    if (c.name == name) return c;
  throw std::out_of_range(name);
}

class DibReadable : public testing::TestWithParam<DibCase> {};

TEST_P(DibReadable, ReadsPixelsAndHeaderFields) {
  const BmpLayout& layout = GetParam().layout;
  const Bytes file = WriteBmp(layout);
  const DibResult result = ReadDib(file);
  ASSERT_TRUE(result.image) << result.error;
  const DibImage& image = *result.image;

  EXPECT_EQ(image.width, layout.width);
  // The reader reports a positive height and keeps the direction in topDown.
  EXPECT_EQ(image.height, std::abs(layout.height));
  EXPECT_EQ(image.topDown, layout.height < 0);
  EXPECT_EQ(image.headerSize, layout.headerSize);
  EXPECT_EQ(image.bitsPerPixel, layout.bitsPerPixel);
  EXPECT_EQ(image.compression, layout.compression);
  EXPECT_EQ(image.colorsUsed, layout.colorsUsed);
  EXPECT_EQ(image.colorsImportant, layout.colorsImportant);
  std::vector<COLORREF> palette;
  for (const uint32_t rgb : layout.palette) palette.push_back(ColorOf(rgb));
  EXPECT_EQ(image.palette, palette);
  if (!layout.masks.empty()) {
    EXPECT_EQ(image.redMask, layout.masks[0]);
    EXPECT_EQ(image.greenMask, layout.masks[1]);
    EXPECT_EQ(image.blueMask, layout.masks[2]);
  }
  const Grid& expected = GetParam().expected;
  // Expected rows are top first, so pixel(x, y) counts y from the top whatever order the file
  // stores.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      EXPECT_EQ(image.pixel(x, y), expected[y][x]) << "pixel " << x << "," << y;
}

// Each case's name becomes the test name, so names must be valid identifiers.
INSTANTIATE_TEST_SUITE_P(Dib, DibReadable, testing::ValuesIn(ReadableFiles()),
                         [](const testing::TestParamInfo<DibCase>& info) { return info.param.name; });

// --- damaged files --------------------------------------------------------------

BmpLayout Uncompressed8() {
  // At 4 pixels of 8 bits, rows need no padding. The file is 70 bytes of headers and palette plus
  // 8 bytes of data.
  return {4, 2, 8, BI_RGB, 40, kFour, 4, 0, {}, PackRows({{0, 1, 2, 3}, {3, 2, 1, 0}}, 8, false)};
}
// Damaged RLE and bit-field files start from readable forms, so each damage begins from a file
// known to read.
BmpLayout Rle8() { return Form("Rle8").layout; }
BmpLayout Rle4() { return Form("Rle4").layout; }
BmpLayout BitFields565() { return Form("SixteenBitFields565").layout; }

// Offsets in a file with an info header.
constexpr size_t kWidth = 18, kHeight = 22, kPlanes = 26, kDepth = 28, kCompression = 30, kImageSize = 34,
                 kColorsUsed = 46, kMasks = 54, kDataOffset = 10;
// Where the RLE8 test file's data starts: headers and four palette entries.
constexpr size_t kRleData = 14 + 40 + 16;

// base builds a readable layout, damage mutates its bytes, and expectedError must occur within the
// reader's message.
struct Damage {
  std::string name;
  std::function<BmpLayout()> base;
  std::function<void(Bytes&)> damage;
  std::string expectedError;
};

std::vector<Damage> Damages() {
  // These helpers return closures that capture the offset and value by copy, so each entry in the
  // list keeps its own.
  const auto set16 = [](size_t at, uint16_t v) {
    return [=](Bytes& b) {
      b[at] = v & 0xFF;
      b[at + 1] = v >> 8;
    };
  };
  const auto set32 = [](size_t at, uint32_t v) { return [=](Bytes& b) { Poke32(b, at, v); }; };
  const auto cut = [](size_t size) { return [=](Bytes& b) { b.resize(size); }; };
  return {
      {"Empty", Uncompressed8, cut(0), "too short"},
      {"CutInFileHeader", Uncompressed8, cut(10), "too short"},
      {"BadMagic", Uncompressed8, [](Bytes& b) { b[1] = 'X'; }, "magic"},
      {"CutInInfoHeader", Uncompressed8, cut(30), "header past end"},
      {"UnknownHeaderSize", Uncompressed8, set32(14, 20), "header size"},
      {"ZeroWidth", Uncompressed8, set32(kWidth, 0), "size"},
      {"NegativeWidth", Uncompressed8, set32(kWidth, static_cast<uint32_t>(-4)), "size"},
      {"ZeroHeight", Uncompressed8, set32(kHeight, 0), "size"},
      {"MostNegativeHeight", Uncompressed8, set32(kHeight, 0x80000000u), "height"},
      {"AbsurdDimensions", Uncompressed8,
       [](Bytes& b) {
         // Each side is within a 32-bit int, but together they make ten thousand million pixels.
         Poke32(b, kWidth, 100000);
         Poke32(b, kHeight, 100000);
       },
       "too large"},
      {"TwoPlanes", Uncompressed8, set16(kPlanes, 2), "planes"},
      {"SevenBitsPerPixel", Uncompressed8, set16(kDepth, 7), "unsupported depth"},
      {"JpegCompression", Uncompressed8, set32(kCompression, 4), "unsupported depth or compression"},
      {"Rle8AtFourBits", Rle8, set16(kDepth, 4), "unsupported depth or compression"},
      {"BitFieldsAt24Bits", BitFields565, set16(kDepth, 24), "unsupported depth or compression"},
      {"MoreColoursThanTheDepth", Uncompressed8, set32(kColorsUsed, 300), "more colours"},
      {"CutInPalette", Uncompressed8, cut(60), "palette past end"},
      {"DataOffsetPastEnd", Uncompressed8, set32(kDataOffset, 1000), "offset past end"},
      {"CutInPixels", Uncompressed8, [](Bytes& b) { b.pop_back(); }, "truncated"},
      {"TopDownRle", Rle8, set32(kHeight, static_cast<uint32_t>(-3)), "top-down"},
      {"RleRunOverrunsRow", Rle8, [](Bytes& b) { b[kRleData] = 5; }, "overruns"},
      {"RleLiteralRunOverrunsRow", Rle8, [](Bytes& b) { b[kRleData + 7] = 5; }, "overruns"},
      {"RleDeltaLeavesImage", Rle8, [](Bytes& b) { b[kRleData + 15] = 9; }, "delta"},
      {"RleRunBelowLastRow", Rle8, [](Bytes& b) { b[kRleData + 15] = 2; }, "overruns"},
      {"RleWithoutEndOfBitmap", Rle8,
       [](Bytes& b) {
         // Drops the final end-of-bitmap pair (0, 1) and zeros the image size, so only the file's
         // end bounds the data.
         b.resize(b.size() - 2);
         Poke32(b, kImageSize, 0);
       },
       "ends before"},
      {"RleCutInLiteralRun", Rle8,
       [](Bytes& b) {
         // Keeps data bytes 0 to 8, which ends inside the literal run of three after its first
         // value, 2.
         b.resize(kRleData + 9);
         Poke32(b, kImageSize, 0);
       },
       "ends before"},
      {"RleImageSizePastEnd", Rle8, set32(kImageSize, 10000), "past end"},
      {"RleDataCannotFillTheDeclaredSize", Rle8,
       [](Bytes& b) {
         // An 8192 by 4096 8-bit image with the same small RLE data.
         Poke32(b, kWidth, 8192);
         Poke32(b, kHeight, 4096);
       },
       "too short for the declared size"},
      {"Rle4RunOverrunsRow", Rle4, [](Bytes& b) { b[kRleData] = 7; }, "overruns"},
      {"NonContiguousMask", BitFields565, set32(kMasks, 0xF100), "contiguous"},
      {"OverlappingMasks", BitFields565, set32(kMasks + 4, 0x0FE0), "overlap"},
      {"ZeroMasks", BitFields565,
       [](Bytes& b) {
         // All three masks, red, green and blue, are zeroed.
         for (int i = 0; i < 3; ++i) Poke32(b, kMasks + 4 * i, 0);
       },
       "all zero"},
      {"MaskWiderThanPixel", BitFields565, set32(kMasks, 0x1F0000), "wider"},
  };
}

class DibDamaged : public testing::TestWithParam<Damage> {};

TEST_P(DibDamaged, IsRefusedWithAMessage) {
  Bytes file = WriteBmp(GetParam().base());
  // Checking the undamaged file first means a refusal below comes from the damage alone.
  ASSERT_TRUE(ReadDib(file).image) << "the undamaged file reads";
  GetParam().damage(file);
  file.shrink_to_fit();  // so that a read past the end hits ASan's red zone

  // Here the damaged kRleData cases work as follows. Byte 0 is the first run's count, byte 7 the
  // literal run's count, and byte 15 the delta's dy. Setting dy to 9 leaves a 3-row image, and
  // setting it to 2 lands below the last row before a run.
  const DibResult result = ReadDib(file);
  EXPECT_FALSE(result.image);
  // The mask cases work as follows. 0xF100 has a gap between bits 12 and 8, green 0x0FE0 shares
  // bit 11 with red 0xF800, and 0x1F0000 lies above the 16 bits of a pixel.
  EXPECT_NE(result.error.find(GetParam().expectedError), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Dib, DibDamaged, testing::ValuesIn(Damages()),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// Every form, cut anywhere, is refused; every form with any one byte
// changed is either refused or read within its declared size.
class DibEveryForm : public testing::TestWithParam<DibCase> {};

TEST_P(DibEveryForm, EveryProperPrefixIsRefused) {
  const Bytes file = WriteBmp(GetParam().layout);
  // Sizes from 0 up to one byte short of the whole file, so every header, palette and data
  // boundary is cut somewhere.
  for (size_t size = 0; size < file.size(); ++size) {
    // The cast gives the iterator offset a signed type.
    const Bytes prefix(file.begin(), file.begin() + static_cast<long>(size));
    const DibResult result = ReadDib(prefix);
    EXPECT_FALSE(result.image) << "prefix of " << size << " bytes";
    EXPECT_FALSE(result.error.empty());
  }
}

TEST_P(DibEveryForm, SingleByteChangesNeverBreakTheReader) {
  const Bytes file = WriteBmp(GetParam().layout);
  for (size_t at = 0; at < file.size(); ++at) {
    for (const uint8_t value :
         {uint8_t{0}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}, uint8_t(file[at] ^ 1)}) {
      Bytes changed = file;
      changed[at] = value;
      const DibResult result = ReadDib(changed);
      // An accepted image must have a positive size and exactly width × height pixels, whatever
      // the changed header now declares.
      if (result.image) {
        EXPECT_GT(result.image->width, 0);
        EXPECT_GT(result.image->height, 0);
        EXPECT_EQ(result.image->pixels.size(),
                  static_cast<size_t>(result.image->width) * result.image->height);
      } else {
        EXPECT_FALSE(result.error.empty());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dib, DibEveryForm, testing::ValuesIn(ReadableFiles()),
                         [](const testing::TestParamInfo<DibCase>& info) { return info.param.name; });

// --- bitmaps from files -----------------------------------------------------------

TEST(DibBitmap, LoadsAFileIntoABitmapWithTheSamePixels) {
  const DibCase& sample = Form("TwentyFourBitsPaddedRows");
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("dib_reader_test_" + std::to_string(::getpid()) + ".bmp");
  {
    const Bytes file = WriteBmp(sample.layout);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  std::string error;
  // On failure the result is null and the message is left in error. The file is removed before the
  // assertion so a failure leaves nothing behind.
  HBITMAP bitmap = prtwin::gdi::LoadBitmapFile(path.string(), &error);
  std::filesystem::remove(path);
  ASSERT_NE(bitmap, nullptr) << error;

  // The bitmap must be selected into a memory DC for GetPixel. The old object is restored before
  // the DC and bitmap are deleted.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, (HGDIOBJ)bitmap);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(GetPixel(dc, x, y), ColorOf(sample.expected[y][x])) << x << "," << y;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject((HGDIOBJ)bitmap);
}

TEST(DibBitmap, MissingOrDamagedFilesSayWhy) {
  std::string error;
  EXPECT_EQ(prtwin::gdi::LoadBitmapFile("/nonexistent/panel.bmp", &error), nullptr);
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  EXPECT_EQ(prtwin::gdi::LoadBitmapFile("/dev/zero", &error), nullptr);  // read to its end, it never ends
  // The exact message shows the reader refuses the device before trying to read it.
  EXPECT_EQ(error, "cannot open /dev/zero: is not a regular file");

  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("dib_reader_bad_" + std::to_string(::getpid()) + ".bmp");
  // Starts with the magic but is far shorter than any header.
  std::ofstream(path, std::ios::binary) << "BM not really";
  EXPECT_EQ(prtwin::gdi::LoadBitmapFile(path.string(), &error), nullptr);
  std::filesystem::remove(path);
  EXPECT_FALSE(error.empty());
}

}  // namespace
