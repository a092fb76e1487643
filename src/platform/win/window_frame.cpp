#include "platform/win/window_frame.h"

#include "platform/gdi/gdi_surfaces.h"
#include "platform/win/window.h"

namespace prtwin {
namespace {

void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// One ring of a 3D edge: `topLeft` colours the top and left sides.
void DrawRing(HDC dc, RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  Fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  InflateRect(&r, -1, -1);
}

void DrawOuterFrame(const Window& w, HDC dc, RECT& r) {
  if (w.style & (WS_THICKFRAME | WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
    DrawRing(dc, r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    DrawRing(dc, r, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
    const int rest = (w.style & WS_THICKFRAME) ? 2 : 1;
    for (int i = 0; i < rest; ++i) DrawRing(dc, r, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE));
  } else if (w.style & WS_BORDER) {
    DrawRing(dc, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
  }
}

void DrawCaption(const Window& w, HDC dc, RECT& r) {
  if ((w.style & WS_CAPTION) != WS_CAPTION) return;
  const int height = GetSystemMetrics(SM_CYCAPTION);
  const bool active = WindowManager::Instance().active == w.handle;
  RECT bar{r.left, r.top, r.right, r.top + height - 1};
  Fill(dc, bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  Fill(dc, RECT{r.left, bar.bottom, r.right, bar.bottom + 1}, GetSysColor(COLOR_3DFACE));
  HFONT font = CreateFontA(-11, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  RECT text = bar;
  text.left += 3;
  DrawTextA(dc, w.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
  r.top += height;
}

void DrawClientEdges(const Window& w, HDC dc, RECT& r) {
  if (w.exStyle & WS_EX_CLIENTEDGE) {
    DrawRing(dc, r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    DrawRing(dc, r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
  }
  if (w.exStyle & WS_EX_STATICEDGE) DrawRing(dc, r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
}

void DrawScrollBarAreas(const Window& w, HDC dc, const RECT& r) {
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const COLORREF track = GetSysColor(COLOR_SCROLLBAR);
  if (w.style & WS_VSCROLL) Fill(dc, RECT{r.right - bar, r.top, r.right, r.bottom}, track);
  if (w.style & WS_HSCROLL) Fill(dc, RECT{r.left, r.bottom - bar, r.right, r.bottom}, track);
}

bool HasFrame(const Window& w) {
  const FrameInsets in = FrameInsetsFor(w.style, w.exStyle);
  return in.left || in.top || in.right || in.bottom;
}

}  // namespace

void DrawWindowFrame(const Window& w, HDC dc) {
  RECT r{0, 0, w.Width(), w.Height()};
  DrawOuterFrame(w, dc, r);
  DrawCaption(w, dc, r);
  DrawClientEdges(w, dc, r);
  DrawScrollBarAreas(w, dc, r);
}

void PaintWindowFrame(Window& w, const RECT& clipFb) {
  if (!HasFrame(w)) return;
  Window* top = TopLevelOf(&w);
  if (!top || !top->framebuffer) return;
  HDC dc = CreateSurfaceDC(top->framebuffer->surface, WindowOriginInFramebuffer(w), clipFb);
  DrawWindowFrame(w, dc);
  DeleteDC(dc);
}

}  // namespace prtwin
