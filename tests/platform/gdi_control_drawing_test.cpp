// The standard controls' look: 3D edges, frame-control glyphs and focus
// rectangles, probed pixel by pixel on a memory canvas.
#include <gtest/gtest.h>

#include <vector>

#include "prtwin/control_drawing.h"
#include "prtwin/winuser.h"

namespace {

// The background for every probe: a pixel still this colour was not drawn. Its inverse,
// 245,235,225, is the colour the focus rectangle produces.
constexpr COLORREF kCanvas = RGB(10, 20, 30);

COLORREF Sys(int index) { return GetSysColor(index); }

// Each test draws on a fresh 40 by 40, 32-bit bitmap selected into a memory DC.
class ControlDrawing : public testing::Test {
 protected:
  static constexpr int kSize = 40;

  void SetUp() override {
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = CreateBitmap(kSize, kSize, 1, 32, nullptr);
    mOld = SelectObject(mDc, mBitmap);
    Clear();
  }
  // The original bitmap is selected back first, so the test bitmap is no longer selected when it
  // is deleted.
  void TearDown() override {
    SelectObject(mDc, mOld);
    DeleteObject(mBitmap);
    DeleteDC(mDc);
  }
  // Called between table cases so pixels left by one case cannot satisfy the next.
  void Clear() {
    HBRUSH brush = CreateSolidBrush(kCanvas);
    const RECT all{0, 0, kSize, kSize};
    FillRect(mDc, &all, brush);
    DeleteObject(brush);
  }
  COLORREF At(int x, int y) const { return GetPixel(mDc, x, y); }
  // All 1600 pixels, row by row. Comparing two snapshots proves a call changed nothing.
  std::vector<COLORREF> Snapshot() const {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels.push_back(At(x, y));
    return pixels;
  }

  HDC mDc = nullptr;
  HBITMAP mBitmap = nullptr;
  HGDIOBJ mOld = nullptr;
};

// One DrawEdge call and the single pixel it must colour.
struct EdgeCase {
  const char* what;
  UINT edge;
  UINT flags;
  POINT probe;  // in the rectangle 10,10 - 20,20
  int sysColor;  // -1: the canvas is untouched
};

// The rectangle is 10,10 - 20,20: the outer ring on x or y 10 and 19, the
// inner ring on 11 and 18. Top-right and bottom-left corners belong to the
// dark sides.
const EdgeCase kEdgeCases[] = {
    {"raised outer top", EDGE_RAISED, BF_RECT, {14, 10}, COLOR_3DLIGHT},
    {"raised outer left", EDGE_RAISED, BF_RECT, {10, 14}, COLOR_3DLIGHT},
    {"raised outer bottom", EDGE_RAISED, BF_RECT, {14, 19}, COLOR_3DDKSHADOW},
    {"raised outer right", EDGE_RAISED, BF_RECT, {19, 14}, COLOR_3DDKSHADOW},
    {"top-right corner is dark", EDGE_RAISED, BF_RECT, {19, 10}, COLOR_3DDKSHADOW},
    {"bottom-left corner is dark", EDGE_RAISED, BF_RECT, {10, 19}, COLOR_3DDKSHADOW},
    {"raised inner top", EDGE_RAISED, BF_RECT, {14, 11}, COLOR_3DHIGHLIGHT},
    {"raised inner right", EDGE_RAISED, BF_RECT, {18, 14}, COLOR_3DSHADOW},
    {"soft raised outer", EDGE_RAISED, BF_RECT | BF_SOFT, {14, 10}, COLOR_3DHIGHLIGHT},
    {"soft raised inner", EDGE_RAISED, BF_RECT | BF_SOFT, {14, 11}, COLOR_3DLIGHT},
    {"sunken outer top", EDGE_SUNKEN, BF_RECT, {14, 10}, COLOR_3DSHADOW},
    {"sunken inner top", EDGE_SUNKEN, BF_RECT, {14, 11}, COLOR_3DDKSHADOW},
    {"sunken inner bottom", EDGE_SUNKEN, BF_RECT, {14, 18}, COLOR_3DLIGHT},
    {"etched outer bottom", EDGE_ETCHED, BF_RECT, {14, 19}, COLOR_3DHIGHLIGHT},
    {"etched inner bottom", EDGE_ETCHED, BF_RECT, {14, 18}, COLOR_3DSHADOW},
    {"middle untouched without BF_MIDDLE", EDGE_RAISED, BF_RECT, {14, 14}, -1},
    {"middle filled with BF_MIDDLE", EDGE_RAISED, BF_RECT | BF_MIDDLE, {14, 14}, COLOR_3DFACE},
    {"only the top side", EDGE_RAISED, BF_TOP, {10, 14}, -1},
    {"only the top side, drawn", EDGE_RAISED, BF_TOP, {14, 10}, COLOR_3DLIGHT},
    {"mono is one dark line", BDR_OUTER, BF_RECT | BF_MONO, {19, 14}, COLOR_WINDOWFRAME},
    {"flat inner is face", EDGE_RAISED, BF_RECT | BF_FLAT, {14, 11}, COLOR_3DFACE},
};

TEST_F(ControlDrawing, EdgesColourEachSideOfEachRing) {
  for (const EdgeCase& c : kEdgeCases) {
    Clear();
    RECT r{10, 10, 20, 20};
    // Each case starts on a blank canvas and probes one pixel. 9,9 and 20,20 lie just outside the
    // rectangle, whose right and bottom edges are exclusive.
    ASSERT_TRUE(DrawEdge(mDc, &r, c.edge, c.flags)) << c.what;
    EXPECT_EQ(At(c.probe.x, c.probe.y), c.sysColor < 0 ? kCanvas : Sys(c.sysColor)) << c.what;
    EXPECT_EQ(At(9, 9), kCanvas) << c.what;  // nothing outside the rectangle
    EXPECT_EQ(At(20, 20), kCanvas) << c.what;
  }
}

TEST_F(ControlDrawing, AdjustShrinksByTheRingsDrawnOnTheSidesDrawn) {
  RECT r{10, 10, 30, 30};
  // EDGE_SUNKEN is two rings, so every side moves in by 2: left goes from 10 to 12 and bottom from
  // 30 to 28.
  DrawEdge(mDc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(r.left, 12);
  EXPECT_EQ(r.bottom, 28);
  RECT top{10, 10, 30, 30};
  // One ring on the top side only: top moves from 10 to 11 and left stays.
  DrawEdge(mDc, &top, BDR_RAISEDOUTER, BF_TOP | BF_ADJUST);
  EXPECT_EQ(top.top, 11);
  EXPECT_EQ(top.left, 10);
  RECT kept{10, 10, 30, 30};
  // Without BF_ADJUST the rectangle is left as given.
  DrawEdge(mDc, &kept, EDGE_SUNKEN, BF_RECT);
  EXPECT_EQ(kept.left, 10);
}

TEST_F(ControlDrawing, ADegenerateRectangleDrawsNothing) {
  const std::vector<COLORREF> before = Snapshot();
  // Zero width: DrawEdge reports success yet draws nothing, DrawFrameControl fails, and a null
  // rectangle fails. The snapshot shows that no pixel changed.
  RECT empty{10, 10, 10, 30};
  EXPECT_TRUE(DrawEdge(mDc, &empty, EDGE_RAISED, BF_RECT | BF_MIDDLE));
  EXPECT_FALSE(DrawFrameControl(mDc, &empty, DFC_BUTTON, DFCS_BUTTONPUSH));
  EXPECT_FALSE(DrawEdge(mDc, nullptr, EDGE_RAISED, BF_RECT));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ControlDrawing, AFocusRectangleDotsItsBorderAndASecondOneTakesItAway) {
  const std::vector<COLORREF> before = Snapshot();
  const RECT r{5, 5, 15, 12};
  ASSERT_TRUE(DrawFocusRect(mDc, &r));
  // The focus rectangle inverts each channel: 255 minus 10, 20 and 30.
  const COLORREF inverted = RGB(255 - 10, 255 - 20, 255 - 30);
  EXPECT_EQ(At(5, 5), inverted);  // the dots start at the corner
  EXPECT_EQ(At(6, 5), kCanvas);
  EXPECT_EQ(At(7, 5), inverted);
  EXPECT_EQ(At(5, 6), kCanvas);
  EXPECT_EQ(At(5, 7), inverted);
  EXPECT_EQ(At(13, 11), inverted);  // the bottom row: 8 + 6 pixels from the corner
  EXPECT_EQ(At(14, 11), kCanvas);
  EXPECT_EQ(At(10, 8), kCanvas);    // the inside stays
  // Inverting the same dots again restores the canvas exactly.
  DrawFocusRect(mDc, &r);
  EXPECT_EQ(Snapshot(), before);

  const RECT row{5, 20, 15, 21};  // one row: each pixel inverted once
  DrawFocusRect(mDc, &row);
  EXPECT_EQ(At(5, 20), inverted);
  DrawFocusRect(mDc, &row);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ControlDrawing, CheckBoxesShowTheirTickAndTheirState) {
  struct Case {
    UINT state;
    COLORREF inside;
    COLORREF tick;
  };
  // The box interior at 3,3 is the window colour, or the face colour when pushed or inactive. The
  // tick pixel shows the window colour when unchecked, text when checked, and grey text when
  // inactive.
  const Case cases[] = {
      {DFCS_BUTTONCHECK, Sys(COLOR_WINDOW), Sys(COLOR_WINDOW)},
      {DFCS_BUTTONCHECK | DFCS_CHECKED, Sys(COLOR_WINDOW), Sys(COLOR_WINDOWTEXT)},
      {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_PUSHED, Sys(COLOR_3DFACE), Sys(COLOR_WINDOWTEXT)},
      {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, Sys(COLOR_3DFACE), Sys(COLOR_GRAYTEXT)},
  };
  for (const Case& c : cases) {
    Clear();
    RECT r{0, 0, 13, 13};
    ASSERT_TRUE(DrawFrameControl(mDc, &r, DFC_BUTTON, c.state)) << c.state;
    EXPECT_EQ(At(0, 0), Sys(COLOR_3DSHADOW)) << c.state;  // sunken box
    EXPECT_EQ(At(12, 12), Sys(COLOR_3DHIGHLIGHT)) << c.state;
    EXPECT_EQ(At(3, 3), c.inside) << c.state;
    EXPECT_EQ(At(5, 9), c.tick) << c.state;  // the lowest point of the tick
  }
}

TEST_F(ControlDrawing, RadioButtonsAreRingsWithADotWhenChecked) {
  RECT r{10, 10, 30, 30};  // the 12 x 12 ring is centred: it starts at 14,14
  ASSERT_TRUE(DrawFrameControl(mDc, &r, DFC_BUTTON, DFCS_BUTTONRADIO));
  EXPECT_EQ(At(14, 14), kCanvas);  // round: the corner is left alone
  // Row 25 is the ring's last row (14 + 11). The upper arc at row 14 is shadow and the lower arc
  // is highlight.
  EXPECT_EQ(At(18, 14), Sys(COLOR_3DSHADOW));
  EXPECT_EQ(At(19, 25), Sys(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(At(20, 20), Sys(COLOR_WINDOW));
  // Checked adds a dot at the centre, 20,20, while 17,17, three pixels off, stays the window
  // colour.
  DrawFrameControl(mDc, &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
  EXPECT_EQ(At(20, 20), Sys(COLOR_WINDOWTEXT));
  EXPECT_EQ(At(17, 17), Sys(COLOR_WINDOW));  // the dot is small
}

TEST_F(ControlDrawing, PushButtonsAreRaisedAndSinkWhenPushed) {
  RECT r{0, 0, 30, 20};
  // Raised: highlight on top, dark shadow at the bottom, face in the middle. DFCS_ADJUSTRECT moves
  // the rectangle 2 pixels in on each side, as left 0 to 2 and bottom 20 to 18 show.
  ASSERT_TRUE(DrawFrameControl(mDc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
  EXPECT_EQ(At(5, 0), Sys(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(At(5, 19), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(At(15, 10), Sys(COLOR_3DFACE));
  EXPECT_EQ(r.left, 2);  // the face inside the bevel
  EXPECT_EQ(r.bottom, 18);
  RECT pushed{0, 0, 30, 20};
  // Pushed swaps the bevel's colours: dark on top, highlight at the bottom.
  DrawFrameControl(mDc, &pushed, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  EXPECT_EQ(At(5, 0), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(At(5, 19), Sys(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(pushed.left, 0);  // no DFCS_ADJUSTRECT
}

TEST_F(ControlDrawing, ScrollArrowsPointTheirWay) {
  struct Case {
    UINT direction;
    POINT tip, base;  // the tip is one pixel, the base row is wide
  };
  // A 16 x 16 button centred on 8,8: a 4-row arrow, 7 pixels at its base.
  const Case cases[] = {{DFCS_SCROLLUP, {8, 6}, {5, 9}},
                        {DFCS_SCROLLDOWN, {8, 10}, {5, 7}},
                        {DFCS_SCROLLLEFT, {6, 8}, {9, 5}},
                        {DFCS_SCROLLRIGHT, {10, 8}, {7, 5}}};
  // Up has its tip at 8,6 and its base on row 9 (x 5 to 11); the other directions rotate this.
  for (const Case& c : cases) {
    Clear();
    RECT r{0, 0, 16, 16};
    ASSERT_TRUE(DrawFrameControl(mDc, &r, DFC_SCROLL, c.direction)) << c.direction;
    EXPECT_EQ(At(c.tip.x, c.tip.y), Sys(COLOR_BTNTEXT)) << c.direction;
    EXPECT_EQ(At(c.base.x, c.base.y), Sys(COLOR_BTNTEXT)) << c.direction;
    // Relies on up and down having the two lowest DFCS_SCROLL values of the four.
    const bool vertical = c.direction <= DFCS_SCROLLDOWN;
    // The pixel beside the tip, across the arrow's axis, is face colour, so the tip is one pixel
    // wide.
    EXPECT_EQ(At(c.tip.x + (vertical ? 1 : 0), c.tip.y + (vertical ? 0 : 1)), Sys(COLOR_3DFACE)) << c.direction;
    // The button's top-left corner is its light edge.
    EXPECT_EQ(At(0, 0), Sys(COLOR_3DLIGHT)) << c.direction;
  }
  RECT r{0, 0, 16, 16};
  // Inactive: the arrow is drawn in shadow with a highlight copy one pixel right and down. 9,10 is
  // the base row shifted down by one.
  DrawFrameControl(mDc, &r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE);
  EXPECT_EQ(At(8, 6), Sys(COLOR_3DSHADOW));
  EXPECT_EQ(At(9, 7), Sys(COLOR_3DSHADOW));  // the grey arrow, with its highlight shifted by one
  EXPECT_EQ(At(9, 10), Sys(COLOR_3DHIGHLIGHT));
  // DFC_CAPTION with state 0 is refused.
  EXPECT_FALSE(DrawFrameControl(mDc, &r, DFC_CAPTION, 0));
}

}  // namespace
