// Sliders moved by injected mouse and key input; the parent hears each move.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/slider.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"

namespace {

using prtwin::MouseButton;

// A frame that records its sliders' scroll messages as "H 5 37" (message,
// code, position carried).
class ScrollFrame : public TWindow {
 public:
  // A top-level popup of 300 by 300 pixels, large enough for every slider these tests place at
  // 10,10 with a length of up to 211 pixels.
  ScrollFrame() : TWindow(static_cast<TWindow*>(nullptr), "frame") {
    Attr.Style = WS_POPUP | WS_VISIBLE;
    Attr.W = 300, Attr.H = 300;
  }
  std::vector<std::string> scrolls;

 protected:
  const char* GetClassName() const override { return "SliderTestFrame"; }
  // Scroll notifications are recorded and answered with 0 without reaching TWindow::WindowProc.
  // Every other message goes to the base, so the frame still paints and creates its children.
  // LOWORD of wParam is the scroll code and HIWORD the position, so "H 5 37" is an SB_THUMBTRACK
  // at 37.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
      scrolls.push_back(std::string(message == WM_HSCROLL ? "H " : "V ") + std::to_string(LOWORD(wParam)) + " " +
                        std::to_string(HIWORD(wParam)));
      return 0;
    }
    return TWindow::WindowProc(message, wParam, lParam);
  }
};

class FrameworkSlider : public testing::Test {
 protected:
  // The slider is released before the frame it was built on. The queue is then pumped so messages
  // left behind by the destruction are handled inside this test.
  void TearDown() override {
    slider.reset();
    frame.reset();
    prtwin::PumpMessages();
  }
  // Creating the frame creates the slider as its child with id 9, so the range is set only once
  // the slider has a window, and the pump lets the first paint finish. EXPECT_TRUE is used because
  // gtest's ASSERT macros cannot return from a function that returns a reference.
  template <class Slider>
  Slider& Make(int x, int y, int w, int h, int minimum, int maximum) {
    auto made = std::make_unique<Slider>(frame.get(), 9, x, y, w, h);
    Slider& ref = *made;
    slider = std::move(made);
    EXPECT_TRUE(frame->Create());
    ref.SetRange(minimum, maximum);
    prtwin::PumpMessages();
    return ref;
  }
  // Down and up, then a pump, so the slider has handled the key before the caller reads its
  // position.
  void Key(UINT key) {
    prtwin::InjectKeyDown(key);
    prtwin::InjectKeyUp(key);
    prtwin::PumpMessages();
  }
  void Mouse(bool down, POINT p) {
    if (down)
      prtwin::InjectMouseDown(MouseButton::Left, p);
    else
      prtwin::InjectMouseUp(MouseButton::Left, p);
    prtwin::PumpMessages();
  }
  void MoveTo(POINT p) {
    // MK_LBUTTON marks the move as made with the left button held, as during a drag.
    prtwin::InjectMouseMove(p, MK_LBUTTON);
    prtwin::PumpMessages();
  }
  // Coordinates are in the frame's client area, so a slider made at 10,10 adds 10 to its own
  // coordinates.
  COLORREF Pixel(int x, int y) const { return prtwin::FramebufferPixel(frame->GetHandle(), x, y); }

  std::unique_ptr<ScrollFrame> frame = std::make_unique<ScrollFrame>();
  std::unique_ptr<TSlider> slider;
};

TEST_F(FrameworkSlider, PositionsStayInTheRangeAndOnTheTicksWhenTheRulerSnaps) {
  TSlider& s = Make<THSlider>(10, 10, 200, 30, 10, 0);  // an inverted range is swapped
  EXPECT_EQ(s.GetMinimum(), 0);
  EXPECT_EQ(s.GetMaximum(), 10);
  // Clamping: 99 becomes the maximum 10 and -5 becomes the minimum 0.
  s.SetPosition(99);
  EXPECT_EQ(s.GetPosition(), 10);
  s.SetPosition(-5);
  EXPECT_EQ(s.GetPosition(), 0);
  s.SetRange(0, 100);
  // With a snapping ruler of 10, 37 lands on 40, the nearer tick; without snapping it stays at 37.
  // Narrowing the range to 50..60 then pulls 37 up to 50.
  s.SetRuler(10, true);
  s.SetPosition(37);
  EXPECT_EQ(s.GetPosition(), 40);
  s.SetRuler(10, false);
  s.SetPosition(37);
  EXPECT_EQ(s.GetPosition(), 37);
  s.SetRange(50, 60);  // the position moves inside
  EXPECT_EQ(s.GetPosition(), 50);
}

TEST_F(FrameworkSlider, KeysMoveTheThumbAndTellTheParent) {
  TSlider& s = Make<THSlider>(10, 10, 200, 30, 0, 100);
  // Focus sends the injected keys to the slider.
  s.SetFocus();
  struct Step {
    UINT key;
    int position;
    const char* scroll;
  };
  // Range 0..100 with a page of 10. Right and Down both step +1 with code 1, and Page Down adds 10
  // (2 to 12) with code 3. Left and Page Up go back with codes 0 and 2, and End and Home jump to
  // 100 and 0 with codes 7 and 6. Each key is followed by code 8, and none of these codes carries
  // a position.
  const Step steps[] = {{VK_RIGHT, 1, "H 1 0"}, {VK_DOWN, 2, "H 1 0"}, {VK_NEXT, 12, "H 3 0"},
                        {VK_LEFT, 11, "H 0 0"}, {VK_PRIOR, 1, "H 2 0"}, {VK_END, 100, "H 7 0"},
                        {VK_HOME, 0, "H 6 0"}};
  for (const Step& step : steps) {
    frame->scrolls.clear();
    Key(step.key);
    EXPECT_EQ(s.GetPosition(), step.position) << step.key;
    EXPECT_EQ(frame->scrolls, (std::vector<std::string>{step.scroll, "H 8 0"})) << step.key;
  }
  frame->scrolls.clear();
  // A key the slider does not handle sends no scroll message at all.
  Key('A');
  EXPECT_TRUE(frame->scrolls.empty());
}

TEST_F(FrameworkSlider, DraggingTheThumbAcrossSendsRisingPositionsAndEndsOnTheMaximum) {
  // 200 pixels for 100 units gives 2 pixels per unit.
  TSlider& s = Make<THSlider>(10, 10, 211, 30, 0, 100);  // 11-pixel thumb: 200 pixels of travel
  const TRect thumb = s.ThumbRect();
  EXPECT_EQ(thumb.left, 0);
  // The middle of the thumb: 5 pixels into the 11-pixel thumb and 15 down the 30-pixel height,
  // shifted by the slider's 10,10 offset.
  const POINT grab{10 + thumb.left + 5, 10 + 15};
  Mouse(true, grab);
  EXPECT_EQ(GetCapture(), s.GetHandle());
  // x runs from 15 to 235 in steps of 20. 220 pixels is 110 units, more than the range, so the
  // last moves are clamped to 100.
  for (int x = grab.x; x <= grab.x + 220; x += 20) MoveTo({x, grab.y + 40});  // off the slider: still dragging
  Mouse(false, {grab.x + 220, grab.y});
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_GE(frame->scrolls.size(), 4u);
  int previous = -1;
  // The last two messages come from the release and are checked below. Every message before them
  // must be code 5 with strictly rising positions.
  for (size_t i = 0; i + 2 < frame->scrolls.size(); ++i) {
    const std::string& scroll = frame->scrolls[i];
    // rfind at 0 is a starts-with test, and the position starts at index 4.
    ASSERT_EQ(scroll.rfind("H 5 ", 0), 0u) << scroll;
    const int position = std::stoi(scroll.substr(4));
    EXPECT_GT(position, previous);
    previous = position;
  }
  EXPECT_EQ(previous, 100);
  EXPECT_EQ(frame->scrolls[frame->scrolls.size() - 2], "H 4 100");
  EXPECT_EQ(frame->scrolls.back(), "H 8 0");
  EXPECT_EQ(s.GetPosition(), 100);
}

TEST_F(FrameworkSlider, AClickOnTheChannelPagesTowardsIt) {
  TSlider& s = Make<THSlider>(10, 10, 211, 30, 0, 100);
  s.SetPosition(50);
  // At 50 the thumb spans 100..111 in the slider, so x 200 (210 in the frame) lies beyond it and
  // pages by 10 to 60 with code 3. x 2 lies before the thumb and pages back to 50.
  Mouse(true, {10 + 200, 25});
  Mouse(false, {10 + 200, 25});
  EXPECT_EQ(s.GetPosition(), 60);
  EXPECT_EQ(frame->scrolls, (std::vector<std::string>{"H 3 0", "H 8 0"}));
  Mouse(true, {12, 25});
  Mouse(false, {12, 25});
  EXPECT_EQ(s.GetPosition(), 50);
}

TEST_F(FrameworkSlider, AVerticalSliderGrowsDownwardsAndSendsVerticalScrolls) {
  TSlider& s = Make<TVSlider>(10, 10, 30, 211, 0, 10);
  // At the maximum the thumb touches the bottom, and the pump repaints before any pixel is read.
  s.SetPosition(10);
  prtwin::PumpMessages();
  const TRect thumb = s.ThumbRect();
  EXPECT_EQ(thumb.bottom, 211);
  const int centre = 10 + (thumb.left + thumb.right) / 2;
  EXPECT_EQ(Pixel(centre, 10 + thumb.top), GetSysColor(COLOR_3DHIGHLIGHT));  // the raised thumb at the bottom
  EXPECT_EQ(Pixel(centre, 10), GetSysColor(COLOR_3DFACE));                   // the background above the channel
  s.SetFocus();
  // Up lowers the position from 10 to 9 with code 0, so the minimum is at the top.
  Key(VK_UP);
  EXPECT_EQ(s.GetPosition(), 9);
  EXPECT_EQ(frame->scrolls.front(), "V 0 0");
}

}  // namespace
