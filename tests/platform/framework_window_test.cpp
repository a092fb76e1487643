/*
 * Exercises TWindow through RecordingWindow, which logs its handlers' calls in order and fills its
 * client area with one colour, so the layout can be read back from the framebuffer. A parent's
 * Create builds its declared children during SetupWindow. The tests then check the
 * handle-to-object map, painting, and mouse dispatch in client coordinates. They also check that
 * destroying a parent, or deleting a window object, takes its windows away. Further cases cover
 * TStatic captions, a child whose parent has no window, and how TColor packs its components.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/static.h"
#include "platform/framework/window.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"

namespace {

class RecordingWindow : public TWindow {
 public:
  RecordingWindow(TWindow* parent, const char* title, COLORREF fill) : TWindow(parent, title), mFill(fill) {}
  std::vector<std::string> events;

 protected:
  const char* GetClassName() const override { return "FrameworkTestWindow"; }
  // The base call creates this window's children; without it the child in the first test would
  // have no handle.
  void SetupWindow() override {
    events.push_back("setup");
    TWindow::SetupWindow();
  }
  // Ignores the erase flag and the paint rectangle and fills the whole client area. The brush is
  // made and freed on each paint.
  void Paint(HDC dc, bool, const TRect&) override {
    events.push_back("paint");
    HBRUSH brush = CreateSolidBrush(mFill);
    const TRect client = GetClientRect();
    FillRect(dc, &client, brush);
    DeleteObject(brush);
  }
  void EvLButtonDown(UINT keys, const TPoint& p) override {
    // p is relative to this window: a click at 12,13 in the frame reaches the child at 10,10 as
    // 2,3.
    events.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y) + ((keys & MK_CONTROL) ? " ctrl" : ""));
  }
  void EvDestroy() override {
    events.push_back("destroy");
    TWindow::EvDestroy();
  }

 private:
  COLORREF mFill;
};

TEST(FrameworkWindow, CreatesChildrenInSetupAndDispatchesToHandlers) {
  RecordingWindow frame(nullptr, "frame", RGB(255, 255, 255));
  frame.Attr.Style = WS_POPUP | WS_VISIBLE;
  frame.Attr.X = 0, frame.Attr.Y = 0, frame.Attr.W = 100, frame.Attr.H = 80;
  RecordingWindow child(&frame, "child", RGB(0, 0, 255));
  child.Attr.X = 10, child.Attr.Y = 10, child.Attr.W = 30, child.Attr.H = 20;
  child.Attr.Id = 42;
  ASSERT_TRUE(frame.Create());
  ASSERT_NE(child.GetHandle(), nullptr);  // created by the parent's SetupWindow
  EXPECT_EQ(TWindow::GetWindowPtr(child.GetHandle()), &child);
  EXPECT_EQ(GetParent(child.GetHandle()), frame.GetHandle());
  EXPECT_EQ(GetDlgCtrlID(child.GetHandle()), 42);
  EXPECT_EQ(child.GetWindowText(), "child");

  prtwin::PumpMessages();
  // The child covers 10..40 by 10..30 of the frame, so 15,15 shows its blue and 5,5 the frame's
  // white.
  EXPECT_EQ(prtwin::FramebufferPixel(frame.GetHandle(), 15, 15), RGB(0, 0, 255));
  EXPECT_EQ(prtwin::FramebufferPixel(frame.GetHandle(), 5, 5), RGB(255, 255, 255));

  prtwin::InjectMouseDown(prtwin::MouseButton::Left, POINT{12, 13}, MK_CONTROL);
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{12, 13});
  prtwin::PumpMessages();
  EXPECT_EQ(child.events.back(), "down 2,3 ctrl");

  // Kept because Destroy clears the child's handle, as checked next. Destroying the frame also
  // destroys the child's window and removes it from the map.
  const HWND childHandle = child.GetHandle();
  frame.Destroy();
  EXPECT_FALSE(IsWindow(childHandle));
  EXPECT_EQ(child.GetHandle(), nullptr);
  EXPECT_EQ(TWindow::GetWindowPtr(childHandle), nullptr);
  // The log runs from setup to destroy, with the paint and the click in between.
  EXPECT_EQ(child.events.front(), "setup");
  EXPECT_EQ(child.events.back(), "destroy");
}

TEST(FrameworkWindow, DeletingTheObjectDestroysItsWindow) {
  auto window = std::make_unique<RecordingWindow>(nullptr, "w", 0);
  window->Attr.Style = WS_POPUP;
  ASSERT_TRUE(window->Create());
  const HWND handle = window->GetHandle();
  // Resetting runs the destructor, which destroys the window.
  window.reset();
  EXPECT_FALSE(IsWindow(handle));
}

// A static's handler replaces its title while the text is set; a long text
// (kept on the heap) must reach the window whole.
TEST(FrameworkWindow, ACaptionSetOnAStaticReachesItsWindow) {
  TWindow parent(static_cast<TWindow*>(nullptr), "p");
  parent.Attr.Style = WS_POPUP;
  TStatic label(&parent, 1, "short", 0, 0, 100, 20);
  ASSERT_TRUE(parent.Create());
  const std::string longText(100, 'x');
  label.SetCaption(longText.c_str());
  EXPECT_EQ(label.GetWindowText(), longText);
  // A shorter caption replaces the long one whole.
  label.SetCaption("again");
  EXPECT_EQ(label.GetWindowText(), "again");
}

TEST(FrameworkWindow, AChildWithoutACreatedParentIsNotCreated) {
  RecordingWindow parent(nullptr, "p", 0);
  RecordingWindow child(&parent, "c", 0);
  // The parent was never created, so the child has no window to live in and Create fails.
  EXPECT_FALSE(child.Create());
  EXPECT_EQ(child.GetHandle(), nullptr);
}

TEST(FrameworkColor, ComponentsAndValue) {
  // Red sits in the low byte: 0x12,0x34,0x56 pack to 0x00563412, computed at compile time. LtRed
  // is 0xFF in that byte alone.
  constexpr TColor c(0x12, 0x34, 0x56);
  static_assert(c.GetValue() == 0x00563412);
  EXPECT_EQ(c.Red(), 0x12);
  EXPECT_EQ(c.Blue(), 0x56);
  EXPECT_EQ(TColor::LtRed.GetValue(), 0x000000FFu);
}

}  // namespace
