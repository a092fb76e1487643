/*
 * Exercises the multi-cel bitmap window through test elements placed on a loaded panel. Each test
 * adds VBitmapTestElem objects from an ElemSetup (rectangle, number of states, on value, interface
 * type, optional picture file, tag, transparency). It then enables the window, injects mouse
 * input, repaints or draws, and checks four things: the cel and state the window reports, the
 * values the element records as sent, the host's screen pixels, and the rectangles other elements
 * were asked to repaint. The BitmapWindow fixture loads an empty panel before every test, so each
 * element has a list to join. Parameterised suites tabulate the enabling and mouse behaviour of
 * each interface type case by case.
 */
#include "controls/multi_bitmap_win.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bitmap_test_support.h"
#include "controls/bitmap_handler.h"
#include "panel_fixture_support.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"

namespace {

using controlstest::ElemSetup;
using controlstest::SolidCelsBmp;
using controlstest::VBitmapTestElem;
using prtwin::MouseButton;

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(160, 160, 160), kWhite = RGB(255, 255, 255);
// Written as the panel's second colour in SetUp, so any screen pixel where only the bare panel
// shows reads back as this value.
constexpr COLORREF kPanelBackground = RGB(128, 128, 128);

// An empty panel, grey, with blue as the key of transparent pictures; the
// tests put their elements on it.
class BitmapWindow : public controlstest::PanelFixture {
 protected:
  // The colours must be set before Load, because PanelFixture::Load writes them into the panel
  // file's header. Version 20 is at least 15, so both colours are written and the panel really
  // uses blue as its key and grey as its background.
  void SetUp() override {
    PanelFixture::SetUp();
    color1 = kBlue;
    color2 = kPanelBackground;
    Load(20, "");
  }
  // The fixture's panels are destroyed first, then the global bitmap handler is unloaded, so
  // bitmaps loaded for one test do not remain in the handler for the next.
  void TearDown() override {
    PanelFixture::TearDown();
    gBitmapHandler.Unload();
  }
  // The panel's list owns the element.
  VBitmapTestElem* Add(const ElemSetup& setup) { return new VBitmapTestElem(List(), setup); }
};

// --- enabling -------------------------------------------------------------------

struct EnableCase {
  // numStates, onValue and the element's value are the inputs; expectedCel is the cel the window
  // must show once enabling has read that value.
  int numStates, onValue, value;
  int expectedCel;
};

class EnablingPicksTheCel : public BitmapWindow, public ::testing::WithParamInterface<EnableCase> {};

// The table shows the rule the window keeps when it is enabled. With two states, a value at or
// above the on value shows cel 2 and anything below shows cel 1. With more states, the cel is
// value plus one, clamped to 1..numStates. Cel 0 is the cel of a window not yet enabled.
TEST_P(EnablingPicksTheCel, FromTheElementsValue) {
  const EnableCase& c = GetParam();
  VBitmapTestElem* e = Add({TRect(10, 10, 50, 30), c.numStates, c.onValue, VMultiBitmapWin::kMultiBMDisplayOnly});
  EXPECT_FALSE(e->Window().IsWindowEnabled());  // a new window waits for its element
  EXPECT_EQ(e->Window().GetCel(), 0);
  // The value is set before EnableWindow because enabling is the moment the window asks the
  // element for its value and picks the cel. Setting it afterwards would leave the cel unchanged.
  e->value = c.value;
  e->Window().EnableWindow(true);
  EXPECT_TRUE(e->Window().IsWindowEnabled());
  EXPECT_EQ(e->Window().GetCel(), c.expectedCel);
  // The state stays 0 here even when the cel moves to 2 or 5, so enabling changes only the cel
  // shown.
  EXPECT_EQ(e->Window().GetState(), 0);
}

// A worked case is {5, 1, 2, 3}: five states, value 2, giving cel 2 + 1 = 3. In {5, 1, 7, 5}, 7 +
// 1 = 8 is clamped to the last state, 5. In {2, 0, -4, 1}, with two states, -4 is below the on
// value 0, so cel 1 is shown.
INSTANTIATE_TEST_SUITE_P(Values, EnablingPicksTheCel,
                         ::testing::Values(EnableCase{2, 5, 4, 1},   // two states: below the on value
                                           EnableCase{2, 5, 5, 2},   // at it
                                           EnableCase{2, 5, 9, 2},   // above it
                                           EnableCase{5, 1, 7, 5},   // beyond the last state
                                           EnableCase{5, 1, 0, 1},   // the first state
                                           EnableCase{5, 1, 2, 3},   // in between
                                           EnableCase{5, 1, -4, 1},  // below 0: the first state
                                           EnableCase{2, 0, -4, 1}));

// A static picture has zero states: enabling leaves cel 0 in place, and valueQueries staying 0
// proves the element's value was never read.
TEST_F(BitmapWindow, AWindowWithoutStatesKeepsItsCelAndNeverAsksForAValue) {
  VBitmapTestElem* e = Add({TRect(10, 10, 50, 30), 0, 0, VMultiBitmapWin::kStaticBitmap});
  e->value = 3;
  e->Window().EnableWindow(true);
  EXPECT_EQ(e->Window().GetCel(), 0);
  EXPECT_EQ(e->valueQueries, 0);
}

// The picture holds three 10 x 10 cels: grey, red, green. Before enabling, cel 0 (grey) is on
// screen at (25, 25), inside the 20..30 rectangle. With two states and on value 1, value 1 selects
// cel 2, and green shows after a single message pump.
TEST_F(BitmapWindow, EnablingShowsTheNewCelAtOnce) {
  const std::string file = dir.Write("lamp.bmp", SolidCelsBmp(10, 10, {kGrey, kRed, kGreen}));
  VBitmapTestElem* e = Add({TRect(20, 20, 30, 30), 2, 1, VMultiBitmapWin::kMultiBMDisplayOnly, file});
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(25, 25), kGrey);
  e->value = 1;
  e->Window().EnableWindow(true);
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(25, 25), kGreen);
}

// ShowCel(3) sets state 2, one less than the cel. ShowDisabledCel returns both cel and state to 0.
TEST_F(BitmapWindow, ShowCelAndShowDisabledCel) {
  VBitmapTestElem* e = Add({TRect(10, 10, 50, 30), 4, 1, VMultiBitmapWin::kMultiBMLeftRightToggle});
  e->Window().ShowCel(3);
  EXPECT_EQ(e->Window().GetCel(), 3);
  EXPECT_EQ(e->Window().GetState(), 2);
  e->Window().ShowDisabledCel();
  EXPECT_EQ(e->Window().GetCel(), 0);
  EXPECT_EQ(e->Window().GetState(), 0);
}

// --- mouse input ------------------------------------------------------------------

enum class Act { LeftClick, LeftDown, LeftUp, RightClick, DoubleClick };

// One user action, the values the element must record during it, in order, and the cel expected
// once the action's messages are handled.
struct Step {
  Act act;
  std::vector<int> sent;  // values sent during the step
  int cel;                // shown afterwards
};

struct MouseCase {
  const char* name;
  int type, numStates, onValue;
  std::vector<Step> steps;
};

// The double click follows the platform's sequence of down, up, double-click down, up. Messages
// are pumped at the end so the window has handled every injected event before the caller checks
// anything.
void Perform(Act act, POINT p) {
  switch (act) {
    case Act::LeftClick:
      prtwin::InjectMouseDown(MouseButton::Left, p);
      prtwin::InjectMouseUp(MouseButton::Left, p);
      break;
    case Act::LeftDown: prtwin::InjectMouseDown(MouseButton::Left, p); break;
    case Act::LeftUp: prtwin::InjectMouseUp(MouseButton::Left, p); break;
    case Act::RightClick:
      prtwin::InjectMouseDown(MouseButton::Right, p);
      prtwin::InjectMouseUp(MouseButton::Right, p);
      break;
    case Act::DoubleClick:
      prtwin::InjectMouseDown(MouseButton::Left, p);
      prtwin::InjectMouseUp(MouseButton::Left, p);
      prtwin::InjectDoubleClick(MouseButton::Left, p);
      prtwin::InjectMouseUp(MouseButton::Left, p);
      break;
  }
  prtwin::PumpMessages();
}

class MouseInput : public BitmapWindow, public ::testing::WithParamInterface<MouseCase> {};

// The sent list is cleared before each step so that each step's expectation covers that step
// alone. The point (10, 10) lies inside the 40 x 30 window.
TEST_P(MouseInput, SendsValuesAndShowsCels) {
  const MouseCase& c = GetParam();
  VBitmapTestElem* e = Add({TRect(20, 20, 60, 50), c.numStates, c.onValue, c.type});
  e->Window().EnableWindow(true);
  for (size_t i = 0; i < c.steps.size(); ++i) {
    e->sent.clear();
    Perform(c.steps[i].act, e->ScreenPoint(10, 10));
    EXPECT_EQ(e->sent, c.steps[i].sent) << "step " << i;
    EXPECT_EQ(e->Window().GetCel(), c.steps[i].cel) << "step " << i;
  }
}

using Type = VMultiBitmapWin::UserInterfaceType;

// In these cases the sent values depend on the interface type. LeftOnly sends the on value until
// the last state, then 0, and ignores the right button. Switch sends the next state index (1, 2,
// 0, ...) and shows that index plus one. The push button sends the on value on press and 0 on
// release, including a right release. The left/right toggle steps down on left and up on right,
// stopping at either end; with two states, a left click at the first state sends 0 again. The
// display-only and static types send nothing.
INSTANTIATE_TEST_SUITE_P(
    Types, MouseInput,
    ::testing::Values(
        MouseCase{"LeftOnlyTwoStates", Type::kMultiBMLeftOnly, 2, 5,
                  {{Act::LeftClick, {5}, 2}, {Act::LeftClick, {0}, 1}, {Act::RightClick, {}, 1}}},
        MouseCase{"LeftOnlyThreeStates", Type::kMultiBMLeftOnly, 3, 5,
                  {{Act::LeftClick, {5}, 2}, {Act::LeftClick, {5}, 3}, {Act::LeftClick, {0}, 1}}},
        MouseCase{"SwitchCycles", Type::kSwitch, 3, 1,
                  {{Act::LeftClick, {1}, 2},
                   {Act::LeftClick, {2}, 3},
                   {Act::LeftClick, {0}, 1},
                   {Act::LeftClick, {1}, 2},
                   {Act::RightClick, {}, 2}}},
        MouseCase{"SwitchDoubleClickStepsTwice", Type::kSwitch, 3, 1, {{Act::DoubleClick, {1, 2}, 3}}},
        MouseCase{"PushButton", Type::k2StateBMPushButton, 2, 7,
                  {{Act::LeftDown, {7}, 2}, {Act::LeftUp, {0}, 1}, {Act::RightClick, {0}, 1}}},
        MouseCase{"PushButtonDoubleClick", Type::k2StateBMPushButton, 2, 7, {{Act::DoubleClick, {7, 0, 7, 0}, 1}}},
        MouseCase{"ToggleFourStates", Type::kMultiBMLeftRightToggle, 4, 1,
                  {{Act::LeftClick, {}, 1},  // at state 0 a left release does nothing
                   {Act::RightClick, {1}, 2},
                   {Act::RightClick, {2}, 3},
                   {Act::RightClick, {3}, 4},
                   {Act::RightClick, {}, 4},  // at the last state a right release does nothing
                   {Act::LeftClick, {2}, 3}}},
        MouseCase{"ToggleTwoStates", Type::kMultiBMLeftRightToggle, 2, 9,
                  {{Act::RightClick, {9}, 2}, {Act::LeftClick, {0}, 1}, {Act::LeftClick, {0}, 1}}},
        MouseCase{"DisplayOnly", Type::kMultiBMDisplayOnly, 2, 1,
                  {{Act::LeftClick, {}, 1}, {Act::RightClick, {}, 1}, {Act::DoubleClick, {}, 1}}},
        MouseCase{"StaticPicture", Type::kStaticBitmap, 0, 0, {{Act::LeftClick, {}, 0}, {Act::RightClick, {}, 0}}}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

// The window captures the mouse on press, so a release far outside the window still reaches it,
// sends 0 and gives up the capture.
TEST_F(BitmapWindow, APressHoldsTheMouseUntilItsRelease) {
  VBitmapTestElem* e = Add({TRect(20, 20, 60, 50), 2, 7, VMultiBitmapWin::k2StateBMPushButton});
  e->Window().EnableWindow(true);
  Perform(Act::LeftDown, e->ScreenPoint(10, 10));
  EXPECT_EQ(GetCapture(), e->Window().GetHandle());
  // (150, 80) on screen lies outside the element's 20..60 x 20..50 rectangle, because the host
  // window sits at the screen's origin.
  Perform(Act::LeftUp, POINT{150, 80});  // released away from the button
  EXPECT_EQ(e->sent, (std::vector<int>{7, 0}));
  EXPECT_EQ(GetCapture(), nullptr);

  Perform(Act::LeftClick, e->ScreenPoint(10, 10));
  // The double-click press is injected without its release, so the capture can be checked while
  // the button is still held. A double click therefore captures the mouse just as a single press
  // does.
  prtwin::InjectDoubleClick(MouseButton::Left, e->ScreenPoint(10, 10));
  prtwin::PumpMessages();
  EXPECT_EQ(GetCapture(), e->Window().GetHandle());
  Perform(Act::LeftUp, POINT{150, 80});
  EXPECT_EQ(e->Window().GetCel(), 1);
}

// keys is the set of MK_ flags sent with the mouse move; x and y are in window coordinates.
struct HintCase {
  const char* name;
  const char* tag;
  WPARAM keys;
  int x, y;  // in the 40 x 30 window
  bool shown;
};

class ShiftHint : public BitmapWindow, public ::testing::WithParamInterface<HintCase> {};

// A hint is put up first, so after the move HasHint tells whether the window kept or removed it.
// The cases fix a four-pixel margin: x from 4 to 36 and y up to 26 keep the hint, while x 3, x 37
// and y 27 remove it. The hint also goes without Shift, with Shift plus Control, or on a static
// picture.
TEST_P(ShiftHint, ShowsOnlyWithShiftAloneAwayFromTheEdges) {
  const HintCase& c = GetParam();
  ElemSetup setup{TRect(20, 20, 60, 50), 2, 1, VMultiBitmapWin::kSwitch};
  setup.tag = c.tag;
  VBitmapTestElem* e = Add(setup);
  e->Window().EnableWindow(true);
  e->ShowHint(TPoint(150, 60));  // a hint shown before, away from the element
  ASSERT_TRUE(e->HasHint());
  prtwin::InjectMouseMove(e->ScreenPoint(c.x, c.y), c.keys);
  prtwin::PumpMessages();
  EXPECT_EQ(e->HasHint(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ShiftHint,
    ::testing::Values(HintCase{"Inside", "ElemBitmapTest", MK_SHIFT, 10, 10, true},
                      HintCase{"JustInsideTopLeft", "ElemBitmapTest", MK_SHIFT, 4, 4, true},
                      HintCase{"JustInsideBottomRight", "ElemBitmapTest", MK_SHIFT, 36, 26, true},
                      HintCase{"LeftMargin", "ElemBitmapTest", MK_SHIFT, 3, 10, false},
                      HintCase{"RightMargin", "ElemBitmapTest", MK_SHIFT, 37, 10, false},
                      HintCase{"BottomMargin", "ElemBitmapTest", MK_SHIFT, 10, 27, false},
                      HintCase{"NoShift", "ElemBitmapTest", 0, 10, 10, false},
                      HintCase{"ShiftAndControl", "ElemBitmapTest", MK_SHIFT | MK_CONTROL, 10, 10, false},
                      HintCase{"StaticPicture", "ElemSBM", MK_SHIFT, 10, 10, false}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

// --- repainting and drawing ---------------------------------------------------------

TEST_F(BitmapWindow, ANewCelRepaintsTheOverlappedElementsAbove) {
  // The rectangles are added in stacking order. Beneath overlaps e but comes earlier; above
  // overlaps it in 30..50 x 15..30; apart touches nothing.
  VBitmapTestElem* beneath = Add({TRect(0, 0, 30, 20)});
  VBitmapTestElem* e = Add({TRect(10, 10, 50, 30)});
  VBitmapTestElem* above = Add({TRect(30, 15, 70, 35)});
  VBitmapTestElem* apart = Add({TRect(150, 60, 170, 80)});
  e->Window().ShowCel(2);
  // The overlap 30..50 x 15..30, moved to above's origin (30, 15), gives (0, 0, 20, 15).
  EXPECT_EQ(above->invalidated, std::vector<TRect>{TRect(0, 0, 20, 15)});  // the overlap, in its own coordinates
  EXPECT_TRUE(beneath->invalidated.empty());
  EXPECT_TRUE(apart->invalidated.empty());
  // Showing the cel that is already shown triggers no further invalidation, so above still holds a
  // single rectangle.
  e->Window().ShowCel(2);  // already shown
  EXPECT_EQ(above->invalidated.size(), 1u);
}

TEST_F(BitmapWindow, DrawCelCopiesTheCurrentCelClippedToIt) {
  // Three 10 x 6 cels: red, green, blue. With two states and on value 1, value 1 selects cel 2,
  // blue.
  const std::string file = dir.Write("rgb.bmp", SolidCelsBmp(10, 6, {kRed, kGreen, kBlue}));
  VBitmapTestElem* e = Add({TRect(10, 10, 30, 20), 2, 1, VMultiBitmapWin::kSwitch, file});
  e->value = 1;
  e->Window().EnableWindow(true);
  ASSERT_EQ(e->Window().GetCel(), 2);
  EXPECT_EQ(e->Window().GetCelSize(), TSize(10, 6));

  // A 20 x 10, 32-bit memory target is painted white, so any pixel the cel does not cover stays
  // white.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateBitmap(20, 10, 1, 32, nullptr);
  HGDIOBJ previous = SelectObject(dc, target);
  PatBlt(dc, 0, 0, 20, 10, WHITENESS);
  // DrawCel copies at most the cel's 10 x 6 pixels, even though a 20 x 10 area is offered: (9, 5)
  // is blue, while (10, 5) and (5, 6) remain white.
  e->Window().DrawCel(dc, TPoint(0, 0), TSize(20, 10));
  EXPECT_EQ(GetPixel(dc, 9, 5), kBlue);
  EXPECT_EQ(GetPixel(dc, 10, 5), kWhite);  // the cel is 10 wide
  EXPECT_EQ(GetPixel(dc, 5, 6), kWhite);   // and 6 high
  PatBlt(dc, 0, 0, 20, 10, WHITENESS);
  // With a source offset of (5, 0), only cel columns 5..9 remain to copy. They land in target
  // columns 0..4, so column 5 is white.
  e->Window().DrawCel(dc, TPoint(0, 0), TSize(20, 10), TPoint(5, 0));
  EXPECT_EQ(GetPixel(dc, 4, 0), kBlue);
  EXPECT_EQ(GetPixel(dc, 5, 0), kWhite);
  SelectObject(dc, previous);
  DeleteObject(target);
  DeleteDC(dc);
}

// A green picture with a transparent picture over its right edge. The upper
// picture has two cels: in the first its left half is in the key colour (the
// panel's first colour) and its right half red; the second is all key colour.
class TransparentPicture : public BitmapWindow {
 protected:
  // The keyed picture is 60 x 10 with one state, giving two 30-wide cels. In cel 0, columns 0..14
  // are key and 15..29 are red; cel 1 (columns 30..59) is all key. The upper element covers 40..70
  // x 15..25, over the green picture's right edge at 40..50.
  void SetUp() override {
    BitmapWindow::SetUp();
    List().mColor2 = RGB(255, 0, 255);  // must not tint what shows through
    // The key is read back from the loaded list, rather than taken from the constant, to confirm
    // that the file's first colour became the key.
    const COLORREF key = List().mColor1;
    ASSERT_EQ(key, kBlue);
    const std::string green = dir.Write("green.bmp", SolidCelsBmp(40, 20, {kGreen}));
    const std::string keyed = dir.Write("keyed.bmp", controlstest::BmpFile(60, 10, 24, [&](int x, int) {
                                          return x < 15 || x >= 30 ? key : kRed;
                                        }));
    // The green picture is one 40 x 20 cel exactly filling its rectangle, and it is added first,
    // so it lies beneath.
    Add({TRect(10, 10, 50, 30), 0, 0, VMultiBitmapWin::kStaticBitmap, green});
    ElemSetup top{TRect(40, 15, 70, 25), 1, 0, VMultiBitmapWin::kMultiBMDisplayOnly, keyed};
    top.transparent = true;
    upper = Add(top);
  }
  VBitmapTestElem* upper = nullptr;
};

TEST_F(TransparentPicture, ShowsTheElementAndThePanelBeneathThroughItsKeyPixels) {
  prtwin::PumpMessages();
  // Screen x 45 is cel column 5, a key pixel over the green picture; x 52 is column 12, a key
  // pixel past the picture's right edge at 50; x 60 is column 20, red.
  EXPECT_EQ(Pixel(45, 20), kGreen);                   // key pixel over the green picture
  EXPECT_EQ(Pixel(52, 20), kPanelBackground);  // key pixel over the bare panel
  EXPECT_EQ(Pixel(60, 20), kRed);
  // Outside the upper picture, the green picture is unaffected.
  EXPECT_EQ(Pixel(30, 20), kGreen);
  upper->Window().ShowCel(1);  // where red was, the panel shows now
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(45, 20), kGreen);
  EXPECT_EQ(Pixel(52, 20), kPanelBackground);
  EXPECT_EQ(Pixel(60, 20), kPanelBackground);
}

// On the screen the platform composes what lies beneath a transparent
// picture, once for the whole stack: each element draws itself once.
TEST_F(BitmapWindow, AStackOfTransparentPicturesDrawsEachElementOnce) {
  // Thirty transparent elements, each shifted right by one pixel, so every one overlaps all its
  // neighbours.
  std::vector<VBitmapTestElem*> stack;
  for (int i = 0; i < 30; ++i) {
    ElemSetup setup{TRect(10 + i, 10, 50 + i, 30)};
    setup.transparent = true;
    stack.push_back(Add(setup));
  }
  prtwin::PumpMessages();
  // The print counts are reset only after the first paint has been pumped, so the counts measure
  // the redraw alone.
  for (VBitmapTestElem* e : stack) {
    e->prints = 0;
    e->Window().Redraw(true);
  }
  prtwin::PumpMessages();
  for (VBitmapTestElem* e : stack) EXPECT_EQ(e->prints, 1);
}

// Printed on its own (as when a panel is captured), the window still lets
// the elements beneath draw into its key pixels and keeps what the target
// held elsewhere.
TEST_F(TransparentPicture, PrintingDrawsTheElementsBeneathIntoTheKeyPixels) {
  // The target is filled with a colour that neither the pictures nor the panel use, so a pixel
  // that nothing draws into keeps it.
  constexpr COLORREF kTarget = RGB(10, 20, 30);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateBitmap(30, 10, 1, 32, nullptr);
  HGDIOBJ previous = SelectObject(dc, target);
  HBRUSH fill = CreateSolidBrush(kTarget);
  const RECT all{0, 0, 30, 10};
  FillRect(dc, &all, fill);
  DeleteObject(fill);
  // Only the upper window is printed, into a 30 x 10 target matching its size.
  SendMessageA(upper->Window().GetHandle(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // Column 5 is screen x 45: a key pixel over the green element, which is drawn into it. Column 12
  // (screen x 52) is a key pixel over the bare panel: the panel background is not drawn, so the
  // target's own colour stays. Column 20 is red.
  EXPECT_EQ(GetPixel(dc, 5, 5), kGreen);
  EXPECT_EQ(GetPixel(dc, 12, 5), kTarget);
  EXPECT_EQ(GetPixel(dc, 20, 5), kRed);
  SelectObject(dc, previous);
  DeleteObject(target);
  DeleteDC(dc);
}

// --- set-up ----------------------------------------------------------------------

TEST_F(BitmapWindow, ElementsNamingOneFileShareOneBitmap) {
  // Both elements name the same file, so the handler gives both cel arrays one bitmap even though
  // their types differ.
  const std::string file = dir.Write("shared.bmp", SolidCelsBmp(10, 10, {kGrey, kRed, kGreen}));
  VBitmapTestElem* a = Add({TRect(10, 10, 20, 20), 2, 1, VMultiBitmapWin::kSwitch, file});
  VBitmapTestElem* b = Add({TRect(40, 10, 50, 20), 2, 1, VMultiBitmapWin::kMultiBMDisplayOnly, file});
  ASSERT_NE(a->Window().GetCelArray(), nullptr);
  ASSERT_NE(b->Window().GetCelArray(), nullptr);
  EXPECT_EQ(a->Window().GetCelArray()->GetBitmap(), b->Window().GetCelArray()->GetBitmap());
}

// The window first shows cel 2, so that the state reset after SetBitmap can be observed.
TEST_F(BitmapWindow, SetBitmapCutsTheNewPictureAndStartsOver) {
  VBitmapTestElem* e = Add({TRect(10, 10, 50, 30), 2, 1, VMultiBitmapWin::kMultiBMLeftRightToggle});
  // 42 / 3 = 14: a two-state window uses three cels, the disabled cel plus one cel per state.
  EXPECT_EQ(e->Window().GetCelSize(), TSize(14, 13));  // default bitmap 0, 42 x 13, in 3 cels
  e->Window().ShowCel(2);
  // The file does not exist, so the window falls back to its default bitmap.
  e->Window().SetBitmap(dir.PathOf("missing.bmp").c_str(), 4, 2);  // default bitmap 2, 30 x 10
  EXPECT_EQ(e->Window().GetNumStates(), 4);
  // Four states give 4 + 1 = 5 cels, and 30 / 5 = 6 pixels per cel, hence a cel size of 6 x 10.
  EXPECT_EQ(e->Window().GetCelArray()->Count(), 5);
  EXPECT_EQ(e->Window().GetCelSize(), TSize(6, 10));
  EXPECT_EQ(e->Window().GetState(), 0);
  // After SetBitmap the window also carries WS_TABSTOP.
  EXPECT_NE(GetWindowLongA(e->Window().GetHandle(), GWL_STYLE) & LONG(WS_TABSTOP), 0);
}

TEST_F(BitmapWindow, DefaultBitmapOfEachType) {
  // Each pair maps a numeric interface type to the index of the default bitmap it must use when no
  // picture file is given.
  const std::pair<int, int> typeToDefault[] = {{0, 0}, {1, 2}, {2, 4}, {3, 3}, {4, 1}, {5, 0}};
  for (const auto& [type, index] : typeToDefault) {
    VBitmapTestElem* e = Add({TRect(10, 10, 50, 30), 2, 1, type});
    EXPECT_EQ(e->Window().GetDefaultBitmapIndex(), index) << "type " << type;
  }
}

// Type 9 is outside the known types. Creation reports the failure on stderr, and no cel array is
// made.
TEST_F(BitmapWindow, AnUnknownTypeIsReportedAndLeavesAWindowWithoutPictureOrInput) {
  ::testing::internal::CaptureStderr();
  VBitmapTestElem* e = Add({TRect(20, 20, 60, 50), 2, 1, 9});
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("Fail : file vmubmwin, line"));
  EXPECT_EQ(e->Window().GetCelArray(), nullptr);
  e->Window().EnableWindow(true);
  ::testing::internal::CaptureStderr();
  Perform(Act::LeftClick, e->ScreenPoint(10, 10));
  Perform(Act::RightClick, e->ScreenPoint(10, 10));
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(e->sent.empty());
}

}  // namespace
