// The glyphs of the standard controls: push button faces, check boxes,
// radio buttons and scroll arrows, in the classic look.
#include <algorithm>
#include <array>

#include "prtwin/control_drawing.h"
#include "prtwin/winuser.h"

namespace {

constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;

// A glyph as rows of letters, each naming the colour of its pixel:
// S shadow, D dark shadow, H highlight, L light, W the inside, X the mark;
// '.' leaves the pixel alone.
using Glyph = std::array<const char*, kRadioSize>;

constexpr Glyph kRadioRing = {
    "....SSSS....", "..SSDDDDSS..", ".SDDWWWWDDH.", ".SDWWWWWWLH.", "SDWWWWWWWWLH", "SDWWWWWWWWLH",
    "SDWWWWWWWWLH", "SDWWWWWWWWLH", ".SDWWWWWWLH.", ".SLLWWWWLLH.", "..HHLLLLHH..", "....HHHH....",
};
constexpr Glyph kRadioDot = {
    "", "", "", "", ".....XX", "....XXXX", "....XXXX", ".....XX", "", "", "", "",
};
constexpr Glyph kCheckMark = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....", "", "", "", "", "",
};

struct GlyphColors {
  COLORREF inside;
  COLORREF mark;
};

COLORREF ColorOf(char letter, const GlyphColors& colors) {
  switch (letter) {
    case 'S': return GetSysColor(COLOR_3DSHADOW);
    case 'D': return GetSysColor(COLOR_3DDKSHADOW);
    case 'H': return GetSysColor(COLOR_3DHIGHLIGHT);
    case 'L': return GetSysColor(COLOR_3DLIGHT);
    case 'W': return colors.inside;
    case 'X': return colors.mark;
    default: return CLR_INVALID;
  }
}

// Sets the glyph's pixels with `origin` as its top-left corner, only those
// inside `clip`.
void DrawGlyph(HDC dc, const Glyph& glyph, POINT origin, const RECT& clip, const GlyphColors& colors) {
  for (int row = 0; row < kRadioSize; ++row) {
    for (int column = 0; glyph[size_t(row)][column]; ++column) {
      const COLORREF color = ColorOf(glyph[size_t(row)][column], colors);
      const POINT p{origin.x + column, origin.y + row};
      if (color != CLR_INVALID && PtInRect(&clip, p)) SetPixel(dc, p.x, p.y, color);
    }
  }
}

GlyphColors BoxColors(UINT state) {
  const bool faceInside = state & (DFCS_PUSHED | DFCS_INACTIVE);
  return {GetSysColor(faceInside ? COLOR_3DFACE : COLOR_WINDOW),
          GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT)};
}

// A square of `side` (at most the rectangle's shorter side) in its centre.
RECT CentredSquare(const RECT& r, int side) {
  side = std::min({side, int(r.right - r.left), int(r.bottom - r.top)});
  const int left = r.left + (r.right - r.left - side) / 2, top = r.top + (r.bottom - r.top - side) / 2;
  return RECT{left, top, left + side, top + side};
}

BOOL DrawCheckBox(HDC dc, const RECT& r, UINT state) {
  RECT box = CentredSquare(r, kCheckBoxSize);
  const GlyphColors colors = BoxColors(state);
  DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  HBRUSH inside = CreateSolidBrush(colors.inside);
  FillRect(dc, &box, inside);
  DeleteObject(inside);
  if (state & DFCS_CHECKED) DrawGlyph(dc, kCheckMark, POINT{box.left + 1, box.top + 1}, box, colors);
  return TRUE;
}

BOOL DrawRadioButton(HDC dc, const RECT& r, UINT state) {
  const RECT area = CentredSquare(r, kRadioSize);
  // A cut-down square keeps the ring's centre in the centre.
  const POINT origin{area.left - (kRadioSize - (area.right - area.left)) / 2,
                     area.top - (kRadioSize - (area.bottom - area.top)) / 2};
  const GlyphColors colors = BoxColors(state);
  DrawGlyph(dc, kRadioRing, origin, area, colors);
  if (state & DFCS_CHECKED) DrawGlyph(dc, kRadioDot, origin, area, colors);
  return TRUE;
}

BOOL DrawPushButton(HDC dc, RECT* r, UINT state) {
  const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
  RECT face = *r;
  DrawEdge(dc, &face, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | BF_ADJUST);
  if (state & DFCS_ADJUSTRECT) *r = face;
  return TRUE;
}

// A solid triangle pointing the arrow's way, centred on `centre`.
void DrawArrow(HDC dc, UINT direction, POINT centre, int height, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  for (int i = 0; i < height; ++i) {
    // Row i counts from the tip; it is 2i + 1 pixels long.
    const int along = i - height / 2;
    RECT row{};
    switch (direction) {
      case DFCS_SCROLLUP: row = {centre.x - i, centre.y + along, centre.x + i + 1, centre.y + along + 1}; break;
      case DFCS_SCROLLDOWN: row = {centre.x - i, centre.y - along, centre.x + i + 1, centre.y - along + 1}; break;
      case DFCS_SCROLLLEFT: row = {centre.x + along, centre.y - i, centre.x + along + 1, centre.y + i + 1}; break;
      default: row = {centre.x - along, centre.y - i, centre.x - along + 1, centre.y + i + 1}; break;
    }
    FillRect(dc, &row, brush);
  }
  DeleteObject(brush);
}

BOOL DrawScrollArrow(HDC dc, const RECT& r, UINT state) {
  const UINT direction = state & 0xF;
  if (direction > DFCS_SCROLLRIGHT) return FALSE;
  const bool pushed = state & DFCS_PUSHED;
  RECT face = r;
  DrawEdge(dc, &face, pushed ? BDR_RAISEDOUTER : EDGE_RAISED, BF_RECT | BF_MIDDLE | (pushed ? BF_FLAT : 0));
  const int extent = std::min(r.right - r.left, r.bottom - r.top);
  const int height = std::max(1, (extent - 4) / 4 + 1);
  POINT centre{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
  if (pushed) ++centre.x, ++centre.y;
  if (state & DFCS_INACTIVE) {
    DrawArrow(dc, direction, POINT{centre.x + 1, centre.y + 1}, height, GetSysColor(COLOR_3DHIGHLIGHT));
    DrawArrow(dc, direction, centre, height, GetSysColor(COLOR_3DSHADOW));
  } else {
    DrawArrow(dc, direction, centre, height, GetSysColor(COLOR_BTNTEXT));
  }
  return TRUE;
}

}  // namespace

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
  if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return FALSE;
  if (type == DFC_SCROLL) return DrawScrollArrow(dc, *rect, state);
  if (type != DFC_BUTTON) return FALSE;
  if (state & DFCS_BUTTONPUSH) return DrawPushButton(dc, rect, state);
  if (state & DFCS_BUTTONRADIO) return DrawRadioButton(dc, *rect, state);
  if ((state & 0xFF) == DFCS_BUTTONCHECK) return DrawCheckBox(dc, *rect, state);
  return FALSE;
}
