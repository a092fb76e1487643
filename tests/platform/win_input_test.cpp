/*
 * Tests injected mouse and keyboard input against windows built by the test support helpers. A
 * mouse press goes to the deepest visible, enabled window under the point, with coordinates
 * relative to that window's client area. Capture redirects mouse messages, double clicks reach
 * only classes that request them, keys reach the focus window and are translated into characters,
 * and focus changes send kill-focus and set-focus. Each test clears the shared log after setup and
 * pumps before inspecting it, so only messages caused by the injected input are compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "prtwin/input_injection.h"
#include "window_test_support.h"

namespace {

using platformtest::Log;

class WinInput : public ::testing::Test {
 protected:
  // Capture is released before the windows go, so a test that fails while holding capture does not
  // leave it set for the next one.
  void TearDown() override {
    ReleaseCapture();
    platformtest::DestroyAll();
  }
};

// top at (100,100) 200x200, no frame:
//   a (10,10) 80x80 with child a1 (5,5) 20x20
//   b (50,50) 80x80 above a
//   hidden (150,10) 30x30, disabled (150,60) 30x30
struct HitCase {
  // Point in screen coordinates at which the button is pressed.
  POINT screen;
  const char* expected;
  // Expected client coordinates in the message's lParam; ignored when no window is expected.
  int clientX, clientY;
};

class WinHitTest : public WinInput, public ::testing::WithParamInterface<HitCase> {};

// Example: top's client area starts at (100,100), a at (110,110) and a1 at (115,115). The point
// (129,129) is still inside a1, which spans 115 to 134, so the client position is (14,14). b only
// begins at (150,150).
TEST_P(WinHitTest, InputGoesToTheDeepestVisibleEnabledWindow) {
  HWND top = platformtest::MakeWindow(nullptr, 100, 100, 200, 200);
  HWND a = platformtest::MakeWindow(top, 10, 10, 80, 80);
  HWND a1 = platformtest::MakeWindow(a, 5, 5, 20, 20);
  HWND b = platformtest::MakeWindow(top, 50, 50, 80, 80);
  HWND hidden = platformtest::MakeWindow(top, 150, 10, 30, 30);
  ShowWindow(hidden, SW_HIDE);
  HWND disabled = platformtest::MakeWindow(top, 150, 60, 30, 30);
  EnableWindow(disabled, FALSE);
  platformtest::Pump();
  Log().clear();
  const std::map<std::string, HWND> names{{"top", top}, {"a", a}, {"a1", a1}, {"b", b}, {"none", nullptr}};

  // Shift is passed as a held modifier, so the down message must carry MK_SHIFT together with
  // MK_LBUTTON.
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, GetParam().screen, MK_SHIFT);
  platformtest::Pump();
  const HWND expected = names.at(GetParam().expected);
  const platformtest::Recorded* down = nullptr;
  // Keeps the last button-down in the log, or null when no window received one.
  for (const auto& r : Log())
    if (r.message == WM_LBUTTONDOWN) down = &r;
  if (!expected) {
    EXPECT_EQ(down, nullptr);
    return;
  }
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->hwnd, expected);
  // Client coordinates are signed 16-bit halves of lParam, hence the cast to short.
  EXPECT_EQ(short(LOWORD(ULONG_PTR(down->lParam))), GetParam().clientX);
  EXPECT_EQ(short(HIWORD(ULONG_PTR(down->lParam))), GetParam().clientY);
  EXPECT_EQ(down->wParam, MK_LBUTTON | MK_SHIFT);
  // Releases the button so the next parameter starts with no button held.
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, GetParam().screen);
}

// (255,115) lands in the hidden child at 250 to 279 across, and (255,165) in the disabled one.
// Both fall through to top at (155,15) and (155,65). (400,400) is outside every window.
INSTANTIATE_TEST_SUITE_P(Points, WinHitTest,
                         ::testing::Values(HitCase{{105, 105}, "top", 5, 5}, HitCase{{120, 120}, "a1", 5, 5},
                                           HitCase{{112, 112}, "a", 2, 2}, HitCase{{160, 160}, "b", 10, 10},
                                           HitCase{{129, 129}, "a1", 14, 14},
                                           HitCase{{255, 115}, "top", 155, 15},  // hidden child passed over
                                           HitCase{{255, 165}, "top", 155, 65},  // disabled child passed over
                                           HitCase{{400, 400}, "none", 0, 0}));

TEST_F(WinInput, CaptureTakesInputWhereverThePointerIs) {
  HWND top = platformtest::MakeWindow(nullptr, 100, 100, 200, 200);
  HWND a = platformtest::MakeWindow(top, 10, 10, 50, 50);
  platformtest::MakeWindow(top, 100, 100, 50, 50);
  SetCapture(a);
  Log().clear();
  // a's client area starts at screen x 110, so the move gives 260-110=150 and the release at x 50
  // gives -60, even though the pointer is outside a.
  prtwin::InjectMouseMove(POINT{260, 260});
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{50, 40});
  platformtest::Pump();
  std::vector<platformtest::Recorded> mouse;
  for (const auto& r : Log())
    if (r.message == WM_MOUSEMOVE || r.message == WM_LBUTTONUP) mouse.push_back(r);
  ASSERT_EQ(mouse.size(), 2u);
  EXPECT_EQ(mouse[0].hwnd, a);
  EXPECT_EQ(mouse[0].message, UINT(WM_MOUSEMOVE));
  EXPECT_EQ(short(LOWORD(ULONG_PTR(mouse[0].lParam))), 150);
  EXPECT_EQ(mouse[1].hwnd, a);
  EXPECT_EQ(short(LOWORD(ULONG_PTR(mouse[1].lParam))), -60);  // left of the window: negative
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WinInput, DoubleClickOnlyForClassesThatAskForIt) {
  HWND top = platformtest::MakeWindow(nullptr, 0, 0, 200, 100);
  HWND plain = platformtest::MakeWindow(top, 0, 0, 100, 100);
  // The final true makes the window's class ask for double clicks.
  HWND dbl = platformtest::MakeWindow(top, 100, 0, 100, 100, CLR_INVALID, 0, 0, true);
  Log().clear();
  prtwin::InjectDoubleClick(prtwin::MouseButton::Left, POINT{50, 50});
  prtwin::InjectDoubleClick(prtwin::MouseButton::Left, POINT{150, 50});
  platformtest::Pump();
  // The window that did not ask sees a plain button-down and no double-click message; the other
  // sees only the double click.
  EXPECT_EQ(platformtest::MessagesTo(plain, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), std::vector<UINT>{WM_LBUTTONDOWN});
  EXPECT_EQ(platformtest::MessagesTo(dbl, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), std::vector<UINT>{WM_LBUTTONDBLCLK});
  // Leaves no button held down after the test.
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{150, 50});
}

TEST_F(WinInput, KeysGoToTheFocusWindowAndTranslateToCharacters) {
  HWND top = platformtest::MakeWindow(nullptr, 0, 0, 200, 100);
  HWND edit = platformtest::MakeWindow(top, 0, 0, 100, 100);
  SetFocus(edit);
  Log().clear();
  prtwin::InjectKeyDown('A');
  prtwin::InjectKeyUp('A');
  prtwin::InjectChar('7');
  platformtest::Pump();
  std::vector<std::pair<UINT, WPARAM>> seen;
  for (const auto& r : Log())
    if (r.hwnd == edit && (r.message == WM_KEYDOWN || r.message == WM_KEYUP || r.message == WM_CHAR))
      seen.emplace_back(r.message, r.wParam);
  // The key-down for 'A' is translated to a lowercase 'a' because Shift is not down, and the
  // translated WM_CHAR arrives before the key-up. InjectChar adds a WM_CHAR with no key messages.
  const std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}, {WM_CHAR, '7'}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST_F(WinInput, FocusMessagesAndLosingFocusWithTheWindow) {
  HWND top = platformtest::MakeWindow(nullptr, 0, 0, 200, 100);
  HWND a = platformtest::MakeWindow(top, 0, 0, 50, 50);
  HWND b = platformtest::MakeWindow(top, 50, 0, 50, 50);
  SetFocus(a);
  Log().clear();
  // SetFocus returns the window that had focus, after sending kill-focus to it and set-focus to
  // the new one.
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(platformtest::MessagesTo(a, {WM_KILLFOCUS}).size(), 1u);
  EXPECT_EQ(platformtest::MessagesTo(b, {WM_SETFOCUS}).size(), 1u);
  DestroyWindow(b);
  // Destroying the focus window leaves no window with focus.
  EXPECT_EQ(GetFocus(), nullptr);
}

}  // namespace
