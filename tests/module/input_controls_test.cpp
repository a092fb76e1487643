// The input controls driven end to end: panels loaded through the module,
// mouse and keys injected at screen points, what reaches the recording host
// checked, and what the host's values show probed on the framebuffer.
#include <algorithm>
#include <string>
#include <vector>

#include "common/bmp_file.h"
#include "module_host_support.h"
#include "prtwin/screen.h"

namespace {

using namespace moduletest;
using prtwin::MouseButton;

// The cel and range tests probe for exactly these values, so one pixel read tells which cel or
// background colour is showing.
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Passed unchanged into every Button and Radio line as the element's font fields.
const char* kFont = "-12 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"";

std::string Button(const std::string& where, const std::string& reference) {
  return "ElemBN " + where + " " + reference + " 0 0 0 " + kFont + " \"Go\"\n";
}

// Builds one radio button 100 x 20 at x 10, bound to EnvVar:Mode and named after its on value;
// Radio(75, 1, "Half") gives an element r1 whose on value is 1.
std::string Radio(int y, unsigned onValue, const char* caption) {
  return "ElemRBT 10 " + std::to_string(y) + " 100 20 r" + std::to_string(onValue) + " EnvVar:Mode 0 0 0 " +
         std::to_string(onValue) + " 16777215 0 " + kFont + "\"" + caption + "\"\n";
}

class InputControls : public PanelsEndToEnd {
 protected:
  // A strip of solid cels 40 x 20, one colour each, in the panel's folder.
  void WriteCels(const std::string& name, const std::vector<COLORREF>& colors) {
    // Goes through Write, so the bitmap lands in the folder the panel is loaded from, and a second
    // call with the same name replaces it.
    Write(name, commontest::SolidCelsBmp(40, 20, colors));
  }
  // The pop-up hints showing now.
  std::vector<HWND> Hints() const {
    std::vector<HWND> hints;
    // Every visible top-level window other than the host counts as a hint, so these tests rely on
    // no other visible top-level window being open.
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
      if (h != host && IsWindowVisible(h)) hints.push_back(h);
    return hints;
  }
};

// ---- push button ---------------------------------------------------------------

TEST_F(InputControls, APushButtonWritesOneWhilePressedAndZeroWhenLetGo) {
  RecordingSymbIO& go = control.Offer("EnvVar:Go");
  const HWND panel = LoadLines(Button("10 10 80 30 go", "EnvVar:Go"));
  const POINT p = At(panel, 40, 25);
  // The click writes 1 and 0, and the separate press and release write another 1 and 0. The
  // double-click acts as a press, which gives the six alternating puts.
  Click(p);
  prtwin::InjectMouseDown(MouseButton::Left, p);
  prtwin::InjectMouseUp(MouseButton::Left, p);
  prtwin::InjectDoubleClick(MouseButton::Left, p);  // 1 again before the release writes 0
  prtwin::InjectMouseUp(MouseButton::Left, p);
  prtwin::PumpMessages();
  EXPECT_EQ(go.Puts(), (std::vector<std::string>{"integer 1", "integer 0", "integer 1", "integer 0", "integer 1",
                                                 "integer 0"}));

  go.log.clear();
  prtwin::InjectKeyDown(VK_SPACE);  // the button has the focus since the click
  // A repeated key-down writes 1 again rather than being collapsed, hence two 1s before the 0.
  prtwin::InjectKeyDown(VK_SPACE);  // held: the key repeats
  prtwin::InjectKeyUp(VK_SPACE);
  prtwin::PumpMessages();
  EXPECT_EQ(go.Puts(), (std::vector<std::string>{"integer 1", "integer 1", "integer 0"}));
}

TEST_F(InputControls, APushButtonLooksPressedWhileItsSymbolIsNotZero) {
  RecordingSymbIO& go = control.Offer("EnvVar:Go");
  const HWND panel = LoadLines(Button("10 10 80 30 go", "EnvVar:Go"));
  struct Case {
    const char* what;
    double value;
    bool isFloat;
    bool pressed;
  };
  // A float counts as pressed only when it is not 0 after truncation: 2.7 is pressed and 0.4 is
  // not. A negative integer is pressed.
  const Case cases[] = {{"1", 1, false, true}, {"0", 0, false, false}, {"2.7", 2.7, true, true},
                        {"0.4 truncates to 0", 0.4, true, false}, {"-3", -3, false, true}};
  for (const Case& c : cases) {
    if (c.isFloat)
      go.SetFloat(c.value);
    else
      go.SetInteger(int32_t(c.value));
    prtwin::PumpMessages();
    // The top bevel: dark when pressed, light when up.
    EXPECT_EQ(Pixel(panel, 40, 10), GetSysColor(c.pressed ? COLOR_3DDKSHADOW : COLOR_3DHIGHLIGHT)) << c.what;
  }
  // Changes made by the host never come back as puts.
  EXPECT_TRUE(go.Puts().empty());
}

TEST_F(InputControls, APushButtonFollowsTheHostsRequestsToEnableIt) {
  control.Offer("EnvVar:Go");
  // EnableControl addresses the element by its name "go"; ElementWindows lists it first because it
  // was created first.
  const HWND panel = LoadLines(Button("10 10 80 30 go", "EnvVar:Go") + Button("10 50 80 30 idle", "<none>"));
  const std::vector<HWND> windows = ElementWindows(panel);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_TRUE(IsWindowEnabled(windows[0]));
  EXPECT_TRUE(IsWindowEnabled(windows[1]));
  api.EnableControl(nullptr, "go", FALSE, panel);
  EXPECT_FALSE(IsWindowEnabled(windows[0]));
  api.EnableControl(nullptr, "go", TRUE, panel);
  EXPECT_TRUE(IsWindowEnabled(windows[0]));
}

// ---- radio buttons -----------------------------------------------------------------

TEST_F(InputControls, ClickingTheSecondOfThreeRadioButtonsWritesItsValueAndChecksOnlyIt) {
  RecordingSymbIO& mode = control.Offer("EnvVar:Mode");
  const HWND panel = LoadLines(Radio(50, 0, "Off") + Radio(75, 1, "Half") + Radio(100, 2, "Full"));
  const std::vector<HWND> radios = ElementWindows(panel);
  ASSERT_EQ(radios.size(), 3u);
  const auto checks = [&] {
    std::vector<LRESULT> checked;
    for (HWND r : radios) checked.push_back(SendMessageA(r, BM_GETCHECK, 0, 0));
    return checked;
  };
  mode.SetInteger(0);
  // Checked with no message pump in between, so the check marks follow the host's value as soon as
  // IntegerChanged returns.
  EXPECT_EQ(checks(), (std::vector<LRESULT>{1, 0, 0}));

  // Panel point (16, 85) lies inside the second radio, which spans y 75 to 95, near its left edge
  // where the dot is drawn.
  Click(At(panel, 16, 85));
  EXPECT_EQ(mode.Puts(), (std::vector<std::string>{"integer 1"}));
  EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 1, 0}));  // the panel's own echo
  mode.SetInteger(1);  // the host's echo
  prtwin::PumpMessages();
  EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 1, 0}));
  EXPECT_EQ(Pixel(panel, 16, 85), GetSysColor(COLOR_WINDOWTEXT));  // the dot of the second
  EXPECT_EQ(Pixel(panel, 16, 60), GetSysColor(COLOR_WINDOW));      // none in the first
  // Setting 2 moves the check to the third radio, again without a pump.
  mode.SetInteger(2);
  EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 0, 1}));
}

// ---- picture switches --------------------------------------------------------------

TEST_F(InputControls, ASwitchShowsTheCelOfItsValueAndClicksStepIt) {
  RecordingSymbIO& sw = control.Offer("EnvVar:Sw");
  WriteCels("sw.bmp", {kGray, kRed, kGreen});
  // The cels are gray, red and green. Value 1 shows green and value 0 shows red, so the cel shown
  // is the one after the value's index.
  const HWND panel = LoadLines(
      "ElemSwitchAndDisplay 10 10 40 20 sw EnvVar:Sw 0 0 0 2 <VFileName V4 QL> 0 \"sw.bmp\" 1 4 1 0 1 0 0\n");
  sw.SetInteger(1);
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(panel, 30, 20), kGreen);
  sw.SetInteger(0);
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(panel, 30, 20), kRed);
  // Each click writes the other value, and the picture follows at once without the host echoing
  // the put back.
  Click(At(panel, 30, 20));
  EXPECT_EQ(Pixel(panel, 30, 20), kGreen);
  Click(At(panel, 30, 20));
  EXPECT_EQ(Pixel(panel, 30, 20), kRed);
  EXPECT_EQ(sw.Puts(), (std::vector<std::string>{"integer 1", "integer 0"}));
}

TEST_F(InputControls, ATwoStatePushButtonWritesItsOnValueWhilePressed) {
  RecordingSymbIO& push = control.Offer("EnvVar:Push");
  WriteCels("push.bmp", {kGray, kRed, kGreen});
  // Its on value is 7: while pressed it shows the green cel and writes 7, and on release it shows
  // red and writes 0.
  const HWND panel = LoadLines(
      "ElemBMMultiState 10 10 40 20 pb EnvVar:Push 0 0 0 7 <VFileName V4 QL> 0 \"push.bmp\" 2 0\n");
  push.SetInteger(0);
  Press(At(panel, 30, 20));
  EXPECT_EQ(Pixel(panel, 30, 20), kGreen);
  Release(At(panel, 30, 20));
  EXPECT_EQ(Pixel(panel, 30, 20), kRed);
  EXPECT_EQ(push.Puts(), (std::vector<std::string>{"integer 7", "integer 0"}));
}

TEST_F(InputControls, AnOldSwitchTogglesBetweenItsOnValueAndZeroAndAnOldLampIgnoresClicks) {
  RecordingSymbIO& old = control.Offer("EnvVar:Old");
  RecordingSymbIO& lamp = control.Offer("EnvVar:Lamp");
  WriteCels("old.bmp", {kGray, kRed, kGreen, kBlue});
  // Apart from place, name and symbol, the two lines differ only in their last field: 0 for the
  // switch and 1 for the lamp.
  const HWND panel = LoadLines(
      "ElemBM2States 10 10 40 20 old EnvVar:Old 0 0 0 5 <VFileName V4 QL> 0 \"old.bmp\" 0\n"
      "ElemBM2States 60 10 40 20 lamp EnvVar:Lamp 0 0 0 5 <VFileName V4 QL> 0 \"old.bmp\" 1\n");
  old.SetInteger(0);
  lamp.SetInteger(5);
  prtwin::PumpMessages();
  // With cels gray, red, green and blue, value 0 shows red and the on value 5 shows green.
  EXPECT_EQ(Pixel(panel, 30, 20), kRed);
  EXPECT_EQ(Pixel(panel, 80, 20), kGreen);
  Press(At(panel, 30, 20));
  EXPECT_EQ(Pixel(panel, 30, 20), kBlue);  // pressed
  // The pressed look is blue. Press and release together toggle 0 to 5, and the next click toggles
  // back to 0.
  Release(At(panel, 30, 20));
  EXPECT_EQ(Pixel(panel, 30, 20), kGreen);
  Click(At(panel, 30, 20));
  EXPECT_EQ(Pixel(panel, 30, 20), kRed);
  Click(At(panel, 80, 20));
  EXPECT_EQ(old.Puts(), (std::vector<std::string>{"integer 5", "integer 0"}));
  EXPECT_TRUE(lamp.Puts().empty());
}

// ---- sliders -------------------------------------------------------------------------

// An integer slider 0..100 at 10,10, 211 x 30 (200 pixels of travel), whose
// range monitor asks the host in `rangeMode`; white inside the range, red
// above, blue below.
std::string IntSlider(int rangeMode) {
  // Only the range mode varies. Per the cases below, 0 turns monitoring off, 1 consults range A
  // and 2 consults range B.
  return "ElemSlI 10 10 211 30 sl EnvVar:Level 0 0 " + std::to_string(rangeMode) +
         " 0 100 0 1 16777215 255 16711680\n";
}

struct RangeCase {
  const char* what;
  int rangeMode;
  RecordingSymbIO::Range rangeA, rangeB;
  int32_t value;
  COLORREF background;
};

class SliderRange : public InputControls, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SliderRange, TheBackgroundShowsWhereTheValueLiesInTheHostsRange) {
  const RangeCase& c = GetParam();
  RecordingSymbIO& level = control.Offer("EnvVar:Level");
  // Installed before the panel loads, so any range query the slider makes sees them.
  level.rangeA = c.rangeA;
  level.rangeB = c.rangeB;
  const HWND panel = LoadLines(IntSlider(c.rangeMode));
  level.SetInteger(c.value);
  prtwin::PumpMessages();
  // Probes one pixel below the slider's top edge, 150 pixels in, where the background colour
  // shows.
  EXPECT_EQ(Pixel(panel, 10 + 150, 10 + 1), c.background);
}

// With mode 2 and an unknown range B the range is 0 to 0, so value 1 is above it (red) and 0 is
// inside it (white). Mode 0 stays white at 70 even though range A ends at 50.
INSTANTIATE_TEST_SUITE_P(
    Modes, SliderRange,
    ::testing::Values(RangeCase{"range A, inside", 1, {true, 0, 50}, {false, 0, 0}, 20, kWhite},
                      RangeCase{"range A, above", 1, {true, 0, 50}, {false, 0, 0}, 70, kRed},
                      RangeCase{"range A, below", 1, {true, 10, 50}, {false, 0, 0}, 5, kBlue},
                      RangeCase{"range B, inside", 2, {true, 0, 10}, {true, 0, 80}, 70, kWhite},
                      RangeCase{"range B, above", 2, {true, 0, 100}, {true, 0, 50}, 70, kRed},
                      // A failed query leaves the range 0 to 0.
                      RangeCase{"range B unknown, above", 2, {true, 0, 100}, {false, 0, 0}, 1, kRed},
                      RangeCase{"range B unknown, at 0", 2, {true, 0, 100}, {false, 0, 0}, 0, kWhite},
                      RangeCase{"range A unknown, below", 1, {false, 0, 0}, {true, 0, 100}, -1, kBlue},
                      RangeCase{"no monitoring", 0, {true, 0, 50}, {false, 0, 0}, 70, kWhite}));

TEST_F(InputControls, DraggingTheSliderAcrossSendsRisingValuesEndingOnTheMaximum) {
  RecordingSymbIO& level = control.Offer("EnvVar:Level");
  const HWND panel = LoadLines(IntSlider(0));
  level.SetInteger(0);
  // Grabs the thumb at the left end, where value 0 puts it.
  const POINT grab = At(panel, 10 + 5, 10 + 12);
  Press(grab);
  // Steps of 23 pixels end 230 pixels right, past the 200 pixels of travel, so the final position
  // pins the value at the maximum.
  for (int x = 0; x <= 230; x += 23) {
    prtwin::InjectMouseMove(POINT{grab.x + x, grab.y}, MK_LBUTTON);
    prtwin::PumpMessages();
  }
  Release(POINT{grab.x + 230, grab.y});
  const std::vector<std::string> puts = level.Puts();
  ASSERT_GE(puts.size(), 5u);
  int previous = 0;
  // Each put must be strictly greater than the one before, starting above 0, so a move that sent
  // the same value twice would fail the test.
  for (const std::string& put : puts) {
    const int value = std::stoi(put.substr(std::string("integer ").size()));
    EXPECT_GT(value, previous) << put;
    previous = value;
  }
  EXPECT_EQ(puts.back(), "integer 100");
}

TEST_F(InputControls, KeysMoveTheSliderAndPageUpMovesAHorizontalOneRight) {
  RecordingSymbIO& level = control.Offer("EnvVar:Level");
  const HWND panel = LoadLines(IntSlider(0));
  level.SetInteger(50);
  // Panel point (210, 38) lies right of the thumb at 50, so the click pages the value by 10, to
  // 60.
  Click(At(panel, 10 + 200, 10 + 28));  // pages right and takes the focus
  level.log.clear();
  // Traced from 60: Right gives 61, Left gives 60 then 59, PageUp 69, PageDown 59, End 100 and
  // Home 0. A line step is 1 and a page is 10.
  for (UINT key : {VK_RIGHT, VK_LEFT, VK_LEFT, VK_PRIOR, VK_NEXT, VK_END, VK_HOME}) {
    prtwin::InjectKeyDown(key);
    prtwin::InjectKeyUp(key);
  }
  prtwin::PumpMessages();
  EXPECT_EQ(level.Puts(), (std::vector<std::string>{"integer 61", "integer 60", "integer 59", "integer 69",
                                                    "integer 59", "integer 100", "integer 0"}));
}

TEST_F(InputControls, AFloatSliderSendsMovesOfAHundredthOfItsRangeAndNothingWhenTheThumbStays) {
  RecordingSymbIO& gain = control.Offer("EnvVar:Gain");
  const HWND panel = LoadLines("ElemSlF 10 10 211 30 gain EnvVar:Gain 0 0 0 0.0 1.0 1 1 16777215 255 16711680\n");
  gain.SetFloat(0.5);
  Click(At(panel, 10 + 200, 10 + 28));  // pages right to 0.6 and takes the focus
  gain.log.clear();
  // Left moves a hundredth of the range, from 0.6 to 0.59. The first Home puts 0, and the second
  // puts nothing because the value is already 0.
  for (UINT key : {VK_LEFT, VK_HOME, VK_HOME}) {
    prtwin::InjectKeyDown(key);
    prtwin::InjectKeyUp(key);
  }
  prtwin::PumpMessages();
  EXPECT_EQ(gain.Puts(), (std::vector<std::string>{"float 0.590000", "float 0.000000"}));
}

// ---- the element hint ------------------------------------------------------------------

struct HintCase {
  std::string reference;
  std::string text;
};

class ElementHint : public InputControls, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ElementHint, ShowsTheReferenceTwentyPixelsBelowThePointer) {
  const HintCase& c = GetParam();
  const HWND panel = LoadLines(Button("10 10 80 30 go", c.reference));
  const POINT p = At(panel, 40, 25);
  // MK_SHIFT in the move's key state is what asks for the hint; a move without it hides the hint,
  // as the next test shows.
  prtwin::InjectMouseMove(p, MK_SHIFT);
  prtwin::PumpMessages();
  const std::vector<HWND> hints = Hints();
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(Text(hints[0]), c.text);
  RECT r;
  GetWindowRect(hints[0], &r);
  EXPECT_EQ(r.left, p.x);
  EXPECT_EQ(r.top, p.y + 20);
}

// The long case is 7 + 110 = 117 characters and is cut to 7 + 92 = 99, the most a hint shows.
INSTANTIATE_TEST_SUITE_P(
    References, ElementHint,
    ::testing::Values(HintCase{"EnvVar:Speed", "EnvVar:Speed"},  // the panel has a client for it, known or not
                      HintCase{"<none>", "<none>"},              // nothing added
                      HintCase{"none", "none"},                  // a reference like any other
                      HintCase{"EnvVar:" + std::string(110, 'A'), "EnvVar:" + std::string(92, 'A')}));  // 99 at most

TEST_F(InputControls, OneHintAtATimeAndAnyOtherMoveHidesIt) {
  WriteCels("sw.bmp", {kGray, kRed, kGreen});
  control.Offer("EnvVar:Sw");
  const HWND panel = LoadLines(Button("10 10 80 30 go", "EnvVar:Go") +
                               "ElemSwitchAndDisplay 10 60 40 20 sw EnvVar:Sw 0 0 0 2 <VFileName V4 QL> 0 "
                               "\"sw.bmp\" 1 4 1 0 1 0 0\n");
  // Shift-moving over the button and then over the switch leaves a single hint, the switch's.
  prtwin::InjectMouseMove(At(panel, 40, 25), MK_SHIFT);
  prtwin::InjectMouseMove(At(panel, 30, 70), MK_SHIFT);
  prtwin::PumpMessages();
  ASSERT_EQ(Hints().size(), 1u);
  EXPECT_EQ(Text(Hints()[0]), "EnvVar:Sw");
  prtwin::InjectMouseMove(At(panel, 30, 70), 0);  // without Shift
  prtwin::PumpMessages();
  EXPECT_TRUE(Hints().empty());
  // Panel y 12 is 2 pixels below the button's top at y 10, inside the 3-pixel margin where no hint
  // appears.
  prtwin::InjectMouseMove(At(panel, 40, 12), MK_SHIFT);  // within 3 pixels of the edge
  prtwin::PumpMessages();
  EXPECT_TRUE(Hints().empty());
}

}  // namespace
