// Push buttons, check boxes and radio buttons driven by injected mouse and
// key input, as a user would, on a frame at the screen's origin.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/check_box.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"

namespace {

using prtwin::MouseButton;

// A frame that records the notifications of its controls.
class NotifiedFrame : public TWindow {
 public:
  // A null parent makes the frame a top-level popup, 300 by 200, with nothing to host it; the
  // controls added later become its children.
  NotifiedFrame() : TWindow(static_cast<TWindow*>(nullptr), "frame") {
    Attr.Style = WS_POPUP | WS_VISIBLE;
    Attr.W = 300, Attr.H = 200;
  }
  struct Notification {
    UINT id;
    UINT code;
    HWND control;
  };
  // Every notification from every control is kept in arrival order, so Clicks() counts all of
  // them, not only BN_CLICKED.
  std::vector<Notification> notifications;

 protected:
  const char* GetClassName() const override { return "ButtonTestFrame"; }
  void EvCommand(UINT id, HWND control, UINT code) override { notifications.push_back({id, code, control}); }
};

class FrameworkButtons : public testing::Test {
 protected:
  // The controls are released before the frame that parents them, and then the messages their
  // destruction queued are pumped so none reach the next test.
  void TearDown() override {
    controls.clear();
    frame.reset();
    prtwin::PumpMessages();
  }
  // The control goes into `controls`, which owns it until TearDown. The returned reference stays
  // valid when the vector grows, because only the unique_ptr moves. Styles added here only take
  // effect when called before Show(), which creates the windows.
  template <class Control>
  Control& Add(int id, const char* text, int x, int y, int w, int h, DWORD extraStyle = 0) {
    auto control = std::make_unique<Control>(frame.get(), id, text, x, y, w, h);
    control->Attr.Style |= extraStyle;
    Control& ref = *control;
    controls.push_back(std::move(control));
    return ref;
  }
  void Show() {
    ASSERT_TRUE(frame->Create());
    prtwin::PumpMessages();
  }
  // BM_GETSTATE returns a bit mask that combines pushed, focus and check bits, so the tests test
  // single bits with & rather than comparing the whole value.
  static UINT State(const TWindow& w) { return UINT(w.SendMessage(BM_GETSTATE)); }
  static UINT Check(const TWindow& w) { return UINT(w.SendMessage(BM_GETCHECK)); }
  COLORREF Pixel(int x, int y) const { return prtwin::FramebufferPixel(frame->GetHandle(), x, y); }
  // Each input helper pumps right after it injects, so the control has handled the input by the
  // time the helper returns.
  void Press(POINT p) {
    prtwin::InjectMouseDown(MouseButton::Left, p);
    prtwin::PumpMessages();
  }
  void Release(POINT p) {
    prtwin::InjectMouseUp(MouseButton::Left, p);
    prtwin::PumpMessages();
  }
  void Move(POINT p) {
    // MK_LBUTTON reports the left button as still held during the move, as it is while dragging
    // after Press().
    prtwin::InjectMouseMove(p, MK_LBUTTON);
    prtwin::PumpMessages();
  }
  size_t Clicks() const { return frame->notifications.size(); }

  std::unique_ptr<NotifiedFrame> frame = std::make_unique<NotifiedFrame>();
  std::vector<std::unique_ptr<TWindow>> controls;
};

TEST_F(FrameworkButtons, APushButtonLooksPushedWhileHeldAndClicksOnReleaseOverItself) {
  TButton& button = Add<TButton>(7, "Go", 10, 10, 80, 30);
  Show();
  // The point (20, 10) lies on the top edge of the button placed at (10, 10). That edge is drawn
  // with the highlight colour while the button is up and with the dark shadow while it is down.
  EXPECT_EQ(Pixel(20, 10), GetSysColor(COLOR_3DHIGHLIGHT));  // raised
  Press({30, 20});
  EXPECT_TRUE(State(button) & BST_PUSHED);
  EXPECT_EQ(GetCapture(), button.GetHandle());
  EXPECT_EQ(Pixel(20, 10), GetSysColor(COLOR_3DDKSHADOW));  // sunken
  Move({150, 100});  // off the button: it comes up, the mouse stays captured
  EXPECT_FALSE(State(button) & BST_PUSHED);
  Move({40, 20});
  EXPECT_TRUE(State(button) & BST_PUSHED);
  EXPECT_EQ(Clicks(), 0u);
  Release({40, 20});
  EXPECT_FALSE(State(button) & BST_PUSHED);
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(Clicks(), 1u);
  EXPECT_EQ(frame->notifications[0].id, 7u);
  EXPECT_EQ(frame->notifications[0].code, BN_CLICKED);
  EXPECT_EQ(frame->notifications[0].control, button.GetHandle());
  EXPECT_TRUE(State(button) & BST_FOCUS);  // a click takes the focus

  // Pressing over the button and releasing at (200, 150), outside it, must release the capture
  // without adding a notification.
  Press({30, 20});
  Release({200, 150});  // let go elsewhere: no click
  EXPECT_EQ(Clicks(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FrameworkButtons, TheSpaceBarPushesAFocusedButtonAndClicksOnceOnRelease) {
  TButton& button = Add<TButton>(3, "Go", 10, 10, 80, 30);
  Show();
  button.SetFocus();
  prtwin::InjectKeyDown(VK_SPACE);
  // Two key-downs with one key-up below must still give a single click, so a repeat does not press
  // the button again.
  prtwin::InjectKeyDown(VK_SPACE);  // the key repeats
  prtwin::PumpMessages();
  EXPECT_TRUE(State(button) & BST_PUSHED);
  EXPECT_EQ(Clicks(), 0u);
  prtwin::InjectKeyUp(VK_SPACE);
  prtwin::PumpMessages();
  EXPECT_FALSE(State(button) & BST_PUSHED);
  EXPECT_EQ(Clicks(), 1u);

  // Focus is taken away while Space is down, so the later key-up arrives with no focused button to
  // click.
  prtwin::InjectKeyDown(VK_SPACE);
  prtwin::PumpMessages();
  SetFocus(nullptr);  // losing the focus lets the button up without a click
  prtwin::InjectKeyUp(VK_SPACE);
  prtwin::PumpMessages();
  EXPECT_FALSE(State(button) & BST_PUSHED);
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(FrameworkButtons, SetStateShowsTheButtonPushedWithoutAClick) {
  TButton& button = Add<TButton>(3, "Go", 10, 10, 80, 30);
  Show();
  // BM_SETSTATE changes only how the button looks. The edge pixel follows it, while the click
  // count stays at zero until BM_CLICK.
  button.SendMessage(BM_SETSTATE, TRUE);
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(20, 10), GetSysColor(COLOR_3DDKSHADOW));
  button.SendMessage(BM_SETSTATE, FALSE);
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(20, 10), GetSysColor(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(Clicks(), 0u);
  button.SendMessage(BM_CLICK);
  // SendMessage is synchronous and no pump comes between, so the click notification must reach the
  // frame while BM_CLICK is being handled.
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(FrameworkButtons, ADisabledButtonTakesNoInput) {
  TButton& button = Add<TButton>(3, "Go", 10, 10, 80, 30);
  Show();
  // The window is disabled after creation, so the press and release at its centre must neither
  // push it nor notify.
  button.EnableWindow(false);
  Press({30, 20});
  Release({30, 20});
  EXPECT_EQ(Clicks(), 0u);
  EXPECT_FALSE(State(button) & BST_PUSHED);
}

TEST_F(FrameworkButtons, AnAutomaticCheckBoxTogglesAndAPlainOneOnlyTellsItsParent) {
  TCheckBox& automatic = Add<TCheckBox>(1, "Auto", 10, 10, 100, 20);
  TCheckBox& plain = Add<TCheckBox>(2, "Plain", 10, 40, 100, 20);
  // Only the type bits are replaced, and this happens before Show creates the window, so the
  // second box is made as BS_CHECKBOX and does not toggle itself.
  plain.Attr.Style = (plain.Attr.Style & ~BS_TYPEMASK) | BS_CHECKBOX;
  Show();
  const COLORREF inside = Pixel(10 + 3, 10 + 3 + 3);  // the box is 13 high, centred in 20
  EXPECT_EQ(inside, GetSysColor(COLOR_WINDOW));
  Press({50, 20});
  Release({50, 20});
  EXPECT_EQ(Check(automatic), BST_CHECKED);
  // The tick is checked 5 pixels in from the box's left and 9 below its top (10 + 3), a point that
  // stays in the window colour while the box is unchecked.
  EXPECT_EQ(Pixel(10 + 5, 10 + 3 + 9), GetSysColor(COLOR_WINDOWTEXT));  // the tick
  Press({50, 20});
  Release({50, 20});
  EXPECT_EQ(Check(automatic), BST_UNCHECKED);
  Press({50, 50});
  Release({50, 50});
  EXPECT_EQ(Check(plain), BST_UNCHECKED);
  // The count is three: two clicks on the automatic box and one on the plain box, which notifies
  // even though its check stays off.
  EXPECT_EQ(Clicks(), 3u);
  plain.SendMessage(BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(Check(plain), BST_CHECKED);
  EXPECT_EQ(plain.GetCheck(), BST_CHECKED);
}

TEST_F(FrameworkButtons, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly) {
  // WS_GROUP on `a` and on `other` starts two groups: a, b and c form one, and `other` forms the
  // second by itself.
  TRadioButton& a = Add<TRadioButton>(1, "A", 10, 10, 80, 20, WS_GROUP);
  TRadioButton& b = Add<TRadioButton>(2, "B", 10, 35, 80, 20);
  TRadioButton& c = Add<TRadioButton>(3, "C", 10, 60, 80, 20);
  TRadioButton& other = Add<TRadioButton>(4, "Other", 10, 100, 80, 20, WS_GROUP);
  Show();
  a.SetCheck(BST_CHECKED);
  other.SetCheck(BST_CHECKED);
  // The point (40, 45) is inside `b`, which spans y 35 to 55.
  Press({40, 45});
  Release({40, 45});
  EXPECT_EQ(Check(a), BST_UNCHECKED);
  EXPECT_EQ(Check(b), BST_CHECKED);
  EXPECT_EQ(Check(c), BST_UNCHECKED);
  EXPECT_EQ(Check(other), BST_CHECKED);  // another group
  EXPECT_EQ(Pixel(10 + 6, 35 + 4 + 6), GetSysColor(COLOR_WINDOWTEXT));  // b's dot
  Press({40, 45});
  Release({40, 45});
  EXPECT_EQ(Check(b), BST_CHECKED);  // clicking a checked one keeps it checked
}

}  // namespace
