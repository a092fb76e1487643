/*
 * Tests TCelArray, which cuts a bitmap across its width into a given number of equally wide cels.
 * It reports each cel's rectangle, draws one cel into a device context clipped to that cel, and
 * deletes the bitmap on destruction only when it owns it. SolidCels builds source strips of known
 * colours. CelArrayDraw draws into a white 12 x 4 memory bitmap and reads rows back pixel by
 * pixel.
 */
#include "platform/framework/cel_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// COLORREF values, as GetPixel returns them, for comparing rows.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 32 bits-per-pixel bitmap of cels 4 x 2, one solid colour each.
HBITMAP SolidCels(const std::vector<COLORREF>& colors) {
  // Each colour covers four columns, so three colours make a 12 x 2 strip. Pixels are packed as
  // 0x00RRGGBB words: red, for example, becomes 0x00FF0000.
  const int width = 4 * int(colors.size());
  std::vector<uint32_t> bits;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colors[size_t(x / 4)];
      bits.push_back((uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c));
    }
  return CreateBitmap(width, 2, 1, 32, bits.data());
}

struct Geometry {
  int width, height, count;
  int expectedCount;
  TSize celSize;
  TRect secondCel;
};

class CelArrayGeometry : public ::testing::TestWithParam<Geometry> {};

// Cel width is the bitmap width divided by the count, rounded down, and a count of 0 is taken as
// 1. For 50 / 3 the width is 16, so the cels cover columns 0 to 47. An index equal to the count,
// or below zero, gives an empty rectangle.
TEST_P(CelArrayGeometry, CutsTheBitmapIntoEquallyWideCels) {
  const Geometry& g = GetParam();
  // Only the bitmap's size matters here, so it is created without pixel data.
  TCelArray cels(CreateBitmap(g.width, g.height, 1, 32, nullptr), g.count, TCelArray::Ownership::Own);
  EXPECT_EQ(cels.Count(), g.expectedCount);
  EXPECT_EQ(cels.CelSize(), g.celSize);
  EXPECT_EQ(cels.CelRect(1), g.secondCel);
  EXPECT_TRUE(cels.CelRect(g.expectedCount).IsEmpty());
  EXPECT_TRUE(cels.CelRect(-1).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Strips, CelArrayGeometry,
    ::testing::Values(Geometry{99, 40, 3, 3, TSize(33, 40), TRect(33, 0, 66, 40)},
                      // two columns at the right belong to no cel
                      Geometry{50, 20, 3, 3, TSize(16, 20), TRect(16, 0, 32, 20)},
                      // no states still means one cel, the whole picture
                      Geometry{42, 13, 0, 1, TSize(42, 13), TRect()}));

class CelArrayDraw : public ::testing::Test {
 protected:
  // A memory DC holding a 12 x 4 bitmap filled white, so any pixel a draw leaves untouched reads
  // as kWhite.
  void SetUp() override {
    dc = CreateCompatibleDC(nullptr);
    target = CreateBitmap(12, 4, 1, 32, nullptr);
    // The previously selected object is kept so TearDown can restore it before deleting target;
    // the bitmap should not be deleted while it is still selected into the DC.
    previous = SelectObject(dc, target);
    const RECT all{0, 0, 12, 4};
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(dc, &all, white);
    DeleteObject(white);
  }
  void TearDown() override {
    SelectObject(dc, previous);
    DeleteObject(target);
    DeleteDC(dc);
  }
  std::vector<COLORREF> Row(int y) const {
    std::vector<COLORREF> row;
    for (int x = 0; x < 12; ++x) row.push_back(GetPixel(dc, x, y));
    return row;
  }

  TCelArray cels{SolidCels({kRed, kGreen, kBlue}), 3, TCelArray::Ownership::Own};
  HDC dc = nullptr;
  HBITMAP target = nullptr;
  HGDIOBJ previous = nullptr;
};

TEST_F(CelArrayDraw, CopiesOneCelClippedToItsWidth) {
  // Asking for 10 x 10 copies only the cel's own 4 x 2 pixels. At (1, 1) that covers columns 1 to
  // 4 of rows 1 and 2.
  EXPECT_TRUE(cels.Draw(1, dc, TPoint(1, 1), TSize(10, 10)));
  const std::vector<COLORREF> expected{kWhite, kGreen, kGreen, kGreen, kGreen, kWhite,
                                       kWhite, kWhite, kWhite, kWhite, kWhite, kWhite};
  EXPECT_EQ(Row(1), expected);
  EXPECT_EQ(Row(2), expected);
  EXPECT_EQ(Row(3), std::vector<COLORREF>(12, kWhite));  // the cel is two rows high
}

TEST_F(CelArrayDraw, AnOffsetInsideTheCelLeavesLessToCopy) {
  // Starting at (3, 1) inside a 4 x 2 cel leaves 4 - 3 = 1 column and 2 - 1 = 1 row, so only pixel
  // (0, 0) turns blue.
  EXPECT_TRUE(cels.Draw(2, dc, TPoint(0, 0), TSize(10, 1), TPoint(3, 1)));
  EXPECT_EQ(Row(0), (std::vector<COLORREF>{kBlue, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite,
                                           kWhite, kWhite, kWhite}));
  EXPECT_EQ(Row(1), std::vector<COLORREF>(12, kWhite));
}

TEST_F(CelArrayDraw, NothingOutsideTheArray) {
  EXPECT_FALSE(cels.Draw(3, dc, TPoint(0, 0), TSize(4, 2)));
  EXPECT_FALSE(cels.Draw(-1, dc, TPoint(0, 0), TSize(4, 2)));
  // An offset of 4 equals the cel width, which leaves nothing to copy, so this draw fails like an
  // out-of-range index.
  EXPECT_FALSE(cels.Draw(0, dc, TPoint(0, 0), TSize(4, 2), TPoint(4, 0)));
  EXPECT_EQ(Row(0), std::vector<COLORREF>(12, kWhite));
}

TEST(CelArrayOwnership, AnOwnedBitmapGoesWithTheArrayABorrowedOneStays) {
  HBITMAP owned = SolidCels({kRed});
  HBITMAP borrowed = SolidCels({kRed});
  { TCelArray cels(owned, 1, TCelArray::Ownership::Own); }
  { TCelArray cels(borrowed, 1, TCelArray::Ownership::Borrow); }
  // GetObjectType returns 0 once a handle no longer names a GDI object, which shows that the owned
  // bitmap was deleted with its array.
  EXPECT_EQ(GetObjectType(owned), 0u);
  EXPECT_EQ(GetObjectType(borrowed), OBJ_BITMAP);
  DeleteObject(borrowed);
}

}  // namespace
