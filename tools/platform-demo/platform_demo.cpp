// Renders a small window tree of the platform layer to a PNG file: a framed
// top-level window with overlapping children, a transparent child and text.
#include <cstdio>

#include "platform/framework/window.h"
#include "platform/screen/input_injection.h"
#include "platform/screen/screen.h"

namespace {

// A bordered child window that fills its client area with its colour and centres its title on it.
// With WS_EX_TRANSPARENT the fill is skipped, so only the text is drawn over what lies beneath.
class Panel : public TWindow {
 public:
  Panel(TWindow* parent, int x, int y, int w, int h, COLORREF fill, const char* label, DWORD exStyle = 0)
      : TWindow(parent, label), fill_(fill) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    Attr.ExStyle = exStyle;
    Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
  }

 protected:
  const char* GetClassName() const override { return "DemoPanel"; }
  // No separate background erase; Paint does the filling.
  bool EvEraseBkgnd(HDC) override { return true; }

  void Paint(HDC dc, bool, const TRect&) override {
    const TRect client = GetClientRect();
    if (!(Attr.ExStyle & WS_EX_TRANSPARENT)) {
      HBRUSH brush = CreateSolidBrush(fill_);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
    }
    // A 13-pixel bold Arial font, made for each paint; the old font goes back into the context
    // before this one is deleted.
    HFONT font = CreateFontA(-13, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    // Transparent background mode, so the text draws no box over the fill.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TRect text = client;
    DrawTextA(dc, Title.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(font);
  }

 private:
  COLORREF fill_;
};

}  // namespace

int main(int argc, char** argv) {
  // Writes to platform-demo.png unless a path is given.
  const char* path = argc > 1 ? argv[1] : "platform-demo.png";
  TWindow frame(nullptr, "Platform demo");
  frame.Attr.Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
  frame.Attr.X = 40, frame.Attr.Y = 40, frame.Attr.W = 360, frame.Attr.H = 240;
  // Later siblings overlap earlier ones: front covers part of back, and glass lies across both.
  // Glass's fill colour of 0 is never used, because it is transparent.
  Panel back(&frame, 20, 20, 200, 120, RGB(255, 220, 120), "back");
  Panel front(&frame, 120, 70, 200, 120, RGB(140, 200, 255), "front", WS_EX_CLIENTEDGE);
  Panel glass(&frame, 60, 110, 120, 60, 0, "transparent", WS_EX_TRANSPARENT);
  if (!frame.Create()) {
    std::fprintf(stderr, "platform-demo: cannot create the demo window\n");
    return 1;
  }
  // Pending messages are handled before saving, so the windows have painted by the time the image
  // is taken.
  prtwin::PumpMessages();
  if (!prtwin::SaveWindowPng(frame.GetHandle(), path)) {
    std::fprintf(stderr, "platform-demo: cannot write %s\n", path);
    return 1;
  }
  std::printf("%s\n", path);
  return 0;
}
