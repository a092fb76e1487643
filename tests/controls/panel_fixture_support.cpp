#include "panel_fixture_support.h"

#include <unistd.h>

#include <fstream>

#include "prtwin/input_injection.h"
#include "prtwin/screen.h"
#include "runtime/panel.h"
#include "support/use_rc.h"

namespace controlstest {
namespace {

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

}  // namespace

void PanelFixture::SetUp() {
  prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "ControlsTestHost";
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  host = CreateWindowExA(0, "ControlsTestHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                         nullptr, nullptr);
  dir = std::filesystem::temp_directory_path() / ("prt-controls-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
}

void PanelFixture::TearDown() {
  panels.reset();
  DestroyWindow(host);
  prtwin::PumpMessages();
  std::filesystem::remove_all(dir);
}

std::string PanelFixture::Write(const std::string& name, const std::string& content) const {
  const auto file = dir / name;
  std::ofstream(file, std::ios::binary) << content;
  return file.string();
}

VElem* PanelFixture::Load(int version, const std::string& lines) {
  std::string text = (version >= 13 ? "VPanel " : "") + std::to_string(version) + " 300 200";
  if (version >= 8) text += " 255 0 255";
  text += " \"Test\"\n";
  if (version >= 15) text += "255 255 255\n";
  if (version >= 12) text += "0\n";
  panel = panels->Load(Write("panel.tvp", text + lines).c_str(), host, nullptr);
  prtwin::PumpMessages();
  auto* p = dynamic_cast<VPanel*>(TWindow::GetWindowPtr(panel));
  return p && p->mElist ? p->mElist->Head() : nullptr;
}

COLORREF PanelFixture::Pixel(int x, int y) const { return prtwin::FramebufferPixel(host, x, y); }

bool PanelFixture::AnyPixel(const RECT& r, COLORREF color) const {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (Pixel(x, y) == color) return true;
  return false;
}

}  // namespace controlstest
