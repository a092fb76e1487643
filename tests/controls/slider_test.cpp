// Sliders read from panel files of each version and tag into real panels:
// their fields, the thumb position values give, and the values positions
// give.
#include <gtest/gtest.h>

#include "controls/slider.h"
#include "panel_fixture_support.h"
#include "prtwin/input_injection.h"

namespace {

using controlstest::PanelFixture;

// One slider line with what it should read as. `normal`, `above` and `below` are the background
// colours expected before any range call, after OnAboveRange and after OnBelowRange.
struct SliderLine {
  const char* what;
  int version;
  std::string line;
  const char* tag;
  bool horizontal;
  double minimum, maximum;
  COLORREF normal, above, below;
};

class SliderLines : public PanelFixture, public ::testing::WithParamInterface<SliderLine> {};

TEST_P(SliderLines, EachTagAndVersionReadsItsFields) {
  const SliderLine& c = GetParam();
  auto* sl = dynamic_cast<VElemSLI*>(Load(c.version, c.line));
  ASSERT_NE(sl, nullptr) << c.what;
  EXPECT_STREQ(sl->GetTypeTag(), c.tag) << c.what;
  EXPECT_EQ(sl->IsHorizontal(), c.horizontal) << c.what;
  // The range is read with the float or integer getters, whichever the slider's value type says.
  EXPECT_EQ(sl->IsFloat() ? sl->GetMinFl() : sl->GetMinInt(), c.minimum) << c.what;
  EXPECT_EQ(sl->IsFloat() ? sl->GetMaxFl() : sl->GetMaxInt(), c.maximum) << c.what;
  EXPECT_EQ(sl->GetBackColor(), c.normal) << c.what;
  // The colour calls run in order on the same slider, so each check sees the previous call's
  // effect.
  sl->OnAboveRange();
  EXPECT_EQ(sl->GetBackColor(), c.above) << c.what;
  sl->OnBelowRange();
  EXPECT_EQ(sl->GetBackColor(), c.below) << c.what;
  EXPECT_TRUE(sl->IsInputElement());
  EXPECT_TRUE(IsWindowEnabled(sl->GetWindow())) << c.what;  // the fixture's host knows every symbol
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

INSTANTIATE_TEST_SUITE_P(
    Lines, SliderLines,
    ::testing::Values(
        // Version 1 "ElemSL" lines hold no range: 0.0 to 1.0.
        SliderLine{"ElemSL v1", 1, "ElemSL 1 1 100 30 Gain\n", "ElemSlF", true, 0.0, 1.0, kWhite, kRed, kBlue},
        SliderLine{"ElemSL v9", 9, "ElemSL 1 1 100 30 Gain 0.5 2.5\n", "ElemSlF", true, 0.5, 2.5, kWhite, kRed, kBlue},
        SliderLine{"ElemSLInt v9", 9, "ElemSLInt 1 1 100 30 Level -5 5\n", "ElemSlI", true, -5, 5, kWhite, kRed,
                   kBlue},
        // "ElemSlI" adds the value type and the orientation (0 vertical)...
        SliderLine{"ElemSlI v9", 9, "ElemSlI 1 1 30 100 Level 0 1000 0 0\n", "ElemSlI", false, 0, 1000, kWhite, kRed,
                   kBlue},
        // ... version 10 the normal colour...
        SliderLine{"ElemSlI v10", 10, "ElemSlI 1 1 100 30 Level 0 10 0 1 65535\n", "ElemSlI", true, 0, 10,
                   RGB(255, 255, 0), kRed, kBlue},
        // ... and version 18 the colours above and below the range.
        SliderLine{"ElemSlF v18", 18, "ElemSlF 1 1 100 30 EnvVar:Gain 0 1 3 -1 1 1 1 16777215 65280 8421504\n",
                   "ElemSlF", true, -1, 1, kWhite, RGB(0, 255, 0), RGB(128, 128, 128)},
        // A value type of 1 on an "ElemSlI" line makes a floating-point slider over the range read.
        SliderLine{"ElemSlI float v20", 20, "ElemSlI 1 1 100 30 s EnvVar:G 0 0 0 0 50 1 1 16777215 255 16711680\n",
                   "ElemSlF", true, 0, 50, kWhite, kRed, kBlue}));

// `position` is the thumb position expected after `value` is shown.
struct PositionCase {
  const char* what;
  std::string line;
  VSymbValue value;
  int position;
};

class SliderPositions : public PanelFixture, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(SliderPositions, AValuePutsTheThumbAtItsPosition) {
  const PositionCase& c = GetParam();
  auto* sl = dynamic_cast<VElemSLI*>(Load(20, c.line));
  ASSERT_NE(sl, nullptr) << c.what;
  sl->OnSymbolValue(c.value);
  EXPECT_EQ(sl->GetSlider()->GetPosition(), c.position) << c.what;
}

std::string IntSlider(int minimum, int maximum, int horizontal) {
  return "ElemSlI 1 1 211 30 s EnvVar:S 0 0 0 " + std::to_string(minimum) + " " + std::to_string(maximum) + " 0 " +
         std::to_string(horizontal) + " 16777215 255 16711680\n";
}

// As IntSlider, but with value type 1 and the range given as text.
std::string FloatSlider(const char* range, int horizontal) {
  return std::string("ElemSlF 1 1 211 30 s EnvVar:S 0 0 0 ") + range + " 1 " + std::to_string(horizontal) +
         " 16777215 255 16711680\n";
}

INSTANTIATE_TEST_SUITE_P(
    Values, SliderPositions,
    ::testing::Values(PositionCase{"direct", IntSlider(0, 10, 1), VSymbValue(int32_t(7)), 7},
                      PositionCase{"direct, above the range: stops at the end", IntSlider(0, 10, 1),
                                   VSymbValue(int32_t(12)), 10},
                      PositionCase{"scaled", IntSlider(0, 1000, 1), VSymbValue(int32_t(555)), 55},
                      PositionCase{"scaled below -100", IntSlider(-200, 50, 1), VSymbValue(int32_t(0)), 80},
                      PositionCase{"vertical direct, maximum at the top", IntSlider(0, 10, 0),
                                   VSymbValue(int32_t(10)), 0},
                      PositionCase{"vertical direct, minimum at the bottom", IntSlider(0, 10, 0),
                                   VSymbValue(int32_t(0)), 10},
                      PositionCase{"vertical scaled", IntSlider(0, 1000, 0), VSymbValue(int32_t(250)), 75},
                      PositionCase{"a float truncates on an integer slider", IntSlider(0, 10, 1), VSymbValue(6.9), 6},
                      PositionCase{"float", FloatSlider("0.0 2.0", 1), VSymbValue(0.5), 25},
                      PositionCase{"float vertical", FloatSlider("0.0 1.0", 0), VSymbValue(0.25), 75},
                      PositionCase{"float far above", FloatSlider("0.0 1.0", 1), VSymbValue(1e300), 100},
                      // An empty or inverted range is reported, never divided by.
                      PositionCase{"empty float range", FloatSlider("1.0 1.0", 1), VSymbValue(3.0), 0},
                      PositionCase{"inverted scaled range", IntSlider(1000, 500, 1), VSymbValue(int32_t(700)), 0}));

using Slider = PanelFixture;

// The thumb at 36 of a scaled 0..1000 slider, one step right: 37 is 370.
TEST_F(Slider, APositionOfAScaledSliderGivesItsShareOfTheRange) {
  auto* sl = dynamic_cast<VElemSLI*>(Load(20, IntSlider(0, 1000, 1)));
  ASSERT_NE(sl, nullptr);
  // The slider is attached before it takes values or input.
  sl->SymbolAttached();
  sl->OnSymbolValue(VSymbValue(int32_t(360)));
  // The slider gets the focus so the injected arrow key reaches it. The pump processes the key
  // before the checks.
  SetFocus(sl->GetWindow());
  prtwin::InjectKeyDown(VK_RIGHT);
  prtwin::InjectKeyUp(VK_RIGHT);
  prtwin::PumpMessages();
  EXPECT_EQ(sl->GetSlider()->GetPosition(), 37);
  EXPECT_EQ(sl->GetValue().GetInteger(), 370);
}

TEST_F(Slider, AValueArrivingWhileTheUserDragsMovesTheThumb) {
  auto* sl = dynamic_cast<VElemSLI*>(Load(20, IntSlider(0, 100, 1)));
  ASSERT_NE(sl, nullptr);
  sl->SymbolAttached();
  sl->OnSymbolValue(VSymbValue(int32_t(0)));
  // A point on the thumb at value 0, converted from panel client coordinates to screen coordinates
  // for injection.
  POINT thumb{1 + 5, 1 + 12};
  ClientToScreen(panel, &thumb);
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, thumb);
  prtwin::PumpMessages();
  // Mouse capture shows the drag is in progress when the value arrives.
  ASSERT_EQ(GetCapture(), sl->GetWindow());
  sl->OnSymbolValue(VSymbValue(int32_t(60)));
  prtwin::PumpMessages();
  EXPECT_EQ(sl->GetSlider()->GetPosition(), 60);
  // The expected pixel puts the thumb 120 pixels in for position 60.
  EXPECT_EQ(Pixel(1 + 120 + 5, 1 + 2), GetSysColor(COLOR_3DHIGHLIGHT));  // the thumb's top, repainted there
  // Releases the drag so the button is not left down when the test ends.
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, thumb);
  prtwin::PumpMessages();
}

TEST_F(Slider, TheRangeColourIsTheBackgroundAndResetDisplayBringsTheNormalOneBack) {
  auto* sl = dynamic_cast<VElemSLI*>(Load(20, IntSlider(0, 100, 1)));
  ASSERT_NE(sl, nullptr);
  sl->SymbolAttached();
  sl->OnAboveRange();
  prtwin::PumpMessages();
  // The pixel samples the slider's background, red after OnAboveRange and white after
  // ResetDisplay.
  EXPECT_EQ(Pixel(1 + 150, 1 + 1), kRed);
  sl->ResetDisplay();
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(1 + 150, 1 + 1), kWhite);
}

}  // namespace
