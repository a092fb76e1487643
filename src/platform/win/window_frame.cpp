/*
 * Draws a window's non-client frame: outer border, caption bar with its title, client edges and
 * scroll-bar tracks. Each step works on a rectangle that starts as the whole window and shrinks
 * inward by what the step drew, so the widths drawn equal FrameInsetsFor's and the client area
 * begins where drawing ends. DrawWindowFrame needs a device context whose origin is the window's
 * corner. PaintWindowFrame builds such a context on the top-level's framebuffer, clipped to a
 * framebuffer rectangle, and skips windows whose style gives no insets.
 */
#include "platform/win/window_frame.h"

#include "platform/gdi/gdi_surfaces.h"
#include "platform/win/window.h"

namespace prtwin {
namespace {

// Creates a temporary brush for each fill and deletes it straight after.
void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void DrawOuterFrame(const Window& w, HDC dc, RECT& r) {
  // A sizing frame is a 2-pixel raised edge plus two flat rings (4 pixels), a dialog frame the
  // edge plus one ring (3), and a plain border one mono pixel. BF_ADJUST shrinks r by each call's
  // width.
  if (w.style & (WS_THICKFRAME | WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // The rest of the frame's width is face: a flat ring of it each time.
    const int rest = (w.style & WS_THICKFRAME) ? 2 : 1;
    for (int i = 0; i < rest; ++i) DrawEdge(dc, &r, BDR_INNER, BF_RECT | BF_FLAT | BF_ADJUST);
  } else if (w.style & WS_BORDER) {
    DrawEdge(dc, &r, BDR_OUTER, BF_RECT | BF_MONO | BF_ADJUST);
  }
}

void DrawCaption(const Window& w, HDC dc, RECT& r) {
  if ((w.style & WS_CAPTION) != WS_CAPTION) return;
  const int height = GetSystemMetrics(SM_CYCAPTION);
  const bool active = WindowManager::Instance().active == w.handle;
  // The bar leaves out its last row, which gets a face-coloured line: 18 coloured rows and one
  // separator for a 19-pixel caption. r.top then drops by the full height.
  RECT bar{r.left, r.top, r.right, r.top + height - 1};
  Fill(dc, bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  Fill(dc, RECT{r.left, bar.bottom, r.right, bar.bottom + 1}, GetSysColor(COLOR_3DFACE));
  // The negative height asks for a character height of 11; weight 700 is bold. The font is created
  // and deleted on every draw.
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
  if (w.exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (w.exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

void DrawScrollBarAreas(const Window& w, HDC dc, const RECT& r) {
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const COLORREF track = GetSysColor(COLOR_SCROLLBAR);
  // The tracks are only filled and r is not shrunk, so this step comes last. With both bars
  // present the two fills overlap in the corner.
  if (w.style & WS_VSCROLL) Fill(dc, RECT{r.right - bar, r.top, r.right, r.bottom}, track);
  if (w.style & WS_HSCROLL) Fill(dc, RECT{r.left, r.bottom - bar, r.right, r.bottom}, track);
}

// True when any inset is nonzero (border, caption, edge or scroll bar), so a framebuffer context
// is made only when something will be drawn.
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

// Draws nothing when the window has no top-level or that top-level has no framebuffer.
void PaintWindowFrame(Window& w, const RECT& clipFb) {
  if (!HasFrame(w)) return;
  Window* top = TopLevelOf(&w);
  if (!top || !top->framebuffer) return;
  // The context's origin is the window's corner in the framebuffer and its clip is clipFb, so
  // DrawWindowFrame works in window coordinates.
  HDC dc = CreateSurfaceDC(top->framebuffer->DrawingSurface(), WindowOriginInFramebuffer(w), clipFb);
  DrawWindowFrame(w, dc);
  DeleteDC(dc);
}

}  // namespace prtwin
