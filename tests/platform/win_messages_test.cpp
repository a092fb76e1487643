/*
 * Tests message delivery and window management. Covered are the order of sent and posted messages,
 * the messages of creation and destruction, posts to destroyed windows and from another thread,
 * handle values, GetMessage with quit and with an empty queue, Z-order, frame sizes and coordinate
 * conversion. Windows come from MakeWindow, the shared log records every delivered message,
 * MessagesTo filters it for one window, and Pump dispatches queued messages. Tests clear the log
 * after setup so only the messages of the step under test are compared, and TearDown destroys all
 * windows.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "prtwin/input_injection.h"
#include "window_test_support.h"

namespace {

using platformtest::Log;
using platformtest::MessagesTo;

class WinMessages : public ::testing::Test {
 protected:
  void TearDown() override { platformtest::DestroyAll(); }
};

// Each step is 'S' (send) or 'P' (post) followed by a message offset from
// WM_USER; the log must hold the offsets in the expected order after a pump.
struct OrderCase {
  const char* steps;
  const char* expected;
};

class WinMessageOrder : public WinMessages, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(WinMessageOrder, SendIsImmediatePostWaitsForTheLoop) {
  HWND w = platformtest::MakeWindow(nullptr, 0, 0, 50, 50);
  platformtest::Pump();
  Log().clear();
  const std::string steps = GetParam().steps;
  // Steps are three characters apart. "S1 P2 S3" has its letters at 0, 3 and 6 and its digits at
  // 1, 4 and 7, so only one-digit offsets are possible.
  for (size_t i = 0; i + 1 < steps.size(); i += 3) {
    const UINT message = WM_USER + UINT(steps[i + 1] - '0');
    if (steps[i] == 'S')
      SendMessageA(w, message, 0, 0);
    else
      PostMessageA(w, message, 0, 0);
  }
  platformtest::Pump();
  std::string seen;
  for (const auto& r : Log())
    if (r.message >= WM_USER && r.message < WM_USER + 10) seen += char('0' + (r.message - WM_USER)) + std::string(" ");
  EXPECT_EQ(seen, GetParam().expected);
}

// For "P1 S2 P3 S4", the sends run at once as 2 and 4. The posts wait for the pump and arrive in
// posting order, as 1 and 3.
INSTANTIATE_TEST_SUITE_P(Sequences, WinMessageOrder,
                         ::testing::Values(OrderCase{"S1 P2 S3", "1 3 2 "}, OrderCase{"P1 P2 P3", "1 2 3 "},
                                           OrderCase{"P1 S2 P3 S4", "2 4 1 3 "}, OrderCase{"S1 S2", "1 2 "}));

TEST_F(WinMessages, SendReturnsTheProcedureResult) {
  HWND w = platformtest::MakeWindow(nullptr, 0, 0, 50, 50);
  SetWindowTextA(w, "hello");
  char buffer[4];
  // The four-byte buffer holds three characters plus the terminator, and the result counts only
  // the characters copied.
  EXPECT_EQ(GetWindowTextA(w, buffer, sizeof buffer), 3);  // cut to the buffer, as Windows does
  EXPECT_STREQ(buffer, "hel");
  // The length message reports the full text, unaffected by the shortened read.
  EXPECT_EQ(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0), 5);
}

TEST_F(WinMessages, CreationSendsItsMessagesInOrder) {
  Log().clear();
  HWND w = platformtest::MakeWindow(nullptr, 10, 20, 50, 50);
  const std::vector<UINT> expected{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW};
  EXPECT_EQ(MessagesTo(w, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}), expected);
}

TEST_F(WinMessages, DestroyingDestroysChildrenBeforeTheParentIsGone) {
  HWND parent = platformtest::MakeWindow(nullptr, 0, 0, 100, 100);
  HWND child = platformtest::MakeWindow(parent, 0, 0, 10, 10);
  HWND grandchild = platformtest::MakeWindow(child, 0, 0, 5, 5);
  Log().clear();
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> seen;
  for (const auto& r : Log())
    if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) seen.emplace_back(r.hwnd, r.message);
  // WM_DESTROY goes downward from the parent, and WM_NCDESTROY comes back upward from the deepest
  // window.
  const std::vector<std::pair<HWND, UINT>> expected{
      {parent, WM_DESTROY},      {child, WM_DESTROY},    {grandchild, WM_DESTROY},
      {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandchild));
}

TEST_F(WinMessages, MessagesPostedToADestroyedWindowAreDropped) {
  HWND w = platformtest::MakeWindow(nullptr, 0, 0, 50, 50);
  PostMessageA(w, WM_USER + 1, 0, 0);
  DestroyWindow(w);
  Log().clear();
  platformtest::Pump();
  // The message posted before the destroy is never delivered.
  EXPECT_TRUE(Log().empty());
  // Posting to a handle whose window is gone fails.
  EXPECT_FALSE(PostMessageA(w, WM_USER + 1, 0, 0));
}

// Another thread may post at any time, as a failing worker thread does,
// while this thread makes and destroys windows and moves the pointer.
TEST_F(WinMessages, PostingFromAnotherThreadIsSafeWhileWindowsComeAndGo) {
  constexpr int kPosts = 20000;
  HWND target = platformtest::MakeWindow(nullptr, 0, 0, 50, 50);
  std::atomic<bool> posting{true};
  std::thread poster([&] {
    for (int i = 0; i < kPosts; ++i) EXPECT_TRUE(PostMessageA(target, WM_USER + 2, 0, 0));
    posting = false;
  });
  // Windows are made and destroyed, and the pointer moved, for as long as the poster runs, so
  // posting overlaps changes to the window set.
  for (int i = 0; posting; ++i) {
    HWND w = platformtest::MakeWindow(nullptr, 0, 0, 5, 5);
    prtwin::InjectMouseMove(POINT{100 + i % 50, 100});
    DestroyWindow(w);
  }
  poster.join();
  Log().clear();
  platformtest::Pump();
  // Every post must arrive exactly once; none is lost to the window churn on this thread.
  EXPECT_EQ(MessagesTo(target, {WM_USER + 2}).size(), size_t(kPosts));
}

TEST_F(WinMessages, HandlesFitIn32BitsAndAreNeverReused) {
  std::vector<HWND> seen;
  for (int i = 0; i < 50; ++i) {
    HWND w = platformtest::MakeWindow(nullptr, 0, 0, 5, 5);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(w) >> 32, 0u);
    // Even though each window is destroyed before the next is made, no handle value repeats across
    // the 50.
    for (HWND old : seen) EXPECT_NE(old, w);
    seen.push_back(w);
    DestroyWindow(w);
  }
}

TEST_F(WinMessages, QuitEndsTheMessageLoop) {
  HWND w = platformtest::MakeWindow(nullptr, 0, 0, 50, 50);
  PostMessageA(w, WM_USER + 1, 0, 0);
  PostQuitMessage(7);
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 1);
  // The message posted before the quit comes first. Then GetMessage returns FALSE for WM_QUIT,
  // carrying the exit code in wParam.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(WinMessages, AnEmptyQueueWithNothingToWaitForIsAnErrorNotAHang) {
  MSG msg;
  // With nothing queued and nothing to wait for, GetMessage returns -1 instead of blocking.
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), -1);
}

TEST_F(WinMessages, ZOrderFollowsCreationAndRestacking) {
  HWND parent = platformtest::MakeWindow(nullptr, 0, 0, 100, 100);
  HWND a = platformtest::MakeWindow(parent, 0, 0, 10, 10);
  HWND b = platformtest::MakeWindow(parent, 0, 0, 10, 10);
  HWND c = platformtest::MakeWindow(parent, 0, 0, 10, 10);
  auto order = [&] {
    std::vector<HWND> out;
    // GW_CHILD yields the topmost child, and GW_HWNDNEXT steps downward.
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
  };
  EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));  // newest on top
  BringWindowToTop(a);
  EXPECT_EQ(order(), (std::vector<HWND>{a, c, b}));
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
  // Passing b as the insert-after window places c directly below b.
  SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // directly below b
  EXPECT_EQ(order(), (std::vector<HWND>{b, c, a}));
  EXPECT_EQ(GetWindow(c, GW_HWNDFIRST), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDLAST), a);
}

TEST_F(WinMessages, AdjustWindowRectAddsTheFrameOfTheStyle) {
  struct Case {
    DWORD style, exStyle;
    RECT expected;
  };
  // Child styles without a border leave the rectangle unchanged. WS_BORDER adds 1 on each side,
  // and a client edge adds 2. WS_CAPTION adds a frame of 3 plus a caption of 19 on top
  // (20-3-19=-2). WS_OVERLAPPEDWINDOW adds 4 on each side (20-4-19=-3).
  const Case cases[] = {
      {WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, {10, 20, 310, 220}},
      {WS_CHILD | WS_BORDER, 0, {9, 19, 311, 221}},
      {WS_OVERLAPPED | WS_CAPTION, 0, {7, -2, 313, 223}},
      {WS_OVERLAPPEDWINDOW, 0, {6, -3, 314, 224}},
      {WS_CHILD, WS_EX_CLIENTEDGE, {8, 18, 312, 222}},
  };
  for (const Case& c : cases) {
    RECT r{10, 20, 310, 220};
    AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle);
    EXPECT_TRUE(EqualRect(&r, &c.expected)) << std::hex << c.style << " " << r.left << "," << r.top << ","
                                            << r.right << "," << r.bottom;
  }
}

TEST_F(WinMessages, ClientCoordinatesFollowFramesAndParents) {
  HWND top = platformtest::MakeWindow(nullptr, 100, 50, 300, 200, CLR_INVALID, WS_CAPTION);
  HWND child = platformtest::MakeWindow(top, 10, 20, 100, 100, CLR_INVALID, WS_BORDER);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  // top frame 3 and caption 19, then the child's 1-pixel border
  EXPECT_EQ(p.x, 100 + 3 + 10 + 1);
  EXPECT_EQ(p.y, 50 + 3 + 19 + 20 + 1);
  ScreenToClient(child, &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  RECT client;
  GetClientRect(child, &client);
  // 100 wide, less the 1-pixel border on each side, gives 98.
  EXPECT_EQ(client.right, 98);
  WINDOWPLACEMENT placement{};
  ASSERT_TRUE(GetWindowPlacement(child, &placement));
  // 44 is the size of WINDOWPLACEMENT, which must be filled into length.
  EXPECT_EQ(placement.length, 44u);
  EXPECT_EQ(placement.rcNormalPosition.left, 10);
  // The normal position is in parent coordinates; 80-30 gives the width of 50 checked below.
  placement.rcNormalPosition = RECT{30, 40, 80, 90};
  ASSERT_TRUE(SetWindowPlacement(child, &placement));
  RECT moved;
  GetWindowRect(child, &moved);
  EXPECT_EQ(moved.right - moved.left, 50);
  // A zero length is rejected.
  placement.length = 0;
  EXPECT_FALSE(SetWindowPlacement(child, &placement));
}

}  // namespace
