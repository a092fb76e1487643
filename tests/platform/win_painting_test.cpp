#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/screen/framebuffer.h"
#include "platform/win/window_opacity.h"
#include "prtwin/clock.h"
#include "prtwin/screen.h"
#include "window_test_support.h"

namespace {

using platformtest::Log;
using platformtest::MessagesTo;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A top-level window (white background) with:
//   a: red   at (10,10) 60x60
//   b: blue  at (40,40) 60x60, above a
//   t: transparent (paints nothing) at (30,30) 50x50, above both
//   c: green child of b at (0,0) 10x10
struct Scene {
  HWND top, a, b, t, c;
  Scene() {
    top = platformtest::MakeWindow(nullptr, 0, 0, 200, 150);
    a = platformtest::MakeWindow(top, 10, 10, 60, 60, kRed);
    b = platformtest::MakeWindow(top, 40, 40, 60, 60, kBlue);
    t = platformtest::MakeWindow(top, 30, 30, 50, 50, CLR_INVALID, 0, WS_EX_TRANSPARENT);
    c = platformtest::MakeWindow(b, 0, 0, 10, 10, kGreen);
    platformtest::Pump();
  }
  COLORREF At(int x, int y) const { return prtwin::FramebufferPixel(top, x, y); }
};

std::vector<uint32_t> Pixels(HWND top) {
  cairo_surface_t* s = prtwin::WindowFramebuffer(top);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<uint32_t> out(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    std::memcpy(&out[size_t(y) * size_t(w)], cairo_image_surface_get_data(s) + y * stride, size_t(w) * 4);
  for (auto& p : out) p &= 0xFFFFFF;
  return out;
}

// What a full back-to-front repaint of the whole tree gives.
std::vector<uint32_t> FullRepaint(HWND top) {
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return Pixels(top);
}

// A case's name as a test name: spaces become underscores.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

struct RepaintCase {
  const char* name;
  std::function<void(Scene&)> change;
};

void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }

class WinRepaint : public ::testing::TestWithParam<RepaintCase> {
 protected:
  void TearDown() override { platformtest::DestroyAll(); }
};

TEST_P(WinRepaint, PartialRepaintEqualsFullBackToFrontPaint) {
  Scene scene;
  GetParam().change(scene);
  platformtest::Pump();
  const std::vector<uint32_t> incremental = Pixels(scene.top);
  EXPECT_EQ(incremental, FullRepaint(scene.top)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WinRepaint,
    ::testing::Values(RepaintCase{"lower window invalidated", [](Scene& s) { InvalidateRect(s.a, nullptr, TRUE); }},
                      RepaintCase{"transparent invalidated", [](Scene& s) { InvalidateRect(s.t, nullptr, FALSE); }},
                      RepaintCase{"child of middle window", [](Scene& s) { InvalidateRect(s.c, nullptr, TRUE); }},
                      RepaintCase{"middle window moved", [](Scene& s) { MoveWindow(s.b, 90, 20, 60, 60, TRUE); }},
                      RepaintCase{"lower window hidden", [](Scene& s) { ShowWindow(s.a, SW_HIDE); }},
                      RepaintCase{"lower brought to top", [](Scene& s) { BringWindowToTop(s.a); }},
                      RepaintCase{"middle destroyed", [](Scene& s) { DestroyWindow(s.b); }}),
    CaseName<RepaintCase>);

class WinPainting : public ::testing::Test {
 protected:
  void TearDown() override { platformtest::DestroyAll(); }
};

TEST_F(WinPainting, OverlapsAndTransparencyShowTheRightPixels) {
  Scene s;
  struct Probe {
    int x, y;
    COLORREF expected;
  };
  const Probe probes[] = {
      {5, 5, kWhite},    // background
      {20, 20, kRed},    // a alone
      {35, 35, kRed},    // a under the transparent window
      {45, 45, kGreen},  // c, child of b
      {60, 60, kBlue},   // b over a, seen through t
      {99, 99, kBlue},   // b's last pixel
      {100, 100, kWhite},
  };
  for (const Probe& p : probes) EXPECT_EQ(s.At(p.x, p.y), p.expected) << p.x << "," << p.y;
  InvalidateRect(s.a, nullptr, TRUE);
  platformtest::Pump();
  for (const Probe& p : probes) EXPECT_EQ(s.At(p.x, p.y), p.expected) << "after repaint " << p.x << "," << p.y;
}

TEST_F(WinPainting, EraseOnlyWhenAsked) {
  Scene s;
  Log().clear();
  InvalidateRect(s.a, nullptr, FALSE);
  platformtest::Pump();
  EXPECT_EQ(MessagesTo(s.a, {WM_ERASEBKGND, WM_PAINT}), std::vector<UINT>{WM_PAINT});
  Log().clear();
  InvalidateRect(s.a, nullptr, TRUE);
  platformtest::Pump();
  // BeginPaint erases, inside WM_PAINT
  EXPECT_EQ(MessagesTo(s.a, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
}

TEST_F(WinPainting, RepaintTouchesOnlyOverlappingWindows) {
  Scene s;
  HWND far = platformtest::MakeWindow(s.top, 150, 100, 20, 20, kGreen);
  platformtest::Pump();
  Log().clear();
  InvalidateRect(s.a, nullptr, TRUE);
  platformtest::Pump();
  EXPECT_TRUE(MessagesTo(far, {WM_PAINT}).empty());
  EXPECT_TRUE(MessagesTo(s.top, {WM_PAINT}).empty());  // a is opaque: nothing beneath it repaints
  EXPECT_EQ(MessagesTo(s.b, {WM_PAINT}).size(), 1u);   // b overlaps a and lies above it
  EXPECT_EQ(MessagesTo(s.t, {WM_PAINT}).size(), 1u);
  Log().clear();
  InvalidateRect(s.t, nullptr, FALSE);  // transparent: what lies beneath paints first
  platformtest::Pump();
  EXPECT_EQ(MessagesTo(s.top, {WM_PAINT}).size(), 1u);
  EXPECT_TRUE(MessagesTo(far, {WM_PAINT}).empty());
}

// Each transparent window's repaint starts beneath it; damage that overlaps
// is painted together, so every window of the stack paints once, not once
// for each window above it.
TEST_F(WinPainting, AStackOfTransparentWindowsPaintsEachWindowOnce) {
  constexpr int kStack = 40;
  HWND top = platformtest::MakeWindow(nullptr, 0, 0, 200, 200);
  std::vector<HWND> stack;
  for (int i = 0; i < kStack; ++i)
    stack.push_back(platformtest::MakeWindow(top, 2 * i, 2 * i, 60, 60, i % 2 ? kRed : kBlue, 0, WS_EX_TRANSPARENT));
  platformtest::Pump();
  Log().clear();
  for (HWND w : stack) InvalidateRect(w, nullptr, FALSE);
  platformtest::Pump();
  EXPECT_EQ(MessagesTo(top, {WM_PAINT}).size(), 1u);
  for (HWND w : stack) EXPECT_EQ(MessagesTo(w, {WM_PAINT}).size(), 1u);
  const std::vector<uint32_t> incremental = Pixels(top);
  EXPECT_EQ(incremental, FullRepaint(top));
}

// Transparent damage joins what it meets, and what the joined area meets in
// turn, across cells; damage apart from it is painted on its own. The parent
// paints once per joined area.
struct JoinCase {
  const char* name;
  std::vector<RECT> windows;  // transparent children, invalidated in this order
  size_t parentPaints;
};

class WinJoinedDamage : public ::testing::TestWithParam<JoinCase> {
 protected:
  void TearDown() override { platformtest::DestroyAll(); }
};

TEST_P(WinJoinedDamage, ParentPaintsOncePerJoinedArea) {
  HWND top = platformtest::MakeWindow(nullptr, 0, 0, 1200, 1200);
  std::vector<HWND> children;
  for (const RECT& r : GetParam().windows)
    children.push_back(platformtest::MakeWindow(top, r.left, r.top, r.right - r.left, r.bottom - r.top, kRed, 0,
                                                WS_EX_TRANSPARENT));
  platformtest::Pump();
  Log().clear();
  for (HWND w : children) InvalidateRect(w, nullptr, FALSE);
  platformtest::Pump();
  EXPECT_EQ(MessagesTo(top, {WM_PAINT}).size(), GetParam().parentPaints);
  for (HWND w : children) EXPECT_EQ(MessagesTo(w, {WM_PAINT}).size(), 1u);
  const std::vector<uint32_t> incremental = Pixels(top);
  EXPECT_EQ(incremental, FullRepaint(top));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinJoinedDamage,
    ::testing::Values(JoinCase{"apart", {{0, 0, 20, 20}, {300, 300, 320, 320}, {500, 0, 520, 20}}, 3},
                      JoinCase{"overlapping across cells", {{100, 100, 140, 140}, {130, 130, 300, 160}}, 1},
                      // the third meets only the second; the two joined reach the first
                      JoinCase{"joined area meets an earlier one",
                               {{0, 0, 200, 200}, {300, 100, 500, 500}, {100, 450, 350, 480}},
                               1},
                      JoinCase{"larger than the grid first", {{0, 0, 1200, 1200}, {550, 550, 560, 560}}, 1},
                      JoinCase{"larger than the grid last", {{550, 550, 560, 560}, {0, 0, 1200, 1200}}, 1}),
    CaseName<JoinCase>);

// A window wholly beneath opaque siblings above it, one or several
// together, is not painted; beneath a window that is not opaque, or not
// wholly covered, it is. The pixels are those of a full repaint either way.
TEST_F(WinPainting, WindowsWhollyBeneathOpaqueSiblingsAreLeftOut) {
  HWND top = platformtest::MakeWindow(nullptr, 0, 0, 200, 120);
  HWND underTwo = platformtest::MakeWindow(top, 10, 10, 40, 20, kRed);
  HWND underOneNotOpaque = platformtest::MakeWindow(top, 110, 10, 40, 20, kRed);
  HWND peeking = platformtest::MakeWindow(top, 10, 60, 41, 20, kRed);
  HWND left = platformtest::MakeWindow(top, 5, 5, 25, 80, kBlue);
  HWND right = platformtest::MakeWindow(top, 30, 5, 20, 80, kGreen);
  HWND notOpaque = platformtest::MakeWindow(top, 100, 0, 60, 40, kBlue);
  for (HWND w : {left, right}) prtwin::SetWindowOpaque(w, true);
  platformtest::Pump();
  Log().clear();
  for (HWND w : {underTwo, underOneNotOpaque, peeking}) InvalidateRect(w, nullptr, TRUE);
  const std::vector<uint32_t> incremental = Pixels(top);
  EXPECT_TRUE(MessagesTo(underTwo, {WM_PAINT}).empty());
  EXPECT_EQ(MessagesTo(underOneNotOpaque, {WM_PAINT}).size(), 1u);
  EXPECT_EQ(MessagesTo(peeking, {WM_PAINT}).size(), 1u) << "one column shows past the opaque windows";
  EXPECT_EQ(incremental, FullRepaint(top));
  Log().clear();
  FullRepaint(top);
  EXPECT_TRUE(MessagesTo(underTwo, {WM_PAINT}).empty());
  EXPECT_EQ(MessagesTo(notOpaque, {WM_PAINT}).size(), 1u);
}

TEST_F(WinPainting, UpdateWindowPaintsAtOnceAndValidates) {
  Scene s;
  Log().clear();
  InvalidateRect(s.a, nullptr, TRUE);
  RECT pending;
  EXPECT_TRUE(GetUpdateRect(s.a, &pending, FALSE));
  EXPECT_EQ(pending.right, 60);
  UpdateWindow(s.a);
  EXPECT_EQ(MessagesTo(s.a, {WM_PAINT}).size(), 1u);
  EXPECT_FALSE(GetUpdateRect(s.a, &pending, FALSE));
}

// A message loop of its own, as a host runs one; it does not paint beyond
// what PeekMessage paints.
void RunMessageLoop() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Invalidations in a fast burst of message processing are painted together
// once a frame is due, not at every turn of the loop. The burst is a few
// microseconds long, far shorter than a frame.
TEST_F(WinPainting, AMessageLoopPaintsABurstOncePerFrame) {
  constexpr int kTurns = 100;
  constexpr auto kLongerThanAFrame = std::chrono::milliseconds(40);
  constexpr DWORD kShorterThanAFrameMs = 12;
  Scene s;
  std::this_thread::sleep_for(kLongerThanAFrame);
  Log().clear();
  InvalidateRect(s.a, nullptr, FALSE);
  RunMessageLoop();
  const DWORD firstFrame = prtwin::ClockNow();
  EXPECT_EQ(MessagesTo(s.a, {WM_PAINT}).size(), 1u) << "the first change after a quiet spell shows at once";
  for (int i = 0; i < kTurns; ++i) {
    InvalidateRect(s.a, nullptr, FALSE);
    RunMessageLoop();
  }
  if (prtwin::ClockNow() - firstFrame >= kShorterThanAFrameMs)
    GTEST_SKIP() << "the burst took a frame's time: the machine is too busy to tell";
  EXPECT_LT(MessagesTo(s.a, {WM_PAINT}).size(), size_t(kTurns / 2));
  RECT pending;
  EXPECT_TRUE(GetUpdateRect(s.a, &pending, FALSE)) << "the burst's last change waits for the next frame";
  std::this_thread::sleep_for(kLongerThanAFrame);
  RunMessageLoop();
  EXPECT_FALSE(GetUpdateRect(s.a, &pending, FALSE));
}

TEST_F(WinPainting, PrintDrawsTheWindowIntoAMemoryBitmap) {
  Scene s;
  HDC screen = GetDC(s.top);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 60);
  HGDIOBJ old = SelectObject(memory, reinterpret_cast<HGDIOBJ>(bitmap));
  SendMessageA(s.b, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  EXPECT_EQ(GetPixel(memory, 5, 5), kGreen);
  EXPECT_EQ(GetPixel(memory, 30, 30), kBlue);
  SelectObject(memory, old);
  DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap));
  DeleteDC(memory);
  ReleaseDC(s.top, screen);
}

// Each framebuffer keeps at most 8192 pixels a side, and all of them together
// about 256 MB: six windows of absurd size must not take 8192 x 8192 each.
TEST_F(WinPainting, FramebuffersTogetherStayWithinOneBudget) {
  std::vector<HWND> huge;
  for (int i = 0; i < 6; ++i) huge.push_back(platformtest::MakeWindow(nullptr, 0, 0, 2000000000, 2000000000, kBlue));
  platformtest::Pump();
  long long pixels = 0;
  for (HWND w : huge) {
    cairo_surface_t* s = prtwin::WindowFramebuffer(w);
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 8192);
    EXPECT_GE(cairo_image_surface_get_height(s), 1);
    EXPECT_EQ(prtwin::FramebufferPixel(w, 8000, 0), kBlue);
    pixels += static_cast<long long>(cairo_image_surface_get_width(s)) * cairo_image_surface_get_height(s);
  }
  EXPECT_LE(pixels, 8192LL * 8192 + 6 * 8192);  // a window past the budget still gets a row
  for (HWND w : huge) DestroyWindow(w);
  HWND normal = platformtest::MakeWindow(nullptr, 0, 0, 4000, 3000, kBlue);  // the budget came back
  platformtest::Pump();
  EXPECT_EQ(cairo_image_surface_get_height(prtwin::WindowFramebuffer(normal)), 3000);
}

TEST_F(WinPainting, AnAbsurdlyLargeWindowKeepsABoundedFramebuffer) {
  HWND huge = platformtest::MakeWindow(nullptr, 0, 0, 100000, 50, kBlue);
  platformtest::Pump();
  cairo_surface_t* s = prtwin::WindowFramebuffer(huge);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(s), 8192);
  EXPECT_EQ(cairo_image_surface_get_height(s), 50);
  EXPECT_EQ(prtwin::FramebufferPixel(huge, 8000, 10), kBlue);
}

}  // namespace
