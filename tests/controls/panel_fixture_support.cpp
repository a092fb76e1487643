/*
 * Sets up the panel fixture and gives tests access to the loaded panel. SetUp links the runtime,
 * registers a plain host window class once per process, makes the fixture's recording symbol host
 * the client control, and opens a 400 x 300 popup host. Load writes a versioned panel header plus
 * the caller's lines to a temporary file, loads it into the host through the panel list, and
 * returns the first element. List, Pixel and AnyPixel read back that panel and the host's
 * framebuffer. TearDown undoes the set-up in reverse order.
 */
#include "panel_fixture_support.h"

#include <stdexcept>

#include "prtwin/input_injection.h"
#include "prtwin/screen.h"
#include "runtime/module_state.h"
#include "runtime/panel.h"
#include "support/use_rc.h"

namespace controlstest {
namespace {

// The host does no handling of its own; panels are created as its children.
LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

}  // namespace

void PanelFixture::SetUp() {
  prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
  // The function-local static runs the registration only once per process, because registering the
  // same class name again would fail in every later test.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "ControlsTestHost";
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  // This pointer is cleared in TearDown, so no global is left pointing at a destroyed fixture's
  // symbols.
  prtClientControl = &symbols;
  host = CreateWindowExA(0, "ControlsTestHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                         nullptr, nullptr);
}

void PanelFixture::TearDown() {
  // The panels are released first, while their host window and the symbol host still exist;
  // pumping afterwards handles the messages from the destruction.
  panels.reset();
  prtClientControl = nullptr;
  DestroyWindow(host);
  prtwin::PumpMessages();
}

namespace {

// Decimal channels separated by blanks, as the header expects: RGB(128, 128, 128) gives "128 128
// 128".
std::string ColorFields(COLORREF color) {
  return std::to_string(GetRValue(color)) + " " + std::to_string(GetGValue(color)) + " " +
         std::to_string(GetBValue(color));
}

}  // namespace

VElem* PanelFixture::Load(int version, const std::string& lines) {
  // The header grows with the version. Version 20 with blue and grey gives VPanel 20 300 200 0 0
  // 255 "Test", then 128 128 128, then 0: three lines. Version 9 gives a single line with no
  // VPanel prefix and no second colour.
  std::string text = (version >= 13 ? "VPanel " : "") + std::to_string(version) + " 300 200";
  if (version >= 8) text += " " + ColorFields(color1);
  text += " \"Test\"\n";
  if (version >= 15) text += ColorFields(color2) + "\n";
  if (version >= 12) text += "0\n";
  panel = panels->Load(dir.Write("panel.tvp", text + lines).c_str(), host, nullptr);
  prtwin::PumpMessages();
  auto* p = dynamic_cast<VPanel*>(TWindow::GetWindowPtr(panel));
  // The first element is null when no panel was created or it holds no list.
  return p && p->mElist ? p->mElist->Head() : nullptr;
}

VElemList& PanelFixture::List() const {
  auto* p = dynamic_cast<VPanel*>(TWindow::GetWindowPtr(panel));
  if (!p || !p->mElist) throw std::logic_error("no panel loaded");
  return *p->mElist;
}

COLORREF PanelFixture::Pixel(int x, int y) const { return prtwin::FramebufferPixel(host, x, y); }

// The rectangle is scanned as half-open, row by row, stopping at the first match. An empty
// rectangle yields false.
bool PanelFixture::AnyPixel(const RECT& r, COLORREF color) const {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (Pixel(x, y) == color) return true;
  return false;
}

}  // namespace controlstest
