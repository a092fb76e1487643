// Pixel extents of the drawing primitives under Windows' conventions, and
// the bitwise pen modes.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "prtwin/wingdi.h"
#include "prtwin/winuser.h"

namespace {

// The colours the tests compare GetPixel results against, built with RGB.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A white 32 bpp canvas behind a memory DC.
class GdiDrawing : public testing::Test {
 protected:
  // Side of the square canvas in pixels. marked() and snapshot() scan exactly this square, so
  // every shape a test draws must stay inside 0..23.
  static constexpr int kSize = 24;

  // Selecting the bitmap gives the DC its surface, and WHITENESS then paints every pixel white, so
  // marked() sees only what a test drew.
  void SetUp() override {
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = CreateBitmap(kSize, kSize, 1, 32, nullptr);
    mOldBitmap = SelectObject(mDc, (HGDIOBJ)mBitmap);
    PatBlt(mDc, 0, 0, kSize, kSize, WHITENESS);
  }

  // The original bitmap is selected back before mBitmap is deleted, so the bitmap being deleted is
  // no longer the DC's surface. Pens and brushes are deleted here, not in each test.
  void TearDown() override {
    SelectObject(mDc, mOldBitmap);
    for (HGDIOBJ object : mCreated) DeleteObject(object);
    DeleteObject((HGDIOBJ)mBitmap);
    DeleteDC(mDc);
  }

  // Creates a pen, records it in mCreated for TearDown and selects it into the DC. The pen it
  // replaces is not kept.
  void usePen(int style, int width, COLORREF color) {
    HPEN pen = CreatePen(style, width, color);
    mCreated.push_back((HGDIOBJ)pen);
    SelectObject(mDc, (HGDIOBJ)pen);
  }

  // Same as usePen, but for a solid brush that fills the inside of shapes.
  void useBrush(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    mCreated.push_back((HGDIOBJ)brush);
    SelectObject(mDc, (HGDIOBJ)brush);
  }

  // The pixels that are not white.
  std::set<std::pair<int, int>> marked() const {
    // A set of (x, y) pairs makes the result independent of scan order and lets a test compare it
    // against a literal set.
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (GetPixel(mDc, x, y) != kWhite) pixels.insert({x, y});
    return pixels;
  }

  // Row-major copy of all kSize * kSize pixels, y outer, for comparing the whole canvas before and
  // after an operation.
  std::vector<COLORREF> snapshot() const {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels.push_back(GetPixel(mDc, x, y));
    return pixels;
  }

  HDC mDc = nullptr;
  HBITMAP mBitmap = nullptr;
  HGDIOBJ mOldBitmap = nullptr;
  // Pens and brushes made by usePen, useBrush or a test. The fixture owns them until TearDown.
  std::vector<HGDIOBJ> mCreated;
};

// LineTo colours the start point but not the end. (1,1) to (5,1) marks x 1..4, and (0,3) to (4,7)
// marks the four diagonal pixels up to (3,6). The current position still moves to the end point.
TEST_F(GdiDrawing, LineToExcludesTheEndPoint) {
  MoveToEx(mDc, 1, 1, nullptr);
  LineTo(mDc, 5, 1);
  MoveToEx(mDc, 0, 3, nullptr);
  LineTo(mDc, 4, 7);

  const std::set<std::pair<int, int>> expected{{1, 1}, {2, 1}, {3, 1}, {4, 1},
                                               {0, 3}, {1, 4}, {2, 5}, {3, 6}};
  EXPECT_EQ(marked(), expected);
  POINT position;
  GetCurrentPositionEx(mDc, &position);
  EXPECT_EQ(position.x, 4);
  EXPECT_EQ(position.y, 7);
}

// Each segment leaves out its own end, which the next segment draws as its start, so only the
// final point (6,5) stays white: 3 + 4 = 7 pixels. A single point is not a polyline, so the call
// fails.
TEST_F(GdiDrawing, PolylineJoinsSegmentsWithoutTheLastPoint) {
  const POINT points[] = {{2, 2}, {2, 5}, {6, 5}};
  ASSERT_TRUE(Polyline(mDc, points, 3));

  const std::set<std::pair<int, int>> expected{{2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
  EXPECT_EQ(marked(), expected);
  EXPECT_FALSE(Polyline(mDc, points, 1));
}

// The outline spans x 2..6 and y 3..6, one less than right and bottom: 5 x 4 = 20 pixels. The
// inside takes the brush colour.
TEST_F(GdiDrawing, RectangleOutlinesWithThePenAndExcludesRightAndBottom) {
  useBrush(kRed);
  Rectangle(mDc, 2, 3, 7, 7);

  for (int x = 2; x <= 6; ++x) {
    EXPECT_EQ(GetPixel(mDc, x, 3), kBlack) << x;
    EXPECT_EQ(GetPixel(mDc, x, 6), kBlack) << x;
  }
  for (int y = 3; y <= 6; ++y) {
    EXPECT_EQ(GetPixel(mDc, 2, y), kBlack) << y;
    EXPECT_EQ(GetPixel(mDc, 6, y), kBlack) << y;
  }
  EXPECT_EQ(GetPixel(mDc, 3, 4), kRed);
  EXPECT_EQ(GetPixel(mDc, 5, 5), kRed);
  EXPECT_EQ(marked().size(), 20u) << "5x4 box, nothing beyond it";
}

// With NULL_PEN only the brush draws, and the fill covers x 2..5 and y 3..5: 4 x 3 = 12 pixels.
// Column 6 and row 6 stay white.
TEST_F(GdiDrawing, RectangleWithoutPenFillsOnePixelLess) {
  useBrush(kRed);
  SelectObject(mDc, GetStockObject(NULL_PEN));
  Rectangle(mDc, 2, 3, 7, 7);

  EXPECT_EQ(GetPixel(mDc, 2, 3), kRed);
  EXPECT_EQ(GetPixel(mDc, 5, 5), kRed);
  EXPECT_EQ(GetPixel(mDc, 6, 3), kWhite);
  EXPECT_EQ(GetPixel(mDc, 2, 6), kWhite);
  EXPECT_EQ(marked().size(), 12u);
}

// HOLLOW_BRUSH paints nothing inside, so only the 5 x 5 outline is left: 25 minus the 3 x 3
// interior = 16 pixels.
TEST_F(GdiDrawing, HollowBrushLeavesTheInside) {
  SelectObject(mDc, GetStockObject(HOLLOW_BRUSH));
  Rectangle(mDc, 0, 0, 5, 5);
  EXPECT_EQ(GetPixel(mDc, 2, 2), kWhite);
  EXPECT_EQ(marked().size(), 16u);
}

// Every marked pixel lies in [3,14) x [2,9), yet the outline still reaches the middle of each
// side.
TEST_F(GdiDrawing, EllipseStaysInsideItsBoxAndTouchesEachSide) {
  useBrush(kRed);
  Ellipse(mDc, 3, 2, 14, 9);

  for (const auto& [x, y] : marked()) {
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 14);
    EXPECT_GE(y, 2);
    EXPECT_LT(y, 9);
  }
  EXPECT_EQ(GetPixel(mDc, 8, 2), kBlack) << "top";
  EXPECT_EQ(GetPixel(mDc, 8, 8), kBlack) << "bottom";
  EXPECT_EQ(GetPixel(mDc, 3, 5), kBlack) << "left";
  EXPECT_EQ(GetPixel(mDc, 13, 5), kBlack) << "right";
  EXPECT_EQ(GetPixel(mDc, 8, 5), kRed) << "centre";
  EXPECT_EQ(GetPixel(mDc, 3, 2), kWhite) << "corner";
}

// In TRANSPARENT mode the gaps of the dot pattern are left untouched. The pattern starts with a
// drawn pixel at x = 0.
TEST_F(GdiDrawing, DottedPenAlternatesPixels) {
  usePen(PS_DOT, 1, kBlack);
  SetBkMode(mDc, TRANSPARENT);
  MoveToEx(mDc, 0, 1, nullptr);
  LineTo(mDc, 10, 1);

  for (int x = 0; x < 10; ++x) EXPECT_EQ(GetPixel(mDc, x, 1), x % 2 == 0 ? kBlack : kWhite) << x;
}

// The default OPAQUE mode paints the gaps with the background colour. x = 6 is the excluded end
// point, so it stays white.
TEST_F(GdiDrawing, DottedPenGapsTakeTheBackgroundColourInOpaqueMode) {
  usePen(PS_DOT, 1, kBlack);
  SetBkColor(mDc, kBlue);
  MoveToEx(mDc, 0, 1, nullptr);
  LineTo(mDc, 6, 1);

  for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPixel(mDc, x, 1), x % 2 == 0 ? kBlack : kBlue) << x;
  EXPECT_EQ(GetPixel(mDc, 6, 1), kWhite);
}

// The line ends at kSize, so its last drawn pixel is x = 23. The first dash covers x 0..17, and
// the gap after it runs past the canvas edge.
TEST_F(GdiDrawing, DashedPenDrawsLongRunsAndGaps) {
  usePen(PS_DASH, 1, kBlack);
  SetBkMode(mDc, TRANSPARENT);
  MoveToEx(mDc, 0, 0, nullptr);
  LineTo(mDc, kSize, 0);

  for (int x = 0; x < kSize; ++x) EXPECT_EQ(GetPixel(mDc, x, 0), x < 18 ? kBlack : kWhite) << x;
}

// A 3-pixel pen covers one row on each side of y = 10, rows 9..11, and nothing at rows 8 or 12.
TEST_F(GdiDrawing, WidePenCoversPixelsAroundTheLine) {
  usePen(PS_SOLID, 3, kBlack);
  MoveToEx(mDc, 4, 10, nullptr);
  LineTo(mDc, 14, 10);

  for (int y = 9; y <= 11; ++y) EXPECT_EQ(GetPixel(mDc, 8, y), kBlack) << y;
  EXPECT_EQ(GetPixel(mDc, 8, 8), kWhite);
  EXPECT_EQ(GetPixel(mDc, 8, 12), kWhite);
}

// R2_NOT ignores the pen colour and inverts the destination, so drawing the same line twice undoes
// it.
TEST_F(GdiDrawing, NotPenInvertsAndDrawingTwiceRestores) {
  const COLORREF background = RGB(0x12, 0x34, 0x56);
  useBrush(background);
  SelectObject(mDc, GetStockObject(NULL_PEN));
  // The rectangle is one pixel larger than the canvas because the pen-less fill excludes right and
  // bottom. This way every pixel gets the background colour.
  Rectangle(mDc, 0, 0, kSize + 1, kSize + 1);
  SelectObject(mDc, GetStockObject(WHITE_PEN));  // the pen colour does not matter
  const std::vector<COLORREF> before = snapshot();
  // SetROP2 returns the previous mode, which is R2_COPYPEN on a fresh DC.
  ASSERT_EQ(SetROP2(mDc, R2_NOT), R2_COPYPEN);

  MoveToEx(mDc, 1, 2, nullptr);
  LineTo(mDc, 20, 9);
  // R2_NOT inverts each channel: 0x12, 0x34, 0x56 become 0xED, 0xCB, 0xA9.
  EXPECT_EQ(GetPixel(mDc, 1, 2), RGB(0xED, 0xCB, 0xA9));
  EXPECT_EQ(GetPixel(mDc, 20, 9), background) << "end point excluded";
  EXPECT_NE(snapshot(), before);

  // Inverting the same pixels a second time restores each of them, so the whole canvas equals the
  // snapshot again.
  MoveToEx(mDc, 1, 2, nullptr);
  LineTo(mDc, 20, 9);
  EXPECT_EQ(snapshot(), before);
}

// Outline and fill both invert white to black: 4 x 4 = 16 pixels. Repeating the rectangle turns
// them all white again.
TEST_F(GdiDrawing, NotModeAppliesToShapeOutlineAndFill) {
  SetROP2(mDc, R2_NOT);
  Rectangle(mDc, 0, 0, 4, 4);
  EXPECT_EQ(marked().size(), 16u);
  EXPECT_EQ(GetPixel(mDc, 1, 1), kBlack);
  Rectangle(mDc, 0, 0, 4, 4);
  EXPECT_TRUE(marked().empty());
}

// R2_XORPEN XORs the pen with the destination channel by channel: red 0xFF ^ 0x0F = 0xF0, green
// 0x0F ^ 0x0F = 0x00, blue 0x00 ^ 0x0F = 0x0F.
TEST_F(GdiDrawing, XorPenCombinesWithTheDestination) {
  usePen(PS_SOLID, 1, RGB(0xFF, 0x0F, 0x00));
  SetROP2(mDc, R2_XORPEN);
  SetPixel(mDc, 0, 0, RGB(0x0F, 0x0F, 0x0F));
  MoveToEx(mDc, 0, 0, nullptr);
  LineTo(mDc, 1, 0);
  EXPECT_EQ(GetPixel(mDc, 0, 0), RGB(0xF0, 0x00, 0x0F));
}

// R2_NOP leaves the destination as it is, so neither the rectangle's outline nor its fill changes
// a pixel.
TEST_F(GdiDrawing, NopPenLeavesEverything) {
  SetROP2(mDc, R2_NOP);
  Rectangle(mDc, 0, 0, 10, 10);
  EXPECT_TRUE(marked().empty());
}

// Joined in this order, the five points form a self-crossing star whose middle is enclosed twice.
// ALTERNATE fills only regions crossed an odd number of times; WINDING fills any region with a
// non-zero winding.
TEST_F(GdiDrawing, PolygonFillModesDifferInsideAPentagram) {
  const POINT star[] = {{10, 0}, {16, 18}, {0, 7}, {20, 7}, {4, 18}};
  SelectObject(mDc, GetStockObject(NULL_PEN));
  SelectObject(mDc, GetStockObject(BLACK_BRUSH));

  // ALTERNATE is the fill mode of a fresh DC.
  ASSERT_EQ(GetPolyFillMode(mDc), ALTERNATE);
  Polygon(mDc, star, 5);
  EXPECT_EQ(GetPixel(mDc, 10, 10), kWhite) << "the centre is crossed twice";
  EXPECT_EQ(GetPixel(mDc, 10, 3), kBlack) << "a point of the star";

  // The second polygon is drawn over the first, so a black centre can only come from the WINDING
  // fill.
  SetPolyFillMode(mDc, WINDING);
  Polygon(mDc, star, 5);
  EXPECT_EQ(GetPixel(mDc, 10, 10), kBlack);
}

// Without a pen the fill covers x 2..5 and y 2..5: 4 x 4 = 16 pixels. Column 6 and row 6 stay
// white.
TEST_F(GdiDrawing, PolygonFillExcludesRightAndBottomEdges) {
  const POINT square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
  SelectObject(mDc, GetStockObject(NULL_PEN));
  SelectObject(mDc, GetStockObject(BLACK_BRUSH));
  Polygon(mDc, square, 4);
  EXPECT_EQ(marked().size(), 16u);
  EXPECT_EQ(GetPixel(mDc, 5, 5), kBlack);
  EXPECT_EQ(GetPixel(mDc, 6, 5), kWhite);
}

// FillRect covers [1,4) x [1,3), six pixels. FrameRect draws a one-pixel border inside [5,9) x
// [5,9): 16 minus the 2 x 2 inside = 12 pixels, including corner (8,8). InvertRect applied twice
// restores white.
TEST_F(GdiDrawing, FillFrameAndInvertRectangles) {
  HBRUSH red = CreateSolidBrush(kRed);
  mCreated.push_back((HGDIOBJ)red);
  const RECT fill{1, 1, 4, 3};
  ASSERT_TRUE(FillRect(mDc, &fill, red));
  EXPECT_EQ(marked(), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));

  // Repaints the canvas white so the frame is counted on its own.
  PatBlt(mDc, 0, 0, kSize, kSize, WHITENESS);
  const RECT frame{5, 5, 9, 9};
  ASSERT_TRUE(FrameRect(mDc, &frame, red));
  EXPECT_EQ(marked().size(), 12u);
  EXPECT_EQ(GetPixel(mDc, 8, 8), kRed);
  EXPECT_EQ(GetPixel(mDc, 6, 6), kWhite);

  const RECT invert{0, 0, 2, 1};
  InvertRect(mDc, &invert);
  EXPECT_EQ(GetPixel(mDc, 1, 0), kBlack);
  InvertRect(mDc, &invert);
  EXPECT_EQ(GetPixel(mDc, 1, 0), kWhite);
}

// A handle value equal to a system colour index plus one is taken as that system colour rather
// than as a brush. A value that is neither fails with 0.
TEST_F(GdiDrawing, FillRectTakesASystemColourIndexPlusOne) {
  const RECT rect{0, 0, 2, 2};
  ASSERT_TRUE(FillRect(mDc, &rect, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_HIGHLIGHT + 1))));
  EXPECT_EQ(GetPixel(mDc, 1, 1), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(FillRect(mDc, &rect, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(0x1234))), 0)
      << "not a brush";
}

// A 1 bpp bitmap holds only black or white: light grey 200 becomes white, and the dark red at x =
// 3 becomes black.
TEST(GdiMonochromeDrawing, ColoursBecomeBlackOrWhite) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(4, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(dc, (HGDIOBJ)bitmap);
  HBRUSH light = CreateSolidBrush(RGB(200, 200, 200));
  const RECT left{0, 0, 2, 1};
  FillRect(dc, &left, light);
  SetPixel(dc, 3, 0, RGB(90, 10, 10));

  EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(dc, 2, 0), kBlack) << "a new bitmap starts black";
  EXPECT_EQ(GetPixel(dc, 3, 0), kBlack);
  SelectObject(dc, old);
  DeleteObject((HGDIOBJ)light);
  DeleteObject((HGDIOBJ)bitmap);
  DeleteDC(dc);
}

}  // namespace
