/*
 * Tests VHintWindow, a small pop-up that shows its text: its window styles, how it sizes itself to
 * the text on its first paint, and the pixels it draws. HintTextExtent measures text in the hint's
 * font, so expected sizes follow the measured extent rather than fixed numbers. The one exception
 * is the test that first checks that the font still gives 60×14 for its text.
 */
#include "support/hint_window.h"

#include <gtest/gtest.h>

#include <string>

#include "prtwin/input_injection.h"
#include "prtwin/screen.h"

namespace {

constexpr COLORREF kPaleYellow = 0x0073FFFF;
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Counts Paint calls so tests can see how many paints a resize causes.
class CountingHintWindow : public prt::VHintWindow {
 public:
  using prt::VHintWindow::VHintWindow;
  int paints = 0;

 protected:
  void Paint(HDC dc, bool erase, const TRect& rect) override {
    ++paints;
    prt::VHintWindow::Paint(dc, erase, rect);
  }
};

// The extent of `text` in the font the hint draws with.
SIZE HintTextExtent(const std::string& text) {
  // A font 14 pixels high and 5 wide, at normal weight.
  LOGFONTA font{};
  font.lfHeight = 14;
  font.lfWidth = 5;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  const HDC dc = CreateCompatibleDC(nullptr);
  const HFONT hFont = CreateFontIndirectA(&font);
  const HGDIOBJ old = SelectObject(dc, hFont);
  SIZE extent{0, 0};
  GetTextExtentPointA(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  DeleteObject(hFont);
  DeleteDC(dc);
  return extent;
}

// Sets the position and a placeholder size of 1×15; the hint replaces the size with its text's
// size on its first paint.
void PlaceAsAnElementWould(prt::VHintWindow& hint, int x, int y) {
  hint.Attr.X = x;
  hint.Attr.Y = y;
  hint.Attr.W = 1;
  hint.Attr.H = 15;
}

TEST(HintWindow, IsADisabledPopUpShownAtOnceWithoutActivation) {
  prt::VHintWindow hint("EnvVar:Speed");
  PlaceAsAnElementWould(hint, 40, 30);
  hint.Attr.ExStyle = WS_EX_TOPMOST;
  ASSERT_TRUE(hint.Create());
  EXPECT_TRUE(hint.IsWindowVisible());
  // The style must be exactly these bits plus WS_VISIBLE, with nothing else set.
  EXPECT_EQ(DWORD(GetWindowLongA(hint, GWL_STYLE)), 0x88000000 | WS_VISIBLE);
  EXPECT_TRUE(GetWindowLongA(hint, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetParent(hint), nullptr);
  EXPECT_EQ(hint.GetWindowText(), "EnvVar:Speed");
  // Creation must neither activate nor focus the hint.
  EXPECT_NE(GetActiveWindow(), hint.GetHandle());
  EXPECT_NE(GetFocus(), hint.GetHandle());
}

TEST(HintWindow, ASixtyByFourteenTextGivesASixtyFourByEighteenWindowAtTheCreatorsPlace) {
  const std::string text = "0123456789";
  const SIZE extent = HintTextExtent(text);
  ASSERT_EQ(extent.cx, 60) << "the hint font has changed; pick a text of 60 pixels";
  ASSERT_EQ(extent.cy, 14);

  CountingHintWindow hint(text.c_str());
  PlaceAsAnElementWould(hint, 120, 80);
  ASSERT_TRUE(hint.Create());
  prtwin::PumpMessages();
  // The 60×14 text plus 2 pixels on each side (frame and margin) gives 64×18: right 120+64=184 and
  // bottom 80+18=98, with the top-left unchanged.
  EXPECT_EQ(hint.GetWindowRect(), TRect(120, 80, 184, 98));

  // The paint that resized the window is followed by one at the new size,
  // which changes nothing; nothing further is pending.
  EXPECT_EQ(hint.paints, 2);
  prtwin::PumpMessages();
  EXPECT_EQ(hint.paints, 2);
  // An explicit invalidation brings exactly one more paint and leaves the size as it is.
  hint.Invalidate();
  prtwin::PumpMessages();
  EXPECT_EQ(hint.paints, 3);
  EXPECT_EQ(hint.GetWindowRect(), TRect(120, 80, 184, 98));
}

TEST(HintWindow, PaintsAPaleYellowBoxWithABlackFrameAndBlackTextInside) {
  const std::string text = "EnvVar:Speed";
  const SIZE extent = HintTextExtent(text);
  prt::VHintWindow hint(text.c_str());
  PlaceAsAnElementWould(hint, 10, 200);
  ASSERT_TRUE(hint.Create());
  prtwin::PumpMessages();
  // The same 2-pixel border on each side as in the test above.
  const int width = extent.cx + 4;
  const int height = extent.cy + 4;
  ASSERT_EQ(hint.GetWindowRect(), TRect(10, 200, 10 + width, 200 + height));

  const HWND h = hint.GetHandle();
  // The outer ring is the one-pixel black frame on all four edges.
  for (int x = 0; x < width; ++x) {
    EXPECT_EQ(prtwin::FramebufferPixel(h, x, 0), kBlack) << x;
    EXPECT_EQ(prtwin::FramebufferPixel(h, x, height - 1), kBlack) << x;
  }
  for (int y = 0; y < height; ++y) {
    EXPECT_EQ(prtwin::FramebufferPixel(h, 0, y), kBlack) << y;
    EXPECT_EQ(prtwin::FramebufferPixel(h, width - 1, y), kBlack) << y;
  }
  // A pale-yellow margin inside the frame, around the text.
  for (int y = 1; y < height - 1; ++y) {
    EXPECT_EQ(prtwin::FramebufferPixel(h, 1, y), kPaleYellow) << y;
    EXPECT_EQ(prtwin::FramebufferPixel(h, width - 2, y), kPaleYellow) << y;
  }
  // Only black and pale yellow inside, and the text's black pixels reach
  // both halves: the text is centred, not left at one edge.
  int blackLeft = 0;
  int blackRight = 0;
  for (int y = 1; y < height - 1; ++y) {
    for (int x = 1; x < width - 1; ++x) {
      const COLORREF pixel = prtwin::FramebufferPixel(h, x, y);
      ASSERT_TRUE(pixel == kBlack || pixel == kPaleYellow) << x << "," << y;
      // Counts are split at width/2 to show that the text spans both halves.
      if (pixel == kBlack) ++(x < width / 2 ? blackLeft : blackRight);
    }
  }
  EXPECT_GT(blackLeft, 10);
  EXPECT_GT(blackRight, 10);
}

}  // namespace
