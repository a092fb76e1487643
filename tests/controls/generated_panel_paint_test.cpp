// A large generated panel whose elements overlap, two in three opaque static
// texts and one in three transparent frames: whatever the compositor leaves
// out, its framebuffer equals what printing the whole window tree back to
// front draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "generated_panel.h"
#include "panel_fixture_support.h"
#include "platform/gdi/gdi_surfaces.h"
#include "platform/screen/framebuffer.h"

namespace {

// Loads a generated panel of kElements overlapping elements into the fixture's host. It then
// compares the host framebuffer over the panel's rectangle with a WM_PRINT of the panel and all
// its children into a memory bitmap. PixelsOf reads both into row-major vectors of RGB values. The
// first test checks the first paint, and the second invalidates some children and checks the
// repaint.
constexpr int kElements = 3000;

// Rows are addressed by the surface stride, and the top byte is masked off so only RGB is
// compared. r must lie inside the surface.
std::vector<uint32_t> PixelsOf(cairo_surface_t* surface, const RECT& r) {
  // Flushing makes pending cairo drawing visible in the raw data read below.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<uint32_t> pixels;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
  return pixels;
}

// The panel printed with all its children, bottom to top, into a bitmap.
std::vector<uint32_t> PrintedPanel(HWND panel, int width, int height) {
  HDC screen = GetDC(panel);
  HDC memory = CreateCompatibleDC(screen);
  // A bitmap compatible with the panel's DC, so its pixels have the same format as the screen's.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, reinterpret_cast<HGDIOBJ>(bitmap));
  SendMessageA(panel, WM_PRINT, reinterpret_cast<WPARAM>(memory),
               PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  std::vector<uint32_t> pixels = PixelsOf(GetBitmapSurface(bitmap), RECT{0, 0, width, height});
  // The old object is selected back before the bitmap is deleted, since GDI objects should not be
  // deleted while selected into a DC.
  SelectObject(memory, old);
  DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap));
  DeleteDC(memory);
  ReleaseDC(panel, screen);
  return pixels;
}

class GeneratedPanel : public controlstest::PanelFixture {
 protected:
  void LoadPeerPanel() {
    // The host is sized to the generated panel before loading, so every element fits in the
    // compared rectangle.
    SetWindowPos(host, nullptr, 0, 0, bench::kPeerPanelWidth, bench::kPeerPanelHeight, SWP_NOMOVE | SWP_NOZORDER);
    bench::WritePeerPanel(dir.PathOf("generated.tvp"), kElements);
    panel = panels->Load(dir.PathOf("generated.tvp").c_str(), host, nullptr);
    ASSERT_NE(panel, nullptr);
    GetWindowRect(panel, &panelRect);
  }

  std::vector<uint32_t> Shown() const { return PixelsOf(prtwin::WindowFramebuffer(host), panelRect); }
  std::vector<uint32_t> Printed() const {
    return PrintedPanel(panel, panelRect.right - panelRect.left, panelRect.bottom - panelRect.top);
  }

  RECT panelRect{};
};

TEST_F(GeneratedPanel, FirstPaintEqualsAFullBackToFrontPaint) {
  LoadPeerPanel();
  const std::vector<uint32_t> shown = Shown();
  EXPECT_EQ(shown, Printed());
  // Equality alone would also hold for an empty panel, so black text pixels must appear too.
  EXPECT_NE(std::count(shown.begin(), shown.end(), 0x000000u), 0) << "black text shows";
}

TEST_F(GeneratedPanel, RepaintedElementsEqualAFullBackToFrontPaint) {
  LoadPeerPanel();
  // Only the state after the repaint below is compared.
  Shown();
  int invalidated = 0;
  for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (++invalidated % 7 == 0) InvalidateRect(child, nullptr, invalidated % 2 == 0);
  EXPECT_EQ(Shown(), Printed());
}

}  // namespace
