// BitBlt, StretchBlt and PatBlt computed bitwise on known pixels, including
// the depth conversions the colour-key transparency technique relies on.
#include <gtest/gtest.h>

#include <vector>

#include "prtwin/wingdi.h"

namespace {

// A memory DC with a fresh bitmap of the given depth selected.
class MemoryDC {
 public:
  // Owns a memory DC with a new bitmap of the given depth selected into it. A depth of 1 gives the
  // monochrome target used as a mask.
  MemoryDC(int width, int height, UINT bitsPerPixel = 32)
      : mDc(CreateCompatibleDC(nullptr)), mBitmap(CreateBitmap(width, height, 1, bitsPerPixel, nullptr)) {
    mOld = SelectObject(mDc, (HGDIOBJ)mBitmap);
  }
  // Selects the DC's original bitmap back before deleting mBitmap, then deletes the DC.
  ~MemoryDC() {
    SelectObject(mDc, mOld);
    DeleteObject((HGDIOBJ)mBitmap);
    DeleteDC(mDc);
  }
  // Copying is deleted because each copy's destructor would delete the same handles.
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  HDC dc() const { return mDc; }

  // The 1000 x 1000 rectangle is larger than any bitmap made here, so the whole bitmap takes the
  // colour. The temporary brush is deleted after use.
  void fill(COLORREF color) const {
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, 1000, 1000};
    FillRect(mDc, &all, brush);
    DeleteObject((HGDIOBJ)brush);
  }

  // Reads pixels 0..width-1 of row y, left to right.
  std::vector<COLORREF> row(int y, int width) const {
    std::vector<COLORREF> pixels;
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(mDc, x, y));
    return pixels;
  }

 private:
  HDC mDc;
  HBITMAP mBitmap;
  HGDIOBJ mOld;
};

constexpr COLORREF kSource = RGB(0xF0, 0x3C, 0x0F);
constexpr COLORREF kDest = RGB(0xAA, 0x55, 0xCC);
constexpr COLORREF kPattern = RGB(0x0F, 0xF0, 0x81);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// One raster operation and the colour it must leave inside the 2 x 2 block.
struct RopCase {
  const char* name;
  DWORD rop;
  COLORREF expected;  // worked out by hand from kSource, kDest and kPattern
};

class GdiBitBltRop : public testing::TestWithParam<RopCase> {};

// The brush selected into the destination supplies the pattern, so operations that read it see
// kPattern.
TEST_P(GdiBitBltRop, CombinesSourceDestinationAndPatternBitwise) {
  const RopCase& c = GetParam();
  MemoryDC source(4, 4), dest(4, 4);
  source.fill(kSource);
  dest.fill(kDest);
  HBRUSH brush = CreateSolidBrush(kPattern);
  HGDIOBJ oldBrush = SelectObject(dest.dc(), (HGDIOBJ)brush);

  // The block covers x and y 1..2 only, so (0,0) and (3,3) must keep kDest.
  ASSERT_TRUE(BitBlt(dest.dc(), 1, 1, 2, 2, source.dc(), 0, 0, c.rop));

  EXPECT_EQ(GetPixel(dest.dc(), 1, 1), c.expected);
  EXPECT_EQ(GetPixel(dest.dc(), 2, 2), c.expected);
  EXPECT_EQ(GetPixel(dest.dc(), 0, 0), kDest) << "outside the block";
  EXPECT_EQ(GetPixel(dest.dc(), 3, 3), kDest) << "right and bottom edges are exclusive";
  SelectObject(dest.dc(), oldBrush);
  DeleteObject((HGDIOBJ)brush);
}

// Expected colours are worked per channel. For example, SRCAND is S & D: 0xF0 & 0xAA = 0xA0, 0x3C
// & 0x55 = 0x14, 0x0F & 0xCC = 0x0C. SRCERASE is S & ~D: 0xF0 & 0x55 = 0x50. PATINVERT is P ^ D:
// 0x0F ^ 0xAA = 0xA5. MERGECOPY is S & P: 0xF0 & 0x0F = 0x00.
INSTANTIATE_TEST_SUITE_P(
    Gdi, GdiBitBltRop,
    testing::Values(RopCase{"SRCCOPY", SRCCOPY, kSource}, RopCase{"SRCAND", SRCAND, RGB(0xA0, 0x14, 0x0C)},
                    RopCase{"SRCPAINT", SRCPAINT, RGB(0xFA, 0x7D, 0xCF)},
                    RopCase{"SRCINVERT", SRCINVERT, RGB(0x5A, 0x69, 0xC3)},
                    RopCase{"SRCERASE", SRCERASE, RGB(0x50, 0x28, 0x03)},
                    RopCase{"NOTSRCCOPY", NOTSRCCOPY, RGB(0x0F, 0xC3, 0xF0)},
                    RopCase{"DSTINVERT", DSTINVERT, RGB(0x55, 0xAA, 0x33)},
                    RopCase{"BLACKNESS", BLACKNESS, kBlack}, RopCase{"WHITENESS", WHITENESS, kWhite},
                    RopCase{"PATCOPY", PATCOPY, kPattern},
                    RopCase{"PATINVERT", PATINVERT, RGB(0xA5, 0xA5, 0x4D)},
                    RopCase{"MERGECOPY", MERGECOPY, RGB(0x00, 0x30, 0x01)}),
    [](const testing::TestParamInfo<RopCase>& info) { return std::string(info.param.name); });

// When a 1 bpp source is copied into a colour DC, 1 bits take the destination's background colour
// and 0 bits take its text colour.
TEST(GdiBitBlt, MonochromeSourceTakesTheDestinationsTextAndBackgroundColours) {
  // One row, 1 = white: white, black, black, white.
  const uint8_t bits[] = {0x90, 0x00};
  // Only the top four bits of the first byte are pixels; the second byte pads the row.
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, bits);
  HDC maskDC = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(maskDC, (HGDIOBJ)mask);
  MemoryDC dest(4, 1);
  SetTextColor(dest.dc(), RGB(200, 0, 0));
  SetBkColor(dest.dc(), RGB(0, 0, 200));

  ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 4, 1, maskDC, 0, 0, SRCCOPY));

  EXPECT_EQ(dest.row(0, 4),
            (std::vector<COLORREF>{RGB(0, 0, 200), RGB(200, 0, 0), RGB(200, 0, 0), RGB(0, 0, 200)}));
  SelectObject(maskDC, old);
  DeleteObject((HGDIOBJ)mask);
  DeleteDC(maskDC);
}

// Copying colour to 1 bpp compares each pixel with the source DC's background colour. An exact
// match becomes white, and anything else becomes black, even RGB(255, 0, 254).
TEST(GdiBitBlt, ColourToMonochromeMakesTheSourceBackgroundWhite) {
  constexpr COLORREF kKey = RGB(255, 0, 255);
  MemoryDC source(3, 1), mask(3, 1, 1);
  SetPixel(source.dc(), 0, 0, kKey);
  SetPixel(source.dc(), 1, 0, RGB(255, 0, 254));  // one bit away from the key
  SetPixel(source.dc(), 2, 0, kKey);
  SetBkColor(source.dc(), kKey);

  ASSERT_TRUE(BitBlt(mask.dc(), 0, 0, 3, 1, source.dc(), 0, 0, SRCCOPY));

  EXPECT_EQ(mask.row(0, 3), (std::vector<COLORREF>{kWhite, kBlack, kWhite}));
}

// The mask is white where the sprite has the key. The three blits then compute ((B ^ S) & M) ^ S.
// Where M is white this gives (B ^ S) ^ S = B; where M is black the AND clears the pixel to 0, and
// the second XOR leaves S.
TEST(GdiBitBlt, ColourKeyMaskGivesAnExactTransparentBlit) {
  constexpr COLORREF kKey = RGB(255, 0, 255);
  constexpr COLORREF kBackground = RGB(0x21, 0x9C, 0x47);
  const COLORREF spriteRow[] = {kKey, RGB(200, 10, 20), RGB(1, 2, 3), kKey, RGB(255, 255, 254)};
  MemoryDC sprite(5, 1), mask(5, 1, 1), screen(5, 1);
  for (int x = 0; x < 5; ++x) SetPixel(sprite.dc(), x, 0, spriteRow[x]);
  screen.fill(kBackground);

  SetBkColor(sprite.dc(), kKey);
  // The mask relies on the sprite DC's background colour being the key, which is set on the line
  // before.
  BitBlt(mask.dc(), 0, 0, 5, 1, sprite.dc(), 0, 0, SRCCOPY);
  // The default text (black) and background (white) colours turn the mask's
  // bits into all-zero and all-one pixels.
  BitBlt(screen.dc(), 0, 0, 5, 1, sprite.dc(), 0, 0, SRCINVERT);
  BitBlt(screen.dc(), 0, 0, 5, 1, mask.dc(), 0, 0, SRCAND);
  BitBlt(screen.dc(), 0, 0, 5, 1, sprite.dc(), 0, 0, SRCINVERT);

  EXPECT_EQ(screen.row(0, 5),
            (std::vector<COLORREF>{kBackground, spriteRow[1], spriteRow[2], kBackground, spriteRow[4]}));
}

// The result equals copying from a snapshot of the source. A plain left-to-right copy would
// instead spread colors[0] over all four pixels.
TEST(GdiBitBlt, OverlappingBlitWithinOneBitmapReadsTheSourceBeforeWriting) {
  MemoryDC image(4, 1);
  const COLORREF colors[] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0)};
  for (int x = 0; x < 4; ++x) SetPixel(image.dc(), x, 0, colors[x]);

  BitBlt(image.dc(), 1, 0, 3, 1, image.dc(), 0, 0, SRCCOPY);

  EXPECT_EQ(image.row(0, 4), (std::vector<COLORREF>{colors[0], colors[0], colors[1], colors[2]}));
}

// Source x = -1 maps destination x 0 to source x -1 and destination x 3 to source x 2. Both lie
// outside the 2-pixel source, so only destination x 1 and 2 change.
TEST(GdiBitBlt, SourceOutsideItsBitmapLeavesTheDestination) {
  MemoryDC source(2, 1), dest(4, 1);
  source.fill(kSource);
  dest.fill(kDest);

  BitBlt(dest.dc(), 0, 0, 4, 1, source.dc(), -1, 0, SRCCOPY);

  EXPECT_EQ(dest.row(0, 4), (std::vector<COLORREF>{kDest, kSource, kSource, kDest}));
}

// SRCCOPY reads the source, so it fails with a null source DC. WHITENESS does not read it and
// succeeds.
TEST(GdiBitBlt, MissingSourceFailsOnlyForOperationsThatReadIt) {
  MemoryDC dest(2, 1);
  EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 2, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 2, 1, nullptr, 0, 0, WHITENESS));
  EXPECT_EQ(GetPixel(dest.dc(), 1, 0), kWhite);
}

// Doubling maps destination (x, y) to source (x / 2, y / 2), so each source pixel fills a 2 x 2
// block.
TEST(GdiStretchBlt, ScalesByNearestPixel) {
  MemoryDC source(2, 2), dest(4, 4);
  const COLORREF quadrant[2][2] = {{RGB(10, 0, 0), RGB(20, 0, 0)}, {RGB(30, 0, 0), RGB(40, 0, 0)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) SetPixel(source.dc(), x, y, quadrant[y][x]);

  ASSERT_TRUE(StretchBlt(dest.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 2, 2, SRCCOPY));

  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(dest.dc(), x, y), quadrant[y / 2][x / 2]) << x << "," << y;
}

// A destination origin of 3 with width -3 covers x 0..2 from the right, so source x 0 lands at
// destination x 2.
TEST(GdiStretchBlt, NegativeWidthMirrors) {
  MemoryDC source(3, 1), dest(3, 1);
  for (int x = 0; x < 3; ++x) SetPixel(source.dc(), x, 0, RGB(x + 1, 0, 0));

  ASSERT_TRUE(StretchBlt(dest.dc(), 3, 0, -3, 1, source.dc(), 0, 0, 3, 1, SRCCOPY));

  EXPECT_EQ(dest.row(0, 3), (std::vector<COLORREF>{RGB(3, 0, 0), RGB(2, 0, 0), RGB(1, 0, 0)}));
}

// Halving picks source pixels 1 and 3 for destination pixels 0 and 1, as the expected row shows.
TEST(GdiStretchBlt, ShrinksByNearestPixel) {
  MemoryDC source(4, 1), dest(2, 1);
  for (int x = 0; x < 4; ++x) SetPixel(source.dc(), x, 0, RGB(x + 1, 0, 0));

  ASSERT_TRUE(StretchBlt(dest.dc(), 0, 0, 2, 1, source.dc(), 0, 0, 4, 1, SRCCOPY));

  EXPECT_EQ(dest.row(0, 2), (std::vector<COLORREF>{RGB(2, 0, 0), RGB(4, 0, 0)}));
}

// PatBlt takes no source DC. PATCOPY at x 0 copies the brush, and x = 2 with width -1 inverts
// pixel 1: 0xAA, 0x55, 0xCC become 0x55, 0xAA, 0x33. SRCCOPY is refused, so pixel 2 keeps kDest.
TEST(GdiPatBlt, AppliesTheBrushOrInvertsWithoutASource) {
  MemoryDC dest(3, 1);
  dest.fill(kDest);
  HBRUSH brush = CreateSolidBrush(kPattern);
  HGDIOBJ old = SelectObject(dest.dc(), (HGDIOBJ)brush);

  ASSERT_TRUE(PatBlt(dest.dc(), 0, 0, 1, 1, PATCOPY));
  ASSERT_TRUE(PatBlt(dest.dc(), 2, 0, -1, 1, DSTINVERT));  // negative width extends left
  EXPECT_FALSE(PatBlt(dest.dc(), 0, 0, 1, 1, SRCCOPY)) << "needs a source";

  EXPECT_EQ(dest.row(0, 3), (std::vector<COLORREF>{kPattern, RGB(0x55, 0xAA, 0x33), kDest}));
  SelectObject(dest.dc(), old);
  DeleteObject((HGDIOBJ)brush);
}

}  // namespace
